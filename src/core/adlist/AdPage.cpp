/*
 * Decides which stored ads a list view shows. ScanListedAds walks the store once in index order
 * and drops three kinds of ad: those outside the search narrowing, those whose date_to has expired
 * by today, and those the view mode does not select. SelectListedAds keeps every ad that passes.
 * SelectAdPage counts them all, keeps one page of kPageSize rows and builds the paging label.
 */
#include "core/adlist/AdPage.h"

#include <span>

#include "core/adlist/PageLabel.h"
#include "core/adlist/TextVerdicts.h"
#include "core/adlist/ViewModes.h"
#include "core/filters/FilterList.h"
#include "core/filters/FilterScan.h"
#include "core/store/Expiry.h"

namespace kgl {

namespace {

bool FoundBySearch(const SearchNarrowing& search, int index) {
    // An index past the end of the found vector counts as not found, so a search result shorter
    // than the store hides the ads beyond it.
    return std::size_t(index) < search.found.size() && search.found[std::size_t(index)] != 0;
}

// Calls `listed` with the store index of every ad the mode lists, in store order.
template <class Listed>
void ScanListedAds(const AdListInputs& list, ViewMode mode, const std::string& today,
                   Listed listed) {
    FilterScan myFilters(ActiveFilters(list.filters), list.ads);
    FilterScan tempFilter({&list.temp_filter}, list.ads);
    ViewModeContext context(list.ads, list.lastupdate, list.login, myFilters, tempFilter);
    TextVerdicts expired(list.ads.dictionary(KeyText::DateTo), [&today](std::string_view dateTo) {
        return IsExpiredDate(dateTo, today);
    });
    const std::span<const AdKeys> keys = list.ads.keys();
    for (int index = 0; index < list.ads.ads_count(); ++index) {
        // The view mode is asked only about ads that pass both the search test and the expiry
        // test.
        if ((list.search != nullptr && !FoundBySearch(*list.search, index)) ||
            expired(keys[static_cast<std::size_t>(index)]
                        .text[static_cast<std::size_t>(KeyText::DateTo)]) ||
            !ViewModeSelects(mode, list.ads, index, context))
            continue;
        listed(index);
    }
}

}  // namespace

std::string ListTitle(ViewMode mode, const SearchNarrowing* search) {
    std::string title(ViewModeTitle(mode));
    if (search != nullptr)
        title += ", szukane: „" + search->text + "”";
    return title;
}

std::vector<int> SelectListedAds(const AdListInputs& list, ViewMode mode,
                                 const std::string& today) {
    std::vector<int> rows;
    ScanListedAds(list, mode, today, [&rows](int index) { rows.push_back(index); });
    return rows;
}

AdPage SelectAdPage(const AdListInputs& list, ViewMode mode, int page, const std::string& today) {
    if (page < 0)
        page = 0;
    // The product is taken as long long, so a huge page number times 25 cannot overflow int.
    const long long pageStart = static_cast<long long>(page) * kPageSize;

    AdPage result;
    // The first page is kept too, so that a page left empty needs no second scan.
    std::vector<int> firstPage;
    ScanListedAds(list, mode, today, [&](int index) {
        // n is the ad's position among the listed ads. Page 2, for example, keeps positions 50 to
        // 74.
        long long n = result.count++;
        if (n < kPageSize)
            firstPage.push_back(index);
        if (n >= pageStart && n < pageStart + kPageSize)
            result.rows.push_back(index);
    });
    // Example: with 30 listed ads, page 3 asks for positions 75 to 99. None exist, so page 0 and
    // its 25 saved rows are shown instead.
    if (page > 0 && result.rows.empty()) {
        page = 0;
        result.rows = std::move(firstPage);
    }
    result.page = page;
    // Rounds up: 26 ads give 2 pages, and 0 ads give 0 pages.
    result.page_count = (result.count + kPageSize - 1) / kPageSize;
    result.label =
        FormatPageLabel(ListTitle(mode, list.search), page, result.page_count, result.count);
    return result;
}

}  // namespace kgl
