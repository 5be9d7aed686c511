#pragma once

#include <optional>
#include <string>

#include "core/adlist/AdPage.h"
#include "core/adlist/ViewModes.h"

namespace kgl {

// What the list remembers between rebuilds.
struct ListViewState {
    ViewMode mode = ViewMode::AllAds;
    int page = 0;
    int page_count = 0;
};

// What a rebuild of the list is asked to show; a part left empty keeps the stored one.
struct ShowAdsRequest {
    std::optional<ViewMode> mode = std::nullopt;
    std::optional<int> page = std::nullopt;
    bool operator==(const ShowAdsRequest&) const = default;
};

// The list's rebuild: the request's mode and page are stored first; the page actually shown and
// the page count are stored afterwards.
AdPage ShowAds(ListViewState& view, const AdListInputs& list, const ShowAdsRequest& request,
               const std::string& today);

// The paging commands: true when the page changed and the list must be rebuilt.
[[nodiscard]] bool PreviousPage(ListViewState& view);
[[nodiscard]] bool NextPage(ListViewState& view);
[[nodiscard]] bool FirstPage(ListViewState& view);
[[nodiscard]] bool LastPage(ListViewState& view);

// How the list follows the filter manager's `result`: a list that shows the saved filters' ads
// is rebuilt where it stands whatever the ending; otherwise only "apply" switches it to those
// ads.
std::optional<ShowAdsRequest> ShowAdsAfterFiltersManager(ViewMode currentMode, int result);

}  // namespace kgl
