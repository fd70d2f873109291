#pragma once

#include <cstdint>

namespace lumen {

// Every message starts with this head; the head travels unscrambled.
constexpr int kMsgHeadSize = 5;
// The largest message, head included, either way on the wire.
constexpr int kMaxMsgSize = 1440;
// The type the kernel keeps for its own messages to the handler.
constexpr std::uint8_t kKernelMsgType = 255;

#pragma pack(push, 1)
// Sequence byte, size (little-endian, whole message), type, sub type.
struct MsgHead {
    std::uint8_t sequence;
    std::uint8_t size[2];
    std::uint8_t type;
    std::uint8_t subType;

    int getSize() const { return size[0] | (size[1] << 8); }
    // Writes the size, type and sub type; the sequence byte stays.
    void set(int messageSize, std::uint8_t messageType, std::uint8_t messageSubType) {
        size[0] = static_cast<std::uint8_t>(messageSize & 0xff);
        size[1] = static_cast<std::uint8_t>((messageSize >> 8) & 0xff);
        type = messageType;
        subType = messageSubType;
    }
};
#pragma pack(pop)
static_assert(sizeof(MsgHead) == kMsgHeadSize, "the head is five bytes on the wire");

}  // namespace lumen
