/*
 * Tests the escaping used for requests. HexDigit gives lowercase digits for 0 to 15 and '0' for
 * anything else. EscapeQueryValue keeps only ASCII letters, digits and -_.~ and writes every other
 * byte, NUL included, as % with two lowercase digits. EscapeUrlText escapes only the space and
 * bytes above 0x80, leaving reserved characters, existing % sequences and 0x80 itself unchanged.
 */
#include <gtest/gtest.h>

#include "core/service/QueryEscape.h"

namespace kgl {
namespace {

TEST(HexDigitTest, GivesLowercaseDigitsAndZeroOutsideTheRange) {
    EXPECT_EQ(HexDigit(0), '0');
    EXPECT_EQ(HexDigit(9), '9');
    EXPECT_EQ(HexDigit(10), 'a');
    EXPECT_EQ(HexDigit(15), 'f');
    EXPECT_EQ(HexDigit(16), '0');
    EXPECT_EQ(HexDigit(-1), '0');
}

TEST(EscapeQueryValueTest, KeepsOnlyUnreservedBytes) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b&c", "a%20b%26c"},
        {"x=1?y/z+%", "x%3d1%3fy%2fz%2b%25"},
        {"\xb3\xf3\xea", "%b3%f3%ea"},  // ł ó ę in Windows-1250
        {std::string("\x00\x80\xff\r\n", 5), "%00%80%ff%0d%0a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeQueryValue(c.in), c.out) << c.in;
}

TEST(EscapeUrlTextTest, EscapesOnlyTheSpaceAndBytesAbove128) {
    EXPECT_EQ(EscapeUrlText("info.php?cid=1&lt=2"), "info.php?cid=1&lt=2");
    EXPECT_EQ(EscapeUrlText("a b"), "a%20b");
    EXPECT_EQ(EscapeUrlText("\x80\x81\xb3\xff"), "\x80%81%b3%ff");
    EXPECT_EQ(EscapeUrlText("%20"), "%20");
}

}  // namespace
}  // namespace kgl
