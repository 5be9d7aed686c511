/*
 * Tests sending an ad. BuildAddQuery turns an AdForm, login and password into an add.php query.
 * SubmitAd checks the form against the given moment and refuses, in one box, if anything is wrong
 * or the address would exceed kMaxRequestUrl. Otherwise it sends a single request of kBase plus
 * the query and reports a SendResult. The fake platform records each request and each shown box,
 * and an empty reply queue makes the service unreachable.
 */
#include "core/adeditor/AdSubmit.h"

#include <gtest/gtest.h>

#include "core/adeditor/AdQuery.h"
#include "support/Fakes.h"
#include "support/LocalTime.h"

namespace kgl {
namespace {

using test::Local;

// Every request is this base followed by the query.
const std::string kBase = "http://127.0.0.1:8080/kargolek/";
// The moment of sending: the day the known ad starts.
const std::time_t kNow = Local(2026, 12, 16, 12, 30);

// A cargo ad with Polish letters (Windows-1250 bytes), a "+" in type and comment, and CR LF.
AdForm KnownAd() {
    AdForm form;
    form.pl = 'L';
    form.id = 4711;
    form.date_from = Local(2026, 12, 16, 12);
    form.date_to = Local(2027, 1, 15);
    form.country_from = "Polska";
    form.country_to = "Niemcy";
    form.city_from = "\xa3\xf3\x64\x9f";  // Łódź
    form.city_to = "Berlin";
    form.type = "Bus+HDS";
    form.length = "13";
    form.capacity = "90";
    form.tons = "24";
    form.body = "Firanka";
    form.adr = "NIE";
    form.prize = "1 500 z\xb3";
    form.comment = "Palety\r\nA+B";
    form.state_from = "\xb3\xf3\x64zkie";  // łódzkie
    form.state_to = "";
    return form;
}

// The escaping shown: '&', '@', space, CR and LF become %26, %40, %20, %0d and %0a, and bytes
// above 0x7F are escaped in lowercase hex. The '+' in type goes out as %7c, but the one in comment
// as %2b. Dates are 14-digit local times, the empty state_to stays as "state_to=", and id comes
// last.
const std::string kKnownQuery =
    "add.php?login=jan%26co&password=p%40ss%20w&pl=L&date_from=20261216120000"
    "&date_to=20270115000000&country_from=Polska&country_to=Niemcy&city_from=%a3%f3d%9f"
    "&city_to=Berlin&type=Bus%7cHDS&length=13&capacity=90&tons=24&body=Firanka&adr=NIE"
    "&prize=1%20500%20z%b3&comment=Palety%0d%0aA%2bB&state_from=%b3%f3dzkie&state_to=&id=4711";

TEST(AdSubmitTest, KnownAdGivesTheExactQuery) {
    EXPECT_EQ(BuildAddQuery(KnownAd(), "jan&co", "p@ss w"), kKnownQuery);
}

// Each case makes exactly one request. "OK" means sent with nothing shown. "ERROR" shows the
// not-changed text for an existing id and the not-added text for id 0. No reply yields Unreachable
// and the fake's own box.
TEST(AdSubmitTest, SendsOnceAndTellsARejectedNewAdOrChange) {
    struct Case {
        int id;
        std::optional<std::string> reply;  // none: the service cannot be reached
        SendResult result;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {4711, "OK\nid=4711\n", SendResult::Sent, {}},
        {4711, "ERROR\n", SendResult::Rejected, {kAdNotChangedText}},
        {0, "ERROR\n", SendResult::Rejected, {kAdNotAddedText}},
        {0, std::nullopt, SendResult::Unreachable, {test::FakeTransport::kUnreachableBox}},
    };
    for (const Case& c : cases) {
        test::FakePlatform fakes;
        if (c.reply)
            fakes.transport.replies.push_back(*c.reply);
        AdForm form = KnownAd();
        form.id = c.id;
        EXPECT_EQ(SubmitAd(form, kNow, fakes.SignedIn("jan&co", "p@ss w")), c.result);
        EXPECT_EQ(fakes.transport.requests,
                  std::vector<std::string>{kBase + BuildAddQuery(form, "jan&co", "p@ss w")});
        std::vector<std::string> told;
        for (const test::ShownMessage& shown : fakes.prompter.shown)
            told.push_back(shown.text);
        EXPECT_EQ(told, c.told);
    }
}

// date_to lies both before date_from and before kNow, and city_to is blank. All three texts are
// joined with CR LF, in that order, in one Information box, and nothing is sent.
TEST(AdSubmitTest, EveryProblemIsToldInOneBoxAndNothingIsSent) {
    test::FakePlatform fakes;
    AdForm form = KnownAd();
    form.date_to = Local(2026, 12, 15, 12);
    form.city_to = " ";
    EXPECT_EQ(SubmitAd(form, kNow, fakes.SignedIn("jan", "pw")), SendResult::Refused);
    EXPECT_TRUE(fakes.transport.requests.empty());
    ASSERT_EQ(fakes.prompter.shown.size(), 1u);
    EXPECT_EQ(fakes.prompter.shown[0].text,
              std::string(kEndBeforeStartText) + "\r\n" + kEndInPastText + "\r\n" + kNoCityToText);
    EXPECT_EQ(fakes.prompter.shown[0].caption, "Błąd w informacjach");
    EXPECT_EQ(fakes.prompter.shown[0].icon, MessageIcon::Information);
}

// The comment is padded until base plus query is exactly kMaxRequestUrl bytes, which still fits;
// one more 'x' does not. SubmitAd then refuses the whole ad and sends nothing.
TEST(AdSubmitTest, RequestsBeyondTheUrlLimitAreRefusedWhole) {
    AdForm form = KnownAd();
    const std::size_t fixed = kBase.size() + BuildAddQuery(form, "jan", "pw").size();
    // Each letter of the comment stays one byte; the limit counts the whole address.
    form.comment.append(kMaxRequestUrl - fixed, 'x');
    EXPECT_TRUE(FitsRequestUrl(kBase, BuildAddQuery(form, "jan", "pw")));
    form.comment += 'x';
    EXPECT_FALSE(FitsRequestUrl(kBase, BuildAddQuery(form, "jan", "pw")));

    test::FakePlatform fakes;
    EXPECT_EQ(SubmitAd(form, kNow, fakes.SignedIn("jan", "pw")), SendResult::Refused);
    EXPECT_TRUE(fakes.transport.requests.empty());
    ASSERT_EQ(fakes.prompter.shown.size(), 1u);
    EXPECT_EQ(fakes.prompter.shown[0].text, kAdTooLargeText);
}

}  // namespace
}  // namespace kgl
