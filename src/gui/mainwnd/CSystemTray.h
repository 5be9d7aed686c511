#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace kgl {

// The tray icon with its menu (135): "Ogłoszenia" (bold, the default), "Wiadomości", "Zamknij".
// Mouse actions on the icon become the menu's commands.
class CSystemTray : public QObject {
    Q_OBJECT
public:
    static constexpr int kCommandShowAds = 32803;
    static constexpr int kCommandMessages = 32804;
    static constexpr int kCommandClose = 32805;

    explicit CSystemTray(const QIcon& icon, QObject* parent = nullptr);

    // Shows the icon; false when the desktop has no tray.
    bool Create();
    // A mouse action on the icon: a double-click sends the default command, the right button's
    // menu is Qt's own; a single click does nothing. True when the action meant something.
    bool HandleTrayMessage(QSystemTrayIcon::ActivationReason reason);

    QMenu& menu() { return menu_; }
    QSystemTrayIcon& icon() { return icon_; }

Q_SIGNALS:
    void command(int id);

private:
    QAction* AddCommand(const QString& text, int id, const QString& objectName);

    QMenu menu_;
    QSystemTrayIcon icon_;
    QAction* defaultAction_ = nullptr;
};

}  // namespace kgl
