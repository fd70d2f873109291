/*
 * Forwards the application's sends and peer requests to the attached kernel, leaving the message
 * and the peer untouched. The kernel sets the pointer in its constructor and clears it in its
 * destructor. With no kernel attached, the code behind the checks returns 0 for a send and null
 * for peer data, and otherwise does nothing.
 */
#include "lumen/net/MsgProc.h"

#include "engine/base/Log.h"
#include "lumen/net/NetKernel.h"

namespace lumen {

int MsgProc::sendMsg(void* const peer, std::uint8_t* const message, const int length) {
    ENGINE_CHECK(m_kernel != nullptr, "message handler has no kernel to send through");
    return m_kernel != nullptr ? m_kernel->sendMsg(peer, message, length) : 0;
}

int MsgProc::sendMsgEx(void* const peer, std::uint8_t* const message, const int length, const bool scramble) {
    ENGINE_CHECK(m_kernel != nullptr, "message handler has no kernel to send through");
    return m_kernel != nullptr ? m_kernel->sendMsgEx(peer, message, length, scramble) : 0;
}

void MsgProc::cutPeer(void* const peer) {
    ENGINE_CHECK(m_kernel != nullptr, "message handler has no kernel to cut a peer");
    if (m_kernel != nullptr) {
        m_kernel->cutPeer(peer);
    }
}

// A missing kernel is accepted without a check here and in the two peer data calls, unlike in
// sending and cutting.
void MsgProc::deletePeer(void* const peer) {
    if (m_kernel != nullptr) {
        m_kernel->deletePeer(peer);
    }
}

void MsgProc::setPeerData(void* const peer, void* const data) {
    if (m_kernel != nullptr) {
        m_kernel->setPeerData(peer, data);
    }
}

void* MsgProc::getPeerData(void* const peer) {
    return m_kernel != nullptr ? m_kernel->getPeerData(peer) : nullptr;
}

}  // namespace lumen
