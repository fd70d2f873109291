#pragma once

#include <cstdint>

namespace engine {

// Seconds and microseconds since the epoch, as the time of day is read.
struct WallTime {
    std::int64_t seconds = 0;
    std::int32_t microseconds = 0;
};

// The source of both clocks. The system clock is the default; tests and the
// headless host install a ManualClock so that nothing depends on real time.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::int64_t monotonicMicros() const = 0;
    virtual WallTime wallTime() const = 0;
};

// Installs a clock (not owned) and returns the previous one; null restores the system clock.
const ClockSource* setClock(const ClockSource* clock);
const ClockSource& clock();

// Milliseconds of the monotonic clock, for intervals.
std::int64_t monotonicMillis();
// The time of day.
WallTime wallTime();
// Milliseconds since the epoch.
std::int64_t wallMillis();

// A clock that moves only when told to; both clocks advance together.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(std::int64_t wallSeconds = 1700000000) : m_wallMicros(wallSeconds * 1000000) {}

    std::int64_t monotonicMicros() const override { return m_monotonicMicros; }
    WallTime wallTime() const override;

    void advanceMillis(std::int64_t millis) { advanceMicros(millis * 1000); }
    void advanceMicros(std::int64_t micros);
    void setWallSeconds(std::int64_t seconds) { m_wallMicros = seconds * 1000000; }

private:
    std::int64_t m_monotonicMicros = 0;
    std::int64_t m_wallMicros;
};

// Installs a clock for the lifetime of the scope.
class ScopedClock {
public:
    explicit ScopedClock(const ClockSource& clock) : m_previous(setClock(&clock)) {}
    ~ScopedClock() { setClock(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const ClockSource* m_previous;
};

}  // namespace engine
