#pragma once

#include <string>
#include <string_view>

namespace kgl {

// The base address every script lives under: the environment variable KARGOLEK_SERVICE_URL when
// set and not empty, else the address the program was built with; always ending in '/'.
std::string ServiceBaseUrl();

// The service host for its web pages ("/ladunki/%d.php" and the like are appended): the scheme
// and authority of the base address, e.g. "http://127.0.0.1:8080".
std::string ServiceHostUrl();

// The two rules above on a given address, for callers and tests that hold one.
std::string NormalizeBaseUrl(std::string_view address);
std::string HostUrlOf(std::string_view baseUrl);

}  // namespace kgl
