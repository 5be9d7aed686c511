#pragma once

// TCP sockets on 127.0.0.1 for the transport's tests, over the system's own socket calls.

#include <cstdint>
#include <string>
#include <string_view>

namespace kgl::test {

class LoopbackSocket {
public:
    // A socket bound to 127.0.0.1 and an ephemeral port. Bound only, it refuses connections;
    // listening, the system completes every handshake whether or not anyone accepts.
    explicit LoopbackSocket(bool listening);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int port() const { return port_; }
    // The base address of the scripts on this port, ending in a slash.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/kargolek/"; }

    // A connection accepted within `milliseconds`, or -1.
    std::intptr_t Accept(int milliseconds);

    // On an accepted connection: reads what has arrived (the request) and gives it back, sends
    // `bytes`, closes it with a reset (as a dropped line or a crashed service would) or in order.
    static std::string Receive(std::intptr_t connection);
    static void Send(std::intptr_t connection, std::string_view bytes);
    static void Close(std::intptr_t connection, bool reset);

private:
    std::intptr_t socket_ = -1;
    int port_ = 0;
};

}  // namespace kgl::test
