/*
 * Exercises the advs.kgl store file. ReadStoreFile loads an ad section, made of a count line and
 * records ending in koniec=1, then an optional message section; it merges ads by id and appends
 * messages. IsWholeStoreFile decides whether a downloaded file may be applied, and SaveStoreFile
 * purges expired ads and replaces the file. StoreFileWriter saves the same way in slices, and
 * DeleteAdFile removes one ad's file. Every test works in its own temporary directory, results are
 * checked as counts, field values and exact bytes, and FormatStoreFile gives the expected text of
 * a save.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/store/AdStore.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreFileWriter.h"
#include "support/Fakes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

// The two stores that a store file fills, plus a prompter that records whatever reading would show
// the user.
struct Stores {
    AdStore ads;
    MessageStore msgs;
    test::RecordingPrompter prompter;
};

// Whether the file read whole.
bool ReadInto(Stores& stores, const std::string& bytes) {
    // Each call uses a fresh directory, so successive calls with the same Stores merge several
    // files into one pair of stores.
    test::TempDir dir;
    test::WriteBytes(dir / "advs.kgl", bytes);
    LineReader in(dir / "advs.kgl", LineReader::Mode::Text);
    // True only when the file read whole; whatever was read before a defect stays in the stores.
    return ReadStoreFile(in, stores.ads, stores.msgs, stores.prompter);
}

std::string AdLines(int id, const std::string& extra = "") {
    // One ad record: its id line, any extra field lines passed ready-made with their newlines, and
    // the koniec=1 terminator.
    return "id=" + std::to_string(id) + "\n" + extra + "koniec=1\n";
}

std::string MessageLines(int id, const std::string& title) {
    // One message record: its id, its title and the koniec=1 terminator.
    return "id=" + std::to_string(id) + "\ntitle=" + title + "\nkoniec=1\n";
}

TEST(ReadStoreFileTest, ReadsAdSectionThenMessageSection) {
    Stores s;
    // The count line announces 3 ads while ids 1, 2, 1 arrive.
    ReadInto(s, "advs=3\n" + AdLines(1, "city_from=A\n") + AdLines(2) +
                    AdLines(1, "city_from=B\n") + "msgs=2\n" + MessageLines(9, "a") +
                    MessageLines(9, "b"));
    ASSERT_EQ(s.ads.ads_count(), 2);  // the duplicate id holds the later record
    EXPECT_EQ(s.ads[0].id, 1);
    EXPECT_STREQ(s.ads[0].city_from, "B");
    ASSERT_EQ(s.msgs.msgs_count(), 2);  // messages are appended, never merged
    EXPECT_STREQ(s.msgs[1].title, "b");
}

// What a cut or damaged file gives is loaded as far as it is whole, and said to be not whole.
TEST(ReadStoreFileTest, SectionCountsAreOnlyUpperBounds) {
    // Each case gives the bytes, the ad and message counts expected afterwards, and whether the
    // read counts as whole.
    struct Case {
        const char* name;
        std::string bytes;
        int ads;
        int msgs;
        bool whole;
    };
    // A count larger than the records present reads to the end and marks the file not whole; a
    // negative or malformed count reads no ads. The first line is taken as the ad header, so a
    // leading msgs line loses the messages behind it. The binary case passes its length of 7 so
    // the NUL bytes are kept.
    const Case cases[] = {
        {"as the program writes it", "advs=2\n" + AdLines(1) + AdLines(2), 2, 0, true},
        {"with a message section", "advs=1\n" + AdLines(1) + "msgs=1\n" + MessageLines(1, "x"), 1,
         1, true},
        {"no ads", "advs=0\n", 0, 0, true},
        {"huge count reads to the end", "advs=2000000000\n" + AdLines(1) + AdLines(2), 2, 0, false},
        {"negative count", "advs=-5\n" + AdLines(1), 0, 0, false},
        {"section line without =", "advs\n" + AdLines(1), 0, 0, false},
        {"no ad section: the first line is used up", "msgs=1\n" + MessageLines(1, "x"), 0, 0,
         false},
        {"no ad section, then messages", "x=1\nmsgs=1\n" + MessageLines(1, "x"), 0, 1, false},
        {"record cut in the middle is dropped", "advs=5\n" + AdLines(1) + "id=2\ncity_from=X", 1, 0,
         false},
        {"file ends after the last koniec", "advs=3\n" + AdLines(1), 1, 0, false},
        {"cut in the section line", "adv", 0, 0, false},
        {"fewer messages than announced", "advs=0\nmsgs=9\n" + MessageLines(1, "x"), 0, 1, false},
        {"message cut in the middle is dropped", "advs=0\nmsgs=2\n" + MessageLines(1, "x") + "id=2",
         0, 1, false},
        {"something else after the ads", "advs=1\n" + AdLines(1) + "x=1\n", 1, 0, false},
        {"empty file", "", 0, 0, false},
        {"binary garbage", std::string("\0\xff=\n\n=\0", 7), 0, 0, false},
    };
    for (const Case& c : cases) {
        Stores s;
        // Wholeness and both counts are checked separately, so partial loads are verified even
        // when the file is rejected.
        EXPECT_EQ(ReadInto(s, c.bytes), c.whole) << c.name;
        EXPECT_EQ(s.ads.ads_count(), c.ads) << c.name;
        EXPECT_EQ(s.msgs.msgs_count(), c.msgs) << c.name;
    }
}

// A download is applied only when it is whole; a count no real file has is refused unread.
TEST(IsWholeStoreFileTest, TellsWholeFilesFromCutOrOversizedOnes) {
    // Here a file is whole only with both sections present and each count matched exactly: advs=0
    // alone fails for lacking the message section, while ReadStoreFile accepts it.
    const std::pair<std::string, bool> cases[] = {
        {"advs=1\n" + AdLines(1) + "msgs=1\n" + MessageLines(1, "x"), true},
        {"advs=0\nmsgs=0\n", true},
        {"advs=0\n", false},
        {"advs=2\n" + AdLines(1) + "msgs=0\n", false},
        {"advs=1\n" + AdLines(1) + "msgs=2\n" + MessageLines(1, "x"), false},
        {"advs=1\nid=1\nmsgs=0\n", false},
        {"advs=0\nmsgs=2000000000\n" + MessageLines(1, "x"), false},
        {"advs=2000000000\n" + AdLines(1) + "msgs=0\n", false},
    };
    for (const auto& [bytes, whole] : cases) {
        test::TempDir dir;
        test::WriteBytes(dir / "dwd.kgl", bytes);
        LineReader in(dir / "dwd.kgl", LineReader::Mode::Text);
        EXPECT_EQ(IsWholeStoreFile(in), whole) << bytes;
    }
}

TEST(ReadStoreFileTest, MergeReplacesStoredAdInPlaceAndResetsRead) {
    Stores s;
    // The first file marks all three ads read.
    ReadInto(s,
             "advs=3\n" + AdLines(1, "read=1\n") + AdLines(2, "read=1\n") + AdLines(3, "read=1\n"));
    // The second file replaces id 3 with a record that has no read line, and adds id 4.
    ReadInto(s, "advs=2\n" + AdLines(3, "city_to=Nowe\n") + AdLines(4));
    ASSERT_EQ(s.ads.ads_count(), 4);
    // The replaced ad keeps index 2 but now reads 0; untouched id 2 keeps read 1, and new id 4 is
    // appended at index 3.
    EXPECT_EQ(s.ads[2].id, 3);
    EXPECT_STREQ(s.ads[2].city_to, "Nowe");
    EXPECT_EQ(s.ads[2].read, 0);
    EXPECT_EQ(s.ads[1].read, 1);
    EXPECT_EQ(s.ads[3].id, 4);
}

// Builds an otherwise zeroed ad of kind P holding only an id and a date_to copied into its fixed
// field.
ADV AdUntil(int32_t id, const char* dateTo) {
    ADV ad{};
    ad.id = id;
    ad.pl = 'P';
    CopyField(ad.date_to, dateTo);
    return ad;
}

TEST(SaveStoreFileTest, PurgesExpiredAdsAndWritesTheRest) {
    test::TempDir dir;
    AdStore ads;
    ads.Merge(AdUntil(1, "20261216000000"));
    ads.Merge(AdUntil(2, "20261216"));  // only the date: expired
    ads.Merge(AdUntil(3, ""));
    ads.Merge(AdUntil(4, "20261215235959"));
    ads.Merge(AdUntil(5, "20261216235959"));
    // The clock stands at hour 18 of the day, yet id 1, stamped at that day's zero time, survives,
    // so expiry is judged against the day's zero-time stamp. The date-only, empty and previous-day
    // stamps are dropped from the store itself.
    ASSERT_EQ(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16, 18)), FileError::None);
    ASSERT_EQ(ads.ads_count(), 2);
    EXPECT_EQ(ads[0].id, 1);
    EXPECT_EQ(ads[1].id, 5);
    const std::string file = test::ReadBytes(dir / "advs.kgl");
    // rfind at position 0 checks that the file starts with the count 2 followed by the id and pl
    // lines in that order.
    EXPECT_EQ(file.rfind("advs=2\nid=1\npl=P\n", 0), 0u);
    EXPECT_EQ(file, FormatStoreFile(ads));
}

// A store that never held an ad (advs.kgl could not be read) leaves the file alone; one whose
// last ads expired or were deleted is written empty, as "advs=0", which reads back as empty.
TEST(SaveStoreFileTest, AnEmptyStoreIsWrittenOnlyOnceItHeldAds) {
    test::TempDir dir;
    AdStore ads;
    // The store has never held an ad, so no file is created.
    EXPECT_EQ(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16)), FileError::None);
    EXPECT_FALSE(fs::exists(dir / "advs.kgl"));
    // An existing file survives a save of the never-filled store.
    test::WriteBytes(dir / "advs.kgl", "advs=1\nold\n");
    EXPECT_EQ(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16)), FileError::None);
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), "advs=1\nold\n");

    ads.Merge(AdUntil(1, "20261201000000"));  // every ad expired
    // Purging the expired ad empties the store, and this time the file is written as advs=0.
    EXPECT_EQ(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16)), FileError::None);
    EXPECT_TRUE(ads.empty());
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), "advs=0\n");

    ads.Merge(AdUntil(2, "20301231000000"));
    ads.Withdraw(0);  // the last own ad deleted
    // The file is rewritten with one ad so the next save has something to replace.
    test::WriteBytes(dir / "advs.kgl", "advs=1\n" + AdLines(2));
    EXPECT_EQ(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16)), FileError::None);
    AdStore reread;
    MessageStore msgs;
    test::RecordingPrompter prompter;
    LineReader in(dir / "advs.kgl", LineReader::Mode::Text);
    // advs=0 alone reads as whole and empty, and reading it shows the user nothing.
    EXPECT_TRUE(ReadStoreFile(in, reread, msgs, prompter));
    EXPECT_TRUE(reread.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(SaveStoreFileTest, FailedWriteKeepsTheOldFileWhole) {
    // The test skips on platforms without the size cap.
    if (!test::FileSizeLimit::kAvailable)
        GTEST_SKIP() << "no file size limit stands for a full disk here";
    test::TempDir dir;
    const std::string old = "advs=1\n" + AdLines(7);
    test::WriteBytes(dir / "advs.kgl", old);
    AdStore ads;
    for (int id = 0; id < 100; ++id)
        ads.Merge(AdUntil(id, "20301231000000"));
    {
        // While diskFull lives, writes beyond 2048 bytes fail, far short of 100 ads, so the save
        // must report an error; the inner scope lifts the cap before the file is read back.
        test::FileSizeLimit diskFull(2048);
        EXPECT_NE(SaveStoreFile(dir.path(), ads, test::FixedClock(2026, 12, 16)), FileError::None);
    }
    // The old bytes remain unchanged, so the failed save left advs.kgl itself untouched.
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), old);
}

// A store file of `count` ads in the stored line order, every field filled and varied.
std::string GenerateStoreFile(int count) {
    // The header announces exactly count records, so the file reads whole.
    std::string out = "advs=" + std::to_string(count) + "\n";
    // About 700 bytes per record avoids reallocations while the full-size file is built.
    out.reserve(static_cast<std::size_t>(count) * 700);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Days run from 10 to 27, always two digits, so stamps keep fourteen characters; i = 5
        // gives 15.
        const std::string day = std::to_string(10 + i % 18);
        // Values vary with i and include non-ASCII bytes, a negative num_of_r, a comment holding
        // '=' and ':', and alternating read marks, all of which must survive a read and a save
        // byte for byte.
        out += "id=" + std::to_string(100000 + i) + "\npl=" + (i % 2 ? "P" : "L") +
               "\ndate_from=202701" + day + "080000\ndate_to=202702" + day +
               "180000\ncountry_from=Polska\ncountry_to=Niemcy\ncity_from=\xa3\xf3"
               "d\xbc " +
               n + "\ncity_to=Berlin\ntype=Zestaw\nlength=" + std::to_string(i % 17) +
               "\ncapacity=" + std::to_string(i % 100) + "\ntons=" + std::to_string(i % 40) +
               "\nbody=Plandeka\nadr=" + (i % 3 ? "NIE" : "TAK") +
               "\nocp=TAK\ndate_add=20261215101500\ndate_download=20261216120000\nprize=" + n +
               " PLN\nnum_of_z=" + std::to_string(i % 5) + "\nnum_of_r=" + std::to_string(-i) +
               "\nlogin=user" + std::to_string(i % 300) + "\ncomment=Ad " + n +
               "|BR|Za\xb3\xb9"
               "dunek od 8:00, uwagi: a=b\nstate_from=\xb3\xf3"
               "dzkie"
               "\nstate_to=Brandenburgia\nauthor_name=Firma " +
               n + "\nauthor_street=ul. Polna " + n + "\nauthor_fax=+48 61 000 00 01" +
               "\nauthor_mobile=+48 600 " + n + "\ncard_id=" + std::to_string(i * 3) +
               "\nread=" + std::to_string(i % 2) + "\nkoniec=1\n";
    }
    return out;
}

TEST(StoreFileTest, FullStoreRoundTripsByteForByte) {
    test::TempDir dir;
    // One record per allowed ad, each with a distinct id, so none is merged away.
    const std::string original = GenerateStoreFile(AdStore::kMaxAds);
    test::WriteBytes(dir / "advs.kgl", original);
    Stores s;
    {
        LineReader in(dir / "advs.kgl", LineReader::Mode::Text);
        EXPECT_TRUE(ReadStoreFile(in, s.ads, s.msgs, s.prompter));
    }
    ASSERT_EQ(s.ads.ads_count(), AdStore::kMaxAds);
    EXPECT_TRUE(s.prompter.shown.empty());
    // Every date_to lies after the clock's day, so the save purges nothing and the count stays at
    // kMaxAds.
    ASSERT_EQ(SaveStoreFile(dir.path(), s.ads, test::FixedClock(2026, 12, 16)), FileError::None);
    EXPECT_EQ(s.ads.ads_count(), AdStore::kMaxAds);
    const std::string saved = test::ReadBytes(dir / "advs.kgl");
    // Sizes are compared first, so a mismatch is reported cheaply before the full comparison.
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_TRUE(saved == original);  // not EXPECT_EQ: a 30 MB diff helps nobody
}

// advs.kgl written a slice at a time while the store changes in between: the file on disk is
// the store as it is when the last slice is written, never a mix of two states.
TEST(StoreFileWriterTest, AStoreChangedBetweenSlicesIsWrittenAsItEnds) {
    // Each change is applied after the first slice of two ads has been written.
    const std::vector<std::pair<const char*, std::function<void(AdStore&)>>> changes = {
        {"read mark", [](AdStore& ads) { ads.MarkRead(0); }},
        {"deletion", [](AdStore& ads) { ads.RemoveAt(1); }},
        {"sort",
         [](AdStore& ads) {
             ads.Reorder(std::vector<int>{4, 3, 2, 1, 0});
         }},
        {"every ad deleted", [](AdStore& ads) { ads.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        test::WriteBytes(dir / "advs.kgl", "advs=1\nold\n");
        AdStore ads;
        for (int id = 1; id <= 5; ++id)
            ads.Merge(AdUntil(id, "20301231000000"));
        StoreFileWriter writer(dir.path());
        // With two ads per slice, five ads cannot finish in the first call, so it returns false.
        ASSERT_FALSE(writer.WriteSome(ads, 2));
        change(ads);
        // Slices continue over the changed store until WriteSome reports that it is done.
        while (!writer.WriteSome(ads, 2)) {
        }
        // Commit must succeed before the file is inspected.
        ASSERT_EQ(writer.Commit(), FileError::None);
        // An emptied store leaves the old file, as every save does.
        EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"),
                  ads.empty() ? "advs=1\nold\n" : FormatStoreFile(ads));
        // Exactly one entry may remain in the directory, advs.kgl itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "a temporary was left";
    }
}

TEST(DeleteAdFileTest, DeletesTheAdsFileAndSucceedsWithoutOne) {
    test::TempDir dir;
    fs::create_directory(dir / "advs");
    // Per-ad files live under advs and are named by the ad's id with the .kav extension; file 43
    // checks that only the matching file goes.
    test::WriteBytes(dir / "advs" / "42.kav", "x");
    test::WriteBytes(dir / "advs" / "43.kav", "y");
    ADV ad{};
    ad.id = 42;
    EXPECT_TRUE(DeleteAdFile(dir.path(), ad));
    EXPECT_FALSE(fs::exists(dir / "advs" / "42.kav"));
    EXPECT_TRUE(fs::exists(dir / "advs" / "43.kav"));
    // Deleting the now missing file again still succeeds.
    EXPECT_TRUE(DeleteAdFile(dir.path(), ad));
    ad.id = -1;
    // The call also succeeds when even the base directory is missing.
    EXPECT_TRUE(DeleteAdFile(dir.path() / "missing", ad));
}

}  // namespace
}  // namespace kgl
