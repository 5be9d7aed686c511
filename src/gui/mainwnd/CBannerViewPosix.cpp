#include "gui/mainwnd/CBannerView.h"

namespace kgl {

CBannerView::CBannerView(QWidget* parent) : QWebEngineView(parent) {
    setObjectName(QStringLiteral("bannerView"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFixedHeight(kHeight);
}

}  // namespace kgl
