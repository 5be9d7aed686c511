#include "core/adlist/FilterMatchNews.h"

#include "core/adlist/Columns.h"
#include "core/adlist/Ownership.h"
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
    // The list's own selection, so that the news are what the mode they open lists.
    FilterMatchNews news;
    for (const int index : SelectListedAds(unnarrowed, ViewMode::NewMatchingMyFilters, today)) {
        const ADV& ad = list.ads[index];
        // An ad without an author is no one's own.
        if (ad.login[0] != '\0' && IsOwnAdForActions(ad, list.login))
            continue;
        if (++news.count <= static_cast<int>(kFilterMatchRoutes))
            news.routes.push_back(RouteText(ad, list.login));
    }
    return news;
}

}  // namespace kgl
