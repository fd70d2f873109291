#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sheetpainter {

// One frame of a sheet description: its name and its size in pixels. A
// clear frame (an overlay drawn over the whole screen, such as a vignette)
// gets a placeholder that is left clear, so what lies below stays visible.
// A trimmed frame keeps only the part of its picture that is not clear:
// width and height are that part's, placed at (trimLeft, trimTop) in the
// whole frame of sourceWidth x sourceHeight.
struct SheetFrame {
    std::string name;
    int width = 0;
    int height = 0;
    bool clear = false;
    int trimLeft = 0;
    int trimTop = 0;
    int sourceWidth = 0;   // 0: not trimmed
    int sourceHeight = 0;

    int fullWidth() const { return sourceWidth ? sourceWidth : width; }
    int fullHeight() const { return sourceHeight ? sourceHeight : height; }
};

// Where a frame lies in the sheet's picture (origin top-left, y downward).
struct PlacedFrame {
    SheetFrame frame;
    int x = 0;
    int y = 0;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<PlacedFrame> frames;  // in the description's order
};

constexpr int kPadding = 2;
constexpr int kMaxSheetSide = 4096;

// Packs the frames in shelves, tallest first, with padding between them, in
// the smallest picture of the shelf widths it tries.
// nullopt (with the reason) when a frame has no area, two share a name, or
// they do not fit in a picture of the largest texture size.
std::optional<SheetLayout> layoutSheet(const std::vector<SheetFrame>& frames, std::string& error);

}  // namespace sheetpainter
