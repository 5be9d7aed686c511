#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "adeditor/AdForm.h"

namespace kgl {

// The longest whole address (base address, script and query) a request may have; the service's
// web server refuses longer ones, and a cut one would lose the trailing id.
constexpr std::size_t kMaxRequestUrl = 8000;

// "add.php?login=..&password=..&pl=..&...&id=%d" with every value escaped; the "+" of a vehicle
// type goes out as "|".
std::string BuildAddQuery(const AdForm& form, std::string_view login, std::string_view password);

// Whether base address and script-and-query, as the transport will send them, fit kMaxRequestUrl.
bool FitsRequestUrl(std::string_view baseAddress, std::string_view scriptAndQuery);

}  // namespace kgl
