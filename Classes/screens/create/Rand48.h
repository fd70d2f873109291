#pragma once

#include <cstdint>

// The platform's 48-bit linear congruential generator (x' = 0x5DEECE66D x +
// 11 mod 2^48), with its start and its non-negative 31-bit draw, held by
// its user: the C library's copy keeps one state for the whole process.
class Rand48 {
public:
    // Started from the low 32 bits of the value, as the platform starts it.
    explicit Rand48(std::int64_t seed)
        : m_state((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330E) {}

    // The next value, 0 to 2^31 - 1: the state's upper 31 bits.
    std::int32_t next() {
        m_state = (kMultiplier * m_state + kIncrement) & kMask;
        return static_cast<std::int32_t>(m_state >> 17);
    }

private:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr std::uint64_t kIncrement = 0xB;
    static constexpr std::uint64_t kMask = (1ULL << 48) - 1;

    std::uint64_t m_state;
};
