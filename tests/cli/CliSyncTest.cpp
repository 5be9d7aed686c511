/*
 * Drives the sync command and the reading commands list, inbox and filters against a fresh copy of
 * a fixture store, with the fake transport's queues standing in for the service. Each test fills
 * fakes_.transport.replies in call order (the login reply, then the poll's two counts). When the
 * poll reports news, it also fills fakes_.transport.downloads with the data to merge. It then
 * checks the exit status, stdout, stderr, the requests sent and the files left in dir_. Remembered
 * passwords come from fakes_.secrets.entries, keyed by login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "core/store/WriterLock.h"

namespace kgl::cli::test {
namespace {

namespace fs = std::filesystem;

// The login reply; its second line, 7, comes back as cid=7 in the poll request.
constexpr char kLoginOk[] = "LOGIN_OK\n7\n30000\n1\n";
// A download carrying one ad (id 200) and one message (id 9), stamped 20261216120000, with each
// block closed by koniec=1.
constexpr char kDownload[] =
    "lastupdate=20261216120000\n"
    "advs=1\nid=200\npl=P\ndate_to=20261230000000\ncity_from=Opole\nlogin=spedytor\n"
    "date_download=20261216120000\nkoniec=1\n"
    "msgs=1\nid=9\ntitle=Oferta\ntext=Witam\nfrom=spedytor\nto=demo\nkoniec=1\n";

// A writable copy of the fixture directory.
class CliSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test name carries a slash (for example .../Takes) that would add a path
        // level, so it becomes a dash.
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("kargolek-cli-sync-" + name);
        // Starts from nothing, so the copy recreates the fixture exactly;
        // NoValueInjectsALineIntoTheStore calls SetUp again to reset the store between attempts.
        fs::remove_all(dir_);
        fs::copy(std::string(KARGOLEK_CLI_TEST_DATA) + "/store", dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Read(const std::string& name) const {
        // Binary mode keeps any CR bytes, which some tests look for.
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path dir_;
    kgl::test::FakePlatform fakes_;
};

TEST_F(CliSyncTest, LogsInPollsDownloadsMergesAndSaves) {
    // The login, then a poll that reports one new ad and one new message, which makes the tool
    // download kDownload.
    fakes_.transport.replies = {kLoginOk, "1\n1\n"};
    fakes_.transport.downloads = {std::string(kDownload)};
    // The CR LF after the password on stdin is dropped: the request below carries password=tajne.
    const CliRun run =
        RunTool({"sync", "--dir", dir_.string(), "--password-stdin"}, fakes_, "tajne\r\n");

    ASSERT_EQ(run.status, 0) << run.err;
    // Totals after the merge: the fixture's 3 ads plus id 200 make 4, and its one message plus id
    // 9 make 2.
    EXPECT_EQ(run.out,
              "Nowe ogłoszenia: 1\nNowe wiadomości: 1\n"
              "Zapisane ogłoszenia: 4\nZapisane wiadomości: 2\n");
    ASSERT_EQ(fakes_.transport.requests.size(), 2u);
    EXPECT_TRUE(fakes_.transport.requests[0].ends_with(
        "passchk.php?login=demo&password=tajne&version=104"));
    // The poll names the cid from the login reply and the stamp the fixture held before the sync.
    EXPECT_NE(fakes_.transport.requests[1].find("info.php?cid=7&lt=20261215120000"),
              std::string::npos);
    // The new stamp, the merged ad and the received message are on disk.
    EXPECT_NE(Read("conf.kgl").find("lastupdate=20261216120000\n"), std::string::npos);
    EXPECT_NE(Read("advs.kgl").find("\nid=200\n"), std::string::npos);
    EXPECT_NE(Read("msgs/9.kgl").find("title=Oferta\n"), std::string::npos);
    // The password never reaches the output nor any file of the data directory.
    EXPECT_EQ(run.out.find("tajne"), std::string::npos);
    EXPECT_EQ(run.err.find("tajne"), std::string::npos);
    // Walks every regular file of the data directory, msgs included.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        if (!entry.is_regular_file())
            continue;
        EXPECT_EQ(Read(fs::relative(entry.path(), dir_).string()).find("tajne"), std::string::npos)
            << entry.path();
    }
}

TEST_F(CliSyncTest, UsesTheRememberedPasswordAndStopsWithoutNews) {
    // A password remembered for the login demo lets the sync run without --password-stdin.
    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "0\n0\n"};
    const std::string confBefore = Read("conf.kgl");

    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);

    EXPECT_EQ(run.status, 0) << run.err;
    // With counts 0 and 0 nothing is downloaded, the totals lines are not printed, and conf.kgl
    // keeps its old stamp byte for byte.
    EXPECT_EQ(run.out, "Nowe ogłoszenia: 0\nNowe wiadomości: 0\n");
    EXPECT_TRUE(fakes_.transport.downloadUrls.empty());
    EXPECT_EQ(Read("conf.kgl"), confBefore);
}

// With --remember the sync runs whether or not the secret store takes the password; only the
// status and one line on stderr tell the two apart.
class RememberTable : public CliSyncTest, public ::testing::WithParamInterface<bool> {};

// Runs once with a store that takes the password and once with one that refuses it (test names
// Takes and Refuses).
TEST_P(RememberTable, SyncsAndSavesWhetherOrNotThePasswordIsRemembered) {
    const bool storeRefuses = GetParam();
    fakes_.secrets.refuse = storeRefuses;
    fakes_.transport.replies = {kLoginOk, "1\n1\n"};
    fakes_.transport.downloads = {std::string(kDownload)};

    const CliRun run = RunTool({"sync", "--dir", dir_.string(), "--password-stdin", "--remember"},
                               fakes_, "tajne\n");

    EXPECT_EQ(run.status, storeRefuses ? kExitPasswordNotRemembered : 0) << run.err;
    EXPECT_EQ(run.out,
              "Nowe ogłoszenia: 1\nNowe wiadomości: 1\n"
              "Zapisane ogłoszenia: 4\nZapisane wiadomości: 2\n");
    EXPECT_NE(Read("conf.kgl").find("lastupdate=20261216120000\n"), std::string::npos);
    EXPECT_NE(Read("msgs/9.kgl").find("title=Oferta\n"), std::string::npos);
    // The password is in the store after a taking run and absent after a refusing one.
    EXPECT_EQ(fakes_.secrets.entries.count("demo"), storeRefuses ? 0u : 1u);
    if (storeRefuses)
        EXPECT_NE(run.err.find("Nie udało się zapamiętać hasła"), std::string::npos) << run.err;
    else
        EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(SecretStore, RememberTable, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Refuses" : "Takes"; });

// What a killed save left is cleared by the next sync.
TEST_F(CliSyncTest, ClearsTheTemporariesOfKilledSaves) {
    // Named like the temporaries of interrupted saves, the target name plus .tmp- and six
    // characters, both in the folder and in msgs.
    const fs::path leftover = dir_ / "advs.kgl.tmp-Ab12Cd";
    const fs::path message = dir_ / "msgs" / "9.kgl.tmp-xYz123";
    std::ofstream(leftover) << "advs=1\nid=";
    std::ofstream(message) << "id=9\n";
    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "0\n0\n"};

    // Even a sync with no news clears them.
    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(message));
}

// While another writer (the window, another sync) holds the folder, a sync refuses in one line
// and touches nothing there, the other's saves under way included; the reading commands run.
TEST_F(CliSyncTest, RefusesWhileAnotherWriterRunsAndTheReadersGoOn) {
    // Holds the writer lock for the folder for the whole test, as the window would.
    const WriterLock window(dir_);
    ASSERT_TRUE(window.held());
    // Stands for a temporary of the holder's save under way, which the refused sync must leave
    // alone.
    const fs::path underWay = dir_ / "advs.kgl.tmp-Ab12Cd";
    std::ofstream(underWay) << "advs=1\nid=";
    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "1\n1\n"};
    fakes_.transport.downloads = {std::string(kDownload)};
    const std::string confBefore = Read("conf.kgl");

    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);

    // Exit 1 with no request at all: the lock is tried before the login is sent.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Inny uruchomiony program Kargolek (okno albo kargolek-cli sync) zapisuje już dane "
              "w katalogu „" +
                  dir_.string() + "”. Zakończ go i spróbuj ponownie.\n");
    EXPECT_TRUE(fakes_.transport.requests.empty());
    EXPECT_EQ(Read("conf.kgl"), confBefore);
    EXPECT_TRUE(fs::exists(underWay));

    // The reading commands do not need the writer lock; they succeed with nothing on stderr while
    // it is held.
    for (const char* reader : {"list", "inbox", "filters"}) {
        const CliRun read = RunTool({reader, "--dir", dir_.string()}, fakes_);
        EXPECT_EQ(read.status, 0) << reader << ": " << read.err;
        EXPECT_EQ(read.err, "") << reader;
    }
}

// Something else under the lock file's name: the sync does not write unlocked, it says why.
TEST_F(CliSyncTest, RefusesWhenTheLockFileIsNoFile) {
    // A directory at the lock path cannot be locked as a file, and the sync stops with exit 1
    // before any request.
    fs::create_directory(dir_ / "kargolek.lock");
    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "0\n0\n"};

    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);

    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("Plik blokady „" + (dir_ / "kargolek.lock").string() +
                                    "” nie jest zwykłym plikiem"))
        << run.err;
    EXPECT_TRUE(fakes_.transport.requests.empty());
}

// A damaged filters.dat is told once on stderr; the sync, a writer, keeps its copy, a reader
// only tells.
TEST_F(CliSyncTest, ADamagedFiltersFileIsToldOnceAndKeptByTheSync) {
    const std::string filters = Read("filters.dat");
    // Dropping the last three bytes damages filters.dat.
    const std::string cut = filters.substr(0, filters.size() - 3);
    std::ofstream(dir_ / "filters.dat", std::ios::binary) << cut;
    const std::string told =
        "Uwaga: Plik „" + (dir_ / "filters.dat").string() + "” jest uszkodzony.";

    // A reader reports the damage in one line and makes no .uszkodzony copy.
    const CliRun read = RunTool({"filters", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(read.status, 0);
    EXPECT_TRUE(read.err.starts_with(told)) << read.err;
    EXPECT_EQ(std::count(read.err.begin(), read.err.end(), '\n'), 1) << read.err;
    EXPECT_FALSE(fs::exists(dir_ / "filters.dat.uszkodzony"));

    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "0\n0\n"};
    const CliRun sync = RunTool({"sync", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(sync.status, 0) << sync.err;
    EXPECT_TRUE(sync.err.starts_with(told)) << sync.err;
    EXPECT_EQ(std::count(sync.err.begin(), sync.err.end(), '\n'), 1) << sync.err;
    EXPECT_NE(sync.err.find("filters.dat.uszkodzony"), std::string::npos) << sync.err;
    // The copy holds the damaged bytes, and filters.dat itself is left as it was cut.
    EXPECT_EQ(Read("filters.dat.uszkodzony"), cut);
    EXPECT_EQ(Read("filters.dat"), cut);
}

// One row of the failure table: a name for the test, the queued replies, and the message that
// stderr must end with.
struct SyncFailure {
    const char* name;
    std::vector<std::string> replies;
    std::string message;
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const SyncFailure& failure, std::ostream* os) {
    *os << failure.name;
}

class SyncFailureTable : public CliSyncTest, public ::testing::WithParamInterface<SyncFailure> {};

TEST_P(SyncFailureTable, EndsWithTheAccountMessage) {
    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies.assign(GetParam().replies.begin(), GetParam().replies.end());
    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(run.status, 1);
    // Whatever is printed before it, the last stderr line is the account message, and every row
    // exits with 1.
    EXPECT_TRUE(run.err.ends_with(GetParam().message + "\n")) << run.err;
}

// PollFails queues only the login reply, so the login succeeds and the poll finds no reply left.
INSTANTIATE_TEST_SUITE_P(
    Replies, SyncFailureTable,
    ::testing::Values(
        SyncFailure{"WrongPassword", {"WRONG_PW\n7\n30000\n1\n"}, "Nieprawidłowe hasło"},
        SyncFailure{"Blocked", {"BLOCKED\n7\n30000\n1\n"}, "Konto zablokowane"},
        // Five tries while the service cannot be reached.
        SyncFailure{"Unreachable", {}, "Błąd połączenia"},
        // Five tries that each lose the banner flag's line end.
        SyncFailure{"LoginReplyCutShort", std::vector<std::string>(5, "LOGIN_OK\n7\n300"),
                    "Odpowiedź serwera na logowanie dotarła niepełna. Spróbuj zalogować się "
                    "ponownie."},
        SyncFailure{"PollFails", {kLoginOk}, "Błąd połączenia"}),
    [](const auto& info) { return std::string(info.param.name); });

// --timeout gives the download a fixed time in place of the one its size allows; a time that is
// not a whole number of seconds above zero is refused before the service is asked anything.
TEST_F(CliSyncTest, TimeoutFixesTheDownloadsTime) {
    using namespace std::chrono_literals;
    struct Case {
        std::vector<std::string> timeout;
        std::optional<DownloadTimeLimit> downloadTime;
    };
    // Without --timeout the tool asks for a default DownloadTimeLimit{}, and 90 gives Fixed(90s);
    // 0, -5, 1.5 and a word are all refused, marked by an empty downloadTime.
    const Case cases[] = {
        {{}, DownloadTimeLimit{}},
        {{"--timeout", "90"}, DownloadTimeLimit::Fixed(90s)},
        {{"--timeout", "0"}, std::nullopt},
        {{"--timeout", "-5"}, std::nullopt},
        {{"--timeout", "1.5"}, std::nullopt},
        {{"--timeout", "dużo"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout.empty() ? "none" : c.timeout.back());
        // A fresh FakePlatform per case, since each run consumes the queued replies; dir_ is
        // shared, but with counts 0 and 0 no case downloads anything.
        kgl::test::FakePlatform fakes;
        fakes.secrets.entries["demo"] = "demo";
        fakes.transport.replies = {kLoginOk, "0\n0\n"};
        std::vector<std::string> args = {"sync", "--dir", dir_.string()};
        args.insert(args.end(), c.timeout.begin(), c.timeout.end());
        const CliRun run = RunTool(args, fakes);
        if (!c.downloadTime) {
            EXPECT_EQ(run.status, 1);
            // The refused value is the last argument, quoted back in the message.
            EXPECT_EQ(run.err, "Nieprawidłowy czas pobierania: " + c.timeout.back() +
                                   " (oczekiwano liczby sekund większej od zera).\n");
            EXPECT_FALSE(run.downloadTime);
            EXPECT_TRUE(fakes.transport.requests.empty());
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(run.downloadTime);
        EXPECT_EQ(run.downloadTime->base, c.downloadTime->base);
        EXPECT_EQ(run.downloadTime->perMegabyte, c.downloadTime->perMegabyte);
    }
}

TEST_F(CliSyncTest, FailedDownloadAppliesNothing) {
    fakes_.secrets.entries["demo"] = "demo";
    // The poll reports 3 new ads but the download fails (nullopt), so nothing is merged and
    // advs.kgl stays as it was.
    fakes_.transport.replies = {kLoginOk, "3\n0\n"};
    fakes_.transport.downloads = {std::nullopt};
    const std::string advsBefore = Read("advs.kgl");

    const CliRun run = RunTool({"sync", "--dir", dir_.string()}, fakes_);

    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("Błąd: Nie udało się pobrać nowych danych z serwera"))
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Read("advs.kgl"), advsBefore);
}

// However the service ends its lines (CR CR LF, CR LF, LF, mixed), a message that arrives again
// is kept once and the stamp goes back as the service gave it, without a CR.
TEST_F(CliSyncTest, OddLineEndsStoreEachMessageOnceAndAStampWithoutCr) {
    // One ad and one message (id 900001), with CR CR LF, CR LF and LF mixed, even inside a block.
    const std::string download =
        "lastupdate=20261216120000\r\r\n"
        "advs=1\r\n"
        "id=200\r\npl=P\r\r\ndate_to=20261230000000\ncity_from=Opole\r\r\r\nlogin=spedytor\r\n"
        "date_download=20261216120000\r\nkoniec=1\r\r\n"
        "msgs=1\r\r\n"
        "id=900001\r\r\ntitle=Temat\r\r\ntext=Witam\r\nfrom=spedytor\r\nto=demo\r\r\nkoniec="
        "1\r\r\n";
    fakes_.secrets.entries["demo"] = "demo";
    // Three syncs of the same download; the second and third must poll with the stamp the first
    // one stored, free of CR.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        fakes_.transport.replies = {kLoginOk, "1\n1\n"};
        fakes_.transport.downloads = {download};
        // Requests are cleared so that each run's count of 2 (login and poll) is checked on its
        // own.
        fakes_.transport.requests.clear();
        const CliRun sync = RunTool({"sync", "--dir", dir_.string()}, fakes_);
        ASSERT_EQ(sync.status, 0) << sync.err;
        EXPECT_EQ(sync.err, "");
        ASSERT_EQ(fakes_.transport.requests.size(), 2u);
        if (run > 1) {
            EXPECT_TRUE(fakes_.transport.requests[1].ends_with("lt=20261216120000"))
                << fakes_.transport.requests[1];
        }
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_ / "msgs"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Only the fixture's 5.kgl and the new message remain, however often the message arrived.
    EXPECT_EQ(files, (std::vector<std::string>{"5.kgl", "900001.kgl"}));
    EXPECT_NE(Read("msgs/900001.kgl").find("\ntitle=Temat\n"), std::string::npos);
    const std::string conf = Read("conf.kgl");
    // Both lastupdate and updatebefore hold the stamp, with no CR after either.
    EXPECT_NE(conf.find("\nlastupdate=20261216120000\nupdatebefore=20261216120000\n"),
              std::string::npos)
        << conf;
    for (const char* name : {"conf.kgl", "advs.kgl", "msgs/900001.kgl"})
        EXPECT_EQ(Read(name).find('\r'), std::string::npos) << name;
    EXPECT_NE(Read("advs.kgl").find("\nid=200\npl=P\n"), std::string::npos);

    const CliRun inbox = RunTool({"inbox", "--dir", dir_.string()}, fakes_);
    // Two inbox lines: the fixture's message and Temat, the new one counted once.
    EXPECT_EQ(std::count(inbox.out.begin(), inbox.out.end(), '\n'), 2) << inbox.out;
    EXPECT_NE(inbox.out.find("\tTemat\n"), std::string::npos) << inbox.out;
}

// What another exchange user types into an ad reaches every client's store as the value of one
// field: no bytes of a value make a line of their own, so no ad takes another ad's id and no
// other ad changes.
TEST_F(CliSyncTest, NoValueInjectsALineIntoTheStore) {
    const std::string x70000(70000, 'x');
    // Each value tries to break out of the comment field by a different route: CR, CR CR, NUL, a
    // 70000-character value, a leading =, or a shortened key. The NUL case is built with its
    // length, 18 (Tanio 5, two NULs 2, CR 1, =777 4, id=777 6), because a C string would end at
    // the first NUL.
    const std::pair<const char*, std::string> attempts[] = {
        {"lone CR", "Tanio\r=777\rid=777\rcity_from=Zmiana"},
        {"CR CR", "Tanio\r\r=777\r\rkoniec=1\r\rid=777"},
        {"NUL", std::string("Tanio\0\r=777\0id=777", 18)},
        {"a long line", x70000 + "id=777"},
        {"a line led by =", "Tanio\r\r\r=777"},
        {"a key spelled as a prefix", "Tanio\ri=777\rcity=Zmiana\rkon=1"},
    };
    fakes_.secrets.entries["demo"] = "demo";
    // Read from the first fixture copy; SetUp below restores the same fixture for each attempt, so
    // ads 101, 102 and 104 compare against it.
    const std::string before = Read("advs.kgl");
    // Cuts one ad from its id line to the following koniec=1; an id absent from the file gives an
    // empty string.
    const auto Ad = [](const std::string& file, const std::string& id) {
        const std::size_t begin = file.find("\nid=" + id + "\n");
        return begin == std::string::npos
                   ? std::string()
                   : file.substr(begin, file.find("koniec=1", begin) - begin);
    };
    for (const auto& [name, value] : attempts) {
        SCOPED_TRACE(name);
        // Re-copies the fixture so that no attempt sees what the previous one merged.
        SetUp();
        // One new ad and no messages; the hostile value sits in comment, between city_from and
        // login.
        fakes_.transport.replies = {kLoginOk, "1\n0\n"};
        fakes_.transport.downloads = {
            "lastupdate=20261216120000\nadvs=1\nid=200\npl=L\ndate_to=20261230000000\n"
            "city_from=Opole\ncomment=" +
            value + "\nlogin=spedytor\ndate_download=20261216120000\nkoniec=1\nmsgs=0\n"};
        const CliRun sync = RunTool({"sync", "--dir", dir_.string()}, fakes_);
        ASSERT_EQ(sync.status, 0) << sync.err;
        const std::string after = Read("advs.kgl");
        // Neither id=777 nor city_from=Zmiana may appear as a line, ad 200 keeps the fields on
        // both sides of comment, and the other ads are unchanged.
        EXPECT_EQ(after.find("\nid=777\n"), std::string::npos);
        EXPECT_EQ(after.find("\ncity_from=Zmiana"), std::string::npos);
        EXPECT_NE(Ad(after, "200").find("\ncity_from=Opole\n"), std::string::npos);
        EXPECT_NE(Ad(after, "200").find("\nlogin=spedytor\n"), std::string::npos);
        for (const char* other : {"101", "102", "104"})
            EXPECT_EQ(Ad(after, other), Ad(before, other)) << other;
        EXPECT_EQ(after.find('\r'), std::string::npos);
    }
}

// An advs.kgl cut outside the program is told on stderr, once; what is whole still lists, and
// the poll asks for everything again.
TEST_F(CliSyncTest, AStoreFileNotWholeIsToldAndTheNextPollAsksForEverything) {
    const std::string advs = Read("advs.kgl");
    std::ofstream(dir_ / "advs.kgl", std::ios::binary | std::ios::trunc)
        << advs.substr(0, advs.size() / 2);

    const CliRun list = RunTool({"list", "--dir", dir_.string(), "--today", "20261216"}, fakes_);
    EXPECT_EQ(list.status, 0);
    // The warning takes one stderr line and names the path of advs.kgl, and the listing is still
    // printed.
    EXPECT_TRUE(list.err.starts_with("Uwaga: Plik z zapisanymi ogłoszeniami jest niekompletny"))
        << list.err;
    EXPECT_EQ(std::count(list.err.begin(), list.err.end(), '\n'), 1) << list.err;
    EXPECT_NE(list.err.find((dir_ / "advs.kgl").string()), std::string::npos) << list.err;
    EXPECT_TRUE(list.out.starts_with("Wszystkie ogłoszenia (")) << list.out;

    fakes_.secrets.entries["demo"] = "demo";
    fakes_.transport.replies = {kLoginOk, "0\n0\n"};
    const CliRun sync = RunTool({"sync", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(sync.status, 0) << sync.err;
    // The sync also warns once, then polls with an empty stamp, lt=, which asks for everything.
    EXPECT_EQ(std::count(sync.err.begin(), sync.err.end(), '\n'), 1) << sync.err;
    ASSERT_EQ(fakes_.transport.requests.size(), 2u);
    EXPECT_TRUE(fakes_.transport.requests[1].ends_with("info.php?cid=7&lt="))
        << fakes_.transport.requests[1];
}

TEST_F(CliSyncTest, RefusesWithoutLoginOrPassword) {
    // Without a remembered password or --password-stdin, the sync asks for a password and sends
    // nothing.
    const CliRun noPassword = RunTool({"sync", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(noPassword.err, "Proszę wprowadzić hasło.\n");
    // With conf.kgl gone there is no login, and that is reported instead.
    fs::remove(dir_ / "conf.kgl");
    const CliRun noLogin = RunTool({"sync", "--dir", dir_.string()}, fakes_);
    EXPECT_EQ(noLogin.err, "Proszę wprowadzić login.\n");
    EXPECT_TRUE(fakes_.transport.requests.empty());
}

}  // namespace
}  // namespace kgl::cli::test
