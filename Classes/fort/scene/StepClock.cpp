#include "fort/scene/StepClock.h"

#include "engine/base/Log.h"

namespace fort {

int StepClock::addFrame(int ms) {
    if (ms <= 0) {
        return 0;
    }
    const int available = m_carriedMs + ms;
    int count = available / kStepMs;
    m_carriedMs = available % kStepMs;
    if (count > kMaxStepsPerFrame) {
        engine::logWarning("map scene: a frame of %d ms owes %d steps; %d run, the rest is dropped", ms, count,
                           kMaxStepsPerFrame);
        count = kMaxStepsPerFrame;
    }
    m_steps += count;
    return count;
}

void StepClock::reset() {
    m_carriedMs = 0;
    m_steps = 0;
}

}  // namespace fort
