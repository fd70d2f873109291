#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Whole pixels of a target: columns and rows from the bottom-left, ends excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The clip rectangles a target has been given, and the pixels they leave:
// those whose centres lie inside every one of them. Both faces clip by it,
// so they agree to the pixel.
class ClipStack {
public:
    void push(const Rect& rect) { m_clips.push_back(rect); }
    void pop() {
        if (!m_clips.empty()) {
            m_clips.pop_back();
        }
    }
    bool empty() const { return m_clips.empty(); }
    void clear() { m_clips.clear(); }

    // The pixels of a width x height target inside every clip.
    PixelBox box(int width, int height) const;

private:
    std::vector<Rect> m_clips;
};

}  // namespace engine
