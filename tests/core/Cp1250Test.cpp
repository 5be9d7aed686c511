#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "core/store/Cp1250.h"

namespace kgl {
namespace {

// The system's own conversion of one text; nullopt when iconv rejects it.
std::optional<std::string> Iconv(const char* to, const char* from, std::string input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output(input.size() * 4 + 8, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

TEST(Cp1250Test, EveryByteMatchesTheSystemsConversion) {
    ASSERT_TRUE(Iconv("UTF-8", "CP1250", "a").has_value()) << "iconv lacks CP1250";
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::optional<std::string> expected = Iconv("UTF-8", "CP1250", byte);
        const std::string decoded = Cp1250ToUtf8(byte);
        if (expected) {
            EXPECT_EQ(decoded, *expected) << "byte " << b;
        } else {
            // Undefined in the code page: read as the control character of that number.
            ++undefined;
            EXPECT_TRUE(b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) << b;
            const std::string control = {static_cast<char>(0xC2), static_cast<char>(b)};
            EXPECT_EQ(decoded, control);
        }
        EXPECT_EQ(Utf8ToCp1250(decoded), byte) << "byte " << b;
    }
    EXPECT_EQ(undefined, 5);
}

TEST(Cp1250Test, PolishLettersBothWays) {
    const std::string utf8 = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
    const std::string cp1250 = Utf8ToCp1250(utf8);
    EXPECT_EQ(cp1250, *Iconv("CP1250", "UTF-8", utf8));
    EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
}

TEST(Cp1250Test, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"ñ", "?"},      // Latin, but not in the code page
        {"中文", "??"},  // one mark per character
        {"😀", "?"},      // four-byte sequence
        {"a\xff"
         "b",
         "a?b"},                  // not UTF-8 at all
        {"\xc3", "?"},            // cut sequence
        {"\xc0\xaf", "??"},       // overlong
        {"\xed\xa0\x80", "???"},  // surrogate
        {"\xc2\x80", "?"},        // U+0080 is no character of the code page
        {std::string("\0x", 2), std::string("\0x", 2)},
        {"€ – „cytat”",
         "\x80 \x96 \x84"
         "cytat\x94"},
    };
    for (const auto& [utf8, expected] : cases)
        EXPECT_EQ(Utf8ToCp1250(utf8), expected) << utf8;
}

}  // namespace
}  // namespace kgl
