/*
 * On Windows, autostart is RunKeyAutostart's Run-key value.
 */
#include "gui/platform/RunKeyAutostart.h"
#include "gui/platform/SystemAutostart.h"

namespace kgl {

std::unique_ptr<Autostart> MakeSystemAutostart() {
    return std::make_unique<RunKeyAutostart>();
}

}  // namespace kgl
