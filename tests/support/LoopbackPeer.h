#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// A one-connection TCP server on 127.0.0.1 at a free port, for tests of
// network clients. Every wait is bounded by kGuardMillis, so a broken client
// fails the test instead of hanging it.
class LoopbackPeer {
public:
    static constexpr int kGuardMillis = 5000;

    // Binds a free port; listens at once unless told not to, in which case
    // connection attempts are refused until listen().
    explicit LoopbackPeer(bool listenNow = true);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    bool ok() const { return m_listener >= 0 && m_port != 0; }
    std::uint16_t port() const { return m_port; }

    bool listen();
    // Waits for the next client and makes it the current one.
    bool accept();
    bool send(const std::vector<std::uint8_t>& bytes);
    // Exactly count bytes from the current client, or false when it closed
    // or the guard time ran out first.
    bool receive(std::size_t count, std::vector<std::uint8_t>* bytes);
    // True once the current client has closed its end (any bytes still
    // arriving before that are dropped).
    bool waitForClose();
    void closeClient();

private:
    bool waitReadable(int socket) const;

    int m_listener = -1;
    int m_client = -1;
    std::uint16_t m_port = 0;
};

}  // namespace testing_support
