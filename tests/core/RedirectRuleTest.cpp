#include <gtest/gtest.h>

#include <string>

#include "core/service/RedirectRule.h"

namespace kgl {
namespace {

TEST(RedirectRuleTest, OnlyTheWayDownFromHttpsIsRefused) {
    struct Case {
        const char* from;
        const char* to;
        bool downgrades;
    };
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

}  // namespace
}  // namespace kgl
