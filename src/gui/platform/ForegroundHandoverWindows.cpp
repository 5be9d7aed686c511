/*
 * Lets any process, the running instance included, take the foreground.
 */
#include <windows.h>

#include "gui/platform/ForegroundHandover.h"

namespace kgl {

void HandForegroundToRunningInstance() {
    AllowSetForegroundWindow(ASFW_ANY);
}

}  // namespace kgl
