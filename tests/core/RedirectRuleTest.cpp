/*
 * Checks the redirect rules. RedirectDowngrades is expected to flag only a move from https to
 * http, whatever the letter case of the scheme. NextRedirectStep takes a status, the Location
 * values, the hops already made and a resolver. It either takes the reply, follows one resolved
 * address, or refuses with a FailureCause. Each test walks a table of cases, and SCOPED_TRACE
 * names the case that fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/service/RedirectRule.h"

namespace kgl {
namespace {

TEST(RedirectRuleTest, OnlyTheWayDownFromHttpsIsRefused) {
    struct Case {
        const char* from;
        const char* to;
        bool downgrades;
    };
    // The last row shows that schemes compare without regard to case; a change of host alone never
    // downgrades.
    const Case cases[] = {
        {"http://a.example/k/info.php", "https://a.example/k/info.php", false},
        {"http://a.example/k/info.php", "https://b.example/k/info.php", false},
        {"https://a.example/k/info.php", "https://b.example/k/info.php", false},
        {"http://a.example/k/info.php", "http://b.example/k/info.php", false},
        {"https://a.example/k/info.php", "http://a.example/k/info.php", true},
        {"HTTPS://a.example/k/info.php", "Http://b.example/k/info.php", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(RedirectDowngrades(c.from, c.to), c.downgrades);
    }
}

// Resolves as a transport would, but for one address that does not parse.
std::string Resolve(const std::string& url, const std::string& location) {
    // "::" stands for a location the transport cannot resolve; the empty result is what the rule
    // must report as BadAddress.
    if (location == "::")
        return {};
    return location.starts_with("/") ? url.substr(0, url.find('/', 8)) + location : location;
}

TEST(RedirectRuleTest, FollowsOneLocationAndRefusesWhatMayLeadDown) {
    using Kind = RedirectStep::Kind;
    // Every case starts from this https address, so any http location counts as a way down.
    const std::string secure = "https://a.example/k/info.php";
    struct Case {
        const char* name;
        long status;
        std::vector<std::string> locations;
        // With 4 hops made a redirect is still followed; with 5 it is refused as TooManyRedirects.
        int hopsMade;
        Kind kind;
        std::string next;
        FailureCause refusal;
    };
    // Only statuses 301, 302, 303, 307 and 308 redirect, and 200 and 304 are taken even with a
    // location. More than one location is refused as ambiguous, even when both are the same.
    const Case cases[] = {
        {"an answer", 200, {}, 0, Kind::Take, "", {}},
        {"an answer naming a place", 200, {"http://a.example/"}, 0, Kind::Take, "", {}},
        {"not modified", 304, {"http://a.example/"}, 0, Kind::Take, "", {}},
        {"a redirect to nowhere", 302, {}, 0, Kind::Take, "", {}},
        {"an empty location", 302, {""}, 0, Kind::Take, "", {}},
        {"on the same server", 302, {"/k/next"}, 0, Kind::Follow, "https://a.example/k/next", {}},
        {"elsewhere, secure",
         301,
         {"https://b.example/"},
         4,
         Kind::Follow,
         "https://b.example/",
         {}},
        {"307", 307, {"https://b.example/"}, 0, Kind::Follow, "https://b.example/", {}},
        {"308", 308, {"https://b.example/"}, 0, Kind::Follow, "https://b.example/", {}},
        {"down to http",
         303,
         {"http://a.example/k/info.php"},
         0,
         Kind::Refuse,
         "",
         FailureCause::InsecureRedirect},
        {"one hop too many", 302, {"/k/next"}, 5, Kind::Refuse, "", FailureCause::TooManyRedirects},
        {"does not parse", 302, {"::"}, 0, Kind::Refuse, "", FailureCause::BadAddress},
        {"down, then back up",
         302,
         {"http://a.example/", "https://a.example/"},
         0,
         Kind::Refuse,
         "",
         FailureCause::AmbiguousRedirect},
        {"down, then empty",
         302,
         {"http://a.example/", ""},
         0,
         Kind::Refuse,
         "",
         FailureCause::AmbiguousRedirect},
        {"twice the same",
         302,
         {"/k/next", "/k/next"},
         0,
         Kind::Refuse,
         "",
         FailureCause::AmbiguousRedirect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RedirectStep step =
            NextRedirectStep(c.status, c.locations, secure, c.hopsMade, Resolve);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.next, c.next);
        // The refusal cause is compared only for refused steps.
        if (c.kind == Kind::Refuse) {
            EXPECT_EQ(step.refusal, c.refusal);
        }
    }
}

}  // namespace
}  // namespace kgl
