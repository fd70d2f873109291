/*
 * Wraps the system's socket calls for IPv4 streams and repeats sends and reads that a signal
 * interrupts. Connecting runs in non-blocking mode so that a cancel flag can be polled; a
 * connected socket goes back to blocking mode, on which sendAll and receiveSome rely. A failed or
 * cancelled connect leaves the socket open, and the caller must close it.
 */
#include "lumen/net/SocketIo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace lumen {
namespace socket_io {
namespace {

// How often a connection in progress looks at the cancel flag.
constexpr int kCancelPollMillis = 100;

// The current flags are read first so that just O_NONBLOCK changes.
bool setBlocking(const int socket, const bool blocking) {
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(socket, F_SETFL, wanted) == 0;
}

// Waits in slices of 100 ms, so a cancel is noticed after about one slice at most. A timeout or an
// interrupting signal starts another slice.
ConnectResult waitForConnect(const int socket, const std::atomic<bool>& cancel) {
    pollfd entry{};
    entry.fd = socket;
    entry.events = POLLOUT;
    while (!cancel.load()) {
        const int ready = poll(&entry, 1, kCancelPollMillis);
        if (ready < 0 && errno != EINTR) {
            return ConnectResult::Failed;
        }
        // Readiness says that the attempt has ended, not that it succeeded; SO_ERROR holds the
        // outcome, such as ECONNREFUSED.
        if (ready > 0) {
            int error = 0;
            socklen_t length = sizeof(error);
            const bool fetched = getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0;
            return fetched && error == 0 ? ConnectResult::Connected : ConnectResult::Failed;
        }
    }
    return ConnectResult::Cancelled;
}

}  // namespace

int openStreamSocket() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return socket >= 0 ? socket : kNoSocket;
}

ConnectResult connectTo(const int socket, const IPv4Addr& address, const std::atomic<bool>& cancel) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Address and port are already in network byte order, so they are copied without conversion.
    target.sin_addr.s_addr = address.ip;
    target.sin_port = address.port;
    if (!setBlocking(socket, false)) {
        return ConnectResult::Failed;
    }
    ConnectResult result = ConnectResult::Connected;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
        // After EINTR the system carries on with the connect by itself, so it is waited for just
        // like EINPROGRESS instead of being called again.
        result = (errno == EINPROGRESS || errno == EINTR) ? waitForConnect(socket, cancel) : ConnectResult::Failed;
    }
    if (result == ConnectResult::Connected && !setBlocking(socket, true)) {
        return ConnectResult::Failed;
    }
    return result;
}

// The results are ignored: if a size is refused, the socket keeps the one it had.
void setBufferSizes(const int socket, const int bytes) {
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes));
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes));
}

// One send may take just a part: if 1000 of 1440 bytes go out, the next round offers the other
// 440. On false, some bytes may already have been sent.
bool sendAll(const int socket, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Gives the number of bytes read, which may be less than the size asked for, 0 once the peer has
// closed its side, or a negative value with errno set.
long receiveSome(const int socket, std::uint8_t* const buffer, const std::size_t size) {
    for (;;) {
        const ssize_t received = ::recv(socket, buffer, size, 0);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(received);
    }
}

void shutdownBoth(const int socket) {
    ::shutdown(socket, SHUT_RDWR);
}

void closeSocket(const int socket) {
    ::close(socket);
}

}  // namespace socket_io
}  // namespace lumen
