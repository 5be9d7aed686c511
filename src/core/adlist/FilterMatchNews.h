#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/adlist/AdPage.h"

namespace kgl {

// What the latest download brought for the user's saved filters: the ads of others that the
// view mode "Nowe pasujące do Moich filtrów" lists, counted, and the routes of the first of them.
struct FilterMatchNews {
    int count = 0;
    // Windows-1250, "from – to" as the list's route columns show them, in list order.
    std::vector<std::string> routes;
};

constexpr std::size_t kFilterMatchRoutes = 3;

// Counts what the new-matching view mode lists on `today` (a "%Y%m%d000000" stamp), leaving out
// the user's own ads (an alert of what one has just published tells nothing), with the routes of
// its first kFilterMatchRoutes ads. The quick search narrows the list, not the news.
FilterMatchNews FindFilterMatchNews(const AdListInputs& list, const std::string& today);

}  // namespace kgl
