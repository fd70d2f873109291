/*
 * Converts between host byte order and the network order used for storage, so port 80 is kept as
 * the bytes 0x00 0x50.
 */
#include "lumen/net/IPv4Addr.h"

#include <arpa/inet.h>

namespace lumen {

IPv4Addr IPv4Addr::fromHost(const std::uint32_t hostIp, const std::uint16_t hostPort) {
    IPv4Addr address;
    address.ip = htonl(hostIp);
    address.port = htons(hostPort);
    return address;
}

std::uint16_t IPv4Addr::hostPort() const {
    return ntohs(port);
}

}  // namespace lumen
