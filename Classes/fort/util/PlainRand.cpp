#include "fort/util/PlainRand.h"

namespace fort {

PlainRand& PlainRand::shared() {
    static PlainRand generator;
    return generator;
}

void PlainRand::restart(std::uint32_t start) {
    // splitmix64 of the start, so nearby starts lie far apart.
    std::uint64_t z = static_cast<std::uint64_t>(start) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    m_state = z ^ (z >> 31);
    if (m_state == 0) {
        m_state = 0x9e3779b97f4a7c15ULL;
    }
}

int PlainRand::next() {
    // xorshift64*: small, fast and the same on every machine.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t out = m_state * 0x2545f4914f6cdd1dULL;
    return static_cast<int>((out >> 33) & kMax);
}

int PlainRand::below(int n) {
    return n <= 1 ? 0 : next() % n;
}

float PlainRand::fraction() {
    return static_cast<float>(next()) / static_cast<float>(kMax + 1);
}

}  // namespace fort
