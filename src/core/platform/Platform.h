#pragma once

#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SecretStore.h"
#include "platform/StatusSink.h"
#include "platform/Transport.h"

namespace kgl {

// Everything outside the process that the core reaches, handed in by the front end.
struct Platform {
    Prompter& prompter;
    StatusSink& status;
    Transport& transport;
    SecretStore& secrets;
    Autostart& autostart;
    const Clock& clock;
};

}  // namespace kgl
