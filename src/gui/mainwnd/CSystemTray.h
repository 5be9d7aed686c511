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

    // `hostReportsDoubleClicks`: where the tray never reports a double-click, a single click
    // brings the window back instead.
    CSystemTray(const QIcon& icon, bool hostReportsDoubleClicks, QObject* parent = nullptr);

    // Shows the icon; false when the desktop has no tray.
    [[nodiscard]] bool Create();
    // A mouse action on the icon: a double-click (or, on a tray without double-clicks, a single
    // click) sends the default command; the right button's menu is Qt's own. True when the action
    // meant something.
    bool HandleTrayMessage(QSystemTrayIcon::ActivationReason reason);

    // A desktop notification (freedesktop notifications on Linux); a click on it emits
    // messageClicked.
    void ShowMessage(const QString& title, const QString& text);
    // The latest notification asked for, as the desktop was given it: it cannot be read back.
    struct Message {
        QString title;
        QString text;
    };
    const Message& lastMessage() const { return lastMessage_; }

    QMenu& menu() { return menu_; }
    QSystemTrayIcon& icon() { return icon_; }

Q_SIGNALS:
    void command(int id);
    void messageClicked();

private:
    QAction* AddCommand(const QString& text, int id, const QString& objectName);

    QMenu menu_;
    QSystemTrayIcon icon_;
    QAction* defaultAction_ = nullptr;
    Message lastMessage_;
    const bool hostReportsDoubleClicks_;
};

}  // namespace kgl
