#include "adlist/CKargolekView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "adeditor/CAddDialog.h"
#include "adlist/AdPage.h"
#include "adlist/AdRowMenu.h"
#include "adlist/Columns.h"
#include "adlist/DeleteAd.h"
#include "adlist/Ownership.h"
#include "adlist/Sorting.h"
#include "app/AppData.h"
#include "platform/Resources.h"
#include "platform/TextCodec.h"
#include "store/Stamps.h"

namespace kgl {

namespace {

constexpr QSize kRowImageSize(16, 16);

QIcon RowImage(const QString& resource) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(res::SvgPixmap(resource, kRowImageSize, ratio));
    return icon;
}

}  // namespace

CKargolekView::CKargolekView(AppData& app, const Services& services, QWidget* parent)
    : QTableWidget(parent),
      app_(app),
      services_(services),
      rowImages_{RowImage(res::kBitmap154Page), RowImage(res::kBitmap154Blank)} {
    setObjectName(QStringLiteral("listAds"));
    SetUpColumns();
    openAd_ = [this](const ADV& ad, bool editable) { RunAdDialog(ad, editable); };
}

void CKargolekView::SetUpColumns() {
    setColumnCount(kAdColumnCount);
    QStringList headers;
    for (const AdColumn& column : kAdColumns) {
        headers << QString::fromUtf8(column.header.data(), qsizetype(column.header.size()));
    }
    setHorizontalHeaderLabels(headers);
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    // The store is sorted by the core; an arrow of Qt's own would claim an order it never made.
    header->setSortIndicatorShown(false);
    setSortingEnabled(false);
    for (int column = 0; column < kAdColumnCount; ++column) {
        setColumnWidth(column, kAdColumns[std::size_t(column)].width);
    }
    connect(header, &QHeaderView::sectionClicked, this, &CKargolekView::OnColumnClick);

    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(qMax(18, fontMetrics().height() + 4));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setIconSize(kRowImageSize);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int CKargolekView::ShowAds(int mode, int page) {
    const AdPage shown =
        kgl::ShowAds(state_, ListInputsOf(app_), mode, page, TodayStamp(services_.clock));
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(0);
    for (int storeIndex : shown.rows)
        AppendRow(storeIndex);
    setUpdatesEnabled(true);
    Q_EMIT PageInfoChanged(QString::fromStdString(shown.label));
    return 0;
}

void CKargolekView::RefreshList() {
    ShowAds(state_.mode, -1);
}

void CKargolekView::PreviousPage() {
    if (kgl::PreviousPage(state_))
        ShowAds(-1, -1);
}

void CKargolekView::NextPage() {
    if (kgl::NextPage(state_))
        ShowAds(-1, -1);
}

void CKargolekView::AppendRow(int storeIndex) {
    const ADV& ad = app_.ads[storeIndex];
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < kAdColumnCount; ++column) {
        auto* item = new QTableWidgetItem(FromCp1250(CellText(ad, column, app_.login)));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, column, item);
    }
    item(row, 0)->setData(kStoreIndexRole, storeIndex);
    SetRowImage(row, ad.read);
}

void CKargolekView::SetRowImage(int row, int image) {
    QTableWidgetItem* cell = item(row, 0);
    // A `read` value outside 0..1 from a damaged store shows no image, as an image list would.
    cell->setData(kRowImageRole, image);
    cell->setIcon(image == 0 || image == 1 ? rowImages_[image] : QIcon());
}

void CKargolekView::OnColumnClick(int column) {
    SortAds(app_.ads, app_.sort, app_.login, column);
    ShowAds(-1, -1);
}

QList<int> CKargolekView::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CKargolekView::StoreIndexOfRow(int row) const {
    const int index = item(row, 0)->data(kStoreIndexRole).toInt();
    return index < app_.ads.ads_count() ? index : -1;
}

void CKargolekView::OpenSelectedAd() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    const int index = StoreIndexOfRow(row);
    if (index < 0)
        return;
    app_.ads.MarkRead(index);
    SetRowImage(row, 1);
    // The dialog gets its own copy: a download during the dialog may move the store's records.
    const ADV shown = app_.ads[index];
    if (openAd_)
        openAd_(shown, IsOwnAdForActions(shown, app_.login));
}

void CKargolekView::RunAdDialog(const ADV& ad, bool editable) {
    CAddDialog dialog(app_, services_, this);
    dialog.LoadAd(ad);
    dialog.SetMode(editable ? AdDialogMode::Edit : AdDialogMode::View);
    dialog.exec();
}

void CKargolekView::DeleteSelectedAd() {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    DeleteAd(app_.ads, StoreIndexOfRow(rows.first()), services_.session, [this] { RefreshList(); });
}

void CKargolekView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OpenSelectedAd();
}

void CKargolekView::contextMenuEvent(QContextMenuEvent* event) {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    const int index = StoreIndexOfRow(rows.first());
    if (index < 0)
        return;
    const bool own = IsOwnAdForActions(app_.ads[index], app_.login);
    switch (AdRowMenu::Choose(own, event->globalPos(), this)) {
        case AdRowMenu::Edit:
        case AdRowMenu::Details:
            OpenSelectedAd();
            break;
        case AdRowMenu::Delete:
            DeleteSelectedAd();
            break;
        case AdRowMenu::None:
            break;
    }
}

void CKargolekView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenSelectedAd();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace kgl
