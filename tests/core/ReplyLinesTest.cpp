#include <gtest/gtest.h>

#include "core/service/ReplyLines.h"

namespace kgl {
namespace {

TEST(CutReplyLinesTest, MissingLinesAreEmptyAndOnlyTerminatedLinesCountAsEnded) {
    const auto lines = CutReplyLines("5\n\n1", 4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "5");
    EXPECT_TRUE(lines[0].endedByLineFeed);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_TRUE(lines[1].endedByLineFeed);
    EXPECT_EQ(lines[2].text, "1");
    EXPECT_FALSE(lines[2].endedByLineFeed);
    EXPECT_EQ(lines[3].text, "");
    EXPECT_FALSE(lines[3].endedByLineFeed);
}

TEST(CutReplyLinesTest, LongLineIsCutToTheLineBuffer) {
    const auto lines = CutReplyLines(std::string(5000, '7') + "\n3\n", 2);
    EXPECT_EQ(lines[0].text.size(), 1023u);
    EXPECT_EQ(lines[1].text, "3");
}

}  // namespace
}  // namespace kgl
