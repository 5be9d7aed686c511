#pragma once

// An HTTP server on 127.0.0.1 and an ephemeral port, running on its own thread for one test, and
// sockets that stand for a service that refuses or never answers.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace kgl::test {

class LocalHttpServer {
public:
    LocalHttpServer() { port_ = server.bind_to_any_port("127.0.0.1"); }
    ~LocalHttpServer() { Stop(); }

    // Call after the handlers are set up.
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Stop() {
        if (!thread_.joinable())
            return;
        server.stop();
        thread_.join();
    }

    int port() const { return port_; }
    // The base address of the scripts, ending in a slash.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kargolek/"; }

    httplib::Server server;

private:
    int port_ = -1;
    std::thread thread_;
};

// A TCP socket on 127.0.0.1 and an ephemeral port. Bound only, it refuses connections; listening,
// the kernel completes every handshake but nothing ever reads or answers.
class LocalSocket {
public:
    explicit LocalSocket(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listening)
            ::listen(fd_, 16);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LocalSocket() { ::close(fd_); }
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kargolek/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace kgl::test
