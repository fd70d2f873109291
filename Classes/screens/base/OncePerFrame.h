#pragma once

#include <cstdint>
#include <limits>

#include "engine/director/Director.h"

// Lets an action through once a frame: a button that charges money and is
// pressed twice before the next frame (two fingers, a repeated touch)
// charges once.
class OncePerFrame {
public:
    // True the first time in the director's current frame.
    bool pass() {
        const std::uint64_t frame = engine::Director::instance().totalFrames();
        if (frame == m_frame) {
            return false;
        }
        m_frame = frame;
        return true;
    }

private:
    std::uint64_t m_frame = std::numeric_limits<std::uint64_t>::max();
};
