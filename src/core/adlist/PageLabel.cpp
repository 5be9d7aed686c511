/*
 * Builds the paging bar's label from a title, the page, the page count and the ad count.
 */
#include "core/adlist/PageLabel.h"

#include "core/store/PolishPlural.h"

namespace kgl {

std::string FormatPageLabel(std::string_view title, int page, int pageCount, int adCount) {
    std::string label(title);
    // For example, page 0 with pageCount 0 gives "strona 1/1".
    label += " (" + CountWithNoun(adCount, kAdsForms) + ", strona " + std::to_string(page + 1) +
             "/" + std::to_string(pageCount == 0 ? 1 : pageCount) + ")";
    return label;
}

}  // namespace kgl
