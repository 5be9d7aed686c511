/*
 * Tests DeleteAd, which asks the user to confirm, sends delete.php with the signed-in login and
 * password through a service session, and on a reply counted as success removes the ad, calls the
 * refresh callback and then reports the outcome. The fixture refills the store with ids 10, 20 and
 * 30 and queues prompter answers and transport replies per case. refreshes records how many
 * messages had been shown when the callback ran, which pins its place between the question and the
 * outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/adlist/DeleteAd.h"
#include "core/app/AppData.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

using test::FakePlatform;

const std::string kBase = "http://127.0.0.1:8080/kargolek/";
const std::string kQuestion = "Czy na pewno chcesz usunąć to ogłoszenie?";

class DeleteAdTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    // Also clears queued answers, replies and recorded requests, so a loop can rerun the flow from
    // the same start.
    void Reset() {
        app.ads.Clear();
        fakes.prompter = {};
        fakes.transport = {};
        refreshes.clear();
        app.login = "jan";
        app.password = "tajne";
        for (int32_t id : {10, 20, 30}) {
            ADV ad{};
            ad.id = id;
            app.ads.Merge(ad);
        }
    }

    std::vector<int32_t> StoredIds() const {
        std::vector<int32_t> ids;
        for (const ADV& ad : app.ads.records())
            ids.push_back(ad.id);
        return ids;
    }

    // index is a position in the store: after a reset, 1 names id 20.
    DeleteAdResult Delete(int index) {
        return DeleteAd(app.ads, index, fakes.SignedIn(app.login, app.password),
                        [this] { refreshes.push_back(fakes.prompter.shown.size()); });
    }

    AppData app;
    FakePlatform fakes;
    std::vector<std::size_t> refreshes;  // messages shown when the list was rebuilt
};

TEST(DeleteAdQueryTest, EscapesLoginAndPassword) {
    // A space becomes %20 and &, = and ? become lower-case escapes; empty credentials and a
    // negative id pass through as they are.
    EXPECT_EQ(DeleteAdQuery("jan kowalski", "p&ss=1?", 42),
              "delete.php?login=jan%20kowalski&password=p%26ss%3d1%3f&id=42");
    EXPECT_EQ(DeleteAdQuery("", "", -7), "delete.php?login=&password=&id=-7");
}

TEST_F(DeleteAdTest, NoSendsNothingAndKeepsTheStore) {
    fakes.prompter.answers = {false};
    EXPECT_EQ(Delete(1), DeleteAdResult::Cancelled);
    EXPECT_TRUE(fakes.transport.requests.empty());
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{10, 20, 30}));
    ASSERT_EQ(fakes.prompter.shown.size(), 1u);
    EXPECT_EQ(fakes.prompter.shown[0].text, kQuestion);
    EXPECT_EQ(fakes.prompter.shown[0].caption, "Usuń");
    EXPECT_EQ(fakes.prompter.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(refreshes.empty());
}

// "OK", or the service's word that it has no such ad (deleted before), is a deletion.
TEST_F(DeleteAdTest, OkOrGoneAnywhereInTheReplyDeletesElseTheStoreStays) {
    struct Case {
        std::string reply;
        DeleteAdResult result;
    };
    // The match is case-sensitive and contiguous: "ok" and "O K" are refused, while "OK" inside a
    // longer reply still counts.
    const Case cases[] = {
        {"OK", DeleteAdResult::Deleted},      {"Status: OK, usunieto", DeleteAdResult::Deleted},
        {"ok", DeleteAdResult::Refused},      {"O K", DeleteAdResult::Refused},
        {"", DeleteAdResult::Refused},        {"NO_SUCH_AD\n", DeleteAdResult::Deleted},
        {"ERROR\n", DeleteAdResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Reset on each pass because a deletion changes the store.
        Reset();
        fakes.prompter.answers = {true};
        fakes.transport.replies = {c.reply};
        EXPECT_EQ(Delete(1), c.result);
        ASSERT_EQ(fakes.transport.requests.size(), 1u);
        EXPECT_EQ(fakes.transport.requests[0], kBase + "delete.php?login=jan&password=tajne&id=20");
        ASSERT_EQ(fakes.prompter.shown.size(), 2u);
        if (c.result == DeleteAdResult::Deleted) {
            EXPECT_EQ(StoredIds(), (std::vector<int32_t>{10, 30}));
            EXPECT_EQ(refreshes, (std::vector<std::size_t>{1}));  // rebuilt before being told
            EXPECT_EQ(fakes.prompter.shown[1].text, "Ogłoszenie zostało usunięte.");
            EXPECT_EQ(fakes.prompter.shown[1].icon, MessageIcon::Information);
        } else {
            EXPECT_EQ(StoredIds(), (std::vector<int32_t>{10, 20, 30}));
            EXPECT_TRUE(refreshes.empty());
            EXPECT_EQ(fakes.prompter.shown[1].text, "Błąd. Serwer nie usunął ogłoszenia.");
            EXPECT_EQ(fakes.prompter.shown[1].icon, MessageIcon::Error);
        }
        EXPECT_EQ(fakes.prompter.shown[1].caption, "");
    }
}

TEST_F(DeleteAdTest, UnreachableServiceChangesNothing) {
    fakes.prompter.answers = {true};  // no reply queued: the transport fails
    // Index 0 names id 10; with no reply the store keeps all three ads.
    EXPECT_EQ(Delete(0), DeleteAdResult::NotSent);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{10, 20, 30}));
    ASSERT_EQ(fakes.prompter.shown.size(), 2u);  // the question, then the connection box
    EXPECT_EQ(fakes.prompter.shown[1].text, test::FakeTransport::kUnreachableBox);
    EXPECT_TRUE(refreshes.empty());
}

// A download made before the deletion still holds the ad: merging it brings nothing back, while
// other ads merge as ever.
TEST_F(DeleteAdTest, ADeletedAdIsNotMergedBackFromAnEarlierDownload) {
    fakes.prompter.answers = {true};
    fakes.transport.replies = {"OK"};
    ASSERT_EQ(Delete(1), DeleteAdResult::Deleted);
    for (int32_t id : {20, 40}) {
        ADV ad{};
        ad.id = id;
        // Merge is called for both 20 and 40, yet only 40 enters the store.
        EXPECT_TRUE(app.ads.Merge(ad));
    }
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{10, 30, 40}));
}

// While the question is open a download may reorder the store; the ad asked about is the one
// that goes.
class ReorderingPrompter : public test::RecordingPrompter {
public:
    explicit ReorderingPrompter(AdStore& ads) : ads_(ads) {}
    // Removes the first record before answering yes. Asked about index 1 (id 20), the store
    // becomes 20, 30, where index 1 now holds 30.
    bool AskYesNo(const std::string&, const std::string&, MessageIcon) override {
        ads_.RemoveAt(0);
        return true;
    }

private:
    AdStore& ads_;
};

TEST_F(DeleteAdTest, FollowsTheAdWhenTheStoreMovesDuringTheQuestion) {
    ReorderingPrompter prompter(app.ads);
    fakes.transport.replies = {"OK"};
    ServiceSession session(kBase, fakes.transport, prompter, fakes.status, fakes.runner);
    session.SetCredentials({app.login, app.password});
    // The request still names id 20 and only 30 remains, so DeleteAd holds to the ad's id taken
    // before the question and not to its index.
    EXPECT_EQ(DeleteAd(app.ads, 1, session, {}), DeleteAdResult::Deleted);
    EXPECT_EQ(fakes.transport.requests[0], kBase + "delete.php?login=jan&password=tajne&id=20");
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{30}));
}

}  // namespace
}  // namespace kgl
