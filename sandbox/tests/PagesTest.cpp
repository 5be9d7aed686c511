/*
 * Checks the HTML pages served beside the scripts. An ad page must show stored Windows-1250 text
 * as UTF-8, with HTML special characters escaped and line breaks as <br>. Business cards and the
 * banner must be found by path, and unknown ids or scripts must give 404.
 */
#include "SandboxFixture.h"

#include "core/store/Cp1250.h"

namespace kgl::sandbox::test {
namespace {

using PagesTest = SandboxTest;

TEST_F(PagesTest, AdPageShowsStoredTextsEscapedInUtf8) {
    const std::string reply = AddAd("demo", "demo", 0,
                                    {{"city_from", Utf8ToCp1250("Łódź")},
                                     {"comment", "<script>alert(1)</script>\r\n\"x\" & 'y'"}});
    ASSERT_EQ(reply.rfind("OK\nid=", 0), 0u);
    const std::string id = reply.substr(6, reply.size() - 7);

    const auto page = RawGet("/ladunki/" + id + ".php");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("utf-8"), std::string::npos);
    EXPECT_NE(page->body.find("Łódź"), std::string::npos);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
    // Each of <, >, ", & and ' must appear as an entity, and the stored |BR| from the CR LF must
    // become <br>.
    EXPECT_NE(page->body.find("&lt;script&gt;alert(1)&lt;/script&gt;<br>&quot;x&quot; &amp; "
                              "&#39;y&#39;"),
              std::string::npos);
    // A cargo ad is not a vehicle page.
    EXPECT_EQ(RawGet("/pojazdy/" + id + ".php")->status, 404);
    EXPECT_EQ(RawGet("/ladunki/999999.php")->status, 404);
}

TEST_F(PagesTest, BusinessCardAndBanner) {
    const auto card = RawGet("/wizytowki/101.php");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->status, 200);
    EXPECT_NE(card->body.find("Demo-Trans"), std::string::npos);
    // Card 101 exists and names Demo-Trans; card 5 does not exist.
    EXPECT_EQ(RawGet("/wizytowki/5.php")->status, 404);

    // The banner must be served under both the single-slash and the double-slash path.
    for (const char* path : {"/kargolek/banner.php", "/kargolek//banner.php"}) {
        const auto banner = RawGet(path);
        ASSERT_TRUE(banner) << path;
        EXPECT_EQ(banner->status, 200);
        EXPECT_NE(banner->body.find("height:65px"), std::string::npos);
    }
    EXPECT_EQ(RawGet("/kargolek/nie-ma.php")->status, 404);
}

}  // namespace
}  // namespace kgl::sandbox::test
