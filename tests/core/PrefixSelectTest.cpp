#include "core/store/PrefixSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kgl {
namespace {

TEST(PrefixSelectTest, FindsTheFirstEntryBeginningWithTheText) {
    // "\xb3" is the Windows-1250 byte of "ł"; "\xa3" is "Ł", which ASCII folding leaves alone.
    const std::vector<std::string> entries = {"Austria", "Belgia",     "Niemcy",
                                              "Polska",  "Portugalia", "\xb3otwa"};
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"Polska", 3},                        // exact text
        {"pol", 3},                           // ASCII case ignored, prefix is enough
        {"PORTUGALIA", 4}, {"Po", 3},         // first match from the second entry on
        {"Austria", 0},                       // the first entry is searched last
        {"Polskaa", -1},                      // longer than any entry
        {"Francja", -1},   {"\xa3otwa", -1},  // non-ASCII letters are compared as bytes
        {"\xb3otwa", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPrefixEntry(entries, c.text), c.expected) << c.text;
}

TEST(PrefixSelectTest, TheFirstEntryComesLastAndEmptyTextMatchesTheSecond) {
    const std::vector<std::string> entries = {"Plandeka", "Plandeka+winda", "Izoterma"};
    EXPECT_EQ(FindPrefixEntry(entries, "Plandeka"), 1);
    EXPECT_EQ(FindPrefixEntry(entries, ""), 1);
    const std::vector<std::string> one = {"TAK"};
    EXPECT_EQ(FindPrefixEntry(one, "tak"), 0);
    EXPECT_EQ(FindPrefixEntry({}, "x"), -1);
}

}  // namespace
}  // namespace kgl
