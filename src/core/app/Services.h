#pragma once

#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/service/ServiceSession.h"

namespace kgl {

// What the windows reach besides the application's data: the service, through its one session,
// the boxes and today's date.
struct Services {
    ServiceSession& session;
    Prompter& prompter;
    const Clock& clock;
};

}  // namespace kgl
