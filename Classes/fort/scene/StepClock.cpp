#include "fort/scene/StepClock.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"

namespace fort {

namespace {

// More frame time than this owes more than the most steps a frame runs
// whatever is carried, so the frame is cut to it before the speed applies.
constexpr int kLongestFrameMs = StepClock::kMaxStepsPerFrame * StepClock::kStepMs;

}  // namespace

int StepClock::addFrame(int ms, int speed) {
    if (ms <= 0) {
        return 0;
    }
    const std::int64_t scaled = static_cast<std::int64_t>(std::min(ms, kLongestFrameMs)) * std::max(speed, 1);
    const std::int64_t available = m_carriedMs + scaled;
    const std::int64_t owed = available / kStepMs;
    m_carriedMs = static_cast<int>(available % kStepMs);
    int count = static_cast<int>(std::min<std::int64_t>(owed, kMaxStepsPerFrame));
    if (owed > kMaxStepsPerFrame || ms > kLongestFrameMs) {
        engine::logWarning("map scene: a frame of %d ms at speed %d owes more than %d steps; the rest is dropped", ms,
                           std::max(speed, 1), kMaxStepsPerFrame);
    }
    m_steps += count;
    return count;
}

void StepClock::reset() {
    m_carriedMs = 0;
    m_steps = 0;
}

}  // namespace fort
