#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/service/CurlTransport.h"
#include "core/service/ServiceSession.h"
#include "core/store/KeyValue.h"
#include "support/Fakes.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One connection's answer: the bytes sent, then a reset (a dropped line or a crashed service)
// or an orderly close.
struct Answer {
    std::string bytes;
    bool reset = true;
};

// A server on 127.0.0.1 that answers the connections in turn, the last answer for every
// connection after it.
class ResettingServer {
public:
    explicit ResettingServer(std::string reply) : ResettingServer(std::vector<Answer>{{reply}}) {}
    explicit ResettingServer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ResettingServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kargolek/"; }
    std::size_t served() const { return served_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                continue;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            const Answer& answer = answers_[std::min(served_.load(), answers_.size() - 1)];
            ++served_;
            (void)::send(client, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
            if (answer.reset) {
                const linger reset{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            }
            ::close(client);
        }
    }

    std::vector<Answer> answers_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> served_{0};
    std::thread thread_;
};

const std::string kCutReply =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n"
    "lastupdate=20261216120000\nadvs=2\nid=1\ncity_from=Pozn";

class TransportFaultTest : public ::testing::Test {
protected:
    TransportFaultTest() : transport(1000ms, 1000ms) {
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
    }

    bool Download(const std::string& url, const fs::path& file) {
        TransferProgress progress;
        return transport.DownloadToFile(url, file, progress).ok();
    }

    CurlTransport transport;
    ResettingServer server{kCutReply};
};

TEST_F(TransportFaultTest, ResetMidBodyLeavesTheDownloadAsItWas) {
    test::TempDir dir;
    test::WriteBytes(dir / "dwd.kgl", "old");
    EXPECT_FALSE(Download(server.base() + "getdata.php?cid=1", dir / "dwd.kgl"));
    EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(TransportFaultTest, ResetMidBodyKeepsTheReplyBytesRead) {
    std::string reply;
    EXPECT_TRUE(transport.RequestToBuffer(reply, 1024, server.base(), "info.php").ok());
    EXPECT_EQ(reply, kCutReply.substr(kCutReply.find("\r\n\r\n") + 4));
}

// A download is taken only when its body reached the end the reply announced; one that merely
// stops where the connection closes may have been cut.
TEST_F(TransportFaultTest, DownloadIsTakenOnlyWhenItsBodyReachedItsAnnouncedEnd) {
    struct Case {
        const char* name;
        std::string answer;
        bool whole;
    };
    const Case cases[] = {
        {"length reached", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true},
        {"length not reached", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", false},
        {"no length, closed", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nhello", false},
        {"last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true},
        {"chunks cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResettingServer closing(std::vector<Answer>{{c.answer, /*reset=*/false}});
        test::TempDir dir;
        test::WriteBytes(dir / "dwd.kgl", "old");
        EXPECT_EQ(Download(closing.base() + "getdata.php", dir / "dwd.kgl"), c.whole);
        EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), c.whole ? "hello" : "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

std::string HttpReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// getdata.php cut in the middle of its body: nothing of it is applied, and the next poll's
// download arrives whole and is applied exactly once.
TEST(CutDownloadTest, KeepsTheStoresAndStampAndAppliesTheNextDownloadOnce) {
    const std::string update =
        "lastupdate=20261216120000\nadvs=1\nid=2\npl=L\ndate_to=20271231000000\n"
        "city_from=Pozna\xf1\nkoniec=1\nmsgs=1\nid=40\ntitle=Zlecenie\ntext=Dzie\xf1 dobry\n"
        "from=spedytor\nto=demo\nkoniec=1\n";
    const std::string whole = HttpReply(update);
    ResettingServer server({
        {whole.substr(0, whole.find("city_from="))},  // getdata, cut inside the ad
        {HttpReply("1\n1\n"), false},                 // info
        {whole, false},                               // getdata again, whole
    });
    const test::LoopbackService service;

    test::TempDir dir;
    test::FakePlatform fake;
    CurlTransport transport(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
    ServiceSession session(server.base(), transport, fake.prompter, fake.status, fake.runner);
    AppData app;
    app.data_dir = dir.path();
    app.client_id = 7;
    app.lastupdate = "20261215080000";
    ADV stored{};
    stored.id = 1;
    stored.pl = 'P';
    CopyField(stored.date_to, "20271231000000");
    CopyField(stored.city_from, "Opole");
    app.ads.Merge(stored);
    ASSERT_TRUE(SaveData(app, fake.secrets, fake.clock).ok());
    const std::string savedConf = test::ReadBytes(dir / "conf.kgl");
    const std::string savedAds = test::ReadBytes(dir / "advs.kgl");

    UpdateCycle cycle(app, session, fake.clock, fake.observer);
    app.update_pending = 1;
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::DownloadFailed);
    EXPECT_EQ(app.lastupdate, "20261215080000");
    EXPECT_EQ(app.ads.ads_count(), 1);
    EXPECT_EQ(app.msgs.msgs_count(), 0);
    EXPECT_EQ(test::ReadBytes(dir / "conf.kgl"), savedConf);
    EXPECT_EQ(test::ReadBytes(dir / "advs.kgl"), savedAds);
    EXPECT_FALSE(std::filesystem::exists(dir / "dwd.kgl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "msgs"));

    ASSERT_TRUE(cycle.PollInfo());
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::Applied);
    EXPECT_EQ(cycle.CheckForUpdate(), UpdateCheck::NothingPending);

    EXPECT_EQ(server.served(), 3u);
    EXPECT_EQ(app.lastupdate, "20261216120000");
    EXPECT_EQ(app.updatebefore, "20261215080000");
    ASSERT_EQ(app.ads.ads_count(), 2);
    EXPECT_STREQ(app.ads[1].city_from, "Pozna\xf1");
    EXPECT_EQ(app.msgs.msgs_count(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "msgs"), fs::directory_iterator()), 1);
    EXPECT_NE(test::ReadBytes(dir / "advs.kgl").find("advs=2\n"), std::string::npos);
    EXPECT_NE(test::ReadBytes(dir / "conf.kgl").find("lastupdate=20261216120000"),
              std::string::npos);
    // The cut download was told once; the whole one needs no word.
    EXPECT_EQ(fake.prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace kgl
