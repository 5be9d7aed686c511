/*
 * Checks the ad scripts of the sandbox through the shared fixture: who may replace or delete an
 * ad, which new ads are refused, and how texts are stored and cut before they come back in a
 * download. Each test first takes a download stamp, so the later download with that stamp lists
 * only the ads the test changed.
 */
#include "SandboxFixture.h"

#include "core/store/Cp1250.h"

namespace kgl::sandbox::test {
namespace {

using AdsTest = SandboxTest;

// Pulls the id out of an "OK\nid=<id>\n" reply by skipping the 6-byte prefix and dropping the
// final newline: "OK\nid=42\n" (9 bytes) gives substr(6, 2), which is "42". Any other reply gives
// "", so the caller's ASSERT fails.
std::string IdOf(const std::string& reply) {
    return reply.rfind("OK\nid=", 0) == 0 ? reply.substr(6, reply.size() - 7) : "";
}

TEST_F(AdsTest, OnlyTheAuthorReplacesOrDeletesAnAd) {
    const int64_t cid = Login("demo", "demo");
    const std::string stamp = GetData(cid, "").stamp;
    // Number 0 asks for a new ad; the later calls pass the returned number to replace that same
    // ad.
    const std::string id = IdOf(AddAd("demo", "demo", 0));
    ASSERT_FALSE(id.empty());
    const int64_t number = std::stoll(id);

    // A foreign account gets ERROR, while the author with a wrong password gets WRONG_PW, so the
    // two cases stay distinguishable.
    EXPECT_EQ(AddAd("spedytor", "spedytor", number, {{"city_from", "Obcy"}}), "ERROR\n");
    EXPECT_EQ(AddAd("demo", "zle", number, {{"city_from", "Obcy"}}), "WRONG_PW\n");
    EXPECT_EQ(AddAd("demo", "demo", number, {{"city_from", "Kielce"}}), "OK\nid=" + id + "\n");

    // The replacement keeps its id and shows up as the single changed ad since the stamp.
    const Download changed = GetData(cid, stamp);
    ASSERT_EQ(changed.ads.size(), 1u);
    EXPECT_EQ(Download::Value(changed.ads[0], "id"), id);
    EXPECT_EQ(Download::Value(changed.ads[0], "city_from"), "Kielce");

    const auto remove = [&](const std::string& login, const std::string& password,
                            const std::string& which) {
        return Script("delete.php?" +
                      QueryOf({{"login", login}, {"password", password}, {"id", which}}));
    };
    // The client treats any reply containing "OK" as a deletion.
    EXPECT_EQ(remove("spedytor", "spedytor", id).find("OK"), std::string::npos);
    EXPECT_EQ(remove("demo", "zle", id).find("OK"), std::string::npos);
    // A blocked account is refused too, even with its own password.
    EXPECT_EQ(remove("blokada", "blokada", id).find("OK"), std::string::npos);
    EXPECT_EQ(remove("demo", "demo", id), "OK\n");
    // Gone already: the client takes this as done.
    EXPECT_EQ(remove("demo", "demo", id), "NO_SUCH_AD\n");
    // Replacing an ad that has been deleted is refused rather than creating it again.
    EXPECT_EQ(AddAd("demo", "demo", number), "ERROR\n");
    EXPECT_TRUE(GetData(cid, changed.stamp).ads.empty());
}

TEST_F(AdsTest, RefusesAdsItCannotPublish) {
    EXPECT_EQ(AddAd("blokada", "blokada", 0), "BLOCKED\n");
    EXPECT_EQ(AddAd("nieznany", "x", 0), "WRONG_PW\n");
    // An unknown pl value, a date_from not written as fourteen digits, and an end date before the
    // start date are each refused.
    EXPECT_EQ(AddAd("demo", "demo", 0, {{"pl", "X"}}), "ERROR\n");
    EXPECT_EQ(AddAd("demo", "demo", 0, {{"date_from", "2024-01-01"}}), "ERROR\n");
    EXPECT_EQ(
        AddAd("demo", "demo", 0, {{"date_from", "20300102000000"}, {"date_to", "20300101000000"}}),
        "ERROR\n");
}

TEST_F(AdsTest, KeepsWindows1250BytesAndTurnsLineBreaksIntoBR) {
    const int64_t cid = Login("demo", "demo");
    const std::string stamp = GetData(cid, "").stamp;
    // The ASSERT pins the converted bytes, so the later comparison checks that raw Windows-1250
    // bytes survive the trip.
    const std::string city = Utf8ToCp1250("Łódź");
    ASSERT_EQ(city, "\xa3\xf3\x64\x9f");
    // All three line-break forms (CR LF, LF, CR) must become |BR|, a '|' in type comes back as
    // '+', and tons keeps only its leading number.
    const std::string id = IdOf(AddAd("demo", "demo", 0,
                                      {{"city_from", city},
                                       {"comment", "a\r\nb\nc\rd"},
                                       {"type", "Bus|Solo"},
                                       {"tons", "  7 ton"}}));
    ASSERT_FALSE(id.empty());
    const Download download = GetData(cid, stamp);
    ASSERT_EQ(download.ads.size(), 1u);
    const auto& ad = download.ads[0];
    EXPECT_EQ(Download::Value(ad, "city_from"), city);
    EXPECT_EQ(Download::Value(ad, "comment"), "a|BR|b|BR|c|BR|d");
    EXPECT_EQ(Download::Value(ad, "type"), "Bus+Solo");
    EXPECT_EQ(Download::Value(ad, "tons"), "7");
    EXPECT_EQ(Download::Value(ad, "login"), "demo");
}

TEST_F(AdsTest, LongTextsAreCutToTheClientsFieldWidths) {
    const int64_t cid = Login("demo", "demo");
    const std::string stamp = GetData(cid, "").stamp;
    ASSERT_FALSE(
        IdOf(AddAd("demo", "demo", 0,
                   {{"city_from", std::string(200, 'x')}, {"comment", std::string(3000, 'k')}}))
            .empty());
    const Download download = GetData(cid, stamp);
    ASSERT_EQ(download.ads.size(), 1u);
    // 23 and 1499 bytes are the widths the two stored fields are cut to.
    EXPECT_EQ(Download::Value(download.ads[0], "city_from").size(), 23u);
    EXPECT_EQ(Download::Value(download.ads[0], "comment").size(), 1499u);
}

}  // namespace
}  // namespace kgl::sandbox::test
