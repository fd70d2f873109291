#pragma once

#include <cstdint>

namespace lumen {

#pragma pack(push, 1)
// A peer address: IPv4 address and port, both in network byte order, exactly
// as they go into the socket address.
struct IPv4Addr {
    std::uint32_t ip;
    std::uint16_t port;

    // From an address and a port in host byte order (e.g. INADDR_LOOPBACK).
    static IPv4Addr fromHost(std::uint32_t hostIp, std::uint16_t hostPort);
    std::uint16_t hostPort() const;
};
#pragma pack(pop)
static_assert(sizeof(IPv4Addr) == 6, "the address is six bytes in the kernel's messages");

}  // namespace lumen
