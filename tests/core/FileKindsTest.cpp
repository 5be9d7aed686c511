#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/company/CompanyFile.h"
#include "core/filters/FilterFile.h"
#include "core/store/Dictionaries.h"
#include "core/store/DictionaryFile.h"
#include "core/store/MessageRecord.h"
#include "core/store/MessageStore.h"
#include "core/store/PathText.h"
#include "core/store/WriterLock.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// What may stand where a file of the data directory is expected, none of it a file to read: a
// FIFO would hold the reader until a writer comes, a device may never end.
enum class Kind { Fifo, LinkToFifo, LinkToDevice, Directory, DanglingLink };
constexpr Kind kKinds[] = {Kind::Fifo, Kind::LinkToFifo, Kind::LinkToDevice, Kind::Directory,
                           Kind::DanglingLink};

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Fifo:
            return "FIFO";
        case Kind::LinkToFifo:
            return "link to a FIFO";
        case Kind::LinkToDevice:
            return "link to /dev/zero";
        case Kind::Directory:
            return "directory";
        case Kind::DanglingLink:
            return "dangling link";
    }
    return "";
}

void MakeBadFile(const fs::path& file, Kind kind) {
    fs::create_directories(file.parent_path());
    switch (kind) {
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            break;
        case Kind::LinkToFifo:
            ASSERT_EQ(mkfifo((file.parent_path() / "pipe").c_str(), 0600), 0);
            fs::create_symlink(file.parent_path() / "pipe", file);
            break;
        case Kind::LinkToDevice:
            fs::create_symlink("/dev/zero", file);
            break;
        case Kind::Directory:
            fs::create_directory(file);
            break;
        case Kind::DanglingLink:
            fs::create_symlink(file.parent_path() / "nowhere", file);
            break;
    }
}

// Each reader of the program's files, with the file it reads and what it does when that file is
// missing, which is what it must do here, at once.
struct ReaderCase {
    const char* name;
    const char* file;  // within the data directory
    std::function<void(const fs::path& dataDir)> readsAsMissing;
};

AppData AppIn(const fs::path& dataDir) {
    AppData app;
    app.data_dir = dataDir;
    return app;
}

const ReaderCase kReaders[] = {
    {"settings", "conf.kgl",
     [](const fs::path& dir) {
         AppData app = AppIn(dir);
         test::FakeSecretStore secrets;
         test::RecordingPrompter prompter;
         EXPECT_EQ(LoadData(app, secrets, prompter), DataLoad::NoSettingsFile);
     }},
    {"stored ads", "advs.kgl",
     [](const fs::path& dir) {
         test::WriteBytes(dir / "conf.kgl", "id=1\nlastupdate=20261215120000\n");
         AppData app = AppIn(dir);
         test::FakeSecretStore secrets;
         test::RecordingPrompter prompter;
         EXPECT_EQ(LoadData(app, secrets, prompter), DataLoad::Loaded);
         EXPECT_EQ(app.ads.ads_count(), 0);
         EXPECT_EQ(app.lastupdate, "20261215120000");
         EXPECT_TRUE(prompter.shown.empty());
     }},
    {"message directory", "msgs/7.kgl",
     [](const fs::path& dir) {
         test::WriteBytes(dir / "msgs" / "8.kgl", "id=8\nkoniec=1\n");
         MessageStore msgs;
         LoadMessageDirectory(dir, msgs);
         ASSERT_EQ(msgs.msgs_count(), 1);
         EXPECT_EQ(msgs[0].id, 8);
     }},
    {"message kept before", "msgs/9.kgl",
     [](const fs::path& dir) {
         KGL_MSG msg{};
         msg.id = 9;
         EXPECT_EQ(StoreMessageFile(dir, msg), FileError::None);
         MessageStore msgs;
         LoadMessageDirectory(dir, msgs);
         ASSERT_EQ(msgs.msgs_count(), 1);
         EXPECT_EQ(msgs[0].id, 9);
     }},
    {"dictionaries", "combo.kgl",
     [](const fs::path& dir) {
         Dictionaries dictionaries;
         test::RecordingPrompter prompter;
         EXPECT_FALSE(LoadDictionaries(dir, dictionaries, prompter));
         EXPECT_EQ(prompter.shown.size(), 1u);
     }},
    {"filters", "filters.dat",
     [](const fs::path& dir) {
         std::vector<FILTER> filters(1);
         EXPECT_EQ(LoadFilters(dir, filters), FiltersRead::Missing);
         EXPECT_EQ(filters.size(), 1u);
     }},
    {"company profile", "company.kgl",
     [](const fs::path& dir) {
         EXPECT_EQ(ReadCompanyFile(dir / "company.kgl").status, CompanyReply::Status::Unreadable);
     }},
    {"download", "dwd.kgl",
     [](const fs::path& dir) {
         AppData app = AppIn(dir);
         test::FakePlatform platform;
         UpdateCycle cycle(app, platform.session, platform.clock, platform.observer);
         // The transfer ends whole and the file is found as the test left it.
         EXPECT_EQ(test::DeliverDownload(cycle, app, platform.transport,
                                         test::FakeTransport::kLeaveTheFile),
                   UpdateCheck::DownloadFailed);
         EXPECT_EQ(app.ads.ads_count(), 0);
     }},
};

TEST(FileKindsTest, EveryReaderSkipsWhatIsNoRegularFileWithoutWaiting) {
    for (const ReaderCase& reader : kReaders) {
        for (const Kind kind : kKinds) {
            SCOPED_TRACE(std::string(reader.name) + ", " + NameOf(kind));
            test::TempDir dir;
            MakeBadFile(dir / reader.file, kind);
            reader.readsAsMissing(dir.path());
        }
    }
}

// A link to a regular file is still read: only the kind of what it leads to counts.
TEST(FileKindsTest, ALinkToARegularFileIsRead) {
    test::TempDir dir;
    fs::create_directory(dir / "msgs");
    test::WriteBytes(dir / "elsewhere.kgl", "id=8\nkoniec=1\n");
    fs::create_symlink(dir / "elsewhere.kgl", dir / "msgs" / "8.kgl");
    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    ASSERT_EQ(msgs.msgs_count(), 1);
    EXPECT_EQ(msgs[0].id, 8);
}

// The writer lock follows no link, not even to a regular file, and waits on no FIFO: what is no
// lock file of its own is told, naming it, and the writer does not write.
TEST(FileKindsTest, TheWriterLockRefusesWhatIsNoRegularFileOfItsOwn) {
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(NameOf(kind));
        test::TempDir dir;
        MakeBadFile(dir / kWriterLockFile, kind);
        const WriterLock lock(dir.path());
        EXPECT_EQ(lock.state(), WriterLockState::NotAFile);
        EXPECT_NE(WriterLockText(lock, dir.path()).find(PathText(dir / kWriterLockFile)),
                  std::string::npos);
    }
    test::TempDir dir;
    test::WriteBytes(dir / "elsewhere.lock", "");
    fs::create_symlink(dir / "elsewhere.lock", dir / kWriterLockFile);
    EXPECT_EQ(WriterLock(dir.path()).state(), WriterLockState::NotAFile);
}

}  // namespace
}  // namespace kgl
