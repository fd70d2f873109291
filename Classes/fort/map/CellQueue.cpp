#include "fort/map/CellQueue.h"

#include <algorithm>
#include <cassert>

namespace fort {

void CellQueue::resize(int maxKey, int cellCount) {
    const std::size_t keys = static_cast<std::size_t>(std::max(maxKey, 0)) + 1;
    m_head.assign(keys, -1);
    m_tail.assign(keys, -1);
    m_bits.assign((keys + 63) / 64 + 1, 0);  // one spare word stops the scan
    m_next.assign(static_cast<std::size_t>(std::max(cellCount, 0)), -1);
    m_size = 0;
    m_minKey = static_cast<int>(keys);
    m_lowWord = static_cast<int>(m_bits.size());
    m_highWord = -1;
}

void CellQueue::clear() {
    for (int w = m_lowWord; w <= m_highWord; ++w) {
        m_bits[w] = 0;
    }
    m_size = 0;
    m_minKey = static_cast<int>(m_head.size());
    m_lowWord = static_cast<int>(m_bits.size());
    m_highWord = -1;
}

void CellQueue::push(int key, int cell) {
    assert(key >= 0 && static_cast<std::size_t>(key) < m_head.size());
    const int word = key >> 6;
    const std::uint64_t bit = std::uint64_t{1} << (key & 63);
    m_next[cell] = -1;
    if (m_bits[word] & bit) {
        m_next[m_tail[key]] = cell;
    } else {
        m_bits[word] |= bit;
        m_head[key] = cell;
        m_lowWord = std::min(m_lowWord, word);
        m_highWord = std::max(m_highWord, word);
    }
    m_tail[key] = cell;
    m_minKey = std::min(m_minKey, key);
    ++m_size;
}

int CellQueue::pop() {
    assert(m_size > 0);
    int word = m_minKey >> 6;
    std::uint64_t bits = m_bits[word] & (~std::uint64_t{0} << (m_minKey & 63));
    while (bits == 0) {
        bits = m_bits[++word];
    }
    const int key = (word << 6) | __builtin_ctzll(bits);
    const int cell = m_head[key];
    m_head[key] = m_next[cell];
    if (m_head[key] < 0) {
        m_bits[word] &= ~(std::uint64_t{1} << (key & 63));
    }
    m_minKey = key;
    --m_size;
    return cell;
}

}  // namespace fort
