#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace fort {

// The path search's open list: grid cells keyed by small non-negative
// integers, smallest key first and, among equal keys, first in first out.
// One bucket per key, chained through the cells, with a bit per bucket to
// find the next non-empty one; a cell is in the queue at most once.
class CellQueue {
public:
    // Keys 0 .. maxKey, cells 0 .. cellCount - 1; empties the queue.
    void resize(int maxKey, int cellCount);
    // Empties the queue (touching only the buckets used since the last clear).
    void clear();

    bool empty() const { return m_size == 0; }
    void push(int key, int cell);
    // The first cell of the smallest key; the queue must not be empty.
    int pop();

private:
    std::vector<std::int32_t> m_head;  // per key: first cell, valid while its bit is set
    std::vector<std::int32_t> m_tail;  // per key: last cell
    std::vector<std::int32_t> m_next;  // per cell: the next cell of its bucket, -1 at the end
    std::vector<std::uint64_t> m_bits;  // per key: bucket not empty
    int m_size = 0;
    int m_minKey = 0;  // no non-empty bucket below it
    int m_lowWord = 0;  // bit words touched since the last clear
    int m_highWord = -1;
};

// Inline: the search calls these for every cell it meets.
inline void CellQueue::push(int key, int cell) {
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

inline int CellQueue::pop() {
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
