#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/touch/KeyDispatcher.h"

namespace host::script {

// What a play script drives: the game as a player meets it. Points are
// design points (960 x 640, origin at the lower left, y up), as the engine
// counts them. The headless face and the window face each give one.
class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;

    // Runs whole frames of game time, 60 to a second. False when the game
    // ended meanwhile (the script then stops).
    virtual bool runFrames(int frames) = 0;
    // One finger, through the engine's touch dispatcher as the platform
    // would deliver it.
    virtual void touchDown(engine::Vec2 point) = 0;
    virtual void touchMove(engine::Vec2 point) = 0;
    virtual void touchUp(engine::Vec2 point) = 0;
    // Two fingers at once (a pinch), apart from the one above.
    enum class Phase { Down, Move, Up };
    virtual void twoFingers(Phase phase, engine::Vec2 first, engine::Vec2 second) = 0;
    // True when some handler took the key.
    virtual bool pressKey(engine::Key key) = 0;
    // The running scene drawn by the software renderer into a PNG file (an
    // empty name: drawn, kept nowhere); false with the reason.
    virtual bool drawScene(const std::string& file, std::string& why) = 0;
    // The printout of the player and the base.
    virtual std::string describeState() = 0;
};

}  // namespace host::script
