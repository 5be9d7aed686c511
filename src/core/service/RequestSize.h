#pragma once

#include <cstddef>
#include <string_view>

namespace kgl {

// The longest whole address (base address, script and query) a request may have; the service's
// web server refuses longer ones, and a cut one would lose its trailing values.
constexpr std::size_t kMaxRequestUrl = 8000;

// Whether base address and script-and-query, as the transport will send them, fit kMaxRequestUrl.
bool FitsRequestUrl(std::string_view baseAddress, std::string_view scriptAndQuery);

}  // namespace kgl
