#include <gtest/gtest.h>

#include "Cp1250.h"
#include "Wire.h"

namespace kgl::sandbox {
namespace {

TEST(WireTest, QueryKeepsRawBytes) {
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
    EXPECT_EQ(ParseInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(ParseInt("-99999999999999999999"), -2147483647 - 1);
}

TEST(WireTest, Cp1250RoundTripsPolishLetters) {
    const std::string polish = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    const std::string bytes = Utf8ToCp1250(polish);
    EXPECT_EQ(bytes, "\xa5\xb9\xc6\xe6\xca\xea\xa3\xb3\xd1\xf1\xd3\xf3\x8c\x9c\x8f\x9f\xaf\xbf");
    EXPECT_EQ(Cp1250ToUtf8(bytes), polish);
    EXPECT_EQ(Cp1250ToUtf8("\x81"), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8ToCp1250("\xe4\xb8\xad\xc3"), "??");
}

}  // namespace
}  // namespace kgl::sandbox
