/*
 * Fills in the kernel's own connect and disconnect messages, with head sizes of 12 and 11 bytes;
 * the sequence byte keeps whatever the caller left in it.
 */
#include "lumen/net/PeerMessages.h"

namespace lumen {

void buildPCMsg_PeerConnect(PeerConnectMsg* const message, const IPv4Addr& address, const bool connected) {
    message->body.address = address;
    message->body.connected = connected ? 1 : 0;
    message->setHead(sizeof(PeerConnectMsg), kKernelMsgType, kPeerConnectSubType);
}

void buildPCMsg_PeerDisconnect(PeerDisconnectMsg* const message, const IPv4Addr& address) {
    message->body.address = address;
    message->setHead(sizeof(PeerDisconnectMsg), kKernelMsgType, kPeerDisconnectSubType);
}

}  // namespace lumen
