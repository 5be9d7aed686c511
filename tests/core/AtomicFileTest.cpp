/*
 * Tests that WriteFileAtomically creates or replaces a file byte for byte, keeps the old contents
 * when a write fails, refuses targets it cannot replace, and leaves the result readable and
 * writable by its owner alone. They also test that RemoveUnfinishedSaves deletes only the names
 * IsAtomicTempFile accepts. Each test works in a fresh TempDir, and EntriesIn counts that
 * directory's entries to show that no extra file stays behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/store/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// Counts the direct entries, files and subdirectories alike, without recursing. A count of one
// after a write means nothing else is left, whatever name a temporary file had.
int EntriesIn(const fs::path& dir) {
    return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileAtomicallyTest, CreatesAndReplacesTheFileLeavingNothingElse) {
    test::TempDir dir;
    ASSERT_EQ(WriteFileAtomically(dir / "conf.kgl", "id=1\n"), FileError::None);
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), "id=1\n");
    // The explicit length of 3 keeps the embedded NUL, which a plain literal would cut off after
    // 'a'. This shows the write is byte-exact.
    ASSERT_EQ(WriteFileAtomically(dir / "conf.kgl", std::string("a\0b", 3)), FileError::None);
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), std::string("a\0b", 3));
    // Empty content still replaces the file and leaves it at zero bytes, not at the previous
    // contents.
    ASSERT_EQ(WriteFileAtomically(dir / "conf.kgl", ""), FileError::None);
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), "");
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(WriteFileAtomicallyTest, FailedWriteKeepsTheOldFileWholeAndRemovesTheTemporary) {
    if (!test::FileSizeLimit::kAvailable)
        GTEST_SKIP() << "no file size limit stands for a full disk here";
    test::TempDir dir;
    const std::string old = "advs=1\nid=1\nkoniec=1\n";
    test::WriteBytes(dir / "advs.kgl", old);
    {
        // The 4096-byte limit makes the 100000-byte write fail part way. The limit is lifted at
        // the end of this scope, before the file is read back.
        test::FileSizeLimit diskFull(4096);
        EXPECT_NE(WriteFileAtomically(dir / "advs.kgl", std::string(100000, 'x')), FileError::None);
    }
    // The old bytes are intact and the count of one shows the half-written temporary was removed.
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), old);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(WriteFileAtomicallyTest, FailsWhereTheFileCannotBeReplaced) {
    test::TempDir dir;
    // The parent directory does not exist, so nothing can be created there.
    EXPECT_NE(WriteFileAtomically(dir / "missing" / "conf.kgl", "id=1\n"), FileError::None);
    fs::create_directory(dir / "conf.kgl");  // a directory cannot be replaced by a file
    EXPECT_NE(WriteFileAtomically(dir / "conf.kgl", "id=1\n"), FileError::None);
    EXPECT_TRUE(fs::is_directory(dir / "conf.kgl"));
    // The directory survives the failed write and no temporary is left beside it.
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

// The data directory holds the user's messages and may hold a password: whatever mode a file had,
// once rewritten it is the owner's alone.
TEST(WriteFileAtomicallyTest, EveryWrittenFileEndsTheOwnersAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file modes; a file's security comes from its folder";
#endif
    test::TempDir dir;
    ASSERT_EQ(WriteFileAtomically(dir / "conf.kgl", "id=1\n"), FileError::None);
    EXPECT_EQ(fs::status(dir / "conf.kgl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The mode is widened to group and others read. The next write must drop those bits rather
    // than carry the old mode over.
    fs::permissions(dir / "conf.kgl", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(WriteFileAtomically(dir / "conf.kgl", "id=2\n"), FileError::None);
    EXPECT_EQ(fs::status(dir / "conf.kgl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// Two temporaries, a real file and a subdirectory are set up. Afterwards two entries remain:
// advs.kgl and msgs.
TEST(RemoveUnfinishedSavesTest, RemovesOnlyTheTemporaryFiles) {
    test::TempDir dir;
    test::WriteBytes(dir / "advs.kgl", "advs=0\n");
    test::WriteBytes(dir / "advs.kgl.tmp-Ab12Cd", "advs=1\nid=");
    test::WriteBytes(dir / "dwd.kgl.tmp-xYz123", "lastupdate=");
    fs::create_directory(dir / "msgs");
    RemoveUnfinishedSaves(dir.path());
    EXPECT_EQ(EntriesIn(dir.path()), 2);
    EXPECT_TRUE(fs::exists(dir / "advs.kgl"));
    RemoveUnfinishedSaves(dir / "none");  // a missing directory is no error
}

TEST(IsAtomicTempFileTest, RecognisesTheTemporaryNames) {
    EXPECT_TRUE(IsAtomicTempFile("msgs/12.kgl.tmp-a1B2c3"));
    EXPECT_FALSE(IsAtomicTempFile("msgs/12.kgl"));
    // The temporary suffix only counts in the file's own name. Here ".tmp-" appears in a directory
    // component and is rejected.
    EXPECT_FALSE(IsAtomicTempFile("msgs.tmp-x/12.kgl"));
}

}  // namespace
}  // namespace kgl
