/*
 * Measures a request the way it is sent: script and query are counted after escaping.
 */
#include "core/service/RequestSize.h"

#include "core/service/QueryEscape.h"

namespace kgl {

bool FitsRequestUrl(std::string_view baseAddress, std::string_view scriptAndQuery) {
    return baseAddress.size() + EscapeUrlText(scriptAndQuery).size() <= kMaxRequestUrl;
}

}  // namespace kgl
