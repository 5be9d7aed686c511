/*
 * Joins the host, a folder and the decimal number. Kind 'L' goes under /ladunki/, any other kind
 * under /pojazdy/, so id 42 gives host/pojazdy/42.php.
 */
#include "core/adeditor/AdPages.h"

namespace kgl {

std::string AdPageAddress(std::string_view hostUrl, char pl, int32_t id) {
    const char* folder = pl == 'L' ? "/ladunki/" : "/pojazdy/";
    return std::string(hostUrl) + folder + std::to_string(id) + ".php";
}

std::string BusinessCardAddress(std::string_view hostUrl, int32_t cardId) {
    return std::string(hostUrl) + "/wizytowki/" + std::to_string(cardId) + ".php";
}

}  // namespace kgl
