/*
 * Opens addresses in the desktop browser and, through OpenOrTell, turns a refusal into a warning
 * box that names the address.
 */
#include "gui/platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kgl {

bool DesktopUrlOpener::Open(const std::string& address) {
    // StrictMode skips QUrl's tolerant corrections of malformed input.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

void OpenOrTell(UrlOpener& opener, Prompter& prompter, const std::string& address) {
    if (!opener.Open(address))
        prompter.ShowMessage("Nie można otworzyć strony w przeglądarce:\n" + address, "",
                             MessageIcon::Exclamation);
}

}  // namespace kgl
