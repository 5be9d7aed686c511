#include "gui/platform/Resources.h"

namespace kgl::res {

// The build renders each SVG to a PNG of the same name at four times its size, so that scaling
// down stays sharp up to a device pixel ratio of 4.
QPixmap SvgPixmap(const QString& resource, QSize logicalSize, qreal devicePixelRatio) {
    RegisterResources();
    QString png = resource;
    png.replace(png.size() - 4, 4, QStringLiteral(".png"));
    QPixmap pixmap = QPixmap(png).scaled(logicalSize * devicePixelRatio, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace kgl::res
