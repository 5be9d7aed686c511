#include "gui/platform/TrayHost.h"

namespace kgl {

// The notification area reports double-clicks and shows the icon's balloons itself.
bool TrayHostReportsDoubleClicks() {
    return true;
}

bool TrayHostShowsMessages() {
    return true;
}

}  // namespace kgl
