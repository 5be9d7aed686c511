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

}  // namespace
}  // namespace kgl
