/*
 * Builds the row menu on the stack, stores each action's Command as its item data, runs it modally
 * at the click point and turns the triggered action back into a Command.
 */
#include "gui/adlist/AdRowMenu.h"

#include <QKeySequence>
#include <QMenu>

namespace kgl {

namespace {

QAction* AddCommand(QMenu& menu, const QString& text, AdRowMenu::Command command,
                    const char* objectName) {
    QAction* action = menu.addAction(text);
    action->setData(static_cast<int>(command));
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace

AdRowMenu::Command AdRowMenu::Choose(bool ownAd, const QPoint& globalPos, QWidget* parent) {
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("menuAdRow"));
    QAction* defaultAction = nullptr;
    if (ownAd) {
        defaultAction = AddCommand(menu, QStringLiteral("Edytuj"), Edit, "actionEdit");
        menu.addSeparator();
        AddCommand(menu, QStringLiteral("Usuń"), Delete, "actionDelete");
    } else {
        defaultAction = AddCommand(menu, QStringLiteral("Szczegóły"), Details, "actionDetails");
    }
    menu.addSeparator();
    QAction* copy = AddCommand(menu, QStringLiteral("Kopiuj"), Copy, "actionCopy");
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    // Both branches set the default action, so it is never null here; its font is made bold before
    // it is set as the menu's default.
    QFont bold = defaultAction->font();
    bold.setBold(true);
    defaultAction->setFont(bold);
    menu.setDefaultAction(defaultAction);

    const QAction* chosen = menu.exec(globalPos);
    // A dismissed menu gives null, hence None; otherwise the stored int maps back, for example 4
    // to Copy.
    return chosen ? static_cast<Command>(chosen->data().toInt()) : None;
}

}  // namespace kgl
