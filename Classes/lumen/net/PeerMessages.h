#pragma once

#include <cstdint>

#include "lumen/net/IPv4Addr.h"
#include "lumen/net/NetMsg.h"

namespace lumen {

// Sub types of the kernel's own messages (type kKernelMsgType); they are
// handed to the handler, never sent.
constexpr std::uint8_t kPeerConnectSubType = 1;
constexpr std::uint8_t kPeerDisconnectSubType = 2;

#pragma pack(push, 1)
struct __PCMsg_PeerConnect {
    IPv4Addr address;
    std::uint8_t connected;
};
struct __PCMsg_PeerDisconnect {
    IPv4Addr address;
};
#pragma pack(pop)

using PeerConnectMsg = NetMsg<__PCMsg_PeerConnect>;
using PeerDisconnectMsg = NetMsg<__PCMsg_PeerDisconnect>;
static_assert(sizeof(PeerConnectMsg) == 12, "peer-connected message is 12 bytes");
static_assert(sizeof(PeerDisconnectMsg) == 11, "peer-disconnected message is 11 bytes");

void buildPCMsg_PeerConnect(PeerConnectMsg* message, const IPv4Addr& address, bool connected);
void buildPCMsg_PeerDisconnect(PeerDisconnectMsg* message, const IPv4Addr& address);

}  // namespace lumen
