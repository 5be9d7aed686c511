#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "SandboxFixture.h"

namespace kgl::sandbox::test {
namespace {

// A raw connection to the sandbox, for clients that misbehave.
class RawSocket {
public:
    explicit RawSocket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { close(fd_); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Send(const std::string& bytes) {
        return connected_ && send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(bytes.size());
    }
    // Reads until the server closes the connection; false when it is still open after `limit`.
    bool ClosedByServerWithin(std::chrono::seconds limit) {
        timeval timeout{static_cast<time_t>(limit.count()), 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got == 0) {
                return true;
            }
            if (got < 0) {
                return errno != EAGAIN && errno != EWOULDBLOCK;
            }
        }
        return false;
    }

private:
    int fd_;
    bool connected_ = false;
};

using LoadTest = SandboxTest;

TEST_F(LoadTest, IdleConnectionsDoNotStarveARequest) {
    // Half a request line each, then silence: every one of them holds a connection.
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 64; ++i) {
        idle.push_back(std::make_unique<RawSocket>(port_));
        ASSERT_TRUE(idle.back()->Send("GET /kargolek/info.php?ci"));
    }
    // Within the fixture client's own read timeout.
    const int64_t cid = Login("demo", "demo");
    EXPECT_GT(cid, 0);
    EXPECT_TRUE(GetData(cid, "").wellFormed);
    // The idle ones are let go after a few seconds, not kept for ever.
    for (auto& socket : idle) {
        EXPECT_TRUE(socket->ClosedByServerWithin(std::chrono::seconds(15)));
    }
}

}  // namespace
}  // namespace kgl::sandbox::test
