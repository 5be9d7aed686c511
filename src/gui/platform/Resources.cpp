#include "gui/platform/Resources.h"

// The resources live in a static library, whose automatic registration the linker may drop.
static void RegisterKargolekResources() {
    Q_INIT_RESOURCE(kargolek);
}

namespace kgl::res {

void RegisterResources() {
    static const bool registered = (RegisterKargolekResources(), true);
    Q_UNUSED(registered);
}

QIcon SvgIcon(const QString& resource) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(SvgPixmap(resource, QSize(size, size), 1.0));
    }
    return icon;
}

QIcon AppIcon() {
    return SvgIcon(kIcon128);
}

}  // namespace kgl::res
