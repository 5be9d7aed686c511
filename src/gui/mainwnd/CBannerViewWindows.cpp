/*
 * Fills the banner with a centred QLabel: load sets it to a single link to the address, and
 * activating the link opens the address in the desktop browser.
 */
#include <QLabel>
#include <QVBoxLayout>

#include "gui/mainwnd/CBannerView.h"
#include "gui/platform/MessageBoxPrompter.h"
#include "gui/platform/UrlOpener.h"

namespace kgl {

CBannerView::CBannerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bannerView"));
    setFixedHeight(kHeight);
    auto* link = new QLabel(this);
    link->setAlignment(Qt::AlignCenter);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setContextMenuPolicy(Qt::NoContextMenu);
    connect(link, &QLabel::linkActivated, this, [this](const QString& address) {
        DesktopUrlOpener browser;
        // A failure to open the browser is reported in a message box over this window.
        MessageBoxPrompter prompter(window());
        OpenOrTell(browser, prompter, address.toStdString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(link);
    setFocusProxy(link);
    page_ = link;
}

void CBannerView::load(const QUrl& address) {
    static_cast<QLabel*>(page_)->setText(
        QStringLiteral("<a href=\"%1\">Ogłoszenia serwisu Kargolek – otwórz w przeglądarce</a>")
            .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped()));
}

}  // namespace kgl
