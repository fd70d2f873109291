#include "host/script/MonkeyRules.h"

#include <cmath>
#include <cstdio>

namespace host::script {

namespace {

std::string line(const char* pattern, double a, double b = 0, double c = 0, double d = 0, double e = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
    return text;
}

bool avoided(const MonkeyView& view, engine::Vec2 point) {
    for (const engine::Rect& box : view.avoid) {
        if (box.contains(point)) {
            return true;
        }
    }
    return false;
}

const char* const kPause = "wait 0.02";  // one frame

}  // namespace

int MonkeyRules::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(m_random() % static_cast<std::uint32_t>(n));
}

double MonkeyRules::seconds(int lowMs, int highMs) {
    return (lowMs + below(highMs - lowMs + 1)) / 1000.0;
}

engine::Vec2 MonkeyRules::anyPoint(const MonkeyView& view) {
    return engine::Vec2(static_cast<float>(below(static_cast<int>(view.width))),
                        static_cast<float>(below(static_cast<int>(view.height))));
}

// A button's centre, rounded: the tutorial's pointer half the time, else
// the top dialog's buttons more often than those below; a fifth of the
// touches go anywhere.
engine::Vec2 MonkeyRules::fingerPoint(const MonkeyView& view) {
    const auto centre = [](const ShownButton& button) {
        return engine::Vec2(std::round(button.centre.x), std::round(button.centre.y));
    };
    if (view.pointer && below(2) == 0) {
        return centre(*view.pointer);
    }
    if (below(5) == 0) {
        return anyPoint(view);
    }
    for (const ShownDialog& dialog : view.dialogs) {
        if (!dialog.buttons.empty() && below(4) != 0) {
            return centre(dialog.buttons[static_cast<std::size_t>(below(static_cast<int>(dialog.buttons.size())))]);
        }
    }
    return anyPoint(view);
}

// A finger point outside the boxes to avoid; the screen's lower left corner
// when several draws all fell in one.
engine::Vec2 MonkeyRules::safePoint(const MonkeyView& view, bool anywhere) {
    for (int tries = 0; tries < 8; ++tries) {
        const engine::Vec2 point = anywhere ? anyPoint(view) : fingerPoint(view);
        if (!avoided(view, point)) {
            return point;
        }
    }
    return engine::Vec2(0, 0);
}

std::vector<std::string> MonkeyRules::nextEvent(const MonkeyView& view) {
    const int kind = below(100);
    if (kind < 70) {
        const engine::Vec2 at = safePoint(view);
        return {line("tap %.0f %.0f", at.x, at.y), kPause};
    }
    if (kind < 80) {
        const engine::Vec2 from = safePoint(view);
        // A finger that slides onto a button and lifts there presses it too.
        const engine::Vec2 to = safePoint(view, below(2) == 0);
        return {line("drag %.0f %.0f %.0f %.0f %.2f", from.x, from.y, to.x, to.y, seconds(50, 800)), kPause};
    }
    if (kind < 86) {
        const engine::Vec2 at = safePoint(view);
        return {line("press %.0f %.0f", at.x, at.y), line("wait %.2f", seconds(200, 1500)),
                line("release %.0f %.0f", at.x, at.y), kPause};
    }
    if (kind < 89 && view.avoid.empty()) {  // two fingers could land on an avoided box
        const engine::Vec2 at = anyPoint(view);
        if (below(2) == 0) {
            return {line("wheel %.0f %.0f %.0f", at.x, at.y, below(7) - 3.0), kPause};
        }
        return {line("pinch %.0f %.0f %.1f %.2f", at.x, at.y, 0.5 + below(16) / 10.0, seconds(100, 500)), kPause};
    }
    if (kind < 89) {
        const engine::Vec2 at = safePoint(view);
        return {line("tap %.0f %.0f", at.x, at.y), kPause};
    }
    if (kind < 93) {
        return {below(4) == 0 ? "key menu" : "key back", kPause};
    }
    return {line("wait %.2f", seconds(100, 1500))};
}

}  // namespace host::script
