/*
 * Tests the three exports of a list of ads. Plain text and HTML are compared with golden files,
 * and the CSV is compared byte for byte and also read back with an RFC 4180 reader. TableOfAds
 * fills Windows-1250 fields through Set, and AdsCsv takes row indices into the store in the view's
 * order. Fields made of pseudo-random bytes and hostile names check that each ad stays one row of
 * whole columns and that no control character or formula gets through.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/adlist/AdCsv.h"
#include "core/adlist/AdText.h"
#include "core/store/AdStore.h"
#include "core/store/Cp1250.h"
#include "core/store/KeyValue.h"
#include "core/store/StampText.h"

namespace kgl {
namespace {

std::string ReadFile(const std::string& name) {
    // Binary mode, so CR LF in the golden files is compared exactly as stored.
    std::ifstream in(std::string(KARGOLEK_TEST_DATA) + "/export/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

template <std::size_t N>
void Set(char (&field)[N], std::string_view utf8) {
    // The test text is UTF-8, while the record's fixed-size fields hold Windows-1250.
    CopyField(field, Utf8ToCp1250(utf8));
}

// A cargo ad with every field, Polish letters, quotes, semicolons and line breaks; a vehicle ad
// of a standing offer ("Stale") that leaves most fields empty and whose texts look like formulas;
// an ad of neither kind without any text.
AdStore TableOfAds() {
    AdStore store;
    ADV full{};
    full.id = 4711;
    full.read = 1;
    full.pl = 'L';
    Set(full.date_from, "20261217083000");
    Set(full.date_to, "20261220180000");
    Set(full.country_from, "Polska");
    Set(full.state_from, "łódzkie");
    Set(full.city_from, "Łódź");
    Set(full.country_to, "Niemcy");
    Set(full.state_to, "Bayern");
    Set(full.city_to, "München");
    Set(full.type, "TIR");
    Set(full.body, "Chłodnia");
    Set(full.adr, "NIE");
    Set(full.ocp, "TAK");
    full.tons = 24;
    full.length = 13;
    full.capacity = 90;
    Set(full.prize, "2 500 EUR; do uzg.");
    Set(full.comment, "Towar \"ostrożnie\"; pilne|BR|Załadunek 8-16|BR|Zażółć gęślą jaźń");
    Set(full.author_name, "Przewozy Śląsk Sp. z o.o.");
    Set(full.author_mobile, "600 100 200");
    Set(full.author_fax, "42 630 00 00");
    Set(full.author_street, "ul. Źródlana 5 <lok. 2> & 3, 90-001 Łódź");
    Set(full.login, "slask");
    Set(full.date_add, "20261216120000");
    Set(full.date_download, "20261216130500");
    full.card_id = 77;
    store.Merge(full);

    ADV standing{};
    standing.id = 12;
    standing.pl = 'P';
    Set(standing.date_from, "20261201");
    Set(standing.date_to, "20991231000000");
    Set(standing.city_from, "Gdańsk");
    Set(standing.author_mobile, "+48 500 600 700");
    Set(standing.comment, "=SUMA(A1:A9)");
    // Negative tons are kept and exported as "-5".
    standing.tons = -5;
    store.Merge(standing);

    ADV bare{};
    bare.id = 3;
    // A kind that is neither 'L' nor 'P', with every text left empty.
    bare.pl = 'X';
    store.Merge(bare);
    return store;
}

std::vector<ADV> AllOf(const AdStore& store) {
    // Copies the records in the store's own order.
    return {store.records().begin(), store.records().end()};
}

// RFC 4180, as a spreadsheet reads the export: quoted cells may hold ";", quotes doubled and
// line breaks.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    // Parsing starts with one row holding one empty cell. Within quotes, a doubled quote adds one
    // quote, and semicolons and line breaks are plain text. Outside quotes, a semicolon starts a
    // new cell, and CR LF starts a new row, while a lone CR or LF stays in the cell.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    // The final CR LF opens an empty row, which is dropped here.
    if (rows.back().size() == 1 && rows.back().front().empty())
        rows.pop_back();
    return rows;
}

TEST(AdExport, PlainTextAndHtmlOfATableOfAds) {
    const AdStore store = TableOfAds();
    const auto ads = AllOf(store);
    EXPECT_EQ(AdsPlainText(ads), ReadFile("ads.txt"));
    EXPECT_EQ(AdsHtml(ads), ReadFile("ads.html"));
}

TEST(AdExport, CsvOfATableOfAds) {
    const AdStore store = TableOfAds();
    // Indices into the store's records, in the order the rows should appear.
    const std::vector<int> rows = {0, 1, 2};
    EXPECT_EQ(AdsCsv(store, rows), ReadFile("ads.csv"));
}

TEST(AdExport, CsvReadBackGivesTheFields) {
    const AdStore store = TableOfAds();
    const std::vector<int> rows = {1, 0};  // the view's order, not the store's
    const std::string csv = AdsCsv(store, rows);
    // The byte order mark must be stripped before parsing, or it would become part of the first
    // heading.
    ASSERT_EQ(csv.substr(0, 3), kCsvByteOrderMark);
    const auto table = ReadCsv(std::string_view(csv).substr(3));
    ASSERT_EQ(table.size(), 3u);
    const auto& heading = table[0];
    for (const auto& row : table)
        EXPECT_EQ(row.size(), heading.size());
    // Looks cells up by heading text, so the test does not depend on column positions. An unknown
    // heading fails the test and yields an empty string.
    auto cell = [&](std::size_t row, std::string_view name) {
        for (std::size_t i = 0; i < heading.size(); ++i) {
            if (heading[i] == name)
                return table[row][i];
        }
        ADD_FAILURE() << "no column " << name;
        return std::string();
    };
    EXPECT_EQ(cell(1, "Numer"), "12");
    EXPECT_EQ(cell(2, "Numer"), "4711");
    EXPECT_EQ(cell(2, "Ł/P"), "Ładunek");
    EXPECT_EQ(cell(2, "Miasto od"), "Łódź");
    EXPECT_EQ(cell(2, "Województwo od"), "łódzkie");
    EXPECT_EQ(cell(2, "Proponowana zapłata"), "2 500 EUR; do uzg.");
    // Each |BR| marker becomes a line break inside the quoted cell.
    EXPECT_EQ(cell(2, "Uwagi"), "Towar \"ostrożnie\"; pilne\nZaładunek 8-16\nZażółć gęślą jaźń");
    EXPECT_EQ(cell(2, "Ważne od"), "2026-12-17 08:30");
    EXPECT_EQ(cell(2, "Tony"), "24");
    EXPECT_EQ(cell(2, "Przeczytane"), "TAK");
    // A 14-digit stamp is shown with its minutes, while the 8-digit start shows only the date.
    EXPECT_EQ(cell(1, "Ważne do"), "2099-12-31 00:00");
    EXPECT_EQ(cell(1, "Ważne od"), "2026-12-01");
    EXPECT_EQ(cell(1, "Tony"), "-5");
    EXPECT_EQ(cell(1, "Kraj od"), "");
    // Texts a spreadsheet would run are kept as text.
    EXPECT_EQ(cell(1, "Uwagi"), "'=SUMA(A1:A9)");
    EXPECT_EQ(cell(1, "Telefon"), "'+48 500 600 700");
}

// Whatever bytes a damaged or hostile record holds, each ad stays one row of whole columns.
TEST(AdExport, AnyBytesKeepTheRowsAndColumns) {
    AdStore store;
    // A fixed-seed linear congruential generator, so every run scrambles the records with the same
    // bytes.
    std::uint32_t seed = 12345;
    for (int id = 1; id <= 50; ++id) {
        ADV ad;
        auto* bytes = reinterpret_cast<unsigned char*>(&ad);
        for (std::size_t i = 0; i < sizeof ad; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned char pick = static_cast<unsigned char>(seed >> 16);
            // Mostly the bytes that matter to a CSV: quotes, separators, line breaks.
            const unsigned char special[] = {'"', ';', '\r', '\n', '|', '=', 0};
            // About a third of the bytes are replaced with bytes that matter to a CSV, the rest
            // keep the generator's upper bits.
            bytes[i] = pick % 3 == 0 ? special[pick % sizeof special] : pick;
        }
        // The id is set after scrambling, so the 50 ads have distinct ids from 1 to 50.
        ad.id = id;
        store.Merge(ad);
    }
    std::vector<int> rows(50);
    for (int i = 0; i < 50; ++i)
        rows[std::size_t(i)] = i;
    const std::string csv = AdsCsv(store, rows);
    const auto table = ReadCsv(std::string_view(csv).substr(kCsvByteOrderMark.size()));
    // One heading row plus one row per ad.
    ASSERT_EQ(table.size(), 51u);
    for (const auto& row : table)
        EXPECT_EQ(row.size(), table.front().size());
}

// A hostile author's name reaches the spreadsheet and the clipboard without control characters
// but tabs and line breaks (the bytes Windows-1250 leaves undefined included), and no formula
// hides behind blanks or control characters.
TEST(AdExport, OutsideTextIsSafeForTheSpreadsheetAndTheClipboard) {
    struct Case {
        // cell is the expected "Nazwa" cell, and text is the expected contact line.
        std::string name;  // Windows-1250
        std::string cell;
        std::string text;  // the line "Kontakt" of the plain text
    };
    const Case cases[] = {
        {" =2+2", "' =2+2", " =2+2"},
        {"\v=2+2", "'=2+2", "=2+2"},
        {" \x1b\t+48 600", "' \t+48 600", " \t+48 600"},
        {"\n-1", "'\n-1", "\n-1"},
        {"\t@A1", "'\t@A1", "\t@A1"},
        {"\r\x7f", "'\r", "\r"},
        {"Firma\x7f\x1b[31mRED", "Firma[31mRED", "Firma[31mRED"},
        {"Trans\x81\x83\x88\x90\x98 S.A.", "Trans S.A.", "Trans S.A."},
        {"a=b", "a=b", "a=b"},
        {"\x8cl\xb9sk - 1", "Śląsk - 1", "Śląsk - 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStore store;
        ADV ad{};
        ad.id = 1;
        ad.pl = 'L';
        CopyField(ad.author_name, c.name);
        store.Merge(ad);
        const std::vector<int> rows = {0};
        const std::string csv = AdsCsv(store, rows);
        const auto table = ReadCsv(std::string_view(csv).substr(kCsvByteOrderMark.size()));
        ASSERT_EQ(table.size(), 2u);
        for (std::size_t i = 0; i < table[0].size(); ++i) {
            if (table[0][i] == "Nazwa") {
                EXPECT_EQ(table[1][i], c.cell);
            }
        }
        const std::vector<ADV> ads = {ad};
        EXPECT_NE(AdsPlainText(ads).find("\nKontakt: " + c.text + "\n"), std::string::npos)
            << AdsPlainText(ads);
        // The HTML must hold no ESC, DEL or vertical tab, and no UTF-8 form of U+0081.
        EXPECT_EQ(AdsHtml(ads).find_first_of("\x1b\x7f\v"), std::string::npos);
        EXPECT_EQ(AdsHtml(ads).find("\xc2\x81"), std::string::npos);
    }
}

TEST(AdExport, EmptyViewIsTheHeadingRowAlone) {
    const AdStore store;
    // With no rows, the export is the heading row alone, still ending with CR LF. Plain text of no
    // ads is empty.
    const std::string csv = AdsCsv(store, {});
    EXPECT_EQ(csv, AdCsvHeader());
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
    EXPECT_EQ(AdsPlainText({}), "");
}

TEST(AdExport, StampTexts) {
    // Stamps of 14 or 12 digits are shown to the minute and 8 digits as a date. Anything else,
    // such as 7 digits, an empty stamp or a word, is returned unchanged.
    const std::pair<std::string_view, std::string_view> dates[] = {
        {"20261217083015", "2026-12-17 08:30"},
        {"202612170830", "2026-12-17 08:30"},
        {"20261217", "2026-12-17"},
        {"2026121", "2026121"},
        {"", ""},
        {"jutro", "jutro"},
    };
    for (const auto& [stamp, expected] : dates)
        EXPECT_EQ(StampDateTimeText(stamp), expected) << stamp;
    EXPECT_EQ(StampDateText("20261217083015"), "2026-12-17");
}

}  // namespace
}  // namespace kgl
