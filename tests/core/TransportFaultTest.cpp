#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "service/CurlTransport.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A server on 127.0.0.1 that answers each connection with `reply` and then resets it, as a
// dropped line or a crashed service would, well before the body it announced is complete.
class ResettingServer {
public:
    explicit ResettingServer(std::string reply) : reply_(std::move(reply)) {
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
            (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            const linger reset{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

const std::string kCutReply =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n"
    "lastupdate=20261216120000\nadvs=2\nid=1\ncity_from=Pozn";

class TransportFaultTest : public ::testing::Test {
protected:
    TransportFaultTest() : transport(prompter, status, 1000ms, 1000ms) {
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
    }

    test::RecordingPrompter prompter;
    test::RecordingStatus status;
    CurlTransport transport;
    ResettingServer server{kCutReply};
};

TEST_F(TransportFaultTest, ResetMidBodyLeavesTheDownloadAsItWas) {
    test::TempDir dir;
    test::WriteBytes(dir / "dwd.kgl", "old");
    EXPECT_FALSE(transport.DownloadToFile(server.base() + "getdata.php?cid=1", dir / "dwd.kgl"));
    EXPECT_EQ(test::ReadBytes(dir / "dwd.kgl"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(TransportFaultTest, ResetMidBodyKeepsTheReplyBytesRead) {
    std::string reply;
    EXPECT_EQ(transport.RequestToBuffer(reply, 1024, server.base(), "info.php"), 0);
    EXPECT_EQ(reply, kCutReply.substr(kCutReply.find("\r\n\r\n") + 4));
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.back(), "");
}

}  // namespace
}  // namespace kgl
