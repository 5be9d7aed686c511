#pragma once

// An HTTP server on 127.0.0.1 and an ephemeral port, running on its own thread for one test.

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace kgl::test {

class LocalHttpServer {
    std::unique_ptr<httplib::Server> owned_;

public:
    LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>(), "http") {}
    // Over TLS, showing the certificate and using the private key of these PEM files.
    LocalHttpServer(const std::string& certificateFile, const std::string& keyFile)
        : LocalHttpServer(
              std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()),
              "https") {}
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
    std::string base() const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/kargolek/";
    }

    httplib::Server& server;

private:
    LocalHttpServer(std::unique_ptr<httplib::Server> owned, std::string scheme)
        : owned_(std::move(owned)), server(*owned_), scheme_(std::move(scheme)) {
        port_ = server.bind_to_any_port("127.0.0.1");
    }

    std::string scheme_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace kgl::test
