#include "engine/render/device/DeviceParts.h"

#include <cmath>

#include "engine/textures/AlphaBlocks.h"

namespace engine {

namespace {

enum class Kind { Clear, Mixed, Opaque };

struct Run {
    std::size_t from, to;  // cells [from, to)
    Kind kind;
    bool operator==(const Run& o) const { return from == o.from && to == o.to && kind == o.kind; }
};

// The region's cells along one axis: the inside of each block, and two
// texels across each block edge. A cell judged with one texel around it
// then reaches into its neighbour block only where it straddles the edge.
void edgesOf(float lo, float hi, std::vector<float>& edges) {
    constexpr float block = AlphaBlocks::kBlock;
    edges.clear();
    edges.push_back(lo);
    for (float edge = (std::floor(lo / block) + 1) * block; edge < hi; edge += block) {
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
        if (end > i && xs[end] - xs[i] < opaqueWidth) {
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

void DeviceParts::of(const AlphaBlocks& blocks, const Rect& region, bool premultiplied, float opaqueWidth,
                     std::vector<DevicePart>& parts) {
    if (!(region.size.width > 0 && region.size.height > 0)) {
        return;
    }
    std::vector<float> xs, ys;
    edgesOf(region.minX(), region.maxX(), xs);
    edgesOf(region.minY(), region.maxY(), ys);
    std::vector<Kind> kinds(xs.size() - 1);
    std::vector<Run> runs, previous;
    std::size_t open = parts.size();  // the first part the band above left open
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const float y0 = ys[row], y1 = ys[row + 1];
        for (std::size_t cell = 0; cell + 1 < xs.size(); ++cell) {
            const Rect reach(xs[cell] - 1, y0 - 1, xs[cell + 1] - xs[cell] + 2, y1 - y0 + 2);
            kinds[cell] = blocks.clear(reach, premultiplied)               ? Kind::Clear
                          : opaqueWidth > 0 && blocks.opaque(reach) ? Kind::Opaque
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
