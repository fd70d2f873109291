/*
 * Hands out atlas places from left to right, row by row; the cursor never moves back, so each
 * place is given only once.
 */
#include "lumen/atlas/AtlasRows.h"

namespace lumen {

std::optional<AtlasPlace> AtlasRows::place(int w) {
    if (isFull()) {
        return std::nullopt;
    }
    if (m_nextX + w + kBlockPadding > kAtlasSize) {
        m_nextX = 0;
        m_nextY += kRowPitch;
    }
    if (isFull()) {
        return std::nullopt;
    }
    const AtlasPlace at{m_nextX, m_nextY};
    m_nextX += w + kBlockPadding + kBlockGap;
    return at;
}

}  // namespace lumen
