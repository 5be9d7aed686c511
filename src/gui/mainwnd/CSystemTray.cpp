/*
 * Puts the program's icon in the desktop tray with a three-item menu, and turns both menu choices
 * and mouse actions on the icon into one command(id) signal. Each menu action carries its command
 * id as data, and the icon's activations send the default action's id. A click on a desktop
 * notification is passed on as messageClicked, and the latest notification is kept because it
 * cannot be read back.
 */
#include "gui/mainwnd/CSystemTray.h"

namespace kgl {

CSystemTray::CSystemTray(const QIcon& icon, bool hostReportsDoubleClicks, QObject* parent)
    : QObject(parent), icon_(icon), hostReportsDoubleClicks_(hostReportsDoubleClicks) {
    menu_.setObjectName(QStringLiteral("trayMenu"));
    menu_.setTitle(QStringLiteral("POPUP_MENU"));
    defaultAction_ =
        AddCommand(QStringLiteral("Ogłoszenia"), kCommandShowAds, QStringLiteral("actionTrayAds"));
    // The default item is drawn in bold, and setDefaultAction marks it as the menu's default.
    QFont bold = defaultAction_->font();
    bold.setBold(true);
    defaultAction_->setFont(bold);
    menu_.setDefaultAction(defaultAction_);
    AddCommand(QStringLiteral("Wiadomości"), kCommandMessages,
               QStringLiteral("actionTrayMessages"));
    menu_.addSeparator();
    AddCommand(QStringLiteral("Zamknij"), kCommandClose, QStringLiteral("actionTrayClose"));

    icon_.setToolTip(QStringLiteral(" Kargolek "));
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &CSystemTray::HandleTrayMessage);
    connect(&icon_, &QSystemTrayIcon::messageClicked, this, &CSystemTray::messageClicked);
}

QAction* CSystemTray::AddCommand(const QString& text, int id, const QString& objectName) {
    QAction* action = menu_.addAction(text);
    action->setObjectName(objectName);
    action->setData(id);
    // Menu choices and icon clicks reach the owner through this one signal, so the owner handles
    // every id in a single place.
    connect(action, &QAction::triggered, this, [this, id] { Q_EMIT command(id); });
    return action;
}

bool CSystemTray::Create() {
    // The icon is shown only when a tray exists; on false the caller must offer another way back
    // to the window.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    icon_.show();
    return true;
}

void CSystemTray::ShowMessage(const QString& title, const QString& text) {
    // Stored before showing, so lastMessage() holds the text even when the desktop displays
    // nothing.
    lastMessage_ = {title, text};
    icon_.showMessage(title, text, QSystemTrayIcon::Information);
}

bool CSystemTray::HandleTrayMessage(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            // A tray that reports double-clicks also reports their first click: that one waits.
            if (!hostReportsDoubleClicks_)
                Q_EMIT command(defaultAction_->data().toInt());
            return true;
        case QSystemTrayIcon::DoubleClick:
            // The default action is "Ogłoszenia", so the emitted id is kCommandShowAds.
            Q_EMIT command(defaultAction_->data().toInt());
            return true;
        case QSystemTrayIcon::Context:
        case QSystemTrayIcon::MiddleClick:
            // Qt opens the context menu itself, so these are accepted with no command.
            return true;
        case QSystemTrayIcon::Unknown:
            break;
    }
    return false;
}

}  // namespace kgl
