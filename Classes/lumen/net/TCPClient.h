#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "lumen/net/FrameReader.h"
#include "lumen/net/IPv4Addr.h"
#include "lumen/net/MsgDecoderKey_Simple.h"
#include "lumen/net/NetKernel.h"
#include "lumen/thread/LockImp.h"
#include "lumen/thread/Thread.h"

namespace lumen {

// A client over one TCP connection: connects on the calling thread (init) or
// on its connecting thread (initEx), reads on its receive thread (start) and
// sends from any thread under the send lock. Each direction numbers its
// messages with a sequence byte that starts at the key value on every
// connection; a message out of sequence, a size past kMaxMsgSize or a broken
// read ends the connection, which the handler learns from the
// peer-disconnected message.
//
// Both threads are joined: stop(true) and the destructor return only once
// they have ended. A subclass that overrides onRecvMsg must call stop(true)
// in its own destructor.
class TCPClient : public NetKernel {
public:
    static constexpr int kDefaultSocketBufferSize = 32768;
    static constexpr int kDefaultConnectRetryMillis = 100000;

    TCPClient(MsgProc* handler, MsgDecoder* codec, std::uint8_t key = kDefaultMsgKey);
    ~TCPClient() override;

    // Stores the address and connects on the calling thread: 0 once
    // connected, -1 when no socket could be made, a socket already exists,
    // or stop() ended the retries.
    int init(const IPv4Addr& address);
    // Connects on the connecting thread: -1 while that thread runs or a
    // socket exists, otherwise 0.
    int initEx(const IPv4Addr& address);
    // One socket per attempt; waits the retry time between failures, until
    // connected or stopped. After stop(), connect again through init or initEx.
    int connect(const IPv4Addr& address);
    // Starts the receive thread; -1 when it could not be started.
    int start();
    // Ends the connection and both threads; with wait set, returns once both
    // threads have ended.
    void stop(bool wait);
    // Closes the socket and forgets the connection and the peer data.
    void release();

    void onPeerConnect(void* peer) override;
    void onPeerDisconnect(void* peer) override;
    void* newPeer() override { return nullptr; }
    void deletePeer(void*) override {}
    // Ends the connection; the receive thread then reports it.
    void cutPeer(void* peer) override;
    void setPeerData(void* peer, void* data) override;
    void* getPeerData(void* peer) override;
    // The peer is not used: there is one connection. The caller's message is
    // numbered and scrambled in place.
    int sendMsg(void* peer, std::uint8_t* message, int length) override;
    int sendMsgEx(void* peer, std::uint8_t* message, int length, bool scramble) override;

    virtual void onRecvMsg(const std::uint8_t* message, int length);

    static void initSystem() {}
    static void releaseSystem() {}

    bool isConnected() const { return m_connected.load(); }
    bool hasSocket() const { return currentSocket() >= 0; }
    void setConnectRetryMillis(int millis) { m_retryMillis.store(millis); }

private:
    static void* func_Connect(void* client);
    static void* func_IOCtrl(void* client);

    void receiveLoop();
    void serveConnection(int socket);
    bool readMessage(int socket, FrameReader& reader);
    bool acceptMessage(FrameReader& reader);
    int claimSocket();
    void endConnection(int socket);
    void closeSocket();
    bool publishSocket(int socket);
    int currentSocket() const { return m_socket.load(); }
    IPv4Addr peerAddress() const;
    void setPeerAddress(const IPv4Addr& address);
    bool waitToRetry();
    void resetCancel();

    std::atomic<int> m_socket;
    Thread m_connectThread;
    Thread m_recvThread;
    MsgDecoderKey_Simple m_key;
    IPv4Addr m_address{};  // guarded by m_socketLock
    std::atomic<bool> m_connected{false};
    std::atomic<void*> m_peerData{nullptr};
    std::atomic<std::uint8_t> m_recvSequence;
    std::uint8_t m_sendSequence;  // guarded by m_sendLock
    const int m_socketBufferSize = kDefaultSocketBufferSize;
    std::atomic<bool> m_leave{true};
    LockImp m_sendLock;

    // Guards the descriptor's change and close; never held across a blocking
    // call. Taken after m_sendLock when both are needed.
    mutable LockImp m_socketLock;
    // While the receive thread serves a connection it alone closes the
    // socket; everyone else only shuts it down, so no read ever lands on a
    // descriptor that was closed and handed out again.
    bool m_serving = false;  // guarded by m_socketLock
    // Set by stop(): ends connecting, including the wait between attempts.
    std::atomic<bool> m_cancel{false};
    std::mutex m_retryMutex;
    std::condition_variable m_retryWake;
    std::atomic<int> m_retryMillis{kDefaultConnectRetryMillis};
};

}  // namespace lumen
