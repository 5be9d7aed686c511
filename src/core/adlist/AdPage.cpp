#include "adlist/AdPage.h"

#include "adlist/PageLabel.h"
#include "adlist/ViewModes.h"
#include "app/AppData.h"
#include "filters/FilterList.h"
#include "filters/FilterScan.h"
#include "store/Expiry.h"

namespace kgl {

AdPage SelectAdPage(const AppData& app, int mode, int page, const std::string& today) {
    if (page < 0)
        page = 0;
    FilterScan myFilters(ActiveFilters(app.filters), app.ads);
    FilterScan tempFilter({&app.temp_filter}, app.ads);
    ViewModeContext context{app.lastupdate, app.login, myFilters, tempFilter};
    const long long pageStart = static_cast<long long>(page) * kPageSize;

    AdPage result;
    // The first page is kept too, so that a page left empty needs no second scan.
    std::vector<int> firstPage;
    for (int index = 0; index < app.ads.ads_count(); ++index) {
        if (IsExpired(app.ads[index], today.c_str()) ||
            !ViewModeSelects(mode, app.ads, index, context))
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
