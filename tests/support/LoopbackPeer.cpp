/*
 * Plain blocking sockets give a test the server end of a TCP connection. The constructor binds the
 * listening socket and learns its port, accept() takes a client from the queue, and send, receive
 * and waitForClose work on that client until closeClient() or the next accept() drops it. Accepts
 * and reads first go through waitReadable, where the time limit sits. Socket failures come back as
 * false.
 */
#include "support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

LoopbackPeer::LoopbackPeer(const bool listenNow) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads back the one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    if (listenNow) {
        listen();
    }
}

LoopbackPeer::~LoopbackPeer() {
    closeClient();
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

bool LoopbackPeer::listen() {
    return m_listener >= 0 && ::listen(m_listener, 4) == 0;
}

bool LoopbackPeer::accept() {
    closeClient();
    if (!waitReadable(m_listener)) {
        return false;
    }
    m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_client >= 0;
}

bool LoopbackPeer::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t sent = ::send(m_client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool LoopbackPeer::receive(const std::size_t count, std::vector<std::uint8_t>* const bytes) {
    bytes->assign(count, 0);
    std::size_t done = 0;
    while (done < count) {
        if (!waitReadable(m_client)) {
            return false;
        }
        const ssize_t received = ::recv(m_client, bytes->data() + done, count - done, 0);
        if (received <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(received);
    }
    return true;
}

bool LoopbackPeer::waitForClose() {
    std::uint8_t sink[256];
    for (;;) {
        if (!waitReadable(m_client)) {
            return false;
        }
        const ssize_t received = ::recv(m_client, sink, sizeof(sink), 0);
        // A reset also counts as closed, because a client that closes with unread data makes its
        // kernel send one.
        if (received == 0 || (received < 0 && errno == ECONNRESET)) {
            return true;
        }
        if (received < 0) {
            return false;
        }
    }
}

void LoopbackPeer::closeClient() {
    if (m_client >= 0) {
        ::close(m_client);
        m_client = -1;
    }
}

bool LoopbackPeer::waitReadable(const int socket) const {
    if (socket < 0) {
        return false;
    }
    pollfd entry{};
    entry.fd = socket;
    entry.events = POLLIN;
    for (;;) {
        const int ready = ::poll(&entry, 1, kGuardMillis);
        // A signal only interrupts the wait, which then starts again with the full limit.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0;
    }
}

}  // namespace testing_support
