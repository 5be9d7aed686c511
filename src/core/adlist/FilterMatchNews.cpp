#include "core/adlist/FilterMatchNews.h"

#include "core/adlist/Columns.h"
#include "core/adlist/ViewModes.h"

namespace kgl {

namespace {

constexpr int kRouteFromColumn = 2;  // "Przejazd od"
constexpr int kRouteToColumn = 3;    // "Przejazd do"
// " – " in Windows-1250.
constexpr std::string_view kRouteDash = " \x96 ";

std::string RouteText(const ADV& ad, std::string_view login) {
    return CellText(ad, kRouteFromColumn, login) + std::string(kRouteDash) +
           CellText(ad, kRouteToColumn, login);
}

}  // namespace

FilterMatchNews FindFilterMatchNews(const AdListInputs& list, const std::string& today) {
    AdListInputs unnarrowed = list;
    unnarrowed.search = nullptr;
    // The list's own selection, so that the news and the mode they open never disagree.
    const AdPage listed =
        SelectAdPage(unnarrowed, static_cast<int>(ViewMode::NewMatchingMyFilters), 0, today);

    FilterMatchNews news;
    news.count = listed.count;
    for (std::size_t i = 0; i < listed.rows.size() && i < kFilterMatchRoutes; ++i)
        news.routes.push_back(RouteText(list.ads[listed.rows[i]], list.login));
    return news;
}

}  // namespace kgl
