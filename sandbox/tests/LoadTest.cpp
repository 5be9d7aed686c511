#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "SandboxFixture.h"

namespace kgl::sandbox::test {
namespace {

using Seconds = std::chrono::duration<double>;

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
    int LocalPort() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }
    std::string Receive(std::size_t atLeast) {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < atLeast) {
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

private:
    int fd_;
    bool connected_ = false;
};

// The inode of the server's end of the connection coming from `clientPort`, as /proc/net/tcp
// lists it; "" when there is none.
std::string ServerEndInode(int serverPort, int clientPort) {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    std::getline(in, line);  // the column names
    const auto portOf = [](const std::string& address) {
        return std::stoi(address.substr(address.rfind(':') + 1), nullptr, 16);
    };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        if (portOf(local) == serverPort && portOf(remote) == clientPort) {
            return inode;
        }
    }
    return "";
}

// Whether this process (the in-process server) still holds that socket open.
bool HoldsSocket(const std::string& inode) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() ==
            "socket:[" + inode + "]") {
            return true;
        }
    }
    return false;
}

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

class ThrottledTest : public SandboxTest {
protected:
    static constexpr int64_t kRate = 16000;
    int64_t ThrottleBytesPerSecond() const override { return kRate; }
};

TEST_F(ThrottledTest, BodyArrivesWholeAndNoFasterThanTheRate) {
    const int64_t cid = Login("demo", "demo");
    const auto start = std::chrono::steady_clock::now();
    const auto reply = RawGet("/kargolek//getdata.php?cid=" + std::to_string(cid) + "&lt=");
    const Seconds took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value_count("Content-Length"), 1u);
    EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(reply->body.size()));
    EXPECT_EQ(reply->get_header_value_count("Content-Type"), 1u);
    const Download download = ParseDownload(reply->body);
    EXPECT_TRUE(download.wellFormed);
    EXPECT_FALSE(download.ads.empty());
    // A lower bound only: the rate is a ceiling, the machine may be slower still.
    EXPECT_GE(took.count(), static_cast<double>(reply->body.size()) / kRate);
}

// A client that accepts gzip gets the same body gzipped, paced by its compressed size; one that
// refuses it gets the body as it is.
TEST_F(ThrottledTest, BodyTravelsGzippedWhenTheClientAcceptsIt) {
    const int64_t cid = Login("demo", "demo");
    const std::string path = "/kargolek//getdata.php?cid=" + std::to_string(cid) + "&lt=";
    client_->set_decompress(false);
    const auto plain = client_->Get(path, {{"Accept-Encoding", "gzip;q=0, br"}});
    const auto start = std::chrono::steady_clock::now();
    const auto packed = client_->Get(path, {{"Accept-Encoding", "deflate, GZIP;q=0.5"}});
    const Seconds took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(plain);
    ASSERT_TRUE(packed);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(packed->get_header_value("Content-Length"), std::to_string(packed->body.size()));
    EXPECT_LT(packed->body.size() * 2, plain->body.size());
    EXPECT_GE(took.count(), static_cast<double>(packed->body.size()) / kRate);

    // Decoded, it is the same update.
    client_->set_decompress(true);
    const auto decoded = client_->Get(path, {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(decoded);
    const Download download = ParseDownload(decoded->body);
    EXPECT_TRUE(download.wellFormed);
    EXPECT_EQ(download.ads.size(), ParseDownload(plain->body).ads.size());
}

class UncompressedTest : public ThrottledTest {
protected:
    bool Compression() const override { return false; }
};

// With compression off, as a comparison needs, a client that accepts gzip gets the body as it is.
TEST_F(UncompressedTest, BodyTravelsAsItIsThoughTheClientAcceptsGzip) {
    const int64_t cid = Login("demo", "demo");
    client_->set_decompress(false);
    const auto reply = client_->Get("/kargolek//getdata.php?cid=" + std::to_string(cid) + "&lt=",
                                    {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->has_header("Content-Encoding"));
    EXPECT_TRUE(ParseDownload(reply->body).wellFormed);
}

class SlowLinkTest : public SandboxTest {
protected:
    // The full download (about 100 kB) would take more than a minute.
    int SeededAds() const override { return 200; }
    int64_t ThrottleBytesPerSecond() const override { return 1000; }
};

TEST_F(SlowLinkTest, AClientThatHangsUpEndsTheSending) {
    std::string serverEnd;
    {
        RawSocket client(port_);
        ASSERT_TRUE(
            client.Send("GET /kargolek/getdata.php?cid=0&lt= HTTP/1.1\r\n"
                        "Host: 127.0.0.1\r\n\r\n"));
        ASSERT_FALSE(client.Receive(1).empty());  // the headers: the body has begun
        serverEnd = ServerEndInode(port_, client.LocalPort());
        ASSERT_TRUE(HoldsSocket(serverEnd));
    }
    // The server notices at its next write and closes its end, long before the body's minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HoldsSocket(serverEnd) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(HoldsSocket(serverEnd));
}

}  // namespace
}  // namespace kgl::sandbox::test
