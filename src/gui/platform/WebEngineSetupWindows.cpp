#include "gui/platform/WebEngineSetup.h"

namespace kgl {

// Qt WebEngine is not built for Windows here; the banner is a link to the page (CBannerView).
void PrepareWebEngine() {}

}  // namespace kgl
