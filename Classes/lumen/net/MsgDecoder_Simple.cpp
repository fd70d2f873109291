/*
 * Scrambles a message body in place with one key byte. Applying the same byte twice restores the
 * body, which is why decode and encode share one routine.
 */
#include "lumen/net/MsgDecoder_Simple.h"

#include "engine/base/Log.h"
#include "lumen/net/MsgHead.h"

namespace lumen {

void MsgDecoder_Simple::decode(std::uint8_t* const buffer, const int length, const MsgDecoderKey* const key) {
    scramble(buffer, length, key);
}

void MsgDecoder_Simple::encode(std::uint8_t* const buffer, const int length, const MsgDecoderKey* const key) {
    scramble(buffer, length, key);
}

void MsgDecoder_Simple::scramble(std::uint8_t* const buffer, const int length, const MsgDecoderKey* const key) {
    ENGINE_CHECK(buffer != nullptr, "no message to scramble");
    ENGINE_CHECK(length >= kMsgHeadSize, "message shorter than its head");
    ENGINE_CHECK(key != nullptr && key->getKeyPtr() != nullptr, "no scramble key");
    ENGINE_CHECK(key == nullptr || key->getKeySize() == 1, "scramble key is not one byte");
    // Without a buffer or a key byte there is nothing safe to do.
    if (buffer == nullptr || key == nullptr || key->getKeyPtr() == nullptr || key->getKeySize() < 1) {
        return;
    }
    // Just the first byte of the key is read, whatever size the key reports.
    const std::uint8_t keyByte = *static_cast<const std::uint8_t*>(key->getKeyPtr());
    // Starting behind the head keeps the size readable before decoding. Key 0x5a turns 0x01 into
    // 0x5b and back; a message of the head alone is unchanged.
    for (int i = kMsgHeadSize; i < length; ++i) {
        buffer[i] ^= keyByte;
    }
}

}  // namespace lumen
