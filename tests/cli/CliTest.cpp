/*
 * Drives the command-line tool end to end through RunTool against a fixture data directory and a
 * FakePlatform, and checks the exact standard output, standard error and exit status. Two
 * parameterized tables cover listing (views, sorting, paging, quick search) and the single-line
 * error of each kind of bad input. Separate tests cover the CSV export, the show, inbox and
 * filters dumps, and that a sorted listing leaves the ad file's time untouched and sends no
 * request. HostileStore builds a throwaway directory of control-laden text, so the output can be
 * checked for control characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRun.h"
#include "core/filters/FilterFile.h"

namespace kgl::cli::test {
namespace {

// The fixture directory: four ads (one expired on 2026-12-16, one valid "for ever"), one own
// ad of "demo", one message, two filters of which one is active.
const std::string kStore = std::string(KARGOLEK_CLI_TEST_DATA) + "/store";

// One row of the list table: name becomes the test's suffix, options are appended after the fixed
// list arguments, and expected is the whole standard output.
struct ListCase {
    const char* name;
    std::vector<std::string> options;
    std::string expected;
};

// gtest calls this overload to print a failing parameter, so a failure names its case instead of
// dumping the struct's bytes.
void PrintTo(const ListCase& listCase, std::ostream* os) {
    *os << listCase.name;
}

// Expected rows, tab-separated. Each case chains them in the order its view sorts them, so an
// ordering is read off from which constants come first. The fourth column is the tons: 5, 3 and
// 24.
const std::string kRow104 =
    "104\t0\tStale\t5\tPolska, Kraków\tAustria, Wiedeń\tSkrzynia\tTir\tŁadunek\t\n";
const std::string kRow102 =
    "102\t1\t2026-12-31\t3\tPolska, Gdańsk\tCzechy, Praga\tChłodnia\tBus\tPojazd\t\n";
const std::string kRow101 =
    "101\t0\t2026-12-20\t24\tPolska, Łódź\tNiemcy, Berlin\tPlandeka\tTir\tŁadunek\tMoje\n";

class ListTable : public ::testing::TestWithParam<ListCase> {};

// Every case pins --today to the fixture's date, so which ad counts as expired never depends on
// the clock.
TEST_P(ListTable, PrintsTheLabelAndThePageRows) {
    kgl::test::FakePlatform fakes;
    std::vector<std::string> args = {"list", "--dir", kStore, "--today", "20261216"};
    // The case's options go after the fixed arguments in their given order. A repeated --sort
    // therefore acts twice.
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = RunTool(args, fakes);
    // The error text is printed with the status so a failing run explains itself.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().expected);
    EXPECT_EQ(run.err, "");
}

// Worked orderings: --sort 1 sorts by tons ascending, giving 102, 104, 101 (tons 3, 5, 24). A
// second --sort 1 reverses that to 101, 104, 102. Each case name must be a unique gtest
// identifier, since the lambda at the end makes it the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ListTable,
    ::testing::Values(
        // Start-up sorts by validity, latest first; the ad expired yesterday is not listed.
        ListCase{"AllAdsAfterStartUp",
                 {},
                 "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow104 + kRow102 + kRow101},
        ListCase{"NewAds",
                 {"--mode", "6"},
                 "Nowe ogłoszenia (2 ogłoszenia, strona 1/1)\n" + kRow104 + kRow101},
        ListCase{"MatchingMyFilters",
                 {"--mode", "7"},
                 "Pasujące do „Moich filtrów” (1 ogłoszenie, strona 1/1)\n" + kRow101},
        ListCase{
            "MyAds", {"--mode", "8"}, "Moje ogłoszenia (1 ogłoszenie, strona 1/1)\n" + kRow101},
        ListCase{"NothingMatches", {"--mode", "4"}, "Nowe pojazdy (0 ogłoszeń, strona 1/1)\n"},
        // A page past the last one shows the first.
        ListCase{"PagePastTheEnd",
                 {"--page", "3"},
                 "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow104 + kRow102 + kRow101},
        // A click on "Tony" sorts ascending; a click on "Ważne do" right after start-up too.
        ListCase{"SortByTons",
                 {"--sort", "1"},
                 "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow102 + kRow104 + kRow101},
        ListCase{"SortByValidityOnce",
                 {"--sort", "0"},
                 "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow101 + kRow102 + kRow104},
        ListCase{"SortByTonsTwice",
                 {"--sort", "1", "--sort", "1"},
                 "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow101 + kRow104 + kRow102},
        // The quick search narrows the mode: no Polish letters needed, any case, every word.
        ListCase{
            "FindNarrowsTheMode",
            {"--find", "LODZ berlin"},
            "Wszystkie ogłoszenia, szukane: „LODZ berlin” (1 ogłoszenie, strona 1/1)\n" + kRow101},
        ListCase{"FindInRemarksWithinAMode",
                 {"--mode", "6", "--find", "pilne"},
                 "Nowe ogłoszenia, szukane: „pilne” (1 ogłoszenie, strona 1/1)\n" + kRow101},
        ListCase{"FindNothing",
                 {"--find", "Madryt"},
                 "Wszystkie ogłoszenia, szukane: „Madryt” (0 ogłoszeń, strona 1/1)\n"},
        ListCase{
            "FindOnlySpacesListsTheMode",
            {"--find", "  "},
            "Wszystkie ogłoszenia (3 ogłoszenia, strona 1/1)\n" + kRow104 + kRow102 + kRow101}),
    [](const auto& info) { return std::string(info.param.name); });

// The view, sorted and narrowed as the options say, as the window's export writes it.
TEST(CliTest, ListCsvWritesTheWholeViewForASpreadsheet) {
    // Checks the export of the whole view: the heading, the ids in the start-up order, and one
    // full row found by the quick search.
    kgl::test::FakePlatform fakes;
    const CliRun all = RunTool({"list", "--dir", kStore, "--today", "20261216", "--csv"}, fakes);
    ASSERT_EQ(all.status, 0) << all.err;
    // The output starts with the UTF-8 byte order mark, followed by quoted, semicolon-separated
    // headings.
    ASSERT_TRUE(all.out.starts_with("\xEF\xBB\xBF\"Numer\";\"Ł/P\";\"Ważne od\";")) << all.out;
    std::vector<std::string> ids;
    // For each CR LF, the id is the text from just after the break up to the next semicolon. The
    // loop stops once a break is the last two bytes, so the trailing CR LF adds no empty id.
    for (std::size_t row = all.out.find("\r\n"); row + 2 < all.out.size();
         row = all.out.find("\r\n", row + 2))
        ids.push_back(all.out.substr(row + 2, all.out.find(';', row) - row - 2));
    // The ids keep their quotes, since every cell is quoted.
    EXPECT_EQ(ids, (std::vector<std::string>{"\"104\"", "\"102\"", "\"101\""}));

    const CliRun found = RunTool(
        {"list", "--dir", kStore, "--today", "20261216", "--find", "berlin", "--csv"}, fakes);
    // Unlike the tab listing, the CSV writes dates as day and minute and splits each place into
    // country, region and city columns.
    EXPECT_NE(found.out.find("\r\n\"101\";\"Ładunek\";\"2026-12-10 00:00\";\"2026-12-20 23:59\";"
                             "\"Polska\";\"łódzkie\";\"Łódź\";"),
              std::string::npos)
        << found.out;
    // Ad 104 does not match "berlin", so it is absent from the narrowed export.
    EXPECT_EQ(found.out.find("\"104\""), std::string::npos);
}

TEST(CliTest, ShowPrintsEveryFieldInStoredOrder) {
    kgl::test::FakePlatform fakes;
    // Without --pretty, every field is a key=value line in stored order, and the comment keeps its
    // |BR| markers literally.
    const CliRun plain = RunTool({"show", "101", "--dir", kStore}, fakes);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.substr(0, plain.out.find("date_from")), "id=101\npl=L\n");
    EXPECT_NE(plain.out.find("\ncity_from=Łódź\n"), std::string::npos);
    EXPECT_NE(plain.out.find("\ncomment=Pilne|BR|Tel. po 16\n"), std::string::npos);
    EXPECT_TRUE(plain.out.ends_with("card_id=11\nread=0\n"));

    // With --pretty, each |BR| in the comment becomes a real line break.
    const CliRun pretty = RunTool({"show", "101", "--pretty", "--dir", kStore}, fakes);
    EXPECT_NE(pretty.out.find("\ncomment=Pilne\nTel. po 16\n"), std::string::npos);
}

TEST(CliTest, InboxAndFiltersListTheStoredRecords) {
    kgl::test::FakePlatform fakes;
    // Each record is one tab-separated line. Empty fields stay as empty columns, so the column
    // positions never shift.
    EXPECT_EQ(RunTool({"inbox", "--dir", kStore}, fakes).out,
              "0\tspedytor\t20261215100000\tZapytanie o ładunek\n");
    EXPECT_EQ(RunTool({"filters", "--dir", kStore}, fakes).out,
              "1\tDo Niemiec\tPolska\t\t\t\t\t\t0\t2147483647\t10\t2147483647\t0\t2147483647\t0\t1"
              "\t\t\t\n"
              "0\tChłodnie\t\t\t\t\t\t\t0\t2147483647\t0\t2147483647\t0\t2147483647\t1\t1\t"
              "\tChłodnia\t\n");
}

// Compares the ad file's modification time before and after a listing with a sort choice. The fake
// transport must also have recorded no request.
TEST(CliTest, ReadingCommandsChangeNoFile) {
    const auto before = std::filesystem::last_write_time(kStore + "/advs.kgl");
    kgl::test::FakePlatform fakes;
    RunTool({"list", "--dir", kStore, "--sort", "3"}, fakes);
    EXPECT_EQ(std::filesystem::last_write_time(kStore + "/advs.kgl"), before);
    EXPECT_TRUE(fakes.transport.requests.empty());
}

// A data directory whose every outside text tries to steer the terminal: escape sequences, DEL,
// a bell, C1 controls from the bytes Windows-1250 leaves undefined.
class HostileStore {
public:
    // Any leftover directory is removed first, so an earlier run's files cannot change the result.
    // create_directories makes the msgs subdirectory together with the root.
    HostileStore() : dir_(std::filesystem::temp_directory_path() / "kargolek-cli-hostile") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "msgs");
        Write("conf.kgl", "remember=1\nlogin=demo\n");
        // Besides escapes and DEL, the ad's type holds a tab, which must not reach the listing as
        // an extra column break.
        Write("advs.kgl",
              "advs=1\nid=7\npl=L\ndate_to=20991231000000\ncity_from=Opole\x1b[2J\x81\n"
              "type=Tir\tBus\nauthor_name=Firma\x7f\x1b[31mRED\n"
              "comment=Pilne\x1b[0m|BR|dzwo\x07nek\nlogin=obca\nkoniec=1\n");
        Write("msgs/1.kgl",
              "id=1\ntitle=\x1b]0;Przej\xeaty\x07Oferta\nfrom=sped\x98"
              "31mytor\n"
              "write_date=20261215100000\nkoniec=1\n");
        // The filter is written through SaveFilters rather than as raw bytes, so only its name
        // carries the control bytes.
        FILTER filter;
        filter.name = "Do\x1b[8m Niemiec";
        EXPECT_EQ(SaveFilters(dir_, {filter}), FileError::None);
    }
    // Removing the directory on destruction leaves no hostile files behind after the test.
    ~HostileStore() { std::filesystem::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

private:
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps every byte as given, with no line-ending translation.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
};

// Whatever the terminal is given of outside text shows each control character as U+FFFD, the
// output's own tabs and line breaks (and the spreadsheet's CR LF) alone steering it.
TEST(CliTest, OutsideTextNeverReachesTheTerminalAsControlCharacters) {
    const HostileStore store;
    kgl::test::FakePlatform fakes;
    // The UTF-8 encoding of U+FFFD, which each control character in outside text is expected to
    // become.
    const std::string f = "\xEF\xBF\xBD";
    const CliRun list = RunTool({"list", "--dir", store.dir(), "--today", "20261216"}, fakes);
    // Both the escape and the following undefined byte become one replacement each, while the
    // printable "[2J" stays. The empty country leaves the line ", Opole", and the tab in the type
    // is replaced too.
    EXPECT_EQ(list.out, "Wszystkie ogłoszenia (1 ogłoszenie, strona 1/1)\n7\t0\tStale\t0\t, Opole" +
                            f + "[2J" + f + "\t\t\tTir" + f + "Bus\tŁadunek\t\n");
    const CliRun show = RunTool({"show", "7", "--dir", store.dir()}, fakes);
    // DEL and ESC each become their own replacement, so two replacements stand side by side.
    EXPECT_NE(show.out.find("\nauthor_name=Firma" + f + f + "[31mRED\n"), std::string::npos);
    EXPECT_NE(show.out.find("\ncomment=Pilne" + f + "[0m|BR|dzwo" + f + "nek\n"),
              std::string::npos);
    const CliRun pretty = RunTool({"show", "7", "--pretty", "--dir", store.dir()}, fakes);
    // --pretty still turns |BR| into a real line break, while the bell inside the word is
    // replaced.
    EXPECT_NE(pretty.out.find("\ncomment=Pilne" + f + "[0m\ndzwo" + f + "nek\n"),
              std::string::npos);
    const CliRun inbox = RunTool({"inbox", "--dir", store.dir()}, fakes);
    EXPECT_EQ(inbox.out,
              "0\tsped" + f + "31mytor\t20261215100000\t" + f + "]0;Przejęty" + f + "Oferta\n");
    const CliRun filters = RunTool({"filters", "--dir", store.dir()}, fakes);
    EXPECT_TRUE(filters.out.starts_with("0\tDo" + f + "[8m Niemiec\t")) << filters.out;
    const CliRun csv =
        RunTool({"list", "--dir", store.dir(), "--today", "20261216", "--csv"}, fakes);
    // Unlike the terminal outputs, the CSV drops the control characters instead of replacing them,
    // leaving "Firma[31mRED".
    EXPECT_NE(csv.out.find("\"Firma[31mRED\""), std::string::npos) << csv.out;

    // Every output byte below 0x20 must be a tab, LF or CR, and DEL must never appear.
    for (const CliRun* run : {&list, &show, &pretty, &inbox, &filters, &csv}) {
        EXPECT_EQ(run->err, "");
        for (const char c : run->out) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 ? byte != 0x7F : (c == '\t' || c == '\n' || c == '\r'))
                << int(byte) << " in " << run->out;
        }
        // These are the UTF-8 forms of U+0081 and U+0098. They would appear if the undefined
        // Windows-1250 bytes were mapped straight to code points.
        EXPECT_EQ(run->out.find("\xC2\x81"), std::string::npos);
        EXPECT_EQ(run->out.find("\xC2\x98"), std::string::npos);
    }
}

// One bad invocation and the exact message expected on standard error, without its line break.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const FailureCase& failure, std::ostream* os) {
    *os << failure.name;
}

class FailureTable : public ::testing::TestWithParam<FailureCase> {};

// Every failure exits with 1, writes nothing to standard output and gives exactly one line on
// standard error.
TEST_P(FailureTable, EndsWithStatusOneAndOneLine) {
    kgl::test::FakePlatform fakes;
    const CliRun run = RunTool(GetParam().args, fakes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().message + "\n");
}

// MissingValue ends on --dir, so the option has no value. DataDirectoryIsAFile points at the
// fixture's conf.kgl file and expects a rejection before any syncing. NoDataDirectory relies on
// the fake platform offering no default directory.
INSTANTIATE_TEST_SUITE_P(
    BadInput, FailureTable,
    ::testing::Values(FailureCase{"UnknownCommand",
                                  {"export"},
                                  "Nieznane polecenie: export. Zobacz kargolek-cli --help."},
                      FailureCase{"ModeOutOfRange",
                                  {"list", "--dir", kStore, "--mode", "12"},
                                  "Nieprawidłowy widok: 12 (dozwolone 1-11)."},
                      FailureCase{"NegativePage",
                                  {"list", "--dir", kStore, "--page", "-1"},
                                  "Nieprawidłowy numer strony: -1."},
                      FailureCase{"SortColumnOutOfRange",
                                  {"list", "--dir", kStore, "--sort", "8"},
                                  "Nieprawidłowa kolumna sortowania: 8 (dozwolone 0-7)."},
                      FailureCase{"BadDate",
                                  {"list", "--dir", kStore, "--today", "2026-12-16"},
                                  "Nieprawidłowa data: 2026-12-16 (oczekiwano RRRRMMDD)."},
                      FailureCase{"PageOfACsv",
                                  {"list", "--dir", kStore, "--csv", "--page", "1"},
                                  "Opcji --page nie można łączyć z --csv: plik CSV obejmuje cały "
                                  "widok."},
                      FailureCase{"MissingValue", {"list", "--dir"}, "Brak wartości opcji --dir."},
                      FailureCase{"UnknownFlag",
                                  {"inbox", "--dir", kStore, "--all"},
                                  "Nieznana opcja: --all. Zobacz kargolek-cli inbox --help."},
                      FailureCase{"ShowWithoutId",
                                  {"show", "--dir", kStore},
                                  "Nieprawidłowe argumenty. Zobacz kargolek-cli show --help."},
                      FailureCase{"ShowUnknownId",
                                  {"show", "999", "--dir", kStore},
                                  "Nie ma zapisanego ogłoszenia o numerze 999."},
                      FailureCase{"NoDataDirectory", {"inbox"}, "Nie znaleziono katalogu danych."},
                      FailureCase{"MissingDataDirectory",
                                  {"inbox", "--dir", kStore + "/nowy"},
                                  "Katalog danych nie istnieje: " + kStore + "/nowy"},
                      FailureCase{"DataDirectoryIsAFile",
                                  {"sync", "--dir", kStore + "/conf.kgl"},
                                  "Katalog danych jest plikiem, a nie katalogiem: " + kStore +
                                      "/conf.kgl"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each command's --help exits with 0 and starts with a usage line naming that command. A bare
// --help also succeeds.
TEST(CliTest, HelpIsGivenForEveryCommand) {
    kgl::test::FakePlatform fakes;
    for (const char* command : {"list", "show", "inbox", "filters", "sync"}) {
        const CliRun run = RunTool({command, "--help"}, fakes);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(run.out.starts_with(std::string("Użycie: kargolek-cli ") + command)) << command;
    }
    EXPECT_EQ(RunTool({"--help"}, fakes).status, 0);
}

}  // namespace
}  // namespace kgl::cli::test
