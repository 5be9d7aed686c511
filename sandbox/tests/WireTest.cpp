/*
 * Unit tests of the Wire helpers: query splitting that keeps percent-decoded raw bytes,
 * StoredText's line-break marker and length cut, and ParseInt's atoi-like reading.
 */
#include <gtest/gtest.h>

#include "Wire.h"

namespace kgl::sandbox {
namespace {

TEST(WireTest, QueryKeepsRawBytes) {
    // A repeated key keeps its last value, '+' becomes a space, a malformed or cut-off escape
    // stays literal, a key without '=' has an empty value, and "=e" gives the empty key.
    const Query query = Query::FromTarget("/x?a=%b3%C5&b=a+b%26c&c=%zz%&d&=e&a=last&f=%0");
    EXPECT_EQ(query.Get("a"), "last");
    EXPECT_EQ(query.Get("b"), "a b&c");
    EXPECT_EQ(query.Get("c"), "%zz%");
    EXPECT_TRUE(query.Has("d"));
    EXPECT_EQ(query.Get("d"), "");
    EXPECT_EQ(query.Get(""), "e");
    EXPECT_EQ(query.Get("f"), "%0");
    EXPECT_FALSE(query.Has("g"));
    EXPECT_EQ(Query::FromTarget("/x?a=%b3%C5").Get("a"), "\xb3\xc5");
    EXPECT_FALSE(Query::FromTarget("/x").Has("a"));
}

TEST(WireTest, StoredTextTurnsEveryLineBreakIntoBR) {
    const struct {
        std::string in, out;
        std::size_t max;
    } cases[] = {
        {"a\r\nb", "a|BR|b", 100}, {"a\nb", "a|BR|b", 100},
        {"a\rb", "a|BR|b", 100},   {"a\r\n\r\nb", "a|BR||BR|b", 100},
        {"\n\r", "|BR||BR|", 100}, {std::string("a\0b", 3), "ab", 100},
        {"abcdef", "abc", 3},      {"ab\r\n", "ab|", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredText(c.in, c.max), c.out);
    }
}

TEST(WireTest, ParseIntReadsLikeAtoi) {
    EXPECT_EQ(ParseInt(" 42abc"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("abc"), 0);
    EXPECT_EQ(ParseInt(""), 0);
    // Out-of-range input is clamped to the int32 limits.
    EXPECT_EQ(ParseInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(ParseInt("-99999999999999999999"), -2147483647 - 1);
}

}  // namespace
}  // namespace kgl::sandbox
