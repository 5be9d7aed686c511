/*
 * Checks that taking the instance lock clears the staged-save temporaries in a data directory only
 * when no other instance runs. A disabled helper test, run only in a child process, takes the
 * lock, stages two unfinished writes, reports through a marker file and sleeps until killed. The
 * parent takes one lock while the child lives and another after killing it; only the second
 * removes temporaries, and look-alike names survive.
 */
#include "core/store/InstanceLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/store/StagedFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// A temporary is a target's name plus ".tmp-" and exactly six letters or digits, ending the last
// path component; the suffix in mid-name or on a directory does not count.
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

// Counts direct entries only, so the msgs subdirectory is counted by a call of its own.
int TemporariesIn(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        count += IsStagedFileTemporary(entry.path()) ? 1 : 0;
    return count;
}

fs::path DirOf(const std::string& argument) {
    return std::u8string(argument.begin(), argument.end());
}

// Beside the data directory, so that the directory holds only what the instance leaves.
fs::path ReadyMarker(const fs::path& dataDir) {
    // Appends to the last component, so a directory d gets the marker d.ready as its sibling.
    return fs::path(dataDir).concat(".ready");
}

// An instance in the middle of two saves, until it is killed.
void SaveUntilKilled(const std::string& argument) {
    const fs::path dir = DirOf(argument);
    const InstanceLock lock(dir);
    StagedFile conf(dir / "conf.kgl");
    StagedFile message(dir / "msgs" / "12.kgl");
    const bool written = lock.held() && conf.Write("id=1\n", 5) && message.Write("id=12\n", 6);
    test::WriteBytes(ReadyMarker(dir), written ? "1" : "0");
    // Never returning keeps the lock and both staged files alive, so their temporaries stay on
    // disk until the kill.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The child of TemporariesAreRemovedOnlyWhenNoInstanceRuns where processes are started anew.
TEST(InstanceLockTest, DISABLED_SavesUntilKilled) {
    SaveUntilKilled(test::ChildArgument());
}

TEST(InstanceLockTest, TemporariesAreRemovedOnlyWhenNoInstanceRuns) {
    test::TempDir dir;
    fs::create_directory(dir / "msgs");
    test::WriteBytes(dir / "advs.kgl", "advs=0\n");
    test::WriteBytes(dir / "notatki.tmp-abcdef.txt", "not a temporary");
    test::ChildProcess child("InstanceLockTest.DISABLED_SavesUntilKilled",
                             reinterpret_cast<const char*>(dir.path().u8string().c_str()),
                             SaveUntilKilled);
    ASSERT_TRUE(child.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ReadyMarker(dir.path())) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(test::ReadBytes(ReadyMarker(dir.path())), "1");
    fs::remove(ReadyMarker(dir.path()));

    {
        // A second instance starts while the first one saves: both run, nothing is removed.
        const InstanceLock second(dir.path());
        EXPECT_TRUE(second.held());
        EXPECT_EQ(TemporariesIn(dir.path()), 1);
        EXPECT_EQ(TemporariesIn(dir / "msgs"), 1);
    }

    // Killing ends the child without its destructors running, leaving both temporaries and no
    // running instance.
    ASSERT_TRUE(child.Kill());
    const InstanceLock next(dir.path());
    EXPECT_TRUE(next.held());
    EXPECT_EQ(TemporariesIn(dir.path()), 0);
    EXPECT_EQ(TemporariesIn(dir / "msgs"), 0);
    EXPECT_TRUE(fs::exists(dir / "advs.kgl"));
    EXPECT_TRUE(fs::exists(dir / "notatki.tmp-abcdef.txt"));
}

// When a directory occupies the lock file's name the lock is not held, and the otherwise removable
// temporary stays.
TEST(InstanceLockTest, SomethingElseUnderTheLockFileNameRemovesNothing) {
    test::TempDir dir;
    fs::create_directory(dir / kInstanceLockFile);
    test::WriteBytes(dir / "advs.kgl.tmp-Ab12Cd", "advs=1\nid=");
    const InstanceLock lock(dir.path());
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(TemporariesIn(dir.path()), 1);
}

}  // namespace
}  // namespace kgl
