// The player's hands: time passing, touches in design points, the two keys,
// and what the player sees (a picture of the scene, the state printout).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/PinchRules.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"

namespace host::script {

namespace {

// Turns the S of wait, drag and pinch into frames, so a script's time is counted in game frames.
constexpr int kFramesPerSecond = 60;
// The design screen that touches are given in.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;

// The whole text has to be a number: strtod stops at the first character it can't use, so "12px"
// leaves end at the p and is refused. Empty text is turned away first, since strtod would give 0
// for it with end on the terminator. On failure value keeps what it held.
bool readCoordinate(const std::string& text, float& value) {
    constexpr double kFar = 1e6;
    if (text.empty()) {
        return false;
    }
    // strtod sets errno on a range error but doesn't clear it on success; an error left by an
    // earlier call would refuse a good number here.
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" without an error. A nan would also pass the kFar test, as
    // comparisons with it are false, so isfinite has to be asked as well.
    if (errno != 0 || *end != '\0' || !std::isfinite(read) || std::fabs(read) > kFar) {
        return false;
    }
    value = static_cast<float>(read);
    return true;
}

// Reads args[first] and args[first + 1] without a size check, relying on the argument count given
// in addInputCommands. When Y is bad, X is already written, so callers drop the point on false.
bool readPoint(const Args& args, std::size_t first, engine::Vec2& point) {
    return readCoordinate(args[first], point.x) && readCoordinate(args[first + 1], point.y);
}

// The edges count as on the screen: 960 640 is accepted, 960.5 640 is not.
bool onDesignScreen(engine::Vec2 point) {
    return point.x >= 0 && point.x <= kDesignWidth && point.y >= 0 && point.y <= kDesignHeight;
}

// Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s (0.6) gives 1 and 0.005 s (0.3) gives
// 0. The longest time accepted, 86400 s, is 5184000 frames and fits an int.
int framesOf(double seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

CommandResult badPoint() {
    return CommandResult::fail("X and Y are design points (numbers)");
}

CommandResult offScreen(engine::Vec2 point) {
    char text[160];
    std::snprintf(text, sizeof text, "%g %g is off the design screen (0 to %g across, 0 to %g up); nothing touched",
                  static_cast<double>(point.x), static_cast<double>(point.y), static_cast<double>(kDesignWidth),
                  static_cast<double>(kDesignHeight));
    return CommandResult::fail(text);
}

CommandResult wait(ScriptContext& context, const Args& args) {
    double seconds = 0;
    if (!readSeconds(args[0], seconds)) {
        return CommandResult::fail("S is seconds of game time, 0 to 86400");
    }
    if (!context.runFrames(framesOf(seconds))) {
        return CommandResult::fail("the game ended");
    }
    return CommandResult::ok();
}

using Touch = void (ScriptDriver::*)(engine::Vec2);

// Builds the handler for one or two touch calls on the same point. With two, as for tap, no frame
// runs between them, so down and up fall in the same frame. The point is checked before the first
// call, so a refused command touches nothing.
CommandFunction finger(Touch first, Touch second = nullptr) {
    return [first, second](ScriptContext& context, const Args& args) {
        engine::Vec2 point;
        if (!readPoint(args, 0, point)) {
            return badPoint();
        }
        if (!onDesignScreen(point)) {
            return offScreen(point);
        }
        (context.driver.*first)(point);
        if (second) {
            (context.driver.*second)(point);
        }
        return CommandResult::ok();
    };
}

// Down at the first point, a move every frame along the way for S seconds,
// up at the second point: a drag takes its time.
CommandResult drag(ScriptContext& context, const Args& args) {
    engine::Vec2 from;
    engine::Vec2 to;
    double seconds = 0;
    if (!readPoint(args, 0, from) || !readPoint(args, 2, to)) {
        return badPoint();
    }
    // Both ends are checked before the finger goes down, so a refused drag leaves no touch begun.
    // The points between need no check: a straight line between two points of the screen stays on
    // it.
    for (const engine::Vec2 end : {from, to}) {
        if (!onDesignScreen(end)) {
            return offScreen(end);
        }
    }
    if (!readSeconds(args[4], seconds)) {
        return CommandResult::fail("S is seconds of game time, 0 to 86400");
    }
    // At least one frame, so that a drag of 0 seconds still makes a move and the division below
    // has no zero under it.
    const int frames = std::max(1, framesOf(seconds));
    context.driver.touchDown(from);
    // The frame runs before the move, so the game sees the finger at rest at the start first. From
    // 0 0 to 90 0 in 0.05 s is 3 frames, with moves to x 30, 60 and 90; the last move is at the
    // end point itself.
    for (int frame = 1; frame <= frames; ++frame) {
        if (!context.runFrames(1)) {
            return CommandResult::fail("the game ended");
        }
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        context.driver.touchMove(from + (to - from) * t);
    }
    context.driver.touchUp(to);
    return CommandResult::ok();
}

// The two fingers of a zoom about the centre, that far from it.
void fingersAt(ScriptContext& context, ScriptDriver::Phase phase, engine::Vec2 centre, float half) {
    // The fingers lie level, so their distance is twice half: centre 480 320 with half 50 puts
    // them at 430 320 and 530 320.
    context.driver.twoFingers(phase, centre - engine::Vec2(half, 0), centre + engine::Vec2(half, 0));
}

// As the window turns a wheel's notches into a pinch: at once.
CommandResult wheel(ScriptContext& context, const Args& args) {
    constexpr int kMostNotches = 50;
    engine::Vec2 centre;
    int notches = 0;
    if (!readPoint(args, 0, centre)) {
        return badPoint();
    }
    if (!onDesignScreen(centre)) {
        return offScreen(centre);
    }
    if (!readInt(args[2], notches) || notches < -kMostNotches || notches > kMostNotches) {
        return CommandResult::fail("STEPS is wheel notches, -50 to 50 (more: nearer)");
    }
    const float spread = pinch::halfSpreadAfter(notches);
    // Down at the resting spread that pinchCommand starts from too; the zoom comes from the change
    // between this and the move's spread. No frame runs between the three phases.
    fingersAt(context, ScriptDriver::Phase::Down, centre, pinch::kHalfSpread);
    fingersAt(context, ScriptDriver::Phase::Move, centre, spread);
    fingersAt(context, ScriptDriver::Phase::Up, centre, spread);
    return CommandResult::ok();
}

// Two fingers spreading to SCALE times their distance over S seconds, a
// move every frame.
CommandResult pinchCommand(ScriptContext& context, const Args& args) {
    engine::Vec2 centre;
    float scale = 0;
    double seconds = 0;
    if (!readPoint(args, 0, centre)) {
        return badPoint();
    }
    if (!onDesignScreen(centre)) {
        return offScreen(centre);
    }
    // The lower bound keeps the spread above zero, so the fingers can't meet or change sides.
    if (!readCoordinate(args[2], scale) || scale < 0.1f || scale > 10) {
        return CommandResult::fail("SCALE is the fingers' spread at the end over the start, 0.1 to 10");
    }
    if (!readSeconds(args[3], seconds)) {
        return CommandResult::fail("S is seconds of game time, 0 to 86400");
    }
    const int frames = std::max(1, framesOf(seconds));
    float half = pinch::kHalfSpread;
    fingersAt(context, ScriptDriver::Phase::Down, centre, half);
    for (int frame = 1; frame <= frames; ++frame) {
        if (!context.runFrames(1)) {
            return CommandResult::fail("the game ended");
        }
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        // Grows from the starting spread in equal steps, not by multiplying the last one: SCALE 3
        // over 4 frames gives 1.5, 2, 2.5 and 3 times kHalfSpread.
        half = pinch::kHalfSpread * (1 + (scale - 1) * t);
        fingersAt(context, ScriptDriver::Phase::Move, centre, half);
    }
    // half still holds the last move's value, so the fingers lift where they were and the lift
    // adds no zoom.
    fingersAt(context, ScriptDriver::Phase::Up, centre, half);
    return CommandResult::ok();
}

CommandResult key(ScriptContext& context, const Args& args) {
    engine::Key which;
    if (args[0] == "back") {
        which = engine::Key::Back;
    } else if (args[0] == "menu") {
        which = engine::Key::Menu;
    } else {
        return CommandResult::fail("the keys are back and menu");
    }
    // A key that nothing takes is reported but is no failure.
    if (!context.driver.pressKey(which)) {
        context.print("key " + args[0] + ": nothing took it");
    }
    return CommandResult::ok();
}

// "shot -" draws the scene and keeps no file (to time the drawing).
CommandResult shot(ScriptContext& context, const Args& args) {
    std::string why;
    const bool keep = args[0] != "-";
    if (!context.driver.drawScene(keep ? args[0] : std::string(), why)) {
        return CommandResult::fail(why);
    }
    context.print(keep ? "shot " + args[0] : std::string("shot drawn"));
    return CommandResult::ok();
}

// The printout under a line of its own, so that it starts at a line's start.
CommandResult state(ScriptContext& context, const Args&) {
    std::string text = context.driver.describeState();
    // Asks for empty first, as back() on an empty string is undefined. One newline at most is
    // dropped.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    context.print("state\n" + text);
    return CommandResult::ok();
}

}  // namespace

// The number after each name is its argument count, and the handlers index args up to it
// unchecked: drag reads args[4], so it needs its 5. The monkey fills a table of its own from here,
// so a command's form must keep matching the lines its rules produce.
void addInputCommands(CommandTable& table) {
    table.add("wait", 1, "wait S", wait);
    table.add("tap", 2, "tap X Y", finger(&ScriptDriver::touchDown, &ScriptDriver::touchUp));
    table.add("press", 2, "press X Y", finger(&ScriptDriver::touchDown));
    table.add("move", 2, "move X Y", finger(&ScriptDriver::touchMove));
    table.add("release", 2, "release X Y", finger(&ScriptDriver::touchUp));
    table.add("drag", 5, "drag X1 Y1 X2 Y2 S", drag);
    table.add("wheel", 3, "wheel X Y STEPS", wheel);
    table.add("pinch", 4, "pinch X Y SCALE S", pinchCommand);
    table.add("key", 1, "key back|menu", key);
    table.add("shot", 1, "shot FILE|-", shot);
    table.add("state", 0, "state", state);
}

}  // namespace host::script
