/*
 * Keeps the list's mode and page between rebuilds. ShowAds writes a request's parts into the
 * state, calls SelectAdPage, then stores the page and page count it returned. The paging commands
 * that follow therefore test against the latest page count. They only move the stored page, and
 * the caller rebuilds when they return true.
 */
#include "core/adlist/ListViewState.h"

#include "core/filters/FilterCommands.h"

namespace kgl {

AdPage ShowAds(ListViewState& view, const AdListInputs& list, const ShowAdsRequest& request,
               const std::string& today) {
    if (request.mode)
        view.mode = *request.mode;
    if (request.page)
        view.page = *request.page;
    AdPage result = SelectAdPage(list, view.mode, view.page, today);
    // The page actually shown is stored, not the one asked for, so paging starts from what is on
    // screen.
    view.page = result.page;
    view.page_count = result.page_count;
    return result;
}

bool PreviousPage(ListViewState& view) {
    if (view.page <= 0)
        return false;
    --view.page;
    return true;
}

bool NextPage(ListViewState& view) {
    if (view.page + 1 >= view.page_count)
        return false;
    ++view.page;
    return true;
}

bool FirstPage(ListViewState& view) {
    if (view.page == 0)
        return false;
    view.page = 0;
    return true;
}

bool LastPage(ListViewState& view) {
    // With no pages the last page is 0, as with one page.
    const int last = view.page_count > 0 ? view.page_count - 1 : 0;
    if (view.page == last)
        return false;
    view.page = last;
    return true;
}

std::optional<ShowAdsRequest> ShowAdsAfterFiltersManager(ViewMode currentMode, int result) {
    if (currentMode == ViewMode::MatchingMyFilters || currentMode == ViewMode::NewMatchingMyFilters)
        return ShowAdsRequest{};
    if (result == kFiltersManagerApplied)
        return ShowAdsRequest{ViewMode::MatchingMyFilters, 0};
    return std::nullopt;
}

}  // namespace kgl
