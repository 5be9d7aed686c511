#include "core/adlist/PageLabel.h"

namespace kgl {

std::string FormatPageLabel(std::string_view title, int page, int pageCount, int adCount) {
    std::string label(title);
    label += " (" + std::to_string(adCount) + " ogłoszeń, strona " + std::to_string(page + 1) +
             "/" + std::to_string(pageCount == 0 ? 1 : pageCount) + ")";
    return label;
}

}  // namespace kgl
