/*
 * Tests the submit path: IsServiceRefusal decides from the reply text alone, RefusalNotice picks
 * which notice a refusal shows, and Submit checks the query's length, sends it under the base
 * address, and reports Sent, Rejected, Unreachable or Refused. Each case builds a fresh
 * FakePlatform, so recorded requests and shown boxes never carry over from one case to the next.
 */
#include "core/service/SubmitRequest.h"

#include <gtest/gtest.h>

#include "core/service/RequestSize.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

const std::string kBase = "http://127.0.0.1:8080/kargolek/";
// The first notice is what a too-long query shows; the second is what a refused reply shows when
// no error notice is set.
const SubmitNotices kNotices{{"za długie", "", MessageIcon::Exclamation},
                             {"odrzucone", "Błąd", MessageIcon::Error}};

TEST(IsServiceRefusalTest, ErrorWordsAnywhereRefuseEverythingElseIsTaken) {
    struct Case {
        const char* reply;
        bool refused;
    };
    // Only the uppercase words count, found anywhere in the reply: "error=1" is taken, while
    // "xxERRORxx" and a second line of "ERROR" are both refused.
    const Case cases[] = {
        {"OK\n", false},      {"OK\nid=4711\n", false}, {"", false},
        {"error=1\n", false}, {"ERROR\n", true},        {"WRONG_PW\n", true},
        {"BLOCKED\n", true},  {"OK\nERROR\n", true},    {"xxERRORxx", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsServiceRefusal(c.reply), c.refused) << c.reply;
}

TEST(RefusalNoticeTest, ErrorHasItsOwnBoxWhereTheScriptGivesOne) {
    SubmitNotices withError = kNotices;
    withError.error = Notice{"nie ma adresata", "", MessageIcon::Information};
    EXPECT_STREQ(RefusalNotice("ERROR\n", kNotices).text, "odrzucone");
    EXPECT_STREQ(RefusalNotice("ERROR\n", withError).text, "nie ma adresata");
    EXPECT_STREQ(RefusalNotice("OK\nERROR\n", withError).text, "nie ma adresata");
    // The error box answers only ERROR; WRONG_PW and BLOCKED still fall back to the general
    // refusal notice.
    EXPECT_STREQ(RefusalNotice("WRONG_PW\n", withError).text, "odrzucone");
    EXPECT_STREQ(RefusalNotice("BLOCKED\n", withError).text, "odrzucone");
}

TEST(SubmitRequestTest, OnlyAReplyWithoutAnErrorWordIsSent) {
    struct Case {
        std::optional<std::string> reply;  // none: the service cannot be reached
        SendResult result;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"OK\n", SendResult::Sent, {}},
        {"ERROR\n", SendResult::Rejected, {"odrzucone"}},
        // The connection box is the one word: a second box would say the same again.
        {std::nullopt, SendResult::Unreachable, {test::FakeTransport::kUnreachableBox}},
    };
    for (const Case& c : cases) {
        test::FakePlatform fake;
        if (c.reply)
            fake.transport.replies.push_back(*c.reply);
        EXPECT_EQ(fake.session.Submit("msg.php?a=1", kNotices), c.result);
        // Every case, the failures too, makes exactly one request: the query appended to kBase.
        EXPECT_EQ(fake.transport.requests, std::vector<std::string>{kBase + "msg.php?a=1"});
        std::vector<std::string> told;
        for (const test::ShownMessage& shown : fake.prompter.shown)
            told.push_back(shown.text);
        EXPECT_EQ(told, c.told);
        if (c.result == SendResult::Rejected) {
            EXPECT_EQ(fake.prompter.shown[0].caption, "Błąd");
            EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Error);
        }
    }
}

TEST(SubmitRequestTest, TooLongIsRefusedUnsent) {
    test::FakePlatform fake;
    // The value alone is kMaxRequestUrl bytes, so with the script name before it the query cannot
    // fit and never reaches the transport.
    const std::string query = "msg.php?a=" + std::string(kMaxRequestUrl, 'x');
    EXPECT_EQ(fake.session.Submit(query, kNotices), SendResult::Refused);
    EXPECT_TRUE(fake.transport.requests.empty());
    ASSERT_EQ(fake.prompter.shown.size(), 1u);
    EXPECT_EQ(fake.prompter.shown[0].text, "za długie");
    EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace kgl
