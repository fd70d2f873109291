/*
 * Joins a handler and a codec to a connection. Construction attaches the kernel to the handler,
 * received messages go on to the handler's onMsg, and decode and encode hand their buffers to the
 * codec.
 */
#include "lumen/net/NetKernel.h"

#include "engine/base/Log.h"
#include "lumen/net/MsgHead.h"

namespace lumen {

NetKernel::NetKernel(MsgProc* const handler, MsgDecoder* const codec) : m_handler(handler), m_codec(codec) {
    if (m_handler != nullptr) {
        m_handler->setKernel(this);
    }
}

NetKernel::~NetKernel() {
    // The handler may have been attached to another kernel since, and that link must survive this
    // one's end.
    if (m_handler != nullptr && m_handler->getKernel() == this) {
        m_handler->setKernel(nullptr);
    }
}

// The message is passed on as it is, so a scrambled one must go through decode first.
void NetKernel::onHandleMessage(void* const peer, const std::uint8_t* const message, const int length) {
    ENGINE_CHECK(m_handler != nullptr, "no message handler");
    ENGINE_CHECK(length >= kMsgHeadSize, "message shorter than its head");
    if (m_handler != nullptr) {
        m_handler->onMsg(peer, message, length);
    }
}

void NetKernel::decode(std::uint8_t* const buffer, const int length, const MsgDecoderKey* const key) {
    ENGINE_CHECK(m_codec != nullptr, "no message codec");
    if (m_codec != nullptr) {
        m_codec->decode(buffer, length, key);
    }
}

void NetKernel::encode(std::uint8_t* const buffer, const int length, const MsgDecoderKey* const key) {
    ENGINE_CHECK(m_codec != nullptr, "no message codec");
    if (m_codec != nullptr) {
        m_codec->encode(buffer, length, key);
    }
}

}  // namespace lumen
