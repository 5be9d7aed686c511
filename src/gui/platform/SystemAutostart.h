#pragma once

#include <memory>

#include "core/platform/Autostart.h"

namespace kgl {

// Starting with the user's session as the system does it: an XDG autostart entry on Linux, the
// Run key on Windows.
std::unique_ptr<Autostart> MakeSystemAutostart();

}  // namespace kgl
