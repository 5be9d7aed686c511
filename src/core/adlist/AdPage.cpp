#include "adlist/AdPage.h"

#include "adlist/PageLabel.h"
#include "adlist/ViewModes.h"
#include "app/AppData.h"
#include "store/Expiry.h"

namespace kgl {

AdPage SelectAdPage(const AppData& app, int mode, int page, const std::string& today) {
    if (page < 0)
        page = 0;
    const ViewModeContext context{app.lastupdate, app.login, app.filters, app.temp_filter};
    const long long pageStart = static_cast<long long>(page) * kPageSize;

    AdPage result;
    // The first page is kept too, so that a page left empty needs no second scan.
    std::vector<int> firstPage;
    for (int index = 0; index < app.ads.ads_count(); ++index) {
        const ADV& ad = app.ads[index];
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
