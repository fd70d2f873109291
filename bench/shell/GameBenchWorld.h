#pragma once

// The game as the frame benchmarks draw it: the data pack, the sheets the
// boot scene loads, the starter base with its HUD at a window size, and on
// request a raid in full swing on a base of 50 buildings with 100 attackers.
// No server: the player state's requests stay queued, the server's messages
// are handed to the listeners as the network would.

#include <json/value.h>

#include <string>

#include "engine/base/AutoreleasePool.h"

namespace bench_world {

class GameBenchWorld {
public:
    // The home base up and settled (glyphs in the atlas, the HUD in place).
    GameBenchWorld(int width, int height);
    ~GameBenchWorld();
    GameBenchWorld(const GameBenchWorld&) = delete;
    GameBenchWorld& operator=(const GameBenchWorld&) = delete;

    // Empty when the home base came up; else what went wrong.
    const std::string& error() const { return m_error; }

    // A raid as the attack menu's search starts it, on the 50-building base,
    // the splash passed and the battle HUD up; then 100 attackers dropped
    // around three sides over ten seconds. Empty when it came; else why not.
    std::string raidInFullSwing();
    // Battle time passes `speed` times faster than the frames (the replay
    // speed the HUD's buttons set).
    void setSpeed(int speed);

    // The clan chat open for a member of clan 55, as the HUD's chat button
    // opens it. Empty when it opened; else why not.
    std::string clanChatOpen();
    // One answer of the chat: `lines` lines and the end, handed over as one
    // reply is, within one frame.
    void chatAnswer(int lines);

    // Hides the battle HUD's screen mask, a picture stretched over the whole
    // window; false when there is none. Its drawn art is opaque today and
    // hides the battle, which makes the card skip all beneath it.
    bool hideScreenMask();

    // One frame of 1/60 s: the director's step (the map's tick inside it).
    void step();
    int attackersOnTheField() const;
    int projectilesInFlight() const;

private:
    void deliver(const Json::Value& message);

    engine::AutoreleasePool m_pool;
    std::string m_error;
};

}  // namespace bench_world
