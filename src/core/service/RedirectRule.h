#pragma once

#include <string_view>

namespace kgl {

// Whether a redirect from `fromUrl` to `toUrl` (both whole addresses) leaves an encrypted
// connection for a plain one: every transport refuses that, since the login travels in the
// query. Moving up from http to https, or between hosts, is followed.
[[nodiscard]] bool RedirectDowngrades(std::string_view fromUrl, std::string_view toUrl);

}  // namespace kgl
