#pragma once

#include <cstdint>

namespace lumen {

class NetKernel;

// The application's side of a connection: receives every message, the
// kernel's own peer-connected and peer-disconnected messages included, and
// sends through its kernel. A kernel attaches itself when constructed with
// this handler; the handler must outlive it.
class MsgProc {
public:
    virtual ~MsgProc() = default;

    // One whole, unscrambled message. Runs on the kernel's threads (the
    // receive thread, and the connecting thread for peer-connected), so it
    // must be safe against the application's own threads.
    virtual void onMsg(void* peer, const std::uint8_t* message, int length) = 0;

    int sendMsg(void* peer, std::uint8_t* message, int length);
    int sendMsgEx(void* peer, std::uint8_t* message, int length, bool scramble);
    void cutPeer(void* peer);
    void deletePeer(void* peer);
    void setPeerData(void* peer, void* data);
    void* getPeerData(void* peer);

    void setKernel(NetKernel* kernel) { m_kernel = kernel; }
    NetKernel* getKernel() const { return m_kernel; }

private:
    NetKernel* m_kernel = nullptr;  // not owned
};

}  // namespace lumen
