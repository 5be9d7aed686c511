/*
 * Checks that every control a screen reader stops at in the program's windows has a name, and that
 * mnemonics do not clash. Unnamed collects the checked kinds of widget in a window, skips the
 * inner parts of compound controls and Qt's own parts, and reports those with no accessible name,
 * no button text and no caption naming them as its buddy. ClashingMnemonics compares the Alt
 * letters of a window's labels, and ClashingMenuMnemonics does the same per menu, recursing into
 * submenus. The first test proves these helpers on a small dialog; the second builds each real
 * window and its menu bar.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "Fakes.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adeditor/CCalendar.h"
#include "gui/app/CIntroDlg.h"
#include "gui/company/CCompanyDlg.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/filters/CFiltersManager.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/messages/CInboxDialog.h"
#include "gui/messages/CNewMessageDialog.h"
#include "gui/settings/CSettingsDialog.h"

using namespace kgl;

namespace {

// The kinds of widget a screen reader stops at and that must carry a name.
bool IsCheckedKind(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QCheckBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) ||
           qobject_cast<const QCalendarWidget*>(&widget) ||
           qobject_cast<const QToolButton*>(&widget);
}

// The inner parts of a compound control (a combo's edit, a calendar's buttons) are named by it,
// and Qt's own parts ("qt_" names, such as a toolbar's overflow button) by Qt.
bool IsInnerPart(const QWidget& widget, const QWidget& window) {
    if (widget.objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Walks up the parents, stopping at the window. Any checked-kind ancestor means the widget
    // belongs to that compound control.
    for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &window;
         up = up->parentWidget()) {
        if (IsCheckedKind(*up))
            return true;
    }
    return false;
}

// Every control a screen reader stops at is named, by its own name or by a caption's buddy.
QStringList Unnamed(const QWidget& window) {
    // Widgets named by a label's buddy link count as named.
    QList<const QWidget*> buddies;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            buddies.append(label->buddy());
    }
    QStringList unnamed;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!IsCheckedKind(*widget) || IsInnerPart(*widget, window))
            continue;
        // A check box, like any button, is read by its own text.
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool ownText = button != nullptr && !button->text().isEmpty();
        // Reported as class name then object name, for example "QLineEdit bare".
        if (widget->accessibleName().isEmpty() && !ownText && !buddies.contains(widget))
            unnamed.append(QStringLiteral("%1 %2").arg(
                QString::fromLatin1(widget->metaObject()->className()), widget->objectName()));
    }
    return unnamed;
}

// Letters of the captions' mnemonics used twice in one window.
QStringList ClashingMnemonics(const QWidget& window) {
    QStringList seen;
    QStringList clashing;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // The label "&Nazwa" gives "Alt+N"; a label with no '&' gives an empty key and is skipped.
        const QString key = QKeySequence::mnemonic(label->text()).toString();
        if (key.isEmpty())
            continue;
        // A letter used a third time is listed again, once for each repeat.
        if (seen.contains(key))
            clashing.append(key);
        seen.append(key);
    }
    return clashing;
}

// Letters of mnemonics used twice among the items of one menu, the menu bar's too.
QStringList ClashingMenuMnemonics(const QList<QAction*>& items, const QString& where) {
    QStringList seen;
    QStringList clashing;
    for (const QAction* item : items) {
        const QString key = QKeySequence::mnemonic(item->text()).toString();
        // Each menu keeps its own seen list, so the same letter in two different menus is not a
        // clash.
        if (!key.isEmpty() && seen.contains(key))
            clashing.append(where + QStringLiteral(": ") + key);
        seen.append(key);
        if (item->menu() != nullptr)
            clashing += ClashingMenuMnemonics(item->menu()->actions(), item->text());
    }
    return clashing;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFieldWithoutNameOrCaptionIsFound() {
        QDialog dialog;
        auto* bare = new QLineEdit(&dialog);
        bare->setObjectName(QStringLiteral("bare"));
        auto* captioned = new QLineEdit(&dialog);
        (new QLabel(QStringLiteral("&Nazwa"), &dialog))->setBuddy(captioned);
        auto* combo = new QComboBox(&dialog);  // its inner list is not a control of its own
        combo->setAccessibleName(QStringLiteral("Lista"));
        // Calling view() makes the combo build its inner list, which Unnamed must skip as an inner
        // part rather than report as unnamed.
        combo->view();
        // Only the bare edit is reported: the captioned edit is named by its buddy label and the
        // combo by its accessible name.
        QCOMPARE(Unnamed(dialog), QStringList{QStringLiteral("QLineEdit bare")});
        // "&Numer" shares Alt+N with "&Nazwa" above, so exactly one clash is expected.
        new QLabel(QStringLiteral("&Numer"), &dialog);
        QCOMPARE(ClashingMnemonics(dialog), QStringList{QStringLiteral("Alt+N")});
    }

    void everyControlOfEveryWindowIsNamed() {
        AppData app;
        test::FakePlatform fakes;
        Services services = fakes.services();
        test::FakeAccount account;

        CIntroDlg intro;
        CSettingsDialog settings(kgl::AccountSettingsOf(app), account, fakes.prompter, true);
        CAddDialog ad(app.dictionaries, services);
        ad.SetMode(AdDialogMode::View);
        // The dialog is shown before it is checked, so the parts it sets up on showing are
        // included.
        ad.show();  // the lists and the view-mode parts are set up on showing
        CCalendar calendar(&ad);
        CNewMessageDialog message(services, {});
        CInboxDialog inbox(app.msgs, services);
        FILTER filter;
        CFilterDialog filterDialog(app.dictionaries, app.filters, fakes.prompter, filter, false);
        CFiltersManager filters(kgl::SavedFiltersOf(app), app.dictionaries, fakes.prompter);
        CCompanyDlg company(app.dictionaries, app.data_dir, services, "jan");
        CMainFrame frame(app, services, account);
        const std::pair<const char*, const QWidget*> dialogs[] = {
            {"intro", &intro},         {"settings", &settings}, {"ad", &ad},
            {"calendar", &calendar},   {"message", &message},   {"inbox", &inbox},
            {"filter", &filterDialog}, {"filters", &filters},   {"company", &company},
            {"main window", &frame},
        };
        // Each window is reported by its name, followed by the unnamed controls or clashing
        // letters it has.
        for (const auto& [name, dialog] : dialogs) {
            const QStringList unnamed = Unnamed(*dialog);
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") +
                                unnamed.join(QStringLiteral(", "))));
            const QStringList clashing = ClashingMnemonics(*dialog);
            QVERIFY2(clashing.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") +
                                clashing.join(QStringLiteral(", "))));
        }
        // The menu bar is walked from its top-level items down through every submenu.
        const QStringList clashingInMenus =
            ClashingMenuMnemonics(frame.menuBar()->actions(), QStringLiteral("menu bar"));
        QVERIFY2(clashingInMenus.isEmpty(), qPrintable(clashingInMenus.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
