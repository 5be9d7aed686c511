/*
 * Tests the writer lock over a data directory and the naming rule for staged temporaries. A child
 * process takes the lock and leaves two unfinished staged files. The parent checks that a second
 * writer is refused without touching them, then kills the child and checks that the next lock
 * holder removes exactly those temporaries. Other tests cover a waiting writer that gets in once
 * the holder is destroyed, and a directory placed where the lock file should be.
 */
#include "core/store/WriterLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/store/PathText.h"
#include "core/store/StagedFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// A temporary is a target's name followed by .tmp- and exactly six letters or digits. Only the
// last path component is judged, so .tmp- in a folder name or before an extension does not count.
TEST(IsStagedFileTemporaryTest, KnowsOnlyTheTemporariesOwnNames) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"advs.kgl.tmp-Ab12Cd", true},
        {"msgs/12.kgl.tmp-a1B2c3", true},
        {"advs.kgl", false},
        {".tmp-Ab12Cd", false},           // no target's name
        {"advs.kgl.tmp-Ab12C", false},    // five letters
        {"advs.kgl.tmp-Ab12Cde", false},  // seven
        {"advs.kgl.tmp-Ab12C!", false},
        {"notatki.tmp-abcdef.txt", false},
        {"msgs.tmp-Ab12Cd/12.kgl", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStagedFileTemporary(c.name), c.temporary) << c.name;
}

// Counts one directory level only, so the tests check msgs separately.
int TemporariesIn(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        count += IsStagedFileTemporary(entry.path()) ? 1 : 0;
    return count;
}

fs::path DirOf(const std::string& argument) {
    // The parent passes the path as UTF-8 bytes, so they are read back as a u8string and not in
    // the native narrow encoding.
    return std::u8string(argument.begin(), argument.end());
}

// Beside the data directory, so that the directory holds only what the writer leaves.
fs::path ReadyMarker(const fs::path& dataDir) {
    return fs::path(dataDir).concat(".ready");
}

// A writer in the middle of two saves, until it is killed.
void SaveUntilKilled(const std::string& argument) {
    const fs::path dir = DirOf(argument);
    const WriterLock lock(dir);
    StagedFile conf(dir / "conf.kgl");
    StagedFile message(dir / "msgs" / "12.kgl");
    // The && chain writes nothing unless the lock is held. The marker is written after both
    // writes, so a 1 means both temporaries already exist.
    const bool written = lock.held() && conf.Write("id=1\n", 5) && message.Write("id=12\n", 6);
    test::WriteBytes(ReadyMarker(dir), written ? "1" : "0");
    // Never returns or commits the staged files, so the lock and both temporaries stay until the
    // process is killed.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The child of OneWriterAtATimeAndTheNextCleansWhatAKilledOneLeft where processes are started
// anew.
TEST(WriterLockTest, DISABLED_SavesUntilKilled) {
    // The DISABLED_ prefix keeps this child body out of ordinary test runs.
    SaveUntilKilled(test::ChildArgument());
}

TEST(WriterLockTest, OneWriterAtATimeAndTheNextCleansWhatAKilledOneLeft) {
    test::TempDir dir;
    // msgs holds the child's second staged file. advs.kgl and the notatki file must survive the
    // cleanup; the latter contains .tmp- without being a temporary.
    fs::create_directory(dir / "msgs");
    test::WriteBytes(dir / "advs.kgl", "advs=0\n");
    test::WriteBytes(dir / "notatki.tmp-abcdef.txt", "not a temporary");
    test::ChildProcess child("WriterLockTest.DISABLED_SavesUntilKilled",
                             reinterpret_cast<const char*>(dir.path().u8string().c_str()),
                             SaveUntilKilled);
    ASSERT_TRUE(child.started());
    // Waiting is bounded at 30 seconds, so a child that never writes 1 fails the assertion below
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The marker is there before its byte is: wait for the byte.
    const fs::path ready = ReadyMarker(dir.path());
    while ((!fs::exists(ready) || test::ReadBytes(ready).empty()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(test::ReadBytes(ReadyMarker(dir.path())), "1");
    fs::remove(ReadyMarker(dir.path()));

    {
        // A second writer while the first one saves: refused after its wait, nothing removed.
        const WriterLock second(dir.path(), std::chrono::milliseconds(100));
        EXPECT_EQ(second.state(), WriterLockState::Busy);
        EXPECT_NE(WriterLockText(second, dir.path()).find("zapisuje już dane w katalogu „"),
                  std::string::npos);
        // One temporary per directory: the refused lock removed nothing while its owner lives.
        EXPECT_EQ(TemporariesIn(dir.path()), 1);
        EXPECT_EQ(TemporariesIn(dir / "msgs"), 1);
    }

    ASSERT_TRUE(child.Kill());
    // The killed process no longer holds the lock, so even a zero wait gets it. Taking it removes
    // the dead writer's temporaries in both directories.
    const WriterLock next(dir.path(), std::chrono::milliseconds(0));
    EXPECT_TRUE(next.held());
    // A held lock has no text to show.
    EXPECT_EQ(WriterLockText(next, dir.path()), "");
    EXPECT_EQ(TemporariesIn(dir.path()), 0);
    EXPECT_EQ(TemporariesIn(dir / "msgs"), 0);
    EXPECT_TRUE(fs::exists(dir / "advs.kgl"));
    EXPECT_TRUE(fs::exists(dir / "notatki.tmp-abcdef.txt"));
}

// A writer that is just ending lets the one that waits for it in.
TEST(WriterLockTest, AWaitingWriterTakesTheLockOnceTheOtherEnds) {
    test::TempDir dir;
    auto first = std::make_unique<WriterLock>(dir.path());
    ASSERT_TRUE(first->held());
    // The 100 ms sleep lets the second lock start waiting before first is destroyed; its 10 second
    // wait is far longer than that delay.
    std::thread ending([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.reset();
    });
    const WriterLock second(dir.path(), std::chrono::seconds(10));
    // Joined only after the second lock is built, since the thread is what releases first while
    // that constructor waits.
    ending.join();
    EXPECT_TRUE(second.held());
}

TEST(WriterLockTest, AFolderUnderTheLockFileNameIsToldAndRemovesNothing) {
    test::TempDir dir;
    fs::create_directory(dir / kWriterLockFile);
    test::WriteBytes(dir / "advs.kgl.tmp-Ab12Cd", "advs=1\nid=");
    const WriterLock lock(dir.path());
    // A directory under the lock file's name fails the lock as NotAFile, and the staged temporary
    // beside it is left in place.
    EXPECT_EQ(lock.state(), WriterLockState::NotAFile);
    EXPECT_EQ(TemporariesIn(dir.path()), 1);
    const std::string text = WriterLockText(lock, dir.path());
    EXPECT_NE(text.find("„" + PathText(dir / kWriterLockFile) + "” nie jest zwykłym plikiem"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace kgl
