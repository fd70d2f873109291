#include "fort/map/MapData.h"

#include <algorithm>

namespace fort {

namespace {

// The span from .. from + size - 1 cut to 0 .. limit - 1, as begin and end
// (one past the last); empty when nothing is left.
void cutSpan(int from, int size, int limit, int& begin, int& end) {
    const long long last = static_cast<long long>(from) + size;
    begin = std::clamp(from, 0, limit);
    end = static_cast<int>(std::clamp<long long>(last, begin, limit));
}

}  // namespace

void MapData::init(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_cells.assign(static_cast<std::size_t>(m_width) * m_height, 0);
    ++m_revision;
}

void MapData::release() {
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    ++m_revision;
}

void MapData::set(int x, int y, int value) {
    if (!isValidPos(x, y)) {
        return;
    }
    m_cells[index(x, y)] = value;
    ++m_revision;
}

void MapData::set(int x, int y, int w, int h, int value) {
    // Cut at every edge: a rectangle starting left of or above the grid
    // loses the part outside rather than sliding inside with its full size.
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    cutSpan(x, w, m_width, x0, x1);
    cutSpan(y, h, m_height, y0, y1);
    for (int row = y0; row < y1; ++row) {
        std::fill_n(m_cells.begin() + index(x0, row), x1 - x0, value);
    }
    ++m_revision;
}

void MapData::cleanup() {
    std::fill(m_cells.begin(), m_cells.end(), 0);
    ++m_revision;
}

void MapData::assign(const std::vector<std::int32_t>& cells) {
    if (cells.size() != m_cells.size()) {
        return;
    }
    m_cells = cells;
    ++m_revision;
}

int MapData::add(int x, int y, int value) {
    if (!isValidPos(x, y)) {
        return 0;
    }
    std::int32_t& cell = m_cells[index(x, y)];
    cell += value;
    ++m_revision;
    return cell;
}

}  // namespace fort
