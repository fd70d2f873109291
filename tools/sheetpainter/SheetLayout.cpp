/*
 * Packs frames into rows by trying several picture widths and keeping the result with the smallest
 * area. layoutSheet first lets checkFrames refuse bad sizes and repeated names, then sorts indices
 * by height. candidateWidths and placeShelves both walk that order, and each trial overwrites the
 * same list of placed frames.
 */
#include "tools/sheetpainter/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace sheetpainter {

namespace {

// The widths worth trying: powers of two, and each width at which the first
// shelf of the tallest frames ends.
std::vector<int> candidateWidths(const std::vector<SheetFrame>& frames, const std::vector<std::size_t>& order) {
    std::set<int> widths;
    int widest = 0;
    for (const SheetFrame& frame : frames) {
        // No candidate is narrower than this, so the widest frame always fits on a shelf of its
        // own.
        widest = std::max(widest, frame.width + 2 * kPadding);
    }
    for (int side = 16; side <= kMaxSheetSide; side *= 2) {
        widths.insert(std::max(side, widest));
    }
    // Widths 30 and 50 give the candidates 2+30+2 = 34 and 34+50+2 = 86, each raised to the widest
    // frame's need.
    int run = kPadding;
    for (const std::size_t index : order) {
        run += frames[index].width + kPadding;
        if (run > kMaxSheetSide) {
            break;
        }
        widths.insert(std::max(run, widest));
    }
    return {widths.begin(), widths.end()};
}

// Shelves at that width, each frame's top-left corner; the picture's height.
int placeShelves(const std::vector<SheetFrame>& frames, const std::vector<std::size_t>& order, int width,
                 std::vector<PlacedFrame>& placed) {
    int x = kPadding;
    int y = kPadding;
    int shelf = 0;
    for (const std::size_t index : order) {
        const SheetFrame& frame = frames[index];
        // At width 64, a second 30 pixel frame starts at 34 and would need 34+30+2 = 66, so it
        // opens a new shelf.
        if (x + frame.width + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Stored under the frame's own index, which keeps the description's order whatever the
        // packing order.
        placed[index] = {frame, x, y};
        x += frame.width + kPadding;
        shelf = std::max(shelf, frame.height);
    }
    return std::max(16, y + shelf + kPadding);
}

bool checkFrames(const std::vector<SheetFrame>& frames, std::string& error) {
    std::set<std::string> names;
    for (const SheetFrame& frame : frames) {
        const int most = kMaxSheetSide - 2 * kPadding;
        if (frame.width <= 0 || frame.height <= 0 || frame.width > most || frame.height > most) {
            error = "frame " + frame.name + " has a size outside 1 to " + std::to_string(most);
            return false;
        }
        if (!names.insert(frame.name).second) {
            error = "frame " + frame.name + " is listed twice";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<SheetLayout> layoutSheet(const std::vector<SheetFrame>& frames, std::string& error) {
    if (!checkFrames(frames, error)) {
        return std::nullopt;
    }
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so frames of equal height keep the description's order.
    std::stable_sort(order.begin(), order.end(),
                     [&frames](std::size_t a, std::size_t b) { return frames[a].height > frames[b].height; });

    // The smallest picture of the widths tried: a sheet is decoded and kept whole.
    SheetLayout layout;
    long long bestArea = -1;
    std::vector<PlacedFrame> placed(frames.size());
    for (const int width : candidateWidths(frames, order)) {
        const int height = placeShelves(frames, order, width, placed);
        // The picture is cut to the rightmost frame and its padding, which may be less than the
        // width tried.
        int used = 16;
        for (const PlacedFrame& frame : placed) {
            used = std::max(used, frame.x + frame.frame.width + kPadding);
        }
        // A rejected height can be far above the limit, so the product is taken in 64 bits.
        const long long area = static_cast<long long>(used) * height;
        // Widths come in rising order and only a smaller area replaces the best, so the narrower
        // trial wins a tie.
        if (height <= kMaxSheetSide && (bestArea < 0 || area < bestArea)) {
            bestArea = area;
            layout.width = used;
            layout.height = height;
            layout.frames = placed;
        }
    }
    // No trial stayed within the height limit; this height makes the test below report it.
    if (bestArea < 0) {
        layout.height = kMaxSheetSide + 1;
    }
    if (layout.height > kMaxSheetSide) {
        error = "the frames do not fit in a " + std::to_string(kMaxSheetSide) + " pixel sheet";
        return std::nullopt;
    }
    return layout;
}

}  // namespace sheetpainter
