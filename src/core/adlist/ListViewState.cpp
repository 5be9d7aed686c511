#include "core/adlist/ListViewState.h"

namespace kgl {

AdPage ShowAds(ListViewState& view, const AdListInputs& list, int mode, int page,
               const std::string& today) {
    if (mode != -1)
        view.mode = mode;
    if (page != -1)
        view.page = page;
    AdPage result = SelectAdPage(list, view.mode, view.page, today);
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
    const int last = view.page_count > 0 ? view.page_count - 1 : 0;
    if (view.page == last)
        return false;
    view.page = last;
    return true;
}

}  // namespace kgl
