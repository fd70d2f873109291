#pragma once

#include <cstdint>

#include "lumen/net/MsgHead.h"

namespace lumen {

#pragma pack(push, 1)
// A message laid out as on the wire: the head, then the body directly.
template <typename Body>
struct NetMsg {
    MsgHead head;
    Body body;

    Body* getData() { return &body; }
    const Body* getData() const { return &body; }
    void setHead(int size, std::uint8_t type, std::uint8_t subType) { head.set(size, type, subType); }
    int getSize() const { return head.getSize(); }

    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(this); }
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(this); }
};
#pragma pack(pop)

}  // namespace lumen
