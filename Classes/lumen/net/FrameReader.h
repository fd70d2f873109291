#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lumen/net/MsgHead.h"

namespace lumen {

// Gathers one message from a byte stream: first the head, then as many bytes
// as the head declares. It never asks for more than the current message
// needs, so nothing of the next message is read early, and a declared size
// past the limit is refused before any of its body is taken.
class FrameReader {
public:
    enum class Status { Incomplete, Complete, TooLarge };

    // Where the next bytes go, and how many the current message still needs.
    std::uint8_t* next() { return m_buffer.data() + m_have; }
    std::size_t missing() const { return m_need - m_have; }
    // Counts bytes written at next(); at most missing().
    Status advance(std::size_t count);
    // Copies what the current message still needs from the data; returns how
    // many bytes were taken.
    std::size_t feed(const std::uint8_t* data, std::size_t size);

    Status status() const { return m_status; }
    // Bytes gathered so far; the whole message once Complete.
    const std::uint8_t* data() const { return m_buffer.data(); }
    std::uint8_t* data() { return m_buffer.data(); }
    std::size_t size() const { return m_have; }
    // The size the head declared (valid once the head is in).
    int declaredSize() const;

    void reset();

private:
    void onHeadComplete();

    std::array<std::uint8_t, kMaxMsgSize> m_buffer{};
    std::size_t m_have = 0;
    std::size_t m_need = kMsgHeadSize;
    Status m_status = Status::Incomplete;
};

}  // namespace lumen
