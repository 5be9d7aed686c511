/*
 * Implements LoopbackSocket over POSIX sockets. The constructor binds an ephemeral loopback port,
 * Accept waits with poll, and the static helpers read, write and close accepted connections.
 */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace kgl::test {

LoopbackSocket::LoopbackSocket(bool listening) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    socket_ = fd;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (listening)
        ::listen(fd, 16);
    // The zeroed port asked bind for an ephemeral one, and getsockname reads the chosen port back.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    ::close(static_cast<int>(socket_));
}

std::intptr_t LoopbackSocket::Accept(int milliseconds) {
    pollfd ready{static_cast<int>(socket_), POLLIN, 0};
    if (::poll(&ready, 1, milliseconds) <= 0)
        return -1;
    return ::accept(static_cast<int>(socket_), nullptr, nullptr);
}

std::string LoopbackSocket::Receive(std::intptr_t connection) {
    char request[4096];
    // One recv of up to 4096 bytes: more of the request stays unread, and a close or an error
    // gives an empty string.
    const auto received = ::recv(static_cast<int>(connection), request, sizeof request, 0);
    return received > 0 ? std::string(request, static_cast<std::size_t>(received)) : std::string();
}

void LoopbackSocket::Send(std::intptr_t connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a write to a
        // closed peer fail instead of raising SIGPIPE.
        const ssize_t sent =
            ::send(static_cast<int>(connection), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void LoopbackSocket::Close(std::intptr_t connection, bool reset) {
    if (reset) {
        const linger abort{1, 0};
        ::setsockopt(static_cast<int>(connection), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    ::close(static_cast<int>(connection));
}

}  // namespace kgl::test
