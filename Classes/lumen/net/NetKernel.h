#pragma once

#include <cstdint>

#include "lumen/net/MsgDecoder.h"
#include "lumen/net/MsgProc.h"

namespace lumen {

// The connection side: hands received messages to the handler and scrambles
// with the codec. Neither is owned; both must outlive the kernel.
class NetKernel {
public:
    NetKernel(MsgProc* handler, MsgDecoder* codec);
    virtual ~NetKernel();
    NetKernel(const NetKernel&) = delete;
    NetKernel& operator=(const NetKernel&) = delete;

    virtual void onHandleMessage(void* peer, const std::uint8_t* message, int length);
    virtual void onPeerConnect(void* peer) = 0;
    virtual void onPeerDisconnect(void* peer) = 0;
    virtual void* newPeer() = 0;
    virtual void deletePeer(void* peer) = 0;
    virtual void cutPeer(void* peer) = 0;
    virtual void setPeerData(void* peer, void* data) = 0;
    virtual void* getPeerData(void* peer) = 0;
    // Bytes sent, or 0.
    virtual int sendMsg(void* peer, std::uint8_t* message, int length) = 0;
    virtual int sendMsgEx(void* peer, std::uint8_t* message, int length, bool scramble) = 0;

    void decode(std::uint8_t* buffer, int length, const MsgDecoderKey* key);
    void encode(std::uint8_t* buffer, int length, const MsgDecoderKey* key);

protected:
    MsgProc* const m_handler;
    MsgDecoder* const m_codec;
};

}  // namespace lumen
