/*
 * Sizes and empties the bucket queue, leaving the lowest key and word range at inverted extremes
 * so that the first push sets them by min and max.
 */
#include "fort/map/CellQueue.h"

#include <algorithm>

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
    // Heads and tails may stay stale: push rewrites both when a bucket's bit is clear.
    for (int w = m_lowWord; w <= m_highWord; ++w) {
        m_bits[w] = 0;
    }
    m_size = 0;
    m_minKey = static_cast<int>(m_head.size());
    m_lowWord = static_cast<int>(m_bits.size());
    m_highWord = -1;
}

}  // namespace fort
