#pragma once

#include <cstdint>

namespace fort {

// The game's plain random numbers: looks and placements (fence workers,
// particles, idle turns, villagers, drop spread, defence-stage soldiers).
// One generator for the whole game, never the C library's, so that a battle
// that restarts it at its beginning draws the same numbers when replayed.
// The battle's own chance rolls use RandMgr::randWar, not this.
class PlainRand {
public:
    static constexpr int kMax = 0x7fff;

    // The one generator the game draws from.
    static PlainRand& shared();

    explicit PlainRand(std::uint32_t start = 1) { restart(start); }

    // Starts the sequence afresh: the same number gives the same draws.
    void restart(std::uint32_t start);
    // The next number, 0 to kMax.
    int next();
    // The next number, 0 to n - 1; 0 when n is 1 or less.
    int below(int n);
    // The next fraction, 0 (inclusive) to 1 (exclusive).
    float fraction();
    // Where the sequence stands (two generators that agree here draw alike).
    std::uint64_t position() const { return m_state; }

private:
    std::uint64_t m_state = 0;
};

}  // namespace fort
