#pragma once

#include <cstdint>
#include <memory>

namespace kgl::sandbox {

class Exchange;

// The exchange's HTTP face on 127.0.0.1: the scripts under "/kargolek/" (also reached with a
// doubled slash, as the client's download and banner addresses have it) and the web pages.
// Built for a demo with several clients: idle connections are let go after a few seconds and
// a client that stops reading only holds its own worker.
class Server {
public:
    // A `throttleBytesPerSecond` above 0 sends every body no faster than that per connection,
    // gzipped for a client that accepts it unless `compression` is off.
    explicit Server(Exchange& exchange, int64_t throttleBytesPerSecond = 0,
                    bool compression = true);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port; port 0 takes a free one. Returns the port, or -1 on failure.
    int Bind(int port);
    // Serves until Stop(); false when it could not run.
    bool Listen();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kgl::sandbox
