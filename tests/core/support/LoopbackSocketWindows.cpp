/*
 * Implements LoopbackSocket over Winsock, as on POSIX, except that Winsock is started first and
 * SOCKET values are carried as std::intptr_t.
 */
#include <winsock2.h>

#include "LoopbackSocket.h"

namespace kgl::test {

namespace {

void StartWinsockOnce() {
    // A function-local static runs WSAStartup once per process, before the first socket is made.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

SOCKET Native(std::intptr_t socket) {
    return static_cast<SOCKET>(socket);
}

}  // namespace

LoopbackSocket::LoopbackSocket(bool listening) {
    StartWinsockOnce();
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    socket_ = static_cast<std::intptr_t>(s);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (listening)
        ::listen(s, 16);
    // A zeroed port in the bind above asks for an ephemeral one; getsockname reads the chosen port
    // back.
    int length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    ::closesocket(Native(socket_));
}

std::intptr_t LoopbackSocket::Accept(int milliseconds) {
    // A timeout or a poll error gives -1 without calling accept.
    WSAPOLLFD ready{Native(socket_), POLLRDNORM, 0};
    if (WSAPoll(&ready, 1, milliseconds) <= 0)
        return -1;
    const SOCKET connection = ::accept(Native(socket_), nullptr, nullptr);
    // SOCKET is unsigned, so INVALID_SOCKET becomes the -1 the header promises.
    return connection == INVALID_SOCKET ? -1 : static_cast<std::intptr_t>(connection);
}

std::string LoopbackSocket::Receive(std::intptr_t connection) {
    char request[4096];
    const auto received = ::recv(Native(connection), request, sizeof request, 0);
    return received > 0 ? std::string(request, static_cast<std::size_t>(received)) : std::string();
}

void LoopbackSocket::Send(std::intptr_t connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const int sent =
            ::send(Native(connection), bytes.data(), static_cast<int>(bytes.size()), 0);
        // A failed send ends the loop quietly and leaves the rest unsent.
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void LoopbackSocket::Close(std::intptr_t connection, bool reset) {
    if (reset) {
        // Linger on with a zero timeout makes closesocket reset the connection and drop unsent
        // data.
        const linger abort{1, 0};
        ::setsockopt(Native(connection), SOL_SOCKET, SO_LINGER,
                     reinterpret_cast<const char*>(&abort), sizeof abort);
    } else {
        // In order: what was sent arrives before the end.
        ::shutdown(Native(connection), SD_SEND);
    }
    ::closesocket(Native(connection));
}

}  // namespace kgl::test
