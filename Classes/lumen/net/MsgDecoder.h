#pragma once

#include <cstdint>

#include "lumen/net/MsgDecoderKey.h"

namespace lumen {

// Scrambles and unscrambles whole messages in place.
class MsgDecoder {
public:
    virtual ~MsgDecoder() = default;
    virtual void decode(std::uint8_t* buffer, int length, const MsgDecoderKey* key) = 0;
    virtual void encode(std::uint8_t* buffer, int length, const MsgDecoderKey* key) = 0;
};

}  // namespace lumen
