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

// A reply ends its lines as a file does: LF, CR LF, any run of CRs before a LF; no line keeps the
// CRs of its line end.
TEST(CutReplyLinesTest, EveryKindOfLineEndCutsTheSameLines) {
    const char* const replies[] = {
        "5\n0\n1\n",
        "5\r\n0\r\n1\r\n",
        "5\r\r\n0\r\r\r\n1\r\r\n",
        "5\n0\r\r\n1\r\n",
    };
    for (const char* reply : replies) {
        const auto lines = CutReplyLines(reply, 4);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].text, "5") << reply;
        EXPECT_EQ(lines[1].text, "0") << reply;
        EXPECT_EQ(lines[2].text, "1") << reply;
        EXPECT_TRUE(lines[2].endedByLineFeed) << reply;
        EXPECT_EQ(lines[3].text, "") << reply;
        EXPECT_FALSE(lines[3].endedByLineFeed) << reply;
    }
}

// A lone CR is data: the service's values cannot start a line of their own with one.
TEST(CutReplyLinesTest, ALoneCrEndsNoLine) {
    const auto lines = CutReplyLines("5\r7\n0\r\n1\r", 3);
    EXPECT_EQ(lines[0].text, "5\r7");
    EXPECT_EQ(lines[1].text, "0");
    EXPECT_EQ(lines[2].text, "1");
    EXPECT_FALSE(lines[2].endedByLineFeed);
}

}  // namespace
}  // namespace kgl
