#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

int EntriesIn(const fs::path& dir) {
    return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileAtomicallyTest, CreatesAndReplacesTheFileLeavingNothingElse) {
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir / "conf.kgl", "id=1\n"));
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), "id=1\n");
    ASSERT_TRUE(WriteFileAtomically(dir / "conf.kgl", std::string("a\0b", 3)));
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), std::string("a\0b", 3));
    ASSERT_TRUE(WriteFileAtomically(dir / "conf.kgl", ""));
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), "");
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(WriteFileAtomicallyTest, FailedWriteKeepsTheOldFileWholeAndRemovesTheTemporary) {
    test::TempDir dir;
    const std::string old = "advs=1\nid=1\nkoniec=1\n";
    test::WriteBytes(dir / "advs.kgl", old);
    {
        test::FileSizeLimit diskFull(4096);
        EXPECT_FALSE(WriteFileAtomically(dir / "advs.kgl", std::string(100000, 'x')));
    }
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), old);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(WriteFileAtomicallyTest, FailsWhereTheFileCannotBeReplaced) {
    test::TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "conf.kgl", "id=1\n"));
    fs::create_directory(dir / "conf.kgl");  // a directory cannot be replaced by a file
    EXPECT_FALSE(WriteFileAtomically(dir / "conf.kgl", "id=1\n"));
    EXPECT_TRUE(fs::is_directory(dir / "conf.kgl"));
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(IsAtomicTempFileTest, RecognisesTheTemporaryNames) {
    EXPECT_TRUE(IsAtomicTempFile("msgs/12.kgl.tmp-a1B2c3"));
    EXPECT_FALSE(IsAtomicTempFile("msgs/12.kgl"));
    EXPECT_FALSE(IsAtomicTempFile("msgs.tmp-x/12.kgl"));
}

}  // namespace
}  // namespace kgl
