#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/Clock.h"

namespace host {

// Steps the engine at 60 frames a second. In simulated time (the default)
// the engine's clocks are a manual clock that moves 1/60 s per frame, and a
// frame waits, bounded, while a network transfer is under way, so game time
// never runs ahead of the server's replies; in real time the frames are paced
// by the system clock. Each frame: the director's step (which delivers
// finished transfers), then the game's tick.
class RunLoop {
public:
    static constexpr int kFramesPerSecond = 60;
    // The longest a simulated frame waits for a transfer: past the engine's
    // connect and read time-outs, which end every transfer before it.
    static constexpr std::chrono::milliseconds kNetworkWaitLimit{35000};

    RunLoop(bool realTime, std::function<void()> tick);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    void step();

    std::int64_t frames() const { return m_frames; }
    // Game time since the loop began.
    double gameSeconds() const { return static_cast<double>(m_frames) / kFramesPerSecond; }
    bool realTime() const { return m_realTime; }

private:
    void waitForFrame();

    const bool m_realTime;
    const std::function<void()> m_tick;
    engine::ManualClock m_clock;
    std::optional<engine::ScopedClock> m_clockScope;
    std::chrono::steady_clock::time_point m_nextFrame;
    std::int64_t m_frames = 0;
};

}  // namespace host
