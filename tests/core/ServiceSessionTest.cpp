#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/service/ServiceSession.h"
#include "support/Fakes.h"

namespace kgl {
namespace {

// An offline program keeps polling; however many polls fail while the connection box is open,
// the user has one box to close, and a request the user asks for after it is told again.
TEST(ServiceSessionTest, OneConnectionBoxAtATime) {
    test::FakePlatform fake;
    test::NestingPrompter prompter;
    ServiceSession session(test::kFakeServiceBase, fake.transport, prompter, fake.status,
                           fake.runner);
    int failedWhileOpen = 0;
    prompter.whileOpen = [&] {
        for (int i = 0; i < 3; ++i)
            failedWhileOpen += session.Request("info.php", WorkRunner::Wait::Background) ? 0 : 1;
    };
    EXPECT_FALSE(session.Request("info.php"));
    EXPECT_EQ(failedWhileOpen, 3);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, test::FakeTransport::kUnreachableBox);
    EXPECT_EQ(prompter.shown[0].caption, "");
    EXPECT_EQ(prompter.shown[0].icon, MessageIcon::Error);

    EXPECT_FALSE(session.Request("info.php"));
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(fake.transport.requests.size(), 5u);
}

// The box saying the service cannot be reached closes itself once a poll under it gets through;
// a reply while no such box is open closes nothing.
TEST(ServiceSessionTest, TheConnectionBoxClosesWhenTheServiceAnswersAgain) {
    test::FakePlatform fake;
    test::NestingPrompter prompter;
    ServiceSession session(test::kFakeServiceBase, fake.transport, prompter, fake.status,
                           fake.runner);
    int closedBeforeTheAnswer = -1;
    prompter.whileOpen = [&] {
        EXPECT_FALSE(session.Request("info.php", WorkRunner::Wait::Background));
        closedBeforeTheAnswer = prompter.closedStale;
        fake.transport.replies.push_back("0\n0\n");
        EXPECT_TRUE(session.Request("info.php", WorkRunner::Wait::Background));
    };
    EXPECT_FALSE(session.Request("info.php", WorkRunner::Wait::Background));
    EXPECT_EQ(closedBeforeTheAnswer, 0);
    EXPECT_EQ(prompter.closedStale, 1);
    EXPECT_FALSE(session.outage());
    fake.transport.replies.push_back("0\n0\n");
    EXPECT_TRUE(session.Request("info.php", WorkRunner::Wait::Background));
    EXPECT_EQ(prompter.closedStale, 1);
}

// Requests nested in one another (a poll while a send waits) show the status text once, and it
// goes when the last one ends.
TEST(ServiceSessionTest, StatusTextShowsWhileAnyRequestRuns) {
    test::FakePlatform fake;
    class NestingRunner : public WorkRunner {
    public:
        void Run(const std::function<void()>& work, Wait) override {
            if (inner) {
                auto nested = std::move(inner);
                nested();
            }
            work();
        }
        void Start(std::function<void()> work, std::function<void()> done) override {
            work();
            done();
        }
        std::function<void()> inner;
    } runner;
    ServiceSession session(test::kFakeServiceBase, fake.transport, fake.prompter, fake.status,
                           runner);
    fake.transport.replies = {"poll", "send"};
    std::optional<std::string> innerReply;
    runner.inner = [&] { innerReply = session.Request("info.php", WorkRunner::Wait::Background); };
    EXPECT_EQ(session.Request("msg.php"), "send");
    EXPECT_EQ(innerReply, "poll");
    EXPECT_EQ(fake.status.texts,
              (std::vector<std::string>{"Trwa pobieranie danych z serwera", ""}));
}

}  // namespace
}  // namespace kgl
