/*
 * Paces the engine frame by frame: step() waits for the frame's turn, steps the director, runs the
 * tick and then counts the frame, so the tick still sees the old count.
 */
#include "host/RunLoop.h"

#include <thread>

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"

namespace host {

namespace {

std::int64_t frameStartMicros(std::int64_t frame) {
    // Multiplying before dividing keeps rounding from adding up: frames 1, 2 and 3 start at 16666,
    // 33333 and 50000, and 60 frames make exactly one second.
    return frame * 1000000 / RunLoop::kFramesPerSecond;
}

}  // namespace

RunLoop::RunLoop(bool realTime, std::function<void()> tick)
    : m_realTime(realTime),
      m_tick(std::move(tick)),
      m_clock(engine::wallTime().seconds),
      m_nextFrame(std::chrono::steady_clock::now()) {
    if (!m_realTime) {
        m_clockScope.emplace(m_clock);
    }
}

RunLoop::~RunLoop() = default;

void RunLoop::step() {
    waitForFrame();
    engine::Director::instance().step(1.0f / kFramesPerSecond);
    if (m_tick) {
        m_tick();
    }
    ++m_frames;
}

void RunLoop::waitForFrame() {
    if (m_realTime) {
        // The deadline grows from the previous deadline, not from now, so a late frame is caught
        // up.
        m_nextFrame += std::chrono::microseconds(frameStartMicros(m_frames + 1) - frameStartMicros(m_frames));
        std::this_thread::sleep_until(m_nextFrame);
        return;
    }
    engine::HttpClient& network = engine::HttpClient::instance();
    if (network.pendingCount() > 0) {
        network.waitForCompleted(kNetworkWaitLimit);
    }
    m_clock.advanceMicros(frameStartMicros(m_frames + 1) - frameStartMicros(m_frames));
}

}  // namespace host
