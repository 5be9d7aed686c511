#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/AdStore.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageRecord.h"
#include "store/MessageStore.h"
#include "store/StoreFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

KGL_MSG ReadOne(const std::string& bytes) {
    test::TempDir dir;
    test::WriteBytes(dir / "m", bytes);
    LineReader in(dir / "m", LineReader::Mode::Text);
    KGL_MSG msg;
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
    const std::string forward =
        lines[0] + lines[1] + lines[2] + lines[3] + lines[4] + lines[5] + lines[6] + "koniec=1\n";
    const std::string backward =
        lines[6] + lines[5] + lines[4] + lines[3] + lines[2] + lines[1] + lines[0] + "koniec=1\n";
    const KGL_MSG a = ReadOne(forward);
    const KGL_MSG b = ReadOne(backward);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(a.id, 12);
    EXPECT_STREQ(a.title, "Oferta");
    EXPECT_STREQ(a.text, "Dzie\xf1|BR|dobry");
    EXPECT_STREQ(a.from, "anna");
    EXPECT_STREQ(a.to, "jan");  // "to" occurs in none of the names before it
    EXPECT_STREQ(a.write_date, "20261216101010");
    EXPECT_STREQ(a.download_date, "20261216120000");
}

TEST(ReadMessageTest, LongTextIsCutAtTheLineAndKonEndsTheRecord) {
    const KGL_MSG msg = ReadOne("text=" + std::string(3000, 't') + "\nkon=\nid=5\n");
    EXPECT_EQ(std::strlen(msg.text), 1018u);
    EXPECT_EQ(msg.id, 0);
}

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
    ASSERT_EQ(msgs.msgs_count(), 4);
    EXPECT_EQ(msgs[0].id, -7);
    EXPECT_EQ(msgs[1].id, 2);
    EXPECT_EQ(msgs[2].id, 10);
    EXPECT_EQ(msgs[3].id, 0);  // a file without message lines gives an empty message
    EXPECT_STREQ(msgs[3].title, "");
}

TEST(LoadMessageDirectoryTest, MissingDirectoryGivesNoMessages) {
    test::TempDir dir;
    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    EXPECT_EQ(msgs.msgs_count(), 0);
}

TEST(WriteMessageFileTest, NamesTheFileByIdAndReplacesASecondArrival) {
    test::TempDir dir;
    ASSERT_TRUE(WriteMessageFile(dir.path(), Message(-3, "pierwsza")));
    ASSERT_TRUE(WriteMessageFile(dir.path(), Message(-3, "druga")));
    EXPECT_EQ(MessageFilePath(dir.path(), Message(-3, "")), dir / "msgs" / "-3.kgl");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "msgs"), fs::directory_iterator()), 1);
    MessageStore msgs;
    LoadMessageDirectory(dir.path(), msgs);
    ASSERT_EQ(msgs.msgs_count(), 1);
    EXPECT_STREQ(msgs[0].title, "druga");
}

TEST(WriteMessageFilesTest, MessagesOfADownloadAreFoundAgainAfterAReload) {
    test::TempDir dir;
    MessageStore msgs;
    msgs.Append(Message(1, "stara"));  // loaded at start-up, already in msgs/ or not ours
    const int firstNew = msgs.msgs_count();

    std::string download = "advs=0\nmsgs=3\n";
    for (const KGL_MSG& m : {Message(40, "a"), Message(41, "b"), Message(9, "c")}) {
        WriteMessage(m, download);
    }
    test::WriteBytes(dir / "dwd.kgl", download);
    AdStore ads;
    test::RecordingPrompter prompter;
    LineReader in(dir / "dwd.kgl", LineReader::Mode::Text);
    ReadStoreFile(in, ads, msgs, prompter);
    ASSERT_EQ(msgs.msgs_count(), 4);

    ASSERT_TRUE(WriteMessageFiles(dir.path(), msgs, firstNew));
    MessageStore reloaded;
    LoadMessageDirectory(dir.path(), reloaded);
    ASSERT_EQ(reloaded.msgs_count(), 3);
    EXPECT_EQ(std::memcmp(&reloaded[0], &msgs[3], sizeof(KGL_MSG)), 0);  // files in id order
    EXPECT_EQ(std::memcmp(&reloaded[1], &msgs[1], sizeof(KGL_MSG)), 0);
    EXPECT_EQ(std::memcmp(&reloaded[2], &msgs[2], sizeof(KGL_MSG)), 0);
}

TEST(WriteMessageFilesTest, ReportsAFailedWrite) {
    test::TempDir dir;
    test::WriteBytes(dir / "msgs", "a file where the directory should be");
    MessageStore msgs;
    msgs.Append(Message(1, "a"));
    EXPECT_FALSE(WriteMessageFiles(dir.path(), msgs, 0));
    EXPECT_TRUE(WriteMessageFiles(dir.path(), msgs, 1));  // nothing new, nothing to write
}

}  // namespace
}  // namespace kgl
