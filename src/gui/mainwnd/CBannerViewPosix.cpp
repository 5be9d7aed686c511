/*
 * Fills the banner with a margin-free QWebEngineView of fixed height that load points at an
 * address.
 */
#include <QVBoxLayout>
#include <QWebEngineView>

#include "gui/mainwnd/CBannerView.h"

namespace kgl {

CBannerView::CBannerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bannerView"));
    setFixedHeight(kHeight);
    auto* view = new QWebEngineView(this);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Focus given to the banner passes on to the web view.
    setFocusProxy(view);
    page_ = view;
}

void CBannerView::load(const QUrl& address) {
    static_cast<QWebEngineView*>(page_)->load(address);
}

}  // namespace kgl
