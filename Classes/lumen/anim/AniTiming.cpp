/*
 * Works out opacities, clock steps and fall paths from plain numbers, holding no state between
 * calls. Callers keep the clock or elapsed time themselves and pass it in each tick. Odd input
 * such as a zero period or a huge time step is caught here, so the results stay in range.
 */
#include "lumen/anim/AniTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumen {

namespace {

std::uint8_t toOpacity(const float value) {
    // Clamping comes first because converting a float outside 0 to 255 to this type is undefined;
    // the fraction is cut, so 127.5 gives 127.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// The clock in whole milliseconds, held inside the range of the field.
int advanceClock(const int clock, const float dt) {
    const float next = static_cast<float>(clock) + dt * 1000.0f;
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // Written as a negation so that NaN also ends at the limit. Half the int range leaves the
    // conversion below well defined.
    if (!(next < kLimit)) {
        return static_cast<int>(kLimit);
    }
    return next < 0 ? 0 : static_cast<int>(next);
}

}  // namespace

std::uint8_t flashOpacity(const float period, const float elapsed) {
    if (!(period > 0) || !(elapsed >= 0)) {
        return 255;
    }
    // The period count stays a float: long-lived effects pass the range of an int.
    const float rounds = std::floor(elapsed / period);
    const float rest = elapsed - period * rounds;
    // Even rounds fade out and odd ones fade in. With period 2, elapsed 0.5 gives 1.5 / 2 * 255 =
    // 191, and elapsed 2.5 is in round 1 with rest 0.5, giving 63.
    const bool odd = std::fmod(rounds, 2.0f) != 0;
    return toOpacity(odd ? rest / period * 255 : (period - rest) / period * 255);
}

FadeClockStep waitFadeOutStep(const int clock, const float dt, const int wait, const int show, const int fade) {
    FadeClockStep step;
    step.clock = advanceClock(clock, dt);
    const int next = step.clock;
    // Added as long long, since two large int times could overflow.
    const long long showEnd = static_cast<long long>(wait) + show;
    // True only on the tick that crosses the wait. If that tick also passes the end of the show,
    // the image still appears opaque and fading begins on a later tick.
    if (clock < wait && wait <= next) {
        step.show = true;
        step.opacity = 255;
    } else if (clock < showEnd && showEnd <= next) {
        step.opacity = 255;
    } else if (showEnd <= next && next <= showEnd + fade) {
        if (fade <= 0) {
            step.opacity = 0;  // no fade time: the show simply ends
        } else {
            // With wait 500, show 1000 and fade 500, a clock of 1750 leaves 0.5 and so opacity
            // 127. The branch condition keeps this between 0 and 1.
            const float left = 1.0f - static_cast<float>(next - showEnd) / static_cast<float>(fade);
            step.opacity = static_cast<std::uint8_t>(static_cast<unsigned>(left * 255) % 256);
        }
    }
    return step;
}

bool waitFadeOutDone(const int clock, const int wait, const int show, const int fade) {
    // The end itself is not yet finished: with times adding up to 2000, the clock must reach 2001.
    return clock < 0 || clock > static_cast<long long>(wait) + show + fade;
}

FallPath fallPath(const engine::Vec2 landing, const int angleDegrees, const int height) {
    const float radians = static_cast<float>(angleDegrees) * 3.1415927f / 180.0f;
    const double slope = std::tan(static_cast<double>(radians));
    FallPath path;
    // Landing at (300, 200) with 45 degrees and height 100 starts at (200, 300) with rotation 315.
    // A negative angle has a negative slope and starts on the right.
    path.start.x = static_cast<float>(landing.x - height * slope);
    path.start.y = landing.y + static_cast<float>(height);
    path.end.x = static_cast<float>(path.start.x + height * slope);
    path.end.y = path.start.y - static_cast<float>(height);
    path.rotation = 360.0f - static_cast<float>(angleDegrees);
    return path;
}

}  // namespace lumen
