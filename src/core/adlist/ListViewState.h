#pragma once

#include <string>

#include "core/adlist/AdPage.h"

namespace kgl {

// What the list remembers between rebuilds.
struct ListViewState {
    int mode = 3;
    int page = 0;
    int page_count = 0;
};

// The list's rebuild: -1 keeps the stored mode or page, any other value is stored first; the
// page actually shown and the page count are stored afterwards.
AdPage ShowAds(ListViewState& view, const AdListInputs& list, int mode, int page,
               const std::string& today);

// The paging commands: true when the page changed and the list must be rebuilt.
[[nodiscard]] bool PreviousPage(ListViewState& view);
[[nodiscard]] bool NextPage(ListViewState& view);
[[nodiscard]] bool FirstPage(ListViewState& view);
[[nodiscard]] bool LastPage(ListViewState& view);

}  // namespace kgl
