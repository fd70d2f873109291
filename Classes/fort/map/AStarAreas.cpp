// Free-area and wall-group labels, and the straight-line destination fix.
#include "fort/map/AStar.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fort {

namespace {

// Labels handed out in one labelling pass. Merging two keeps the smaller,
// which is what relabelling every visited cell of the larger one gives.
class LabelSets {
public:
    int fresh() {
        m_parent.push_back(static_cast<int>(m_parent.size()));
        return m_parent.back();
    }
    int find(int label) {
        while (m_parent[label] != label) {
            m_parent[label] = m_parent[m_parent[label]];
            label = m_parent[label];
        }
        return label;
    }
    void merge(int a, int b) {
        a = find(a);
        b = find(b);
        if (a < b) {
            m_parent[b] = a;
        } else if (b < a) {
            m_parent[a] = b;
        }
    }

private:
    std::vector<int> m_parent{0};  // label 0 is never handed out
};

// One scan in rows: a cell that is not blocked takes the label above, else
// the one on its left, else a new one; a cell whose left neighbour is
// labelled then merges with the first labelled of above, upper left and
// upper right. Blocked cells get -1. Worked in a plain block of cells and
// written back once: the labels are rebuilt whenever a building falls.
template <typename Blocked>
void labelCells(const MapData& logic, MapData& labels, Blocked blocked) {
    const int w = labels.getWidth();
    const int h = labels.getHeight();
    std::vector<std::int32_t> cells(static_cast<std::size_t>(w) * h, 0);
    LabelSets sets;
    // The current label of a cell already scanned; 0 right of the last column.
    const auto current = [&](int x, int y) {
        if (x >= w) {
            return 0;
        }
        const int label = cells[static_cast<std::size_t>(y) * w + x];
        return label > 0 ? sets.find(label) : label;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Labelling the cell merges nothing, so the neighbours' labels
            // found for it also serve the merge below.
            const int above = y > 0 ? current(x, y - 1) : 0;
            const int left = x > 0 ? current(x - 1, y) : 0;
            int label = -1;
            if (!blocked(logic.get(x, y))) {
                label = above > 0 ? above : left > 0 ? left : sets.fresh();
            }
            cells[static_cast<std::size_t>(y) * w + x] = label;
            if (label <= 0 || left <= 0 || y == 0) {
                continue;
            }
            int upper = above;
            if (upper <= 0) {
                upper = current(x - 1, y - 1);
            }
            if (upper <= 0) {
                upper = current(x + 1, y - 1);
            }
            if (upper > 0 && upper != left) {
                sets.merge(upper, left);
            }
        }
    }
    for (std::int32_t& label : cells) {
        if (label > 0) {
            label = sets.find(label);
        }
    }
    labels.assign(cells);
}

}  // namespace

void AStar::rebuildMapArea() {
    labelCells(logicMap, areaMap, [](int value) { return value > 0; });
}

void AStar::rebuildMapArea_Wall() {
    labelCells(logicMap, wallAreaMap, [](int value) { return !isWallId(value); });
}

void AStar::procDestPt(int fromX, int fromY, int& toX, int& toY) const {
    const int dx = std::abs(toX - fromX);
    const int dy = std::abs(toY - fromY);
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool alongX = dy < dx;
    int& major = alongX ? toX : toY;
    int& minor = alongX ? toY : toX;
    const int source = alongX ? fromX : fromY;
    const int majorStep = source > major ? 1 : -1;
    const float slope = static_cast<float>(alongX ? fromY - toY : fromX - toX) / static_cast<float>(alongX ? dx : dy);
    float walked = static_cast<float>(minor);
    // Tests at most half the way: the count grows as the distance shrinks.
    for (int i = 0; i < std::abs(major - source); ++i) {
        const int cellMinor = static_cast<int>(walked);
        const int value = alongX ? logicMap.get(major, cellMinor) : logicMap.get(cellMinor, major);
        if (value == 0) {
            minor = cellMinor;
            return;
        }
        major += majorStep;
        walked += slope;
    }
}

}  // namespace fort
