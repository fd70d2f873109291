#pragma once

#include <cstdint>

namespace engine {

// The particle systems' own random numbers: a small generator of a known
// sequence, so that a system stepped by the same frame times from the same
// seed moves and looks the same, and never draws from the game's generators.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { restart(seed); }

    void restart(std::uint32_t seed) { m_state = seed ? seed : 0x9e3779b9u; }

    // From -1 to 1.
    float spread() { return static_cast<float>(next()) / 2147483648.0f - 1.0f; }

private:
    // xorshift32: a full period over every state but 0.
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    std::uint32_t m_state = 1;
};

}  // namespace engine
