/*
 * The list pane on a QTableWidget. SetUpColumns sizes the columns by the font and by the texts
 * known in advance. ShowAds asks the core for one page of store indices and rebuilds every row,
 * each first cell carrying the store index, the ad's id and the read image. The quick search
 * narrows through a SearchIndex that is rebuilt lazily whenever searchIndexStale_ is set, as
 * RefreshList and a column sort both do. Row actions from the mouse, keyboard and context menu go
 * through SelectedRows and StoreIndexOfRow, which drops indices the store no longer holds.
 */
#include "gui/adlist/CKargolekView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/adlist/AdPage.h"
#include "core/adlist/AdText.h"
#include "core/adlist/Columns.h"
#include "core/adlist/DeleteAd.h"
#include "core/adlist/Ownership.h"
#include "core/adlist/Sorting.h"
#include "core/store/KeyValue.h"
#include "core/store/Stamps.h"
#include "desktop/TextCodec.h"
#include "gui/adeditor/CAddDialog.h"
#include "gui/adlist/AdRowMenu.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Resources.h"

namespace kgl {

namespace {

constexpr QSize kRowImageSize(16, 16);

// A 1x and a 2x pixmap of the same SVG at 16×16, so the icon holds one for each of those device
// pixel ratios.
QIcon RowImage(const QString& resource) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(res::SvgPixmap(resource, kRowImageSize, ratio));
    return icon;
}

// Ads whose cells show every text known before any ad arrives: each body and type of the
// dictionaries, both kinds, the user's own ad, the widest date. Cities and numbers are free text.
std::vector<ADV> KnownCellSamples(const Dictionaries& dictionaries, std::string_view login) {
    std::vector<ADV> samples;
    // Appends an empty ad and hands it back, so each loop fills just the field it measures.
    auto sample = [&samples]() -> ADV& { return samples.emplace_back(ADV{}); };
    for (const std::string& body : dictionaries.bodies())
        CopyField(sample().body, body);
    for (const std::string& type : dictionaries.types())
        CopyField(sample().type, type);
    // One sample per kind, each with the user's login, so CellText also meets the own-ad case.
    for (char kind : {'L', 'P'}) {
        ADV& ad = sample();
        ad.pl = kind;
        CopyField(ad.login, login);
        CopyField(ad.date_to, "20000000000000");
    }
    CopyField(sample().date_to, "20380101000000");
    return samples;
}

}  // namespace

CKargolekView::CKargolekView(ListPaneData data, const Services& services, QWidget* parent)
    : QTableWidget(parent),
      data_(data),
      services_(services),
      rowImages_{RowImage(res::kBitmap154Page), RowImage(res::kBitmap154Blank)} {
    setObjectName(QStringLiteral("listAds"));
    SetUpColumns();
    // The default opener runs the ad dialog; SetAdOpener can replace it.
    openAd_ = [this](const ADV& ad, bool editable) { RunAdDialog(ad, editable); };
}

void CKargolekView::SetUpColumns() {
    setColumnCount(kAdColumnCount);
    QStringList headers;
    for (const AdColumn& column : kAdColumns) {
        // The header is converted with its explicit length, so no terminating zero is needed.
        headers << QString::fromUtf8(column.header.data(), qsizetype(column.header.size()));
    }
    setHorizontalHeaderLabels(headers);
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    // The store is sorted by the core; the arrow shows the core's last sort (ShowSortIndicator),
    // never an order of Qt's own.
    setSortingEnabled(false);
    // The laid-out widths grow with the font, all by the same factor; a column of known texts
    // grows further when one of them would still be cut.
    const FontUnits units(*this);
    std::array<int, kAdColumnCount> widths{};
    for (int column = 0; column < kAdColumnCount; ++column)
        widths[std::size_t(column)] = units.Pixels(kAdColumns[std::size_t(column)].width);
    // Widths only grow through max: a column laid out at 80 px whose longest dictionary body needs
    // 95 px ends at 95.
    for (const ADV& ad : KnownCellSamples(data_.dictionaries, data_.login)) {
        for (int column = 0; column < kAdColumnCount; ++column) {
            int& width = widths[std::size_t(column)];
            width = std::max(width,
                             CellWidth(FromCp1250(CellText(ad, column, data_.login)), column == 0));
        }
    }
    for (int column = 0; column < kAdColumnCount; ++column)
        setColumnWidth(column, widths[std::size_t(column)]);
    connect(header, &QHeaderView::sectionClicked, this, &CKargolekView::OnColumnClick);
    ShowSortIndicator();

    verticalHeader()->hide();
    // At least 18 px, else the font's height plus 4: a 13 px font gives 18, a 16 px font gives 20.
    verticalHeader()->setDefaultSectionSize(qMax(18, fontMetrics().height() + 4));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setIconSize(kRowImageSize);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int CKargolekView::CellWidth(const QString& text, bool withRowImage) const {
    QStyleOptionViewItem option;
    // The style's own item size for this text, plus one pixel for the grid line when the grid is
    // shown.
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    if (withRowImage) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = kRowImageSize;
    }
    const int gridLine = showGrid() ? 1 : 0;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() +
           gridLine;
}

void CKargolekView::ShowAds(const ShowAdsRequest& request) {
    // A search made before the store changed would name stale ads, so it is redone first.
    if (narrowing_ && searchIndexStale_)
        Narrow();
    AdListInputs inputs = ListInputsOf(data_);
    inputs.search = narrowing_ ? &*narrowing_ : nullptr;
    const AdPage shown = kgl::ShowAds(state_, inputs, request, TodayStamp(services_.clock));
    // Repainting stays off while the rows are cleared and appended one by one.
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(0);
    for (int storeIndex : shown.rows)
        AppendRow(storeIndex);
    setUpdatesEnabled(true);
    // The arrow is refreshed after each rebuild, since ShownSort decides from the current store
    // and sort.
    ShowSortIndicator();
    Q_EMIT PageInfoChanged(QString::fromStdString(shown.label));
}

void CKargolekView::ShowSortIndicator() {
    QHeaderView* header = horizontalHeader();
    const std::optional<SortIndicator> sorted = ShownSort(data_.ads, data_.sort, data_.login);
    header->setSortIndicatorShown(sorted.has_value());
    if (sorted)
        header->setSortIndicator(sorted->column,
                                 sorted->ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CKargolekView::RefreshList() {
    // Marks the index for a rebuild the next time a search needs it.
    searchIndexStale_ = true;
    QList<int> selected;
    // Selection is remembered by ad id, not by row or store index, since both can change in the
    // rebuild.
    for (int row : SelectedRows())
        selected << item(row, 0)->data(kAdIdRole).toInt();
    std::optional<int> current;
    if (currentRow() >= 0)
        current = item(currentRow(), 0)->data(kAdIdRole).toInt();
    // The scroll positions are saved before the rebuild and put back last, after the reselection.
    const int scrolledDown = verticalScrollBar()->value();
    const int scrolledRight = horizontalScrollBar()->value();
    ShowAds({});
    Reselect(selected, current);
    verticalScrollBar()->setValue(scrolledDown);
    horizontalScrollBar()->setValue(scrolledRight);
}

void CKargolekView::Reselect(const QList<int>& selected, std::optional<int> current) {
    QItemSelection rows;
    for (int row = 0; row < rowCount(); ++row) {
        const int id = item(row, 0)->data(kAdIdRole).toInt();
        // Comparing with an empty optional is false, so no row becomes current then; NoUpdate
        // moves the current row without touching the selection.
        if (id == current)
            selectionModel()->setCurrentIndex(model()->index(row, 0),
                                              QItemSelectionModel::NoUpdate);
        if (selected.contains(id))
            rows.select(model()->index(row, 0), model()->index(row, columnCount() - 1));
    }
    // ClearAndSelect replaces the selection at once; selected ads that are no longer shown simply
    // drop out.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

void CKargolekView::SetSearchText(const QString& typed) {
    const bool wasNarrowed = narrowing_.has_value();
    searchText_ = typed.toStdString();
    Narrow();
    if (narrowing_) {
        // The mode and page are saved only on the first narrowing, so further keystrokes keep the
        // original place: typing on page 3 saves page 3 and shows page 0, and clearing the search
        // returns to page 3 when the mode is unchanged.
        if (!wasNarrowed)
            beforeSearch_ = state_;
        ShowAds({.page = 0});
    } else if (wasNarrowed) {
        // Back where the search began; a mode chosen meanwhile starts at its first page.
        ShowAds({.page = state_.mode == beforeSearch_.mode ? beforeSearch_.page : 0});
    }
}

void CKargolekView::Narrow() {
    // A text without words skips the rebuild, so the index stays stale until a real search needs
    // it.
    if (searchIndexStale_ && !SearchWords(searchText_).empty()) {
        searchIndex_.Rebuild(data_.ads);
        searchIndexStale_ = false;
    }
    narrowing_ = NarrowBySearch(searchIndex_, data_.ads, searchText_);
}

std::vector<int> CKargolekView::ViewStoreIndices() {
    if (narrowing_ && searchIndexStale_)
        Narrow();
    AdListInputs inputs = ListInputsOf(data_);
    inputs.search = narrowing_ ? &*narrowing_ : nullptr;
    // Every page of the current mode, not only the shown one.
    return SelectListedAds(inputs, state_.mode, TodayStamp(services_.clock));
}

std::vector<int> CKargolekView::SelectedStoreIndices() const {
    std::vector<int> indices;
    for (int row : SelectedRows()) {
        const int index = StoreIndexOfRow(row);
        // Rows whose store index has gone out of range are skipped.
        if (index >= 0)
            indices.push_back(index);
    }
    return indices;
}

QString CKargolekView::ViewTitle() const {
    return QString::fromStdString(ListTitle(state_.mode, narrowing_ ? &*narrowing_ : nullptr));
}

void CKargolekView::CopySelectedAds() {
    std::vector<ADV> ads;
    for (int index : SelectedStoreIndices())
        ads.push_back(data_.ads[index]);
    // An empty selection leaves the clipboard as it was.
    if (ads.empty())
        return;
    // The clipboard takes ownership of the mime data.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(AdsPlainText(ads)));
    data->setHtml(QString::fromStdString(AdsHtml(ads)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void CKargolekView::PreviousPage() {
    // The core tells whether the page moved; the page is rebuilt only then.
    if (kgl::PreviousPage(state_))
        ShowAds({});
}

void CKargolekView::NextPage() {
    if (kgl::NextPage(state_))
        ShowAds({});
}

void CKargolekView::FirstPage() {
    if (kgl::FirstPage(state_))
        ShowAds({});
}

void CKargolekView::LastPage() {
    if (kgl::LastPage(state_))
        ShowAds({});
}

void CKargolekView::AppendRow(int storeIndex) {
    // A copy of the ad, used to fill this row's cells.
    const ADV ad = data_.ads[storeIndex];
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < kAdColumnCount; ++column) {
        auto* item = new QTableWidgetItem(FromCp1250(CellText(ad, column, data_.login)));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, column, item);
    }
    // Only the first cell carries the store index and the id; the other cells hold text only.
    item(row, 0)->setData(kStoreIndexRole, storeIndex);
    item(row, 0)->setData(kAdIdRole, ad.id);
    SetRowImage(row, ad.read);
}

void CKargolekView::SetRowImage(int row, int image) {
    QTableWidgetItem* cell = item(row, 0);
    // A `read` value outside 0..1 from a damaged store shows no image, as an image list would.
    cell->setData(kRowImageRole, image);
    cell->setIcon(image == 0 || image == 1 ? rowImages_[image] : QIcon());
}

void CKargolekView::OnColumnClick(int column) {
    // Sorting reorders the store itself, so every row's store index and the search index are out
    // of date until they are rebuilt.
    SortAds(data_.ads, data_.sort, data_.login, column);
    searchIndexStale_ = true;
    ShowAds({});
}

QList<int> CKargolekView::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // Sorted, so callers get the lowest row first whatever order the selection model reports.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CKargolekView::StoreIndexOfRow(int row) const {
    const int index = item(row, 0)->data(kStoreIndexRole).toInt();
    // An index at or past ads_count, after the store shrank, gives -1.
    return index < data_.ads.ads_count() ? index : -1;
}

void CKargolekView::OpenSelectedAd() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // With several rows selected, only the lowest one is opened.
    const int row = rows.first();
    const int index = StoreIndexOfRow(row);
    if (index < 0)
        return;
    // The store and the row image are both marked read at once, with no rebuild.
    data_.ads.MarkRead(index);
    SetRowImage(row, 1);
    // The dialog gets its own copy: a download during the dialog may move the store's records.
    const ADV shown = data_.ads[index];
    if (openAd_)
        openAd_(shown, IsOwnAdForActions(shown, data_.login));
}

void CKargolekView::RunAdDialog(const ADV& ad, bool editable) {
    CAddDialog dialog(data_.dictionaries, services_, this);
    dialog.LoadAd(ad);
    dialog.SetMode(editable ? AdDialogMode::Edit : AdDialogMode::View);
    dialog.exec();
}

void CKargolekView::DeleteSelectedAd() {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    // Only a single selection is deleted; the callback rebuilds the list in place.
    DeleteAd(data_.ads, StoreIndexOfRow(rows.first()), services_.session,
             [this] { RefreshList(); });
}

void CKargolekView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first, so the click has updated the selection before it is opened.
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OpenSelectedAd();
}

void CKargolekView::contextMenuEvent(QContextMenuEvent* event) {
    const QList<int> rows = SelectedRows();
    // No menu unless exactly one row is selected and its store index still holds.
    if (rows.size() != 1)
        return;
    const int index = StoreIndexOfRow(rows.first());
    if (index < 0)
        return;
    const bool own = IsOwnAdForActions(data_.ads[index], data_.login);
    switch (AdRowMenu::Choose(own, event->globalPos(), this)) {
        case AdRowMenu::Edit:
        case AdRowMenu::Details:
            OpenSelectedAd();
            break;
        case AdRowMenu::Delete:
            DeleteSelectedAd();
            break;
        case AdRowMenu::Copy:
            CopySelectedAds();
            break;
        case AdRowMenu::None:
            break;
    }
}

void CKargolekView::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Tabbed into, the list selects the row it stands on, so Return opens it at once.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Only when reached by Tab or Shift+Tab, with rows present and nothing selected yet.
    if (!tabbed || rowCount() == 0 || !selectionModel()->selectedRows().isEmpty())
        return;
    const int row = currentRow() >= 0 ? currentRow() : 0;
    selectRow(row);
}

void CKargolekView::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter both open the ad and are not passed on to the table.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenSelectedAd();
        return;
    }
    // The table's own copy would take the one cell that has the focus.
    if (event->matches(QKeySequence::Copy)) {
        CopySelectedAds();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace kgl
