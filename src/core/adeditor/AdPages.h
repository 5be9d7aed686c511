#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kgl {

// The service's web pages of an ad and of a business card, under the service host
// ("http://host[:port]"); built from the numbers alone, so no stored text reaches the address.
std::string AdPageAddress(std::string_view hostUrl, char pl, int32_t id);
std::string BusinessCardAddress(std::string_view hostUrl, int32_t cardId);

}  // namespace kgl
