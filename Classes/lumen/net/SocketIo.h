#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "lumen/net/IPv4Addr.h"

namespace lumen {

// Thin, signal-safe wrappers over the socket calls the TCP client makes.
// Descriptors are -1 when there is none; 0 is a valid descriptor.
namespace socket_io {

constexpr int kNoSocket = -1;

enum class ConnectResult { Connected, Failed, Cancelled };

// A new IPv4 stream socket, or kNoSocket.
int openStreamSocket();
// Connects, giving up early once the cancel flag is set, so that an owner
// waiting for the connecting thread is never held up by a slow peer.
ConnectResult connectTo(int socket, const IPv4Addr& address, const std::atomic<bool>& cancel);
void setBufferSizes(int socket, int bytes);
// Sends everything; false as soon as a send fails. Never raises SIGPIPE.
bool sendAll(int socket, const std::uint8_t* data, std::size_t size);
// One read, repeated when interrupted by a signal; the read's result.
long receiveSome(int socket, std::uint8_t* buffer, std::size_t size);
// Wakes every thread blocked on the socket; the descriptor stays open.
void shutdownBoth(int socket);
void closeSocket(int socket);

}  // namespace socket_io
}  // namespace lumen
