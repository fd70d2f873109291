#pragma once

#include "lumen/net/MsgDecoder.h"

namespace lumen {

// Exclusive or of every body byte with a one-byte key; the head stays as it
// is, and decoding is the same as encoding.
class MsgDecoder_Simple : public MsgDecoder {
public:
    void decode(std::uint8_t* buffer, int length, const MsgDecoderKey* key) override;
    void encode(std::uint8_t* buffer, int length, const MsgDecoderKey* key) override;

private:
    static void scramble(std::uint8_t* buffer, int length, const MsgDecoderKey* key);
};

}  // namespace lumen
