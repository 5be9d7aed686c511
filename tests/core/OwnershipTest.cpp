/*
 * Checks that three ownership tests on an ad's login give different answers. IsMarkedOwn holds
 * when the ad login begins with the user login. IsListedAsMine holds when the user login begins
 * with the ad login. Both compare case by case. IsOwnAdForActions needs equal logins but ignores
 * ASCII case.
 */
#include "core/adlist/Ownership.h"

#include <gtest/gtest.h>

#include "support/AdSpec.h"

namespace kgl {
namespace {

using test::MakeAd;

struct OwnershipCase {
    const char* adLogin;
    const char* userLogin;
    bool markedOwn;   // the "Moje" column and sort
    bool listedMine;  // the "Moje ogłoszenia" mode
    bool ownActions;  // edit and delete
};

TEST(Ownership, TheThreeTestsDiffer) {
    // An empty user login is a prefix of any ad login, so "nowak" is marked own; an empty ad login
    // is likewise listed as mine.
    const OwnershipCase cases[] = {
        {"kowal", "kowal", true, true, true},      {"kowalski", "kowal", true, false, false},
        {"kow", "kowal", false, true, false},      {"", "kowal", false, true, false},
        {"KOWAL", "kowal", false, false, true},    {"nowak", "kowal", false, false, false},
        {"\xA3UK", "\xB3uk", false, false, false},  // Polish letters do not fold
        {"nowak", "", true, false, false},
    };
    for (const OwnershipCase& c : cases) {
        SCOPED_TRACE(std::string(c.adLogin) + " / " + c.userLogin);
        ADV ad = MakeAd({.login = c.adLogin});
        EXPECT_EQ(IsMarkedOwn(ad, c.userLogin), c.markedOwn);
        EXPECT_EQ(IsListedAsMine(ad, c.userLogin), c.listedMine);
        EXPECT_EQ(IsOwnAdForActions(ad, c.userLogin), c.ownActions);
    }
}

}  // namespace
}  // namespace kgl
