/*
 * Tests reading and writing single ad records. ReadAd fills an ADV from key=value lines of a
 * LineReader. It returns a RecordEnd telling whether a koniec or kon line closed the record, the
 * file ended first, or there were no lines at all. WriteAd appends each field of kAdFileOrder as a
 * key=value line, followed by "koniec=1". WriteAdAt writes the same bytes into a raw buffer. The
 * tests cover key matching, cutting text at field width, saturating numbers, exact round trips and
 * the kMostAdBytes bound.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/store/AdFields.h"
#include "core/store/AdRecord.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

// One complete record whose last line is "koniec=1", with nothing after it.
const std::filesystem::path kFullAd = std::filesystem::path(KARGOLEK_TEST_DATA) / "ad_full.kgl";

// Writes the bytes to a temporary file and reads one record from it; end receives how the record
// ended when given.
ADV ReadOne(const std::string& bytes, RecordEnd* end = nullptr) {
    test::TempDir dir;
    test::WriteBytes(dir / "ad", bytes);
    LineReader in(dir / "ad", LineReader::Mode::Text);
    ADV ad;
    std::memset(&ad, 0, sizeof ad);  // padding too, so that records compare with memcmp
    const RecordEnd ended = ReadAd(in, ad);
    if (end != nullptr)
        *end = ended;
    return ad;
}

TEST(ReadAdTest, FillsEveryFieldOfAFullRecord) {
    LineReader in(kFullAd, LineReader::Mode::Text);
    ADV ad{};
    ASSERT_EQ(ReadAd(in, ad), RecordEnd::Closed);
    EXPECT_EQ(ad.id, 1201);
    EXPECT_EQ(ad.pl, 'L');
    EXPECT_STREQ(ad.date_from, "20261216080000");
    EXPECT_STREQ(ad.date_to, "20261220180000");
    EXPECT_STREQ(ad.country_from, "Polska");
    EXPECT_STREQ(ad.country_to, "Niemcy");
    EXPECT_STREQ(ad.city_from, "Poznan");
    EXPECT_STREQ(ad.city_to, "Berlin");
    EXPECT_STREQ(ad.type, "Zestaw");
    EXPECT_EQ(ad.length, 13);
    EXPECT_EQ(ad.capacity, 90);
    EXPECT_EQ(ad.tons, 24);
    EXPECT_STREQ(ad.body, "Plandeka");
    EXPECT_STREQ(ad.adr, "NIE");
    EXPECT_STREQ(ad.ocp, "TAK");
    EXPECT_STREQ(ad.date_add, "20261215101500");
    EXPECT_STREQ(ad.date_download, "20261216120000");
    EXPECT_STREQ(ad.prize, "1200 EUR");
    EXPECT_EQ(ad.num_of_z, 3);
    EXPECT_EQ(ad.num_of_r, -1);
    EXPECT_STREQ(ad.login, "trans_pol");
    EXPECT_STREQ(ad.comment, "Palety EUR|BR|Zaladunek od 8:00, a=b");
    EXPECT_STREQ(ad.state_from, "wielkopolskie");
    EXPECT_STREQ(ad.state_to, "Brandenburgia");
    EXPECT_STREQ(ad.author_name, "Trans-Pol Sp. z o.o.");
    EXPECT_STREQ(ad.author_street, "ul. Polna 1, 60-001 Poznan");
    EXPECT_STREQ(ad.author_fax, "+48 61 000 00 01");
    EXPECT_STREQ(ad.author_mobile, "+48 600 000 001");
    EXPECT_EQ(ad.card_id, 77);
    EXPECT_EQ(ad.read, 1);
    std::string rest;
    EXPECT_FALSE(in.ReadLine(rest));  // "koniec=1" was the record's last line
}

TEST(ReadAdTest, MatchesKeysByTheRecordRule) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t id;
        int32_t cardId;
        const char* dateFrom;
    };
    // Key matching as shown by these cases. A key that begins a field name fills a field: card
    // fills card_id, date fills date_from. Only "kon=" or "koniec" lines close the record. A final
    // line with neither '=' nor LF acts as a key with an empty value, so a trailing "id" resets id
    // to 0. The same line followed by LF is skipped.
    const Case cases[] = {
        {"card_id then id", "card_id=7\nid=3\n", 3, 7, ""},
        {"id then card_id", "id=3\ncard_id=7\n", 3, 7, ""},
        {"an empty key names nothing", "id=4\n=5\n", 4, 0, ""},
        {"a piece of a name", "card=9\ndate=2026\n", 0, 9, "2026"},
        {"unknown keys and lines without = are skipped", "zzz=1\nid\nid=4\n", 4, 0, ""},
        {"last line without = or LF", "id=4\nid", 0, 0, ""},
        {"kon ends the record", "id=1\nkon=\nid=2\n", 1, 0, ""},
        {"kon without = and LF is no key", "id=1\nkon\nid=2\n", 2, 0, ""},
        {"koniec ends the record", "id=1\nkoniec=1\nid=2\n", 1, 0, ""},
        {"missing koniec ends at the end", "id=8\ndate_from=x", 8, 0, "x"},
        {"out of range numbers saturate", "id=99999999999\ncard_id=-99999999999\n", INT32_MAX,
         INT32_MIN, ""},
    };
    for (const Case& c : cases) {
        const ADV ad = ReadOne(c.bytes);
        EXPECT_EQ(ad.id, c.id) << c.name;
        EXPECT_EQ(ad.card_id, c.cardId) << c.name;
        EXPECT_STREQ(ad.date_from, c.dateFrom) << c.name;
    }
}

// Text is cut to its field's width minus the terminating NUL: type keeps 9 bytes, adr 3, comment
// sizeof-1. An empty pl leaves the letter '\0'.
TEST(ReadAdTest, CutsValuesAtTheFieldWidth) {
    const ADV ad =
        ReadOne("type=ABCDEFGHIJKLMNOP\npl=\nadr=TAKTAK\ncomment=" + std::string(3000, 'c') + "\n");
    EXPECT_STREQ(ad.type, "ABCDEFGHI");
    EXPECT_EQ(ad.pl, '\0');
    EXPECT_STREQ(ad.adr, "TAK");
    EXPECT_EQ(std::strlen(ad.comment), sizeof ad.comment - 1);
}

// A record counts as whole only with its end line; a download relies on it.
TEST(ReadAdTest, TellsHowTheRecordEnded) {
    // An empty file has no lines, and a lone blank line already counts as reaching the end of the
    // file. "kon" at the very end without LF still closes the record.
    const std::pair<const char*, RecordEnd> cases[] = {
        {"", RecordEnd::NoLines},
        {"\n", RecordEnd::EndOfFile},
        {"id=1\ncity_from=Opole\n", RecordEnd::EndOfFile},
        {"id=1\nkoniec=1\n", RecordEnd::Closed},
        {"id=1\nkon", RecordEnd::Closed},
    };
    for (const auto& [bytes, expected] : cases) {
        RecordEnd end = RecordEnd::NoLines;
        ReadOne(bytes, &end);
        EXPECT_EQ(end, expected) << bytes;
    }
}

// Writing the record just read reproduces the file byte for byte, so the file is in kAdFileOrder
// and closes with "koniec=1".
TEST(WriteAdTest, WritesEveryFieldInTheStoredOrder) {
    LineReader in(kFullAd, LineReader::Mode::Text);
    ADV ad{};
    ASSERT_EQ(ReadAd(in, ad), RecordEnd::Closed);
    std::string out;
    WriteAd(ad, out);
    EXPECT_EQ(out, test::ReadBytes(kFullAd));
}

// The record is zeroed first so that bytes past each text's NUL match after reading back and
// memcmp can compare whole records. It uses a negative id, |BR| markers and bytes above 0x7F.
TEST(WriteAdTest, RoundTripsThroughReadAd) {
    ADV ad;
    std::memset(&ad, 0, sizeof ad);
    ad.id = -4;
    ad.pl = 'P';
    CopyField(ad.comment, "Linia 1|BR|Linia 2|BR|\xb9\xe6\xea\xb3");
    CopyField(ad.author_mobile, std::string(63, '9'));
    ad.read = 0;
    std::string out;
    WriteAd(ad, out);
    const ADV back = ReadOne(out);
    EXPECT_EQ(std::memcmp(&ad, &back, sizeof ad), 0);
}

// The widest record there can be: every number at its longest, every text filling its whole
// width without a NUL. Each line is written whole, none runs into the next.
TEST(WriteAdTest, TheWidestRecordIsWrittenWhole) {
    // Filling with 'x' leaves no NUL in any text, so the writer must stop at field width. Numbers
    // are then set to INT32_MIN, whose 11 characters are the longest an int32 prints. Letter
    // fields write one character.
    ADV ad;
    std::memset(&ad, 'x', sizeof ad);
    std::string expected;
    for (const RecordField* field : kAdFileOrder) {
        std::string value;
        if (field->kind == FieldKind::Number) {
            const int32_t widest = INT32_MIN;
            std::memcpy(FieldBytes(ad, *field), &widest, sizeof widest);
            value = "-2147483648";
        } else {
            value = std::string(field->kind == FieldKind::Letter ? 1 : field->width, 'x');
        }
        expected += std::string(field->key) + "=" + value + "\n";
    }
    expected += "koniec=1\n";
    std::string out = "before\n";
    WriteAd(ad, out);
    EXPECT_EQ(out, "before\n" + expected);
    // kMostAdBytes bounds any record, so a buffer of twice that holds two. WriteAdAt returns the
    // end of what it wrote, which lets the second call start exactly where the first stopped.
    EXPECT_LE(expected.size(), kMostAdBytes);
    std::string twice(2 * kMostAdBytes, '\0');
    char* const end = WriteAdAt(ad, WriteAdAt(ad, twice.data()));
    EXPECT_EQ(std::string(twice.data(), end), expected + expected);
}

// A zeroed record writes pl as an empty value, and no NUL byte from any field reaches the output.
TEST(WriteAdTest, AnEmptyKindIsWrittenAsAnEmptyValue) {
    ADV ad{};
    std::string out;
    WriteAd(ad, out);
    EXPECT_NE(out.find("\npl=\n"), std::string::npos);
    EXPECT_EQ(out.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace kgl
