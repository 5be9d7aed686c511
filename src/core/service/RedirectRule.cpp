/*
 * Decides from a finished response head whether the next hop is made, or the redirect is refused
 * with a cause. NextRedirectStep checks, in this order: a redirect status that has a Location,
 * exactly one Location, a non-empty one, the hop count, resolution through the caller's resolver,
 * and no https-to-http downgrade.
 */
#include "core/service/RedirectRule.h"

#include "core/service/TransferBounds.h"
#include "core/store/AsciiCase.h"

namespace kgl {
namespace {

// The scheme an address starts with; empty when it names none.
std::string_view SchemeOf(std::string_view url) {
    const std::size_t end = url.find("://");
    return end == std::string_view::npos ? std::string_view() : url.substr(0, end);
}

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectStep Refuse(FailureCause cause) {
    return {.kind = RedirectStep::Kind::Refuse, .next = {}, .refusal = cause};
}

}  // namespace

bool RedirectDowngrades(std::string_view fromUrl, std::string_view toUrl) {
    return EqualIgnoringAsciiCase(SchemeOf(fromUrl), "https") &&
           EqualIgnoringAsciiCase(SchemeOf(toUrl), "http");
}

RedirectStep NextRedirectStep(long status, const std::vector<std::string>& locations,
                              const std::string& url, int hopsMade,
                              const LocationResolver& resolve) {
    // A non-redirect status, or a 3xx without Location, gets an empty step, so no hop is made.
    if (!IsRedirectStatus(status) || locations.empty())
        return {};
    // Two Location headers are refused even when they are equal.
    if (locations.size() > 1)
        return Refuse(FailureCause::AmbiguousRedirect);
    if (locations.front().empty())
        return {};
    // With hopsMade equal to kMaxRedirects, the next redirect is refused before anything is
    // resolved.
    if (hopsMade >= kMaxRedirects)
        return Refuse(FailureCause::TooManyRedirects);
    std::string next = resolve(url, locations.front());
    if (next.empty())
        return Refuse(FailureCause::BadAddress);
    // Compares the resolved address, so a relative Location is judged by the scheme the hop would
    // really use.
    if (RedirectDowngrades(url, next))
        return Refuse(FailureCause::InsecureRedirect);
    return {.kind = RedirectStep::Kind::Follow, .next = std::move(next), .refusal = {}};
}

}  // namespace kgl
