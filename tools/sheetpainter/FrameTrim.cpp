/*
 * Scans a picture for the smallest box holding every pixel whose alpha is not zero, notes that box
 * and the whole size in the frame, and returns only the boxed part.
 */
#include "tools/sheetpainter/FrameTrim.h"

#include <algorithm>

namespace sheetpainter {

engine::Image trimFrame(const engine::Image& picture, SheetFrame& frame) {
    int left = picture.width();
    int top = picture.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No visible pixel was met, so the box becomes the pixel at (0, 0): 0 - 0 + 1 gives a 1x1
    // frame.
    if (right < 0) {
        left = top = right = bottom = 0;
    }
    frame.sourceWidth = picture.width();
    frame.sourceHeight = picture.height();
    frame.trimLeft = left;
    frame.trimTop = top;
    frame.width = right - left + 1;
    frame.height = bottom - top + 1;
    engine::Image part = *engine::Image::create(frame.width, frame.height);
    part.paste(picture, -left, -top);
    return part;
}

}  // namespace sheetpainter
