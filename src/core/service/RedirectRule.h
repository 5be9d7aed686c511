#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/TransferFailure.h"

namespace kgl {

// Whether a redirect from `fromUrl` to `toUrl` (both whole addresses) leaves an encrypted
// connection for a plain one: every transport refuses that, since the login travels in the
// query. Moving up from http to https, or between hosts, is followed.
[[nodiscard]] bool RedirectDowngrades(std::string_view fromUrl, std::string_view toUrl);

// Where a Location leads from the address it came with, as one transport resolves it; empty
// when it does not parse.
using LocationResolver =
    std::function<std::string(const std::string& url, const std::string& location)>;

// What a transport does once a response's head is in.
struct RedirectStep {
    enum class Kind {
        Take,    // the response is the answer: its body is read
        Follow,  // `next` is asked for in its place
        Refuse,  // the transfer fails for `refusal`
    };
    Kind kind = Kind::Take;
    std::string next;
    FailureCause refusal = FailureCause::Other;
};

// The one rule of redirects, for every transport: a response of status 301, 302, 303, 307 or 308
// with a Location is followed (from `url`, after `hopsMade` hops), at most kMaxRedirects times and
// never from https down to http. The transports make each hop themselves, so the address followed
// is the one checked here. A head with several Location lines is refused: which of them a library
// would follow is its own choice, and one of them may lead down. A single empty Location leads
// nowhere, so that response is the answer.
[[nodiscard]] RedirectStep NextRedirectStep(long status, const std::vector<std::string>& locations,
                                            const std::string& url, int hopsMade,
                                            const LocationResolver& resolve);

}  // namespace kgl
