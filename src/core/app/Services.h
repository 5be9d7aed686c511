#pragma once

#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "service/ServiceSession.h"

namespace kgl {

// What the windows reach besides the application's data: the service, through its one session,
// the boxes and today's date.
struct Services {
    ServiceSession& session;
    Prompter& prompter;
    const Clock& clock;
};

}  // namespace kgl
