/*
 * Checks the conversions between the service's |BR| markers, LF and CR LF line ends.
 */
#include "core/store/LineBreaks.h"

#include <gtest/gtest.h>

namespace kgl {
namespace {

TEST(LineBreaksTest, ServiceBreaksBecomeCrLf) {
    EXPECT_EQ(ServiceBreaksToCrLf("a|BR|b|BR||BR|c"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(ServiceBreaksToCrLf("|BR|"), "\r\n");
    // Only the exact uppercase |BR| converts.
    EXPECT_EQ(ServiceBreaksToCrLf("|BR b|br|"), "|BR b|br|");
    EXPECT_EQ(ServiceBreaksToCrLf(""), "");
}

TEST(LineBreaksTest, LineFeedsAndCrLfConvertBothWays) {
    EXPECT_EQ(LineFeedsToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(LineFeedsToCrLf("\n\n"), "\r\n\r\n");
    // A lone CR is kept as it is.
    EXPECT_EQ(CrLfToLineFeeds("a\r\nb\rc\r\n"), "a\nb\rc\n");
    EXPECT_EQ(LineFeedsToCrLf(CrLfToLineFeeds("x\r\ny\r\n\r\n")), "x\r\ny\r\n\r\n");
}

}  // namespace
}  // namespace kgl
