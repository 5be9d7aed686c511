#include "adlist/AdPage.h"

#include <cstddef>

#include "adlist/PageLabel.h"
#include "adlist/ViewModes.h"
#include "app/AppData.h"
#include "store/Expiry.h"

namespace kgl {

namespace {

bool ReadsFilterFields(int mode) {
    switch (static_cast<ViewMode>(mode)) {
        case ViewMode::MatchingMyFilters:
        case ViewMode::TempFilterNew:
        case ViewMode::TempFilter:
        case ViewMode::NewMatchingMyFilters:
            return true;
        default:
            return false;
    }
}

// Asks for the cache lines of [begin, end) ahead of their use.
void Prefetch([[maybe_unused]] const char* begin, [[maybe_unused]] const char* end) {
#if defined(__GNUC__)
    for (const char* line = begin; line < end; line += 64)
        __builtin_prefetch(line);
    __builtin_prefetch(end - 1);
#endif
}

// Filters read the fields from the kind to ADR near the start of each 2 KB record and the states
// near its end. Asking for them a few records ahead keeps the scan from waiting on memory for
// every ad in turn.
void PrefetchFilterFields(const ADV& ad) {
    const char* bytes = reinterpret_cast<const char*>(&ad);
    Prefetch(bytes + offsetof(ADV, pl), bytes + offsetof(ADV, ocp));
    Prefetch(bytes + offsetof(ADV, state_from), bytes + offsetof(ADV, author_name));
}

constexpr int kPrefetchDistance = 4;

}  // namespace

AdPage SelectAdPage(const AppData& app, int mode, int page, const std::string& today) {
    if (page < 0)
        page = 0;
    const ViewModeContext context{app.lastupdate, app.login, app.filters, app.temp_filter};
    const long long pageStart = static_cast<long long>(page) * kPageSize;

    AdPage result;
    // The first page is kept too, so that a page left empty needs no second scan.
    std::vector<int> firstPage;
    const bool prefetch = ReadsFilterFields(mode);
    for (int index = 0; index < app.ads.ads_count(); ++index) {
        const ADV& ad = app.ads[index];
        if (prefetch && index + kPrefetchDistance < app.ads.ads_count())
            PrefetchFilterFields(app.ads[index + kPrefetchDistance]);
        if (IsExpired(ad, today.c_str()) || !ViewModeSelects(mode, ad, context))
            continue;
        long long n = result.count++;
        if (n < kPageSize)
            firstPage.push_back(index);
        if (n >= pageStart && n < pageStart + kPageSize)
            result.rows.push_back(index);
    }
    if (page > 0 && result.rows.empty()) {
        page = 0;
        result.rows = std::move(firstPage);
    }
    result.page = page;
    result.page_count = (result.count + kPageSize - 1) / kPageSize;
    result.label = FormatPageLabel(ViewModeTitle(mode), page, result.page_count, result.count);
    return result;
}

}  // namespace kgl
