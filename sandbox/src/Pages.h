#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kgl::sandbox {

class Exchange;

// The web pages the client opens in the browser, as UTF-8 HTML; nullopt when there is no such
// ad (of that kind) or card.
std::optional<std::string> AdPage(Exchange& exchange, char pl, int64_t id);
std::optional<std::string> CardPage(Exchange& exchange, int64_t cardId);
// The strip shown above the ad list (65 pixels high).
std::string BannerPage(Exchange& exchange);
// The page for anything that is not there.
std::string NotFoundPage(const char* what);

}  // namespace kgl::sandbox
