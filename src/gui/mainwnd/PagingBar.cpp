/*
 * Builds the toolbar above the ad list: four paging actions tagged with their command ids, a page
 * label, a stretch, and the search field at the right end. The actions carry no handlers here;
 * whoever owns the bar connects to them through the action getters. The search field reports each
 * edit through searchTextChanged. An event filter on the field handles Esc and Tab, and a
 * window-wide Ctrl+F puts the cursor in it.
 */
#include "gui/mainwnd/PagingBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include "gui/platform/FontUnits.h"
#include "gui/platform/Resources.h"

namespace kgl {

PagingBar::PagingBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("pagingBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    // Disabling the toggle action keeps the bar from being hidden through the toolbar context
    // menu.
    toggleViewAction()->setEnabled(false);

    // The buttons run first, previous, separator, next, last. Each action gets an object name, its
    // command id as data, and empty text, so its button shows only the icon.
    first_ = addAction(res::SvgIcon(res::kPageFirst), QString());
    first_->setObjectName(QStringLiteral("actionPageFirst"));
    first_->setData(kCommandPageFirst);
    prev_ = addAction(res::SvgIcon(res::kBitmap145Prev), QString());
    prev_->setObjectName(QStringLiteral("actionPagePrev"));
    prev_->setData(kCommandPagePrev);
    addSeparator();
    next_ = addAction(res::SvgIcon(res::kBitmap145Next), QString());
    next_->setObjectName(QStringLiteral("actionPageNext"));
    next_->setData(kCommandPageNext);
    last_ = addAction(res::SvgIcon(res::kPageLast), QString());
    last_->setObjectName(QStringLiteral("actionPageLast"));
    last_->setData(kCommandPageLast);
    // Ctrl+PgUp/PgDn as between tabs, Alt+Left/Right as back and forward in a browser.
    prev_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Left)});
    next_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)});
    // As to the start and end of a document; in the search field they move its cursor.
    first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    // The buttons show only their pictures; screen readers get their names.
    widgetForAction(first_)->setAccessibleName(QStringLiteral("Pierwsza strona"));
    widgetForAction(prev_)->setAccessibleName(QStringLiteral("Poprzednia strona"));
    widgetForAction(next_)->setAccessibleName(QStringLiteral("Następna strona"));
    widgetForAction(last_)->setAccessibleName(QStringLiteral("Ostatnia strona"));

    // The label sits right of the buttons, 440 pixels of the 8-point font wide.
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("labelPage"));
    label_->setMinimumWidth(FontUnits(*this).Pixels(440));
    // The 24-pixel left margin separates the label's text from the last button.
    label_->setContentsMargins(24, 0, 0, 0);
    addWidget(label_);

    auto* spacer = new QWidget;
    // Expanding horizontally, the spacer pushes the search field to the bar's right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("editSearch"));
    search_->setPlaceholderText(QStringLiteral("Szukaj (Ctrl+F)"));
    search_->setAccessibleName(QStringLiteral("Szukaj w ogłoszeniach"));
    search_->setClearButtonEnabled(true);
    search_->setFixedWidth(FontUnits(*this).X(120));
    // The bar watches its own search field, so eventFilter sees Esc and Tab before the field does.
    search_->installEventFilter(this);
    addWidget(search_);
    // A signal-to-signal connection: every edit is forwarded, including the clearing that Esc
    // causes.
    connect(search_, &QLineEdit::textChanged, this, &PagingBar::searchTextChanged);
    // Anywhere in the window, the list included.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        // Selecting the old query lets the next keystroke replace it.
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
}

// Esc is consumed once it has cleared the field. A Tab without modifiers jumps to the tab target
// only while that target still exists (the QPointer goes null when it is destroyed), is visible
// and is enabled. Otherwise, and for Shift+Tab, the key follows the normal focus chain.
bool PagingBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            search_->clear();
            return true;
        }
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && tabTarget_ &&
            tabTarget_->isVisible() && tabTarget_->isEnabled()) {
            tabTarget_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void PagingBar::SetPageInfo(const QString& text) {
    label_->setText(text);
}

QString PagingBar::pageInfo() const {
    return label_->text();
}

}  // namespace kgl
