/*
 * Answers the free time functions from one replaceable source pointer, which starts at the system
 * clock. The millisecond helpers convert what that source reports, so a substituted clock governs
 * them as well.
 */
#include "engine/base/Clock.h"

#include <sys/time.h>

#include <chrono>

namespace engine {

namespace {

class SystemClock : public ClockSource {
public:
    std::int64_t monotonicMicros() const override {
        // The starting point of steady_clock is unspecified, so only differences between readings
        // mean anything.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }

    WallTime wallTime() const override {
        timeval now{};
        gettimeofday(&now, nullptr);
        return {static_cast<std::int64_t>(now.tv_sec), static_cast<std::int32_t>(now.tv_usec)};
    }
};

const SystemClock systemClock;
const ClockSource* installed = &systemClock;

}  // namespace

const ClockSource* setClock(const ClockSource* replacement) {
    const ClockSource* previous = installed;
    // The replacement must outlive its installation, since later queries go through this pointer.
    installed = replacement ? replacement : &systemClock;
    return previous;
}

const ClockSource& clock() {
    return *installed;
}

std::int64_t monotonicMillis() {
    return installed->monotonicMicros() / 1000;
}

WallTime wallTime() {
    return installed->wallTime();
}

std::int64_t wallMillis() {
    const WallTime now = installed->wallTime();
    // Truncates to whole milliseconds: 12 s and 345678 us give 12000 + 345 = 12345.
    return now.seconds * 1000 + now.microseconds / 1000;
}

WallTime ManualClock::wallTime() const {
    // Splits the single counter: 1500000 becomes 1 s and 500000 us.
    return {m_wallMicros / 1000000, static_cast<std::int32_t>(m_wallMicros % 1000000)};
}

void ManualClock::advanceMicros(std::int64_t micros) {
    m_monotonicMicros += micros;
    m_wallMicros += micros;
}

}  // namespace engine
