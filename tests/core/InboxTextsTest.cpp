/*
 * Tests the text helpers of the inbox. ShownWriteDate turns a digit stamp into a date, with the
 * minute when there is one. ReplyTopic adds "Re: " once, and QuotedReply quotes each line below
 * space for the answer. ReplyFields bundles the topic, the quoted body and the recipient.
 * AdMessageTopic names an ad's kind, its route and its number.
 */
#include "core/messages/InboxTexts.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(InboxTexts, WriteDateShowsDayAndMinute) {
    const std::pair<const char*, const char*> cases[] = {
        {"20261217041537", "2026-12-17 04:15"},
        {"202612170415", "2026-12-17 04:15"},
        {"2026121704", "2026-12-17"},
        {"20261217", "2026-12-17"},
        {"2026121", "2026121"},
        {"", ""},
        {"17.12.2026 04:15", "17.12.2026 04:15"},
        {"2026-12-17", "2026-12-17"},
    };
    for (const auto& [stamp, shown] : cases)
        EXPECT_EQ(ShownWriteDate(stamp), shown) << stamp;
}

TEST(InboxTexts, ReplyTopicIsPrefixedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"\xa3\x61\x64unek", "Re: \xa3\x61\x64unek"},  // Ładunek
        {"Re: \xa3\x61\x64unek", "Re: \xa3\x61\x64unek"},
        {"RE:oferta", "RE:oferta"},
        {"re: oferta", "re: oferta"},
        {"Reklama", "Re: Reklama"},
        {"", "Re: "},
    };
    for (const auto& [title, topic] : cases)
        EXPECT_EQ(ReplyTopic(title), topic) << title;
}

TEST(InboxTexts, AReplyQuotesTheOriginalUnderTheLineForTheAnswer) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Dzie\xf1 dobry", "\r\n\r\n> Dzie\xf1 dobry"},
        {"a\r\nb\r\n\r\nc", "\r\n\r\n> a\r\n> b\r\n> \r\n> c"},
        {"", "\r\n\r\n> "},
    };
    for (const auto& [original, reply] : cases)
        EXPECT_EQ(QuotedReply(original), reply) << original;
    EXPECT_EQ(ReplyFields("Oferta", "a", "nowak"),
              (MessageFields{"Re: Oferta", "\r\n\r\n> a", "nowak"}));
}

TEST(InboxTexts, AMessageAboutAnAdNamesItsKindRouteAndNumber) {
    EXPECT_EQ(AdMessageTopic('L', "Pozna\xf1", "Berlin", 12345),
              "\xa3"
              "adunek Pozna\xf1 \x96 Berlin, nr 12345");
    // City names are trimmed. An empty city drops the dash along with it, leaving one city before
    // ", nr".
    EXPECT_EQ(AdMessageTopic('P', " Opole ", "", 7), "Pojazd Opole, nr 7");
    EXPECT_EQ(AdMessageTopic('P', "", "Praga", 8), "Pojazd Praga, nr 8");
}

}  // namespace
}  // namespace kgl
