#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"

namespace lumen {

// The per-frame arithmetic of the effect kinds, apart from any node.

// The pulse of a flashing effect: opaque to clear over the first period, back
// to opaque over the second, and so on. A period of 0 or less (a bad table
// row) keeps the sprite opaque instead of dividing by zero.
std::uint8_t flashOpacity(float period, float elapsed);

// One tick of the wait / show / fade clock of a still image.
struct FadeClockStep {
    int clock = 0;                        // milliseconds since the start, after the tick
    bool show = false;                    // the wait has just passed: make the sprite visible
    std::optional<std::uint8_t> opacity;  // the opacity to set, when the tick sets one
};
// clock is the value before the tick (0 or more); dt in seconds.
FadeClockStep waitFadeOutStep(int clock, float dt, int wait, int show, int fade);
// Finished once the clock is past the whole wait, show and fade.
bool waitFadeOutDone(int clock, int wait, int show, int fade);

// The slanted fall of a falling effect onto its landing point: it starts
// height above and height x tan(angle) to the left, turned to 360 - angle.
struct FallPath {
    engine::Vec2 start;
    engine::Vec2 end;
    float rotation = 0;
};
FallPath fallPath(engine::Vec2 landing, int angleDegrees, int height);

}  // namespace lumen
