/*
 * Drives NewsGenerator by hand on an exchange seeded with no ads. Three MakeNews rounds must add
 * three ads, none from demo or blokada, and exactly one message for demo.
 */
#include "NewsGenerator.h"

#include "SandboxFixture.h"

#include "ComboValues.h"

namespace kgl::sandbox::test {
namespace {

class NewsGeneratorTest : public SandboxTest {
protected:
    // With no seeded ads, every ad after the stamp comes from the generator.
    int SeededAds() const override { return 0; }
};

TEST_F(NewsGeneratorTest, EachRoundAddsAnAdFromAnotherAccountAndEveryThirdAMessageToDemo) {
    const int64_t cid = Login("demo", "demo");
    const std::string stamp = GetData(cid, "").stamp;
    NewsGenerator news(*exchange_, AdFactory(BuiltInComboValues(), 3), std::chrono::hours(1));
    for (int i = 0; i < 3; ++i) {
        news.MakeNews();
    }
    const Download download = GetData(cid, stamp);
    ASSERT_EQ(download.ads.size(), 3u);
    for (const auto& ad : download.ads) {
        EXPECT_NE(Download::Value(ad, "login"), "demo");
        EXPECT_NE(Download::Value(ad, "login"), "blokada");
    }
    // One message in three rounds matches a message every third round.
    EXPECT_EQ(download.messages.size(), 1u);
}

}  // namespace
}  // namespace kgl::sandbox::test
