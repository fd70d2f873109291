// The receive thread of TCPClient.
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "lumen/net/SocketIo.h"
#include "lumen/net/TCPClient.h"
#include "lumen/thread/AutoLock.h"

namespace lumen {

namespace {
// Pause of an idle receive loop that is told to stay.
constexpr int kIdleMillis = 10;
}  // namespace

// Runs the receiving side of a connection: the loop claims the socket, serves it until a read
// fails or a message is refused, then closes it and reports the disconnect. A message goes from
// readMessage, which fills the FrameReader, to acceptMessage, which decodes it in place, checks
// its sequence byte and passes it to onRecvMsg. The loop tests m_leave and the thread's end flag
// once a round, so serveConnection tests the end flag between messages as well.
void TCPClient::receiveLoop() {
    for (;;) {
        if (m_connected.load()) {
            const int socket = claimSocket();
            if (socket >= 0) {
                serveConnection(socket);
                endConnection(socket);
            } else {
                // Closed by stop() or cutPeer() before this thread could read it.
                onPeerDisconnect(nullptr);
            }
        }
        if (m_leave.load() || m_recvThread._isEnd()) {
            return;
        }
        m_recvThread._sleep(kIdleMillis);
    }
}

void TCPClient::serveConnection(const int socket) {
    FrameReader reader;
    while (readMessage(socket, reader) && acceptMessage(reader)) {
        // Storing m_leave carries the end request to receiveLoop, which returns once endConnection
        // has closed the socket.
        if (m_recvThread._isEnd()) {
            m_leave.store(true);
            return;
        }
        reader.reset();
    }
}

bool TCPClient::readMessage(const int socket, FrameReader& reader) {
    // One receive may bring only part of a message, so reading goes on while the reader is
    // Incomplete.
    while (reader.status() == FrameReader::Status::Incomplete) {
        const long received = socket_io::receiveSome(socket, reader.next(), reader.missing());
        if (received <= 0) {
            if (received < 0) {
                engine::logInfo("read failed: %s", std::strerror(errno));
            }
            if (reader.size() > 0) {
                engine::logWarning("connection ended inside a message after %zu bytes", reader.size());
            } else {
                engine::logInfo("connection ended");
            }
            return false;
        }
        if (reader.advance(static_cast<std::size_t>(received)) == FrameReader::Status::TooLarge) {
            engine::logWarning("message refused: declared size %d is above %d", reader.declaredSize(), kMaxMsgSize);
            return false;
        }
    }
    return true;
}

bool TCPClient::acceptMessage(FrameReader& reader) {
    std::uint8_t* const message = reader.data();
    const int length = static_cast<int>(reader.size());
    decode(message, length, &m_key);
    const std::uint8_t expected = m_recvSequence.load();
    // The sequence byte is compared after decoding; a mismatch returns false, which ends the
    // connection and leaves m_recvSequence unchanged.
    if (message[0] != expected) {
        engine::logWarning("message refused: sequence %u where %u was due", static_cast<unsigned>(message[0]),
                           static_cast<unsigned>(expected));
        return false;
    }
    // The cast wraps the counter, so 255 is followed by 0.
    m_recvSequence.store(static_cast<std::uint8_t>(expected + 1));
    onRecvMsg(message, length);
    return true;
}

int TCPClient::claimSocket() {
    const AutoLock guard(m_socketLock);
    const int socket = m_socket.load();
    if (socket >= 0) {
        m_serving = true;
    }
    return socket;
}

void TCPClient::endConnection(const int socket) {
    // First wake a sender that may be blocked, then close with no send in flight.
    socket_io::shutdownBoth(socket);
    {
        // Code that holds both locks must take them in this order, or two threads could block each
        // other.
        const AutoLock sendGuard(m_sendLock);
        const AutoLock guard(m_socketLock);
        socket_io::closeSocket(socket);
        m_socket.store(socket_io::kNoSocket);
        m_serving = false;
    }
    onPeerDisconnect(nullptr);
}

}  // namespace lumen
