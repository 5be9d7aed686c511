/*
 * Tests the binary filters file: the magic "KFLT", a little-endian 32-bit count, then one record
 * per filter. A record holds seven length-prefixed texts from name to city_to, then six 32-bit
 * limits, the vehicles and cargo flag bytes, the type, body and adr texts, and an active flag
 * byte. Int and Text build such bytes by hand, so files can be compared byte for byte. LoadFilters
 * reports Whole, Missing, NotFilters or Damaged. ReadFilters does the same for a stream and keeps
 * each record read whole before the data ran out.
 */
#include "core/filters/FilterFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>

#include "support/TempDir.h"

namespace kgl {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Writes the value as the four little-endian bytes of its two's-complement form, so Int(1) is 01
// 00 00 00 and Int(-1) is four FF bytes.
std::string Int(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// A text is its byte count as Int followed by the bytes, with no terminator: Text("TIR") is 03 00
// 00 00 and then TIR.
std::string Text(std::string_view text) {
    return Int(static_cast<int32_t>(text.size())) + std::string(text);
}

// Every field set to something other than its default.
FILTER FullFilter(std::string name) {
    FILTER f;
    f.name = std::move(name);
    f.country_from = "Polska";
    f.country_to = "Niemcy";
    // Bytes above 0x7F here, and the negative tons_min below, check that the file keeps raw bytes
    // and signs unchanged.
    f.state_from = "\xA3\xF3\x64zkie";
    f.state_to = "Bawaria";
    f.city_from = "\xA3\xF3\x64\xBC";
    f.city_to = "Berlin";
    f.capacity_min = 5;
    f.capacity_max = 90;
    f.tons_min = -3;
    f.tons_max = 24;
    f.length_min = 7;
    f.length_max = 13;
    f.vehicles = false;
    f.cargo = true;
    f.type = "TIR";
    f.body = "Plandeka";
    f.adr = "TAK";
    f.active = true;
    return f;
}

class FilterFileTest : public testing::Test {
protected:
    std::filesystem::path File() const { return dir / kFiltersFileName; }

    TempDir dir;
};

TEST_F(FilterFileTest, EmptyListIsEightBytes) {
    ASSERT_EQ(SaveFilters(dir.path(), {}), FileError::None);
    // Eight bytes: the magic and a zero count. Loading them replaces the list's old filter with
    // nothing.
    EXPECT_EQ(ReadBytes(File()), std::string("KFLT\0\0\0\0", 8));
    std::vector<FILTER> loaded = {FILTER{}};
    EXPECT_EQ(LoadFilters(dir.path(), loaded), FiltersRead::Whole);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(FilterFileTest, AllEmptyFilterTakesSixtySevenBytes) {
    FILTER f;
    f.vehicles = false;
    ASSERT_EQ(SaveFilters(dir.path(), {f}), FileError::None);
    std::string bytes = ReadBytes(File());
    // 67 = seven empty texts of 4 bytes each (28) + six limits (24) + two flag bytes + three empty
    // texts (12) + the active byte.
    EXPECT_EQ(bytes.size(), 8u + 67u);
    EXPECT_EQ(bytes.substr(8, 28), std::string(28, '\0'));  // seven empty texts
    // Unset limits default to 0 for each minimum and INT_MAX for each maximum.
    EXPECT_EQ(bytes.substr(36, 24),
              Int(0) + Int(INT_MAX) + Int(0) + Int(INT_MAX) + Int(0) + Int(INT_MAX));
    // vehicles was set false and reads 0; cargo keeps its default, true, and reads 1.
    EXPECT_EQ(bytes.substr(60, 2), std::string("\0\1", 2));
}

TEST_F(FilterFileTest, KnownFileByteForByte) {
    FILTER f;
    f.name = "Trasa";
    f.country_from = "Polska";
    f.city_to = "\xA3\xF3\x64\xBC";
    f.tons_min = 10;
    f.tons_max = 24;
    f.length_min = -1;
    f.cargo = false;
    f.type = "TIR";
    f.adr = "TAK";
    f.active = true;
    const std::string expected = std::string("KFLT") + Int(1) + Text("Trasa") + Text("Polska") +
                                 Text("") + Text("") + Text("") + Text("") +
                                 Text("\xA3\xF3\x64\xBC") + Int(0) + Int(INT_MAX) + Int(10) +
                                 Int(24) + Int(-1) + Int(INT_MAX) + std::string("\1\0", 2) +
                                 Text("TIR") + Text("") + Text("TAK") + std::string("\1", 1);
    // Checks the helpers themselves: count 1 and the name's length 5 both come out little-endian.
    ASSERT_EQ(expected.substr(0, 12), std::string("KFLT\1\0\0\0\5\0\0\0", 12));

    ASSERT_EQ(SaveFilters(dir.path(), {f}), FileError::None);
    EXPECT_EQ(ReadBytes(File()), expected);

    // Loads from the expected bytes written directly, so reading is checked apart from writing.
    WriteBytes(File(), expected);
    std::vector<FILTER> loaded;
    ASSERT_EQ(LoadFilters(dir.path(), loaded), FiltersRead::Whole);
    EXPECT_EQ(loaded, std::vector<FILTER>{f});
}

TEST_F(FilterFileTest, RoundTripKeepsEveryFieldAndTheOrder) {
    FILTER plain;
    plain.name = "Domy\x9Clny";
    std::vector<FILTER> filters = {FullFilter("B"), plain, FullFilter("A")};
    // The last filter flips active, vehicles and cargo, so each flag is seen both ways in one
    // file.
    filters[2].active = false;
    filters[2].vehicles = true;
    filters[2].cargo = false;
    ASSERT_EQ(SaveFilters(dir.path(), filters), FileError::None);
    std::vector<FILTER> loaded;
    ASSERT_EQ(LoadFilters(dir.path(), loaded), FiltersRead::Whole);
    EXPECT_EQ(loaded, filters);
}

TEST_F(FilterFileTest, SaveReplacesTheWholeFile) {
    ASSERT_EQ(SaveFilters(dir.path(), std::vector<FILTER>{FullFilter("A"), FullFilter("B")}),
              FileError::None);
    // A second save with an empty list leaves exactly eight bytes, so nothing of the two earlier
    // records stays.
    ASSERT_EQ(SaveFilters(dir.path(), {}), FileError::None);
    EXPECT_EQ(ReadBytes(File()).size(), 8u);
}

TEST_F(FilterFileTest, SaveIntoAMissingDirectoryFails) {
    EXPECT_NE(SaveFilters(dir / "missing", {FullFilter("A")}), FileError::None);
}

TEST_F(FilterFileTest, MissingFileOrWrongMagicLeavesListAndFile) {
    const std::vector<FILTER> before = {FullFilter("A")};
    std::vector<FILTER> list = before;
    EXPECT_EQ(LoadFilters(dir.path(), list), FiltersRead::Missing);
    EXPECT_EQ(list, before);

    // A wrong fourth letter, a file shorter than the magic, an empty file and the magic in lower
    // case each give NotFilters. Neither the list nor the file is touched.
    for (std::string bytes : {std::string("KFLX") + Int(0), std::string("KFL"), std::string(),
                              std::string("kflt") + Int(0)}) {
        WriteBytes(File(), bytes);
        EXPECT_EQ(LoadFilters(dir.path(), list), FiltersRead::NotFilters);
        EXPECT_EQ(list, before);
        EXPECT_EQ(ReadBytes(File()), bytes);
    }
}

// A negative count announces no record; records after it were counted out of the file.
TEST_F(FilterFileTest, NegativeCountGivesEmptyList) {
    for (const bool recordsAfter : {false, true}) {
        // substr(8) drops the magic and count of a one-filter encoding, leaving only its record
        // bytes.
        const std::string records = recordsAfter ? EncodeFilters({FullFilter("A")}).substr(8) : "";
        WriteBytes(File(), "KFLT" + Int(-1) + records);
        std::vector<FILTER> list = {FullFilter("old")};
        // Either way the old list is cleared. Bytes left after the announced records make the file
        // Damaged.
        EXPECT_EQ(LoadFilters(dir.path(), list),
                  recordsAfter ? FiltersRead::Damaged : FiltersRead::Whole);
        EXPECT_TRUE(list.empty());
    }
}

TEST(FilterFileReader, TruncatedFileKeepsTheWholeRecords) {
    const std::vector<FILTER> filters = {FullFilter("A"), FullFilter("B")};
    const std::string bytes = EncodeFilters(filters);
    const std::size_t firstEnd = EncodeFilters({filters[0]}).size();
    // Every cut from just after the magic to one byte short of the end gives Damaged. Once the cut
    // reaches firstEnd, the size of a file with only the first record, that record is kept whole;
    // before that, no record is kept.
    for (std::size_t cut = 4; cut < bytes.size(); ++cut) {
        std::istringstream in(bytes.substr(0, cut));
        std::vector<FILTER> loaded = {FILTER{}};
        ASSERT_EQ(ReadFilters(in, loaded), FiltersRead::Damaged) << cut;
        std::size_t whole = cut >= firstEnd ? 1 : 0;
        EXPECT_EQ(loaded, std::vector<FILTER>(filters.begin(), filters.begin() + whole)) << cut;
    }
}

TEST(FilterFileReader, ClaimedLengthsBeyondTheFileAreNotBelieved) {
    // A count far beyond the records present, then a text claiming almost 2 GB.
    std::string bytes = EncodeFilters({FullFilter("A")});
    // Offset 4 is the count, set to INT_MAX though only one record follows. A second record is
    // then appended whose name claims INT_MAX bytes but has three.
    bytes.replace(4, 4, Int(INT_MAX));
    bytes += Int(INT_MAX) + "abc";
    std::istringstream in(bytes);
    std::vector<FILTER> loaded;
    ASSERT_EQ(ReadFilters(in, loaded), FiltersRead::Damaged);
    EXPECT_EQ(loaded, std::vector<FILTER>{FullFilter("A")});
}

TEST(FilterFileReader, NegativeLengthAndOddFlagBytes) {
    FILTER expected;
    expected.city_to = "X";
    expected.vehicles = true;
    expected.cargo = true;
    expected.active = true;
    std::string bytes = std::string("KFLT") + Int(1);
    for (int i = 0; i < 6; ++i)
        bytes += Int(-7);  // empty, and no bytes consumed
    bytes += Text("X") + Int(0) + Int(INT_MAX) + Int(0) + Int(INT_MAX) + Int(0) + Int(INT_MAX);
    // Each of these flag bytes, 0x07 and 0xFF, and the final 0x02 for active, reads as true.
    bytes += "\x07\xFF";
    bytes += Int(0) + Int(0) + Int(0) + "\x02";
    std::istringstream in(bytes);
    std::vector<FILTER> loaded;
    ASSERT_EQ(ReadFilters(in, loaded), FiltersRead::Whole);
    EXPECT_EQ(loaded, std::vector<FILTER>{expected});
}

}  // namespace
}  // namespace kgl
