#include "tools/sheetpainter/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace sheetpainter {

namespace {

int nextPowerOfTwo(const int value) {
    int side = 1;
    while (side < value) {
        side *= 2;
    }
    return side;
}

// A width that gives a roughly square picture.
int chooseWidth(const std::vector<SheetFrame>& frames) {
    long long area = 0;
    int widest = 0;
    for (const SheetFrame& frame : frames) {
        area += static_cast<long long>(frame.width + kPadding) * (frame.height + kPadding);
        widest = std::max(widest, frame.width + kPadding);
    }
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))));
    return std::min(kMaxSheetSide, std::max(nextPowerOfTwo(std::max(square, widest)), 16));
}

bool checkFrames(const std::vector<SheetFrame>& frames, std::string& error) {
    std::set<std::string> names;
    for (const SheetFrame& frame : frames) {
        if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSheetSide - kPadding ||
            frame.height > kMaxSheetSide - kPadding) {
            error = "frame " + frame.name + " has a size outside 1 to " + std::to_string(kMaxSheetSide - kPadding);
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
    std::stable_sort(order.begin(), order.end(),
                     [&frames](std::size_t a, std::size_t b) { return frames[a].height > frames[b].height; });

    SheetLayout layout;
    layout.width = chooseWidth(frames);
    layout.frames.resize(frames.size());
    int x = kPadding;
    int y = kPadding;
    int shelf = 0;
    for (const std::size_t index : order) {
        const SheetFrame& frame = frames[index];
        if (x + frame.width + kPadding > layout.width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        layout.frames[index] = {frame, x, y};
        x += frame.width + kPadding;
        shelf = std::max(shelf, frame.height);
    }
    layout.height = std::max(16, y + shelf + kPadding);
    if (layout.height > kMaxSheetSide) {
        error = "the frames do not fit in a " + std::to_string(kMaxSheetSide) + " pixel sheet";
        return std::nullopt;
    }
    return layout;
}

}  // namespace sheetpainter
