#include "engine/render/device/DeviceParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/textures/AlphaBlocks.h"

namespace engine {

namespace {

constexpr int kBlock = AlphaBlocks::kBlock;

enum class Kind { Clear, Mixed, Opaque };

struct Run {
    std::size_t from, to;  // cells [from, to)
    Kind kind;
    bool operator==(const Run& o) const { return from == o.from && to == o.to && kind == o.kind; }
};

// The blocks a cell reaches along one axis, as the alpha blocks judge a
// region: clamped to the picture; none when the reach lies past it.
struct Reach {
    int first = 0, last = -1;
};

Reach reachOf(float lo, float hi, int size) {
    const int from = std::max(0, static_cast<int>(std::floor(lo)));
    const int to = std::min(size, static_cast<int>(std::ceil(hi)));
    return from < to ? Reach{from / kBlock, (to - 1) / kBlock} : Reach{};
}

// The picture's blocks a region's cells can reach, each judged once.
class BlockGrid {
public:
    enum : std::uint8_t { kJudged = 1, kClear = 2, kOpaque = 4 };

    BlockGrid(const DevicePicture& picture, const Rect& region) : m_picture(picture) {
        const Reach across = reachOf(region.minX() - 1, region.maxX() + 1, picture.width);
        const Reach down = reachOf(region.minY() - 1, region.maxY() + 1, picture.height);
        m_column = across.first;
        m_row = down.first;
        m_columns = across.last - across.first + 1;
        const int rows = down.last - down.first + 1;
        m_flags.assign(m_columns > 0 && rows > 0 ? static_cast<std::size_t>(m_columns) * rows : 0, 0);
    }

    int firstColumn() const { return m_column; }
    int columns() const { return m_columns; }

    // What the blocks of the rows (every column) all are.
    void band(const Reach& rows, std::vector<std::uint8_t>& flags) {
        const std::uint8_t none = rows.last >= rows.first ? kClear | kOpaque : 0;
        flags.assign(static_cast<std::size_t>(std::max(m_columns, 0)), none);
        for (int row = rows.first; row <= rows.last; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                flags[column] &= judged(m_column + column, row);
            }
        }
    }

private:
    std::uint8_t judged(int column, int row) {
        std::uint8_t& flags =
            m_flags[static_cast<std::size_t>(row - m_row) * m_columns + static_cast<std::size_t>(column - m_column)];
        if (flags == 0) {
            const Rect block(static_cast<float>(column * kBlock), static_cast<float>(row * kBlock), kBlock, kBlock);
            flags = kJudged | (m_picture.blocks.clear(block, m_picture.premultiplied) ? kClear : 0) |
                    (m_picture.blocks.opaque(block) ? kOpaque : 0);
        }
        return flags;
    }

    const DevicePicture& m_picture;
    int m_column = 0, m_row = 0, m_columns = 0;
    std::vector<std::uint8_t> m_flags;
};

// The region's cells along one axis: the inside of each block, and two
// texels across each block edge. A cell judged with one texel around it
// then reaches into its neighbour block only where it straddles the edge.
void edgesOf(float lo, float hi, std::vector<float>& edges) {
    edges.clear();
    edges.push_back(lo);
    for (float edge = (std::floor(lo / kBlock) + 1) * kBlock; edge < hi; edge += kBlock) {
        for (const float cut : {edge - 1, edge + 1}) {
            if (cut > edges.back() && cut < hi) {
                edges.push_back(cut);
            }
        }
    }
    edges.push_back(hi);
}

// Opaque runs too narrow to be worth a call of their own blend with the rest.
void demoteNarrowOpaqueRuns(const std::vector<float>& xs, float opaqueWidth, std::vector<Kind>& kinds) {
    for (std::size_t i = 0; i < kinds.size();) {
        std::size_t end = i;
        while (end < kinds.size() && kinds[end] == Kind::Opaque) {
            ++end;
        }
        if (end > i && !(opaqueWidth > 0 && xs[end] - xs[i] >= opaqueWidth)) {
            for (std::size_t k = i; k < end; ++k) {
                kinds[k] = Kind::Mixed;
            }
        }
        i = end == i ? i + 1 : end;
    }
}

void runsOf(const std::vector<Kind>& kinds, std::vector<Run>& runs) {
    runs.clear();
    for (std::size_t i = 0; i < kinds.size();) {
        std::size_t end = i + 1;
        while (end < kinds.size() && kinds[end] == kinds[i]) {
            ++end;
        }
        if (kinds[i] != Kind::Clear) {
            runs.push_back(Run{i, end, kinds[i]});
        }
        i = end;
    }
}

}  // namespace

void DeviceParts::of(const DevicePicture& picture, const Rect& region, float opaqueWidth,
                     std::vector<DevicePart>& parts) {
    if (!(region.size.width > 0 && region.size.height > 0)) {
        return;
    }
    BlockGrid grid(picture, region);
    std::vector<float> xs, ys;
    edgesOf(region.minX(), region.maxX(), xs);
    edgesOf(region.minY(), region.maxY(), ys);
    // Each cell with the one texel around it that filtering reads.
    std::vector<Reach> reaches(xs.size() - 1);
    for (std::size_t cell = 0; cell + 1 < xs.size(); ++cell) {
        reaches[cell] = reachOf(xs[cell] - 1, xs[cell + 1] + 1, picture.width);
    }
    std::vector<std::uint8_t> band;
    std::vector<Kind> kinds(xs.size() - 1);
    std::vector<Run> runs, previous;
    std::size_t open = parts.size();  // the first part the band above left open
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const float y0 = ys[row], y1 = ys[row + 1];
        const Reach rows = reachOf(y0 - 1, y1 + 1, picture.height);
        grid.band(rows, band);
        for (std::size_t cell = 0; cell < kinds.size(); ++cell) {
            const Reach& reach = reaches[cell];
            std::uint8_t all = reach.last >= reach.first ? BlockGrid::kClear | BlockGrid::kOpaque : 0;
            for (int column = reach.first; column <= reach.last; ++column) {
                all &= band[static_cast<std::size_t>(column - grid.firstColumn())];
            }
            kinds[cell] = (all & BlockGrid::kClear)    ? Kind::Clear
                          : (all & BlockGrid::kOpaque) ? Kind::Opaque
                                                       : Kind::Mixed;
        }
        demoteNarrowOpaqueRuns(xs, opaqueWidth, kinds);
        runsOf(kinds, runs);
        if (!runs.empty() && runs == previous) {
            for (std::size_t k = open; k < parts.size(); ++k) {
                parts[k].area.size.height = y1 - parts[k].area.minY();
            }
            continue;
        }
        open = parts.size();
        for (const Run& run : runs) {
            parts.push_back(DevicePart{Rect(xs[run.from], y0, xs[run.to] - xs[run.from], y1 - y0),
                                       run.kind == Kind::Opaque});
        }
        previous.swap(runs);
    }
}

}  // namespace engine
