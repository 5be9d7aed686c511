#pragma once

namespace kgl {

// Settings the browser component needs before the application object exists.
void PrepareWebEngine();

}  // namespace kgl
