/*
 * Renders an SVG resource into a transparent pixmap of device pixels, then sets its pixel ratio so
 * it draws at the logical size.
 */
#include <QPainter>
#include <QSvgRenderer>

#include "gui/platform/Resources.h"

namespace kgl::res {

QPixmap SvgPixmap(const QString& resource, QSize logicalSize, qreal devicePixelRatio) {
    RegisterResources();
    QPixmap pixmap(logicalSize * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace kgl::res
