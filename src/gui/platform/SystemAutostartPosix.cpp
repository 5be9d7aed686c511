/*
 * Outside Windows, autostart is the XDG entry kept by XdgAutostart.
 */
#include "gui/platform/SystemAutostart.h"
#include "gui/platform/XdgAutostart.h"

namespace kgl {

std::unique_ptr<Autostart> MakeSystemAutostart() {
    return std::make_unique<XdgAutostart>();
}

}  // namespace kgl
