#pragma once

#include <string>
#include <string_view>

namespace kgl {

// The paging bar's label, UTF-8: "<title> (<ads> ogłoszeń, strona <page + 1>/<pages>)", the noun
// in the form the count takes ("1 ogłoszenie", "4 ogłoszenia"), with one page when there are none.
// `page` counts from 0.
std::string FormatPageLabel(std::string_view title, int page, int pageCount, int adCount);

}  // namespace kgl
