/*
 * Sets up, uses and closes one TCP connection. init and initEx store the address and clear the
 * cancel flag; connect then tries fresh sockets until one is published in m_socket, and
 * onPeerConnect restarts both sequence numbers and tells the handler. Sends number, scramble and
 * write a message under the send lock. Closing shuts the socket down first, which frees blocked
 * threads, and closes the descriptor under both locks unless the receive thread is serving it.
 */
#include "lumen/net/TCPClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/base/Log.h"
#include "lumen/net/PeerMessages.h"
#include "lumen/net/SocketIo.h"
#include "lumen/thread/AutoLock.h"

namespace lumen {

using socket_io::kNoSocket;

TCPClient::TCPClient(MsgProc* const handler, MsgDecoder* const codec, const std::uint8_t key)
    : NetKernel(handler, codec),
      m_socket(kNoSocket),
      m_connectThread(&TCPClient::func_Connect, this),
      m_recvThread(&TCPClient::func_IOCtrl, this),
      m_key(key),
      m_recvSequence(key),
      m_sendSequence(key) {}

TCPClient::~TCPClient() {
    stop(true);
}

int TCPClient::init(const IPv4Addr& address) {
    setPeerAddress(address);
    // A flag left over from an earlier stop() would otherwise end the new connecting early.
    resetCancel();
    return connect(address);
}

int TCPClient::initEx(const IPv4Addr& address) {
    if (m_connectThread.isRunning() || hasSocket()) {
        return -1;
    }
    setPeerAddress(address);
    resetCancel();
    // Here 0 means just that the thread has started; the handler learns of the connection itself
    // from the peer-connected message.
    return m_connectThread.start() == 0 ? 0 : -1;
}

int TCPClient::connect(const IPv4Addr& address) {
    if (hasSocket()) {
        engine::logWarning("connect refused: a connection already exists");
        return -1;
    }
    for (;;) {
        const int socket = socket_io::openStreamSocket();
        if (socket < 0) {
            engine::logError("connect failed: no socket could be created: %s", std::strerror(errno));
            release();
            return -1;
        }
        const socket_io::ConnectResult result = socket_io::connectTo(socket, address, m_cancel);
        if (result == socket_io::ConnectResult::Connected) {
            socket_io::setBufferSizes(socket, m_socketBufferSize);
            // On false the socket has already been closed by publishSocket, so there is nothing
            // left to clean up.
            if (!publishSocket(socket)) {
                return -1;
            }
            // The socket is published before this call, so the handler can already send from
            // within onMsg.
            onPeerConnect(nullptr);
            return 0;
        }
        // A socket whose connect failed is not reliably usable again.
        socket_io::closeSocket(socket);
        if (result == socket_io::ConnectResult::Cancelled || !waitToRetry()) {
            engine::logInfo("connecting stopped");
            return -1;
        }
    }
}

int TCPClient::start() {
    return m_recvThread.start();
}

void TCPClient::stop(const bool wait) {
    {
        // Setting the flag under the mutex keeps the wake from falling between the waiter's test
        // of the flag and its sleep, which would cost the whole retry time, 100 seconds by
        // default.
        const std::lock_guard<std::mutex> guard(m_retryMutex);
        m_cancel.store(true);
    }
    m_retryWake.notify_all();
    m_connectThread.exitThread();
    m_recvThread.exitThread();
    closeSocket();
    if (wait) {
        m_connectThread.waitForExitThread();
        m_recvThread.waitForExitThread();
        // A connection made just before the cancel was seen.
        closeSocket();
    }
}

// The handler is told nothing here. While the receive thread is serving, the socket is just shut
// down and its descriptor stays open for that thread to close.
void TCPClient::release() {
    closeSocket();
    m_connected.store(false);
    m_peerData.store(nullptr);
}

void TCPClient::onPeerConnect(void*) {
    {
        // The lock ends with this block, before the handler is called, because a reply sent from
        // onMsg takes it again. With key 0x5a messages are numbered 0x5a, 0x5b and so on, and 0xff
        // is followed by 0.
        const AutoLock guard(m_sendLock);
        m_sendSequence = m_key.getKey();
    }
    m_recvSequence.store(m_key.getKey());
    m_connected.store(true);
    PeerConnectMsg message{};
    buildPCMsg_PeerConnect(&message, peerAddress(), true);
    onRecvMsg(message.bytes(), sizeof(message));
}

void TCPClient::onPeerDisconnect(void*) {
    // Cleared first, so that a handler asking isConnected() during the message gets false.
    m_connected.store(false);
    PeerDisconnectMsg message{};
    buildPCMsg_PeerDisconnect(&message, peerAddress());
    onRecvMsg(message.bytes(), sizeof(message));
}

void TCPClient::cutPeer(void*) {
    closeSocket();
}

void TCPClient::setPeerData(void*, void* const data) {
    m_peerData.store(data);
}

void* TCPClient::getPeerData(void*) {
    return m_peerData.load();
}

int TCPClient::sendMsg(void* const peer, std::uint8_t* const message, const int length) {
    return sendMsgEx(peer, message, length, true);
}

int TCPClient::sendMsgEx(void*, std::uint8_t* const message, const int length, const bool scramble) {
    if (message == nullptr || length < kMsgHeadSize || length > kMaxMsgSize) {
        engine::logWarning("send refused: a message is %d to %d bytes, not %d", kMsgHeadSize, kMaxMsgSize, length);
        return 0;
    }
    // Held from numbering to the last byte, so messages enter the stream whole and in the order of
    // their numbers. From here on even a send that returns 0 has used up a number and may have
    // scrambled the buffer, so the body must be filled in again before another try.
    const AutoLock guard(m_sendLock);
    message[0] = m_sendSequence++;
    if (scramble) {
        encode(message, length, &m_key);
    }
    // Closing takes the send lock too, so the descriptor stays ours until we return.
    const int socket = currentSocket();
    if (socket < 0) {
        engine::logInfo("send dropped: not connected");
        return 0;
    }
    if (!socket_io::sendAll(socket, message, static_cast<std::size_t>(length))) {
        engine::logWarning("send failed: %s", std::strerror(errno));
        return 0;
    }
    return length;
}

void TCPClient::onRecvMsg(const std::uint8_t* const message, const int length) {
    onHandleMessage(nullptr, message, length);
}

// The result of connect is dropped: success reaches the handler as a message, while giving up is
// just logged.
void* TCPClient::func_Connect(void* const client) {
    TCPClient* const self = static_cast<TCPClient*>(client);
    self->connect(self->peerAddress());
    return nullptr;
}

void* TCPClient::func_IOCtrl(void* const client) {
    static_cast<TCPClient*>(client)->receiveLoop();
    return nullptr;
}

// Returns a copy made under the lock, so a caller cannot see the address of one call paired with
// the port of another.
IPv4Addr TCPClient::peerAddress() const {
    const AutoLock guard(m_socketLock);
    return m_address;
}

void TCPClient::setPeerAddress(const IPv4Addr& address) {
    const AutoLock guard(m_socketLock);
    m_address = address;
}

bool TCPClient::waitToRetry() {
    const int millis = m_retryMillis.load();
    engine::logInfo("connect failed; next attempt in %d ms", millis);
    std::unique_lock<std::mutex> guard(m_retryMutex);
    // The flag is tested before sleeping and after each wake, so an earlier cancel ends the wait
    // at once and a spurious wake does not.
    m_retryWake.wait_for(guard, std::chrono::milliseconds(millis), [this] { return m_cancel.load(); });
    return !m_cancel.load();
}

void TCPClient::resetCancel() {
    const std::lock_guard<std::mutex> guard(m_retryMutex);
    m_cancel.store(false);
}

// Takes over the socket, either storing or closing it. The test in connect runs without the lock,
// long before this point, so two connects can both get here; the first one wins.
bool TCPClient::publishSocket(const int socket) {
    const AutoLock guard(m_socketLock);
    if (m_socket.load() >= 0) {
        engine::logWarning("connect refused: another connection was made meanwhile");
        socket_io::closeSocket(socket);
        return false;
    }
    m_socket.store(socket);
    return true;
}

void TCPClient::closeSocket() {
    int socket = kNoSocket;
    {
        const AutoLock guard(m_socketLock);
        socket = m_socket.load();
        if (socket < 0) {
            return;
        }
        // Wakes a blocked read or send; the serving receive thread then closes it.
        socket_io::shutdownBoth(socket);
        if (m_serving) {
            return;
        }
    }
    // The socket lock was let go above so that both can be taken in the fixed order, send lock
    // first. The shutdown has already made a blocked send return, so its thread can give up the
    // send lock.
    const AutoLock sendGuard(m_sendLock);
    const AutoLock guard(m_socketLock);
    // Between the two locked parts the receive thread may have begun serving, or another caller
    // may have closed the socket, so both are tested again to avoid closing a descriptor twice.
    if (m_serving || m_socket.load() != socket) {
        return;
    }
    socket_io::closeSocket(socket);
    m_socket.store(kNoSocket);
}

}  // namespace lumen
