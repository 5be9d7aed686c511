/*
 * Shows the stored messages in a read-only, three-column table and opens them in the message
 * dialog. FillList writes one row per store record in store order and tags each title cell with
 * its record's index. FirstSelectedIndex reads that index back from the topmost selected row.
 * OnReply opens the dialog addressed to the sender with the message quoted, and OnOpen opens it
 * with the message's own texts and date. The store is held by reference, so it must outlive the
 * dialog.
 */
#include "gui/messages/CInboxDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages/InboxTexts.h"
#include "core/store/LineBreaks.h"
#include "desktop/TextCodec.h"
#include "gui/messages/CNewMessageDialog.h"
#include "gui/platform/FontUnits.h"

namespace kgl {

namespace {

enum Column { kTitle = 0, kFrom = 1, kDate = 2 };

// Cells are built from Windows-1250 bytes and get no ItemIsEditable flag, so they can be selected
// but never edited.
QTableWidgetItem* Cell(std::string_view bytes) {
    auto* item = new QTableWidgetItem(FromCp1250(bytes));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

CInboxDialog::CInboxDialog(const MessageStore& messages, const Services& services, QWidget* parent)
    : QDialog(parent), messages_(messages), services_(services) {
    setObjectName(QStringLiteral("inboxDialog"));
    setWindowTitle(QStringLiteral("Wiadomości"));

    // The table starts with no rows; FillList sets the count.
    list_ = new QTableWidget(0, 3);
    list_->setObjectName(QStringLiteral("listMessages"));
    // The list has no caption; it is the window's whole content.
    list_->setAccessibleName(windowTitle());
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("Tytuł"), QStringLiteral("Nadawca"), QStringLiteral("Data")});
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns can be dragged into another order. kTitle, kFrom and kDate are logical indexes, so
    // item lookups are unaffected.
    list_->horizontalHeader()->setSectionsMovable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    const FontUnits units(*this);
    list_->setColumnWidth(kTitle, units.Pixels(230));
    list_->setColumnWidth(kFrom, units.Pixels(110));
    list_->setColumnWidth(kDate, units.Pixels(120));
    list_->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels, e.g. 19 pixels for a 13-pixel font.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected, but both actions use only the topmost.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setWordWrap(false);
    list_->setSortingEnabled(false);
    // Tab leaves the list for the buttons; Space opens the selection.
    list_->setTabKeyNavigation(false);
    list_->installEventFilter(this);
    // Mouse double-clicks arrive at the viewport and keys at the table, so both are filtered.
    list_->viewport()->installEventFilter(this);

    buttonReply_ = new QPushButton(QStringLiteral("Odpisz"));
    buttonReply_->setObjectName(QStringLiteral("buttonReply"));
    // As the default button, Odpisz also answers Enter.
    buttonReply_->setDefault(true);
    auto* buttonClose = new QPushButton(QStringLiteral("Zamknij"));
    buttonClose->setObjectName(QStringLiteral("buttonClose"));
    connect(buttonReply_, &QPushButton::clicked, this, &CInboxDialog::OnReply);
    connect(buttonClose, &QPushButton::clicked, this, &CInboxDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonReply_);
    buttons->addStretch(1);
    buttons->addWidget(buttonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(units.Pixels(489, 363));

    FillList();
    list_->setFocus();
}

void CInboxDialog::FillList() {
    const MessageStore& store = messages_;
    // An empty store gives an empty table, and both actions then return without opening anything.
    list_->setRowCount(store.msgs_count());
    for (int i = 0; i < store.msgs_count(); ++i) {
        const KGL_MSG& msg = store[i];
        QTableWidgetItem* title = Cell(msg.title);
        // Only the title cell carries the index, which is why FirstSelectedIndex reads column
        // kTitle.
        title->setData(kIndexRole, i);
        list_->setItem(i, kTitle, title);
        list_->setItem(i, kFrom, Cell(msg.from));
        list_->setItem(i, kDate, Cell(ShownWriteDate(msg.write_date)));
    }
}

// Takes the lowest row number among the selected rows, not the row selected first: with rows 4 and
// 1 selected, it reads row 1. An index at or past the store's count also gives -1, so a store that
// has shrunk since FillList is not read past its end.
int CInboxDialog::FirstSelectedIndex() const {
    int firstRow = -1;
    for (const QModelIndex& selected : list_->selectionModel()->selectedRows()) {
        if (firstRow < 0 || selected.row() < firstRow)
            firstRow = selected.row();
    }
    if (firstRow < 0)
        return -1;
    const QTableWidgetItem* item = list_->item(firstRow, kTitle);
    const int index = item != nullptr ? item->data(kIndexRole).toInt() : -1;
    return index < messages_.msgs_count() ? index : -1;
}

void CInboxDialog::OnReply() {
    const int index = FirstSelectedIndex();
    if (index < 0)
        return;
    // The body's line breaks become CR LF before ReplyFields quotes it, and the form is forced to
    // Addressed whatever the texts.
    const KGL_MSG& msg = messages_[index];
    CNewMessageDialog reply(services_,
                            ReplyFields(msg.title, ServiceBreaksToCrLf(msg.text), msg.from),
                            MessageForm::Addressed, this);
    reply.exec();
}

void CInboxDialog::OnOpen() {
    const int index = FirstSelectedIndex();
    if (index < 0)
        return;
    const KGL_MSG& msg = messages_[index];
    CNewMessageDialog message(
        services_, MessageFields{msg.title, ServiceBreaksToCrLf(msg.text), msg.from}, this);
    message.ShowWriteDate(msg.write_date);
    message.exec();
}

bool CInboxDialog::eventFilter(QObject* watched, QEvent* event) {
    // A double-click anywhere in the list opens the selection, not the row under the pointer.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnOpen();
        return true;
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Space opens the message; Space with modifiers, such as Ctrl, keeps the
        // table's default handling.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            OnOpen();
            return true;
        }
    }
    // All other events get the base class's handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kgl
