#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kgl {

void DesktopUrlOpener::Open(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace kgl
