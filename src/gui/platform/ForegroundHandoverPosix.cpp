/*
 * Does nothing: on these platforms no foreground handover is made.
 */
#include "gui/platform/ForegroundHandover.h"

namespace kgl {

void HandForegroundToRunningInstance() {}

}  // namespace kgl
