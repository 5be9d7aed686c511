#include "core/store/SafeText.h"

#include <gtest/gtest.h>

#include <string>

#include "core/store/Cp1250.h"

namespace kgl {
namespace {

constexpr char kFffd[] = "\xEF\xBF\xBD";

// What each receiver gets of a text from outside: the documents keep tabs and line breaks and
// lose every other control character, the terminal sees each as U+FFFD, keeping line feeds only
// where the field's own lines are shown.
TEST(SafeTextTest, ControlCharactersAreKeptReplacedOrDroppedByTheRule) {
    const std::string undefined = Cp1250ToUtf8("\x81\x83\x88\x90\x98");
    const std::string f = kFffd;
    struct Case {
        std::string text;
        std::string forDocuments;
        std::string forTerminal;
        std::string linesForTerminal;
    };
    const Case cases[] = {
        {"Firma\x7f\x1b[31mRED", "Firma[31mRED", "Firma" + f + f + "[31mRED",
         "Firma" + f + f + "[31mRED"},
        {"a\tb\nc\rd", "a\tb\nc\rd", "a" + f + "b" + f + "c" + f + "d", "a" + f + "b\nc" + f + "d"},
        {"\x1b]0;tytu\xc5\x82\x07", "]0;tytuł", f + "]0;tytuł" + f, f + "]0;tytuł" + f},
        {"\v=2+2", "=2+2", f + "=2+2", f + "=2+2"},
        {std::string("a\0b", 3), "ab", "a" + f + "b", "a" + f + "b"},
        // The bytes Windows-1250 leaves undefined arrive as C1 characters.
        {"x" + undefined + "y", "xy", "x" + f + f + f + f + f + "y", "x" + f + f + f + f + f + "y"},
        {"\xc2\x9b"
         "31m",
         "31m", f + "31m", f + "31m"},
        // Letters whose UTF-8 holds bytes of the C1 range stay whole: Ă, €, „…”, no-break space.
        {"\xc4\x82 \xe2\x82\xac \xe2\x80\x9e\xe2\x80\xa6\xe2\x80\x9d \xc2\xa0\xc2\xa9",
         "Ă € „…” \xc2\xa0©", "Ă € „…” \xc2\xa0©", "Ă € „…” \xc2\xa0©"},
        {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń", "Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
        // Malformed UTF-8 is no control character.
        {"\xc2", "\xc2", "\xc2", "\xc2"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SafeText(c.text, kSafeForDocuments), c.forDocuments);
        EXPECT_EQ(SafeText(c.text, kSafeForTerminal), c.forTerminal);
        EXPECT_EQ(SafeText(c.text, kSafeLinesForTerminal), c.linesForTerminal);
    }
}

}  // namespace
}  // namespace kgl
