#pragma once

#include <string>
#include <string_view>

namespace kgl {

// The base address every script lives under: `overridden` (the environment's
// KARGOLEK_SERVICE_URL, read by the front end at start-up) when not empty, else the address the
// program was built with; always ending in '/'.
std::string ResolveServiceBaseUrl(std::string_view overridden);

// Adds the '/' a base address must end in.
std::string NormalizeBaseUrl(std::string_view address);
// The scheme and authority of a base address, e.g. "http://127.0.0.1:8080": the service host for
// its web pages ("/ladunki/%d.php" and the like are appended).
std::string HostUrlOf(std::string_view baseUrl);

}  // namespace kgl
