/*
 * Tests LoadDictionaries, which reads combo.kgl from a directory into one Dictionaries table: the
 * entries in order plus four end indices, one per list. The Load helper writes the given bytes as
 * that file in a fresh temporary directory, then keeps the return value, the table and any message
 * shown. The cases cover section heads, line endings, entry width, the cap of 1000 stored entries
 * and a missing file. The last test checks the shipped data directory against the widths of the
 * record fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/store/Cp1250.h"
#include "core/store/DictionaryFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

// Holds what one load produced, so a case can check the result, the table and the prompter's
// messages together.
struct Loaded {
    bool ok;
    Dictionaries table;
    test::RecordingPrompter prompter;
};

void Load(Loaded& out, const std::string& bytes) {
    test::TempDir dir;
    test::WriteBytes(dir / "combo.kgl", bytes);
    out.ok = LoadDictionaries(dir.path(), out.table, out.prompter);
}

TEST(LoadDictionariesTest, FillsTheTableAndItsEndIndices) {
    struct Case {
        const char* name;
        std::string bytes;
        std::array<int, 4> end;
        std::vector<std::string> entries;
    };
    // Heads are looked for in the order country, state, type, body, and only the next one is
    // matched. With [type] missing, the [body] line and everything after it stay states, so states
    // end at 5 and types and bodies are empty.
    const Case cases[] = {
        {"two entries each",
         "[country]\nA\nB\n[state]\nC\nD\n[type]\nE\nF\n[body]\nG\nH\n",
         {2, 4, 6, 8},
         {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"missing [type]: everything after [state] is states",
         "[country]\nA\n[state]\nC\nE\n[body]\nG\n",
         {1, 5, 5, 5},
         {"A", "C", "E", "[body]", "G"}},
        {"missing [country]: nothing is stored", "A\n[state]\nB\n", {0, 0, 0, 0}, {}},
        {"lines before [country] are ignored, heads match anywhere",
         "intro\n--[country]--\nA\nx[state]\n\n[type]\n[body]\nZ",
         {1, 2, 2, 3},
         {"A", "", "Z"}},  // an empty line is an entry; the last line keeps its last character
        {"CR LF lines", "[country]\r\nA\r\n[state]\r\nB\r\n", {1, 2, 2, 2}, {"A", "B"}},
        {"a long line is one entry, cut to its width",
         "[country]\n" + std::string(1500, 'x') + "\nA\n",
         {2, 2, 2, 2},
         {std::string(1023, 'x'), "A"}},
    };
    // Every case here, even one with no [country] head, loads successfully and shows no message.
    for (const Case& c : cases) {
        Loaded loaded;
        Load(loaded, c.bytes);
        EXPECT_TRUE(loaded.ok) << c.name;
        EXPECT_EQ(loaded.table.end, c.end) << c.name;
        EXPECT_EQ(loaded.table.entries, c.entries) << c.name;
        EXPECT_TRUE(loaded.prompter.shown.empty()) << c.name;
    }
}

// 1200 country lines overflow the table. The first 1000, "0" to "999", are kept; the rest and the
// [state] section are dropped, and all four end indices stop at 1000.
TEST(LoadDictionariesTest, StoresAtMostTheTablesSize) {
    std::string bytes = "[country]\n";
    for (int i = 0; i < 1200; ++i)
        bytes += std::to_string(i) + "\n";
    bytes += "[state]\nS\n";
    Loaded loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.table.entries.size(), 1000u);
    const std::array<int, 4> full = {1000, 1000, 1000, 1000};
    EXPECT_EQ(loaded.table.end, full);
    EXPECT_EQ(loaded.table.entries.back(), "999");
}

// Old contents put in first prove that the failed load clears the table rather than leaving it as
// it was.
TEST(LoadDictionariesTest, MissingFileTellsTheUserAndLeavesTheTableEmpty) {
    test::TempDir dir;
    Loaded loaded;
    loaded.table.entries = {"old"};
    loaded.table.end = {1, 1, 1, 1};
    EXPECT_FALSE(LoadDictionaries(dir.path(), loaded.table, loaded.prompter));
    EXPECT_TRUE(loaded.table.entries.empty());
    EXPECT_EQ(loaded.table.end, (std::array<int, 4>{}));
    ASSERT_EQ(loaded.prompter.shown.size(), 1u);
    EXPECT_EQ(loaded.prompter.shown[0].text,
              "Nie można odnaleźć pliku combo.kgl.\r\nPola danych w programie nie będą działać "
              "prawidłowo, proszę ponownie zainstalować aplikację.");
    EXPECT_EQ(loaded.prompter.shown[0].caption, "Błąd!");
    EXPECT_EQ(loaded.prompter.shown[0].icon, MessageIcon::Error);
}

// Stored entries are CP1250 bytes, so the UTF-8 literal is converted before the search.
bool Contains(std::span<const std::string> list, const std::string& utf8) {
    return std::find(list.begin(), list.end(), Utf8ToCp1250(utf8)) != list.end();
}

TEST(LoadDictionariesTest, ShippedDictionariesFitTheirFields) {
    Dictionaries table;
    test::RecordingPrompter prompter;
    ASSERT_TRUE(
        LoadDictionaries(std::filesystem::path(KARGOLEK_SOURCE_DIR) / "data", table, prompter));
    EXPECT_GE(table.countries().size(), 40u);
    EXPECT_EQ(table.states().size(), 16u);
    EXPECT_GE(table.types().size(), 5u);
    EXPECT_GE(table.bodies().size(), 10u);
    EXPECT_TRUE(Contains(table.countries(), "Polska"));
    EXPECT_TRUE(Contains(table.countries(), "Niemcy"));
    EXPECT_TRUE(Contains(table.states(), "śląskie"));
    EXPECT_TRUE(Contains(table.bodies(), "Chłodnia"));
    // Each list's values go into a record field: ADV country_* 24, state_* 25, type 10, body 20.
    const std::pair<Dictionaries::List, std::size_t> widths[] = {{Dictionaries::kCountries, 23},
                                                                 {Dictionaries::kStates, 24},
                                                                 {Dictionaries::kTypes, 9},
                                                                 {Dictionaries::kBodies, 19}};
    // Each width is one byte less than the field size in the comment above, so every shipped entry
    // must fit in that many bytes. The round trip through UTF-8 also proves that each byte is one
    // CP1250 can convert back unchanged.
    for (const auto& [list, width] : widths) {
        for (const std::string& entry : table.Get(list)) {
            EXPECT_FALSE(entry.empty());
            EXPECT_LE(entry.size(), width) << entry;
            EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(entry)), entry);
            EXPECT_EQ(entry.find('\r'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kgl
