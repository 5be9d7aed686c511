/*
 * End-to-end tests of the update scripts over HTTP against the seeded sandbox exchange. They cover
 * info.php's counts, getdata.php's downloads filtered by a previous stamp, and msg.php's checks
 * and delivery. Each test logs in to get a client id, then compares what a download holds with
 * what was added or sent since the stamp it passes.
 */
#include "SandboxFixture.h"

#include "StampClock.h"
#include "core/store/Cp1250.h"

namespace kgl::sandbox::test {
namespace {

using UpdateTest = SandboxTest;

// The exact field names, in this order, that every downloaded ad record must carry.
const std::vector<std::string> kAdKeys = {"id",
                                          "pl",
                                          "date_from",
                                          "date_to",
                                          "country_from",
                                          "country_to",
                                          "city_from",
                                          "city_to",
                                          "type",
                                          "length",
                                          "capacity",
                                          "tons",
                                          "body",
                                          "adr",
                                          "ocp",
                                          "date_add",
                                          "date_download",
                                          "prize",
                                          "num_of_z",
                                          "num_of_r",
                                          "login",
                                          "comment",
                                          "state_from",
                                          "state_to",
                                          "author_name",
                                          "author_street",
                                          "author_fax",
                                          "author_mobile",
                                          "card_id"};

TEST_F(UpdateTest, FirstDownloadBringsEveryValidAdAndTheUsersMessages) {
    const int64_t cid = Login("demo", "demo");
    const std::string info = Info(cid, "");
    const Download download = GetData(cid, "");
    ASSERT_TRUE(download.wellFormed);
    EXPECT_EQ(StampClock::Parse(download.stamp) >= 0, true) << download.stamp;
    // info.php reports the number of ads, then the number of messages, each on its own line, and
    // must agree with what a download with the same empty stamp brings.
    EXPECT_EQ(info, std::to_string(download.ads.size()) + "\n" +
                        std::to_string(download.messages.size()) + "\n");
    EXPECT_EQ(download.messages.size(), 3u);

    // The first eight stamp characters are the YYYYMMDD day, so comparing them as strings compares
    // days.
    const std::string today = StampClock::Format(StampClock::LocalCivilNow()).substr(0, 8);
    bool hasOwn = false;
    for (const auto& ad : download.ads) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : ad) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, kAdKeys);
        EXPECT_EQ(Download::Value(ad, "date_download"), download.stamp);
        EXPECT_GE(Download::Value(ad, "date_to").substr(0, 8), today);
        hasOwn = hasOwn || Download::Value(ad, "login") == "demo";
    }
    EXPECT_TRUE(hasOwn);
    for (const auto& message : download.messages) {
        EXPECT_EQ(Download::Value(message, "to"), "demo");
        EXPECT_EQ(Download::Value(message, "download_date"), download.stamp);
    }
}

TEST_F(UpdateTest, DownloadWithItsOwnStampBringsExactlyWhatChangedSince) {
    const int64_t cid = Login("demo", "demo");
    const Download first = GetData(cid, "");
    // Right after a download, nothing is newer than its own stamp.
    EXPECT_EQ(Info(cid, first.stamp), "0\n0\n");

    // Added in the same second as the download: must still count as newer.
    const std::string added = AddAd("spedytor", "spedytor", 0);
    ASSERT_EQ(added.rfind("OK\nid=", 0), 0u) << added;
    // Strips the 6-character "OK\nid=" prefix and the trailing newline: "OK\nid=42\n" (9
    // characters) gives substr(6, 2) = "42".
    const std::string id = added.substr(6, added.size() - 7);
    ASSERT_EQ(Script("msg.php?" + QueryOf({{"login", "spedytor"},
                                           {"password", "spedytor"},
                                           {"topic", Utf8ToCp1250("Ładunek")},
                                           {"text", "Pierwsza\r\nDruga"},
                                           {"reciver", "demo"}})),
              "OK\n");
    EXPECT_EQ(Info(cid, first.stamp), "1\n1\n");

    const Download second = GetData(cid, first.stamp);
    ASSERT_TRUE(second.wellFormed);
    EXPECT_GT(second.stamp, first.stamp);
    ASSERT_EQ(second.ads.size(), 1u);
    EXPECT_EQ(Download::Value(second.ads[0], "id"), id);
    EXPECT_EQ(Download::Value(second.ads[0], "login"), "spedytor");
    EXPECT_EQ(Download::Value(second.ads[0], "date_download"), second.stamp);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(Download::Value(second.messages[0], "from"), "spedytor");
    EXPECT_EQ(Download::Value(second.messages[0], "title"), Utf8ToCp1250("Ładunek"));
    // The CR LF sent in the text is stored as the |BR| marker.
    EXPECT_EQ(Download::Value(second.messages[0], "text"), "Pierwsza|BR|Druga");

    // Nothing changed after the second download's stamp, so a third download is still well formed
    // but carries no records.
    const Download third = GetData(cid, second.stamp);
    EXPECT_TRUE(third.wellFormed);
    EXPECT_TRUE(third.ads.empty());
    EXPECT_TRUE(third.messages.empty());
}

TEST_F(UpdateTest, MessagesGoOnlyToTheirRecipient) {
    const int64_t spedytor = Login("spedytor", "spedytor");
    const Download before = GetData(spedytor, "");
    ASSERT_EQ(Script("msg.php?" + QueryOf({{"login", "demo"},
                                           {"password", "demo"},
                                           {"topic", "t"},
                                           {"text", "x"},
                                           {"reciver", "translodz"}})),
              "OK\n");
    // The message went to another account, so the counts for spedytor since its download stay at
    // zero.
    EXPECT_EQ(Info(spedytor, before.stamp), "0\n0\n");
    // An unknown client id still sees the ads, never anyone's messages.
    const Download anonymous = GetData(0, "");
    EXPECT_TRUE(anonymous.wellFormed);
    EXPECT_FALSE(anonymous.ads.empty());
    EXPECT_TRUE(anonymous.messages.empty());
}

TEST_F(UpdateTest, MessageNeedsPasswordAndExistingRecipient) {
    const auto send = [&](const std::string& password, const std::string& recipient) {
        return Script("msg.php?" + QueryOf({{"login", "demo"},
                                            {"password", password},
                                            {"topic", "t"},
                                            {"text", "x"},
                                            {"reciver", recipient}}));
    };
    // A wrong password is answered with WRONG_PW; with the right password, an unknown recipient is
    // answered with ERROR.
    EXPECT_EQ(send("zle", "spedytor"), "WRONG_PW\n");
    EXPECT_EQ(send("demo", "nikt-taki"), "ERROR\n");
    const int64_t spedytor = Login("spedytor", "spedytor");
    EXPECT_EQ(GetData(spedytor, "").messages.size(), 1u);  // only the seeded one
}

TEST_F(UpdateTest, MalformedStampMeansEverything) {
    const int64_t cid = Login("demo", "demo");
    // A stamp that does not parse counts the same as no stamp, so both calls count every valid ad
    // and all of the user's messages.
    EXPECT_EQ(Info(cid, "nie-data"), Info(cid, ""));
}

}  // namespace
}  // namespace kgl::sandbox::test
