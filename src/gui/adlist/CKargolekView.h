#pragma once

#include <QIcon>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/adlist/ListViewState.h"
#include "core/adlist/SearchIndex.h"
#include "core/adlist/ViewModes.h"
#include "core/app/AppData.h"
#include "core/app/Services.h"
#include "core/store/Adv.h"

namespace kgl {

// The list pane: one page of at most 25 ads of the current view mode, in store order. Every
// change of mode, page, order or store contents rebuilds the page through ShowAds.
class CKargolekView : public QTableWidget {
    Q_OBJECT
public:
    // Item data of a row's first cell: the ad's index in the store at the latest rebuild.
    static constexpr int kStoreIndexRole = Qt::UserRole;
    // The row's image: 0 the page symbol of an unread ad, 1 the blank image of a read one.
    static constexpr int kRowImageRole = Qt::UserRole + 1;
    // Item data of a row's first cell: the ad's id, which outlasts the store's changes.
    static constexpr int kAdIdRole = Qt::UserRole + 2;

    // Opens an ad, modally; `editable` for the user's own ad. The ad dialog unless replaced.
    using AdOpener = std::function<void(const ADV& ad, bool editable)>;

    CKargolekView(ListPaneData data, const Services& services, QWidget* parent = nullptr);

    // Rebuilds the page; a part the request leaves empty keeps the stored mode or page.
    void ShowAds(const ShowAdsRequest& request);
    // Rebuilds the page after the store changed, in place: the mode, the page, the search, the
    // selected ads and the scrolled position stay as they were.
    void RefreshList();
    // A mode command of the main menu: the mode from its first page.
    void ShowMode(ViewMode mode) { ShowAds({mode, 0}); }
    // The paging bar's commands; a click that cannot move does nothing.
    void PreviousPage();
    void NextPage();
    void FirstPage();
    void LastPage();
    // The quick search: narrows the current mode to the ads holding every word of `typed`, from
    // its first page; a text without words shows the whole mode at the page it showed before.
    void SetSearchText(const QString& typed);

    const ListViewState& state() const { return state_; }
    // Every ad of the view on every page, narrowed by the search, in the list's order: what is
    // exported, and printed when no row is selected.
    std::vector<int> ViewStoreIndices();
    // The ads of the selected rows, lowest row first.
    std::vector<int> SelectedStoreIndices() const;
    // The view's title as the paging bar gives it, with the search text.
    QString ViewTitle() const;
    void SetAdOpener(AdOpener opener) { openAd_ = std::move(opener); }

    // The row actions, as the mouse and the keyboard reach them.
    void OpenSelectedAd();
    void DeleteSelectedAd();
    // Ctrl+C and "Kopiuj": the selected ads as readable text, plain and HTML, on the clipboard.
    void CopySelectedAds();

Q_SIGNALS:
    // The paging bar's label after a rebuild: the mode's title, the number of ads, the page.
    void PageInfoChanged(const QString& label);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void SetUpColumns();
    // The narrowing for the typed text, with the index rebuilt first when the store changed.
    void Narrow();
    // The width a cell needs to show `text` whole, the row image too in the first column.
    int CellWidth(const QString& text, bool withRowImage) const;
    void AppendRow(int storeIndex);
    void SetRowImage(int row, int image);
    void OnColumnClick(int column);
    // The header's arrow on the column of the last sort, pointing its way, while the rows
    // follow it.
    void ShowSortIndicator();
    void RunAdDialog(const ADV& ad, bool editable);
    // Rows selected, lowest first.
    QList<int> SelectedRows() const;
    // -1 when the store no longer holds the index (it is rebuilt after every change).
    int StoreIndexOfRow(int row) const;
    // Selects again the rows of the ads `selected` names, `current` the current one.
    void Reselect(const QList<int>& selected, std::optional<int> current);

    ListPaneData data_;
    Services services_;
    ListViewState state_;
    QIcon rowImages_[2];
    AdOpener openAd_;
    SearchIndex searchIndex_;
    bool searchIndexStale_ = true;  // the store changed since the index was built
    std::string searchText_;        // UTF-8, as typed
    std::optional<SearchNarrowing> narrowing_;
    ListViewState beforeSearch_;  // the mode and page when the search began
};

}  // namespace kgl
