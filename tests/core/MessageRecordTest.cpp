/*
 * Tests how message records are read from and written to disk. ReadOne writes raw bytes to a
 * temporary file and parses them with ReadMessage into a zeroed KGL_MSG, so any field the input
 * never sets stays zero and whole records can be compared byte for byte. Message builds a record
 * with every field filled. The store tests write such records with StoreMessageFile and read them
 * back with LoadMessageDirectory, checking the file names under msgs, the numeric order of ids,
 * and which duplicates are kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/store/AdStore.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageRecord.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// Each call gets its own temporary directory, so the file "m" never carries over from an earlier
// call.
KGL_MSG ReadOne(const std::string& bytes) {
    test::TempDir dir;
    test::WriteBytes(dir / "m", bytes);
    LineReader in(dir / "m", LineReader::Mode::Text);
    KGL_MSG msg;
    // Zeroing first makes padding and unset bytes equal in every read; the memcmp in the first
    // test depends on it.
    std::memset(&msg, 0, sizeof msg);
    ReadMessage(in, msg);
    return msg;
}

TEST(ReadMessageTest, LinesInAnyOrderGiveTheSameRecord) {
    const std::string lines[] = {"id=12\n",
                                 "title=Oferta\n",
                                 "text=Dzie\xf1|BR|dobry\n",
                                 "from=anna\n",
                                 "to=jan\n",
                                 "write_date=20261216101010\n",
                                 "download_date=20261216120000\n"};
    // The same seven lines in opposite orders, each ending in koniec=1, so the record must not
    // depend on where a key appears.
    const std::string forward =
        lines[0] + lines[1] + lines[2] + lines[3] + lines[4] + lines[5] + lines[6] + "koniec=1\n";
    const std::string backward =
        lines[6] + lines[5] + lines[4] + lines[3] + lines[2] + lines[1] + lines[0] + "koniec=1\n";
    const KGL_MSG a = ReadOne(forward);
    const KGL_MSG b = ReadOne(backward);
    // Comparing the whole struct also covers the bytes after each text's NUL, not just the text
    // fields.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(a.id, 12);
    EXPECT_STREQ(a.title, "Oferta");
    EXPECT_STREQ(a.text, "Dzie\xf1|BR|dobry");
    EXPECT_STREQ(a.from, "anna");
    EXPECT_STREQ(a.to, "jan");  // "to" occurs in none of the names before it
    EXPECT_STREQ(a.write_date, "20261216101010");
    EXPECT_STREQ(a.download_date, "20261216120000");
}

// A text as long as its field is kept whole; what a longer line hides is never read as a line.
TEST(ReadMessageTest, LongTextIsOneLineAndKonEndsTheRecord) {
    // A 4999-byte text is kept whole, and the id=5 line after kon= is never read, so id keeps the
    // zero ReadOne started with.
    const KGL_MSG whole = ReadOne("text=" + std::string(4999, 't') + "\nkon=\nid=5\n");
    EXPECT_EQ(std::strlen(whole.text), 4999u);
    EXPECT_EQ(whole.id, 0);
    // Here koniec=1 sits at the end of the over-long text line, so it does not end the record: the
    // text is cut to 4999 bytes and the next line, id=5, is still read.
    const KGL_MSG cut = ReadOne("text=" + std::string(70000, 't') + "koniec=1\nid=5\n");
    EXPECT_EQ(std::strlen(cut.text), 4999u);
    EXPECT_EQ(cut.id, 5);
}

// Only id and title vary between callers; the long text with a |BR| marker and non-ASCII bytes
// makes a store round trip cover more than short ASCII.
KGL_MSG Message(int32_t id, const std::string& title) {
    KGL_MSG msg;
    std::memset(&msg, 0, sizeof msg);
    msg.id = id;
    CopyField(msg.title, title);
    CopyField(msg.text, "Tre\x9c\xe6|BR|" + std::string(900, 'x'));
    CopyField(msg.from, "anna");
    CopyField(msg.to, "jan");
    CopyField(msg.write_date, "20261216101010");
    CopyField(msg.download_date, "20261216120000");
    return msg;
}

// Files are named -7, 2 and 10, so numeric order differs from name order, which would put 10
// before 2.
TEST(LoadMessageDirectoryTest, ReadsEveryFileNumbersFirst) {
    test::TempDir dir;
    fs::create_directories(dir / "msgs" / "sub");
    test::WriteBytes(dir / "msgs" / "10.kgl", "id=10\n");
    test::WriteBytes(dir / "msgs" / "2.kgl", "id=2\n");
    test::WriteBytes(dir / "msgs" / "-7.kgl", "id=-7\n");
    test::WriteBytes(dir / "msgs" / "note.txt", "nothing here\n");
    test::WriteBytes(dir / "msgs" / "3.kgl.tmp-Ab12Cd", "id=3\n");  // left by a crash
    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    // Four records: the three numbered files and note.txt; the temporary file adds none, so id 3
    // never appears.
    ASSERT_EQ(msgs.msgs_count(), 4);
    EXPECT_EQ(msgs[0].id, -7);
    EXPECT_EQ(msgs[1].id, 2);
    EXPECT_EQ(msgs[2].id, 10);
    EXPECT_EQ(msgs[3].id, 0);  // a file without message lines gives an empty message
    EXPECT_STREQ(msgs[3].title, "");
}

// The temporary directory has no msgs subdirectory, and loading then leaves the store empty.
TEST(LoadMessageDirectoryTest, MissingDirectoryGivesNoMessages) {
    test::TempDir dir;
    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    EXPECT_EQ(msgs.msgs_count(), 0);
}

// Two different messages with one id both survive; the same message is kept once.
TEST(StoreMessageFileTest, KeepsEveryDifferentMessageOnce) {
    test::TempDir dir;
    // Five stores give three files: -3.kgl, then -3-2.kgl for a different message with the same
    // id, then nothing for the repeat of the first, nothing for downloadedAgain, and one file for
    // id 2.
    ASSERT_EQ(StoreMessageFile(dir.path(), Message(-3, "pierwsza")), FileError::None);
    ASSERT_EQ(StoreMessageFile(dir.path(), Message(-3, "druga")), FileError::None);
    ASSERT_EQ(StoreMessageFile(dir.path(), Message(-3, "pierwsza")), FileError::None);
    // Differs from the second message only in download_date, and storing it adds no file.
    KGL_MSG downloadedAgain = Message(-3, "druga");
    CopyField(downloadedAgain.download_date, "20261217080000");
    ASSERT_EQ(StoreMessageFile(dir.path(), downloadedAgain), FileError::None);
    ASSERT_EQ(StoreMessageFile(dir.path(), Message(2, "inna")), FileError::None);
    EXPECT_TRUE(fs::exists(dir / "msgs" / "-3.kgl"));
    EXPECT_TRUE(fs::exists(dir / "msgs" / "-3-2.kgl"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "msgs"), fs::directory_iterator()), 3);

    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    ASSERT_EQ(msgs.msgs_count(), 3);
    EXPECT_TRUE(SameMessage(msgs[0], Message(-3, "pierwsza")));
    EXPECT_TRUE(SameMessage(msgs[1], Message(-3, "druga")));
    EXPECT_TRUE(SameMessage(msgs[2], Message(2, "inna")));
    // Contains matches downloadedAgain even though its download_date differs from the stored
    // copy's.
    EXPECT_TRUE(msgs.Contains(downloadedAgain));
    EXPECT_FALSE(msgs.Contains(Message(-3, "trzecia")));
}

// A regular file named msgs stands where the directory must be created, so storing has to report
// an error.
TEST(StoreMessageFileTest, ReportsAFailedWrite) {
    test::TempDir dir;
    test::WriteBytes(dir / "msgs", "a file where the directory should be");
    EXPECT_NE(StoreMessageFile(dir.path(), Message(1, "a")), FileError::None);
}

}  // namespace
}  // namespace kgl
