#pragma once

#include <cstdint>
#include <vector>

namespace fort {

// A grid of signed 32-bit cells, one value per logic cell of the map scene,
// row after row in one flat block. Reads outside the grid give 0 and writes
// outside are dropped, so callers may probe around an object without bounds
// tests of their own.
//
// Every change bumps revision(), so a reader that keeps a derived copy (the
// path finder's passability grid) knows when to refresh it.
class MapData {
public:
    // An empty grid: no cells, width and height 0.
    MapData() = default;

    // Sizes the grid and sets every cell to 0 (a second call starts afresh).
    void init(int width, int height);
    // Frees the cells; width and height become 0.
    void release();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isValidPos(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    // The cell's value; 0 outside the grid.
    int get(int x, int y) const { return isValidPos(x, y) ? m_cells[index(x, y)] : 0; }
    // One cell; nothing outside the grid.
    void set(int x, int y, int value);
    // Fills the cells of x .. x + w - 1 by y .. y + h - 1 that lie inside
    // the grid; a rectangle reaching past any edge is cut there. w or h of
    // 0 or less fills nothing.
    void set(int x, int y, int w, int h, int value);
    // Every cell to 0.
    void cleanup();
    // Every cell from `cells`, row after row; nothing unless it holds
    // exactly width x height values.
    void assign(const std::vector<std::int32_t>& cells);
    // Adds to (subtracts from) one cell and returns its new value; outside
    // the grid nothing changes and the result is 0.
    int add(int x, int y, int value);
    int sub(int x, int y, int value) { return add(x, y, -value); }

    // Row y's first cell, for scans that walk a row (y must be valid).
    const std::int32_t* row(int y) const { return m_cells.data() + static_cast<std::size_t>(y) * m_width; }
    // Grows by one on every change of a cell (also when the value stays).
    std::uint64_t revision() const { return m_revision; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    std::vector<std::int32_t> m_cells;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_revision = 0;
};

}  // namespace fort
