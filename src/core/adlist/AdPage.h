#pragma once

#include <string>
#include <vector>

#include "core/adlist/SearchIndex.h"
#include "core/adlist/ViewModes.h"
#include "core/filters/Filter.h"
#include "core/store/AdStore.h"

namespace kgl {

// What a rebuild of the list reads: the store, the filters and who is signed in since when.
struct AdListInputs {
    const AdStore& ads;
    const std::vector<FILTER>& filters;
    const FILTER& temp_filter;
    const std::string& lastupdate;
    const std::string& login;
    const SearchNarrowing* search = nullptr;  // nothing typed into the search field
};

constexpr int kPageSize = 25;

// One rebuild of the list: the rows of the page and what the paging bar shows.
struct AdPage {
    std::vector<int> rows;  // store indices, in store order
    int count = 0;          // every listed ad of the mode, on any page
    int page = 0;           // the page shown, from 0
    int page_count = 0;     // 0 when nothing is listed
    std::string label;      // UTF-8
};

// The ads of `mode` that have not expired by `today`, cut to one page. A page past the last one
// falls back to the first page.
AdPage SelectAdPage(const AdListInputs& list, ViewMode mode, int page, const std::string& today);

// Every ad of `mode` that has not expired by `today`, on all pages: the view that is copied,
// printed or exported.
std::vector<int> SelectListedAds(const AdListInputs& list, ViewMode mode, const std::string& today);

// The mode's title, and what was typed when the list is narrowed: Wszystkie ogłoszenia,
// szukane: „lodz”.
std::string ListTitle(ViewMode mode, const SearchNarrowing* search);

}  // namespace kgl
