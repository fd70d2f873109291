#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/script/OnScreen.h"

namespace host::script {

// What the monkey sees before each event: the screen's size, the dialogs
// top first, the tutorial's pointer, and the boxes it must never touch (the
// quit confirmation's yes, which would only end the run).
struct MonkeyView {
    float width = 960;
    float height = 640;
    std::vector<ShownDialog> dialogs;
    std::optional<ShownButton> pointer;
    std::vector<engine::Rect> avoid;
};

// A player of random events, repeatable by its seed: taps (70 %), drags, holds, wheel and
// pinch zooms, keys and short waits, its fingers drawn mostly to the
// buttons on screen (the top dialog's first, the tutorial's pointer most).
// Each event is the play-script lines that do it, followed by a frame's
// pause, so a run can be written down and played again as a script.
class MonkeyRules {
public:
    explicit MonkeyRules(std::uint32_t seed) : m_random(seed) {}

    std::vector<std::string> nextEvent(const MonkeyView& view);

private:
    int below(int n);             // 0 to n - 1
    double seconds(int lowMs, int highMs);
    engine::Vec2 anyPoint(const MonkeyView& view);
    engine::Vec2 fingerPoint(const MonkeyView& view);
    // A finger point (or, anywhere, any point) outside the boxes to avoid.
    engine::Vec2 safePoint(const MonkeyView& view, bool anywhere = false);

    std::mt19937 m_random;
};

}  // namespace host::script
