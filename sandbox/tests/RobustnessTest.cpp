/*
 * Feeds the sandbox hostile input. SQL-looking logins, comments and company names must be treated
 * as plain text. 300 random queries with raw bytes and malformed escapes must each get status 200
 * and leave login and download working. The random generator has a fixed seed, so every run sends
 * the same queries.
 */
#include <random>

#include "SandboxFixture.h"

namespace kgl::sandbox::test {
namespace {

using RobustnessTest = SandboxTest;

TEST_F(RobustnessTest, SqlLikeInputIsJustText) {
    // Quotes in a login or password do not get past the password check, and Login returns 0.
    EXPECT_EQ(Login("demo' OR '1'='1", "x' OR '1'='1"), 0);
    EXPECT_EQ(Login("demo'--", "x"), 0);
    const int64_t cid = Login("demo", "demo");
    const Download before = GetData(cid, "");
    const std::string injection = "'); DROP TABLE ads; --";
    ASSERT_EQ(AddAd("demo", "demo", 0, {{"comment", injection}, {"city_to", "\"; DELETE"}})
                  .rfind("OK", 0),
              0u);
    const Download after = GetData(cid, before.stamp);
    ASSERT_EQ(after.ads.size(), 1u);
    // The comment comes back byte for byte, and the full download grows by exactly one ad, so
    // nothing else changed.
    EXPECT_EQ(Download::Value(after.ads[0], "comment"), injection);
    EXPECT_EQ(GetData(cid, "").ads.size(), before.ads.size() + 1);
    EXPECT_EQ(Script("company.php?login=" + Escape("x' UNION SELECT 1 --")), "error=1\n");
}

TEST_F(RobustnessTest, SurvivesRandomQueries) {
    const std::vector<std::string> scripts = {
        "passchk.php", "info.php",    "getdata.php",      "add.php",      "delete.php",
        "msg.php",     "company.php", "edit.company.php", "/getdata.php", "banner.php"};
    const std::vector<std::string> keys = {
        "login",   "password", "version", "cid",  "lt",      "id",       "pl",     "date_from",
        "date_to", "comment",  "topic",   "text", "reciver", "fullname", "length", "x"};
    const std::vector<std::string> rawPieces = {
        "%", "%4", "%zz", "&&", "==", "=&=", "%00", "%0d%0a", "+", "%25%32%35"};
    // The fixed seed makes a failing query reproducible; each assertion also prints the query.
    std::mt19937 rng(12345);
    const auto pick = [&](const auto& items) { return items[rng() % items.size()]; };
    for (int round = 0; round < 300; ++round) {
        std::string query;
        // Each query gets 0 to 5 pairs, so an empty query is among the cases.
        const int pairs = static_cast<int>(rng() % 6);
        for (int p = 0; p < pairs; ++p) {
            // Values are 0 to 39 random bytes, including NUL and CR, escaped properly. About one
            // pair in four then gets an unescaped malformed or double escape appended.
            std::string value(rng() % 40, '\0');
            for (char& c : value) {
                c = static_cast<char>(rng() % 256);
            }
            query += (p ? "&" : "") + pick(keys) + "=" + Escape(value);
            if (rng() % 4 == 0) {
                query += pick(rawPieces);
            }
        }
        // Sometimes the right password, so the writing scripts get past the check.
        if (rng() % 3 == 0) {
            query += "&login=demo&password=demo";
        }
        const auto result = RawGet("/kargolek/" + pick(scripts) + "?" + query);
        ASSERT_TRUE(result) << query;
        EXPECT_EQ(result->status, 200) << query;
    }
    // After all rounds the sandbox must still log in and serve a well-formed download.
    EXPECT_GT(Login("demo", "demo"), 0);
    EXPECT_TRUE(GetData(Login("demo", "demo"), "").wellFormed);
}

}  // namespace
}  // namespace kgl::sandbox::test
