#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scheduler/ScheduleTarget.h"

namespace engine {

// Runs per-frame callbacks and interval timers on the main thread.
//
// One `update(dt)`:
//   1. dt is multiplied by the time scale;
//   2. per-frame callbacks run, lowest priority value first, then in the order
//      they were scheduled (engine services such as the action manager use
//      `kSystemPriority` and so come first);
//   3. interval timers run in the order they were scheduled.
// Callbacks scheduled during an update first run in the next one; callbacks
// unscheduled during an update do not run again, not even later in the same
// update. A paused target's callbacks neither run nor gather time.
//
// Targets are not retained, except an engine object while its own callback
// runs: an object must unschedule itself before it dies (Node does so in its
// destructor).
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float dt)>;

    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr int kSystemPriority = INT_MIN;

    static Scheduler* create();
    ~Scheduler() override;

    // One per-frame callback per target; scheduling again replaces the
    // callback, and a new priority moves it to the end of that priority.
    void scheduleUpdate(ScheduleTarget target, int priority, Callback callback);
    void unscheduleUpdate(ScheduleTarget target);
    bool hasUpdate(ScheduleTarget target) const;

    // An interval timer named `key` within its target. The first call comes
    // `delay` seconds after scheduling when the delay is positive, else one
    // interval after it; later calls one interval apart. After the first call
    // it runs `repeat` more times (kRepeatForever: until unscheduled). An
    // interval of 0 calls once every update. A long update makes as many calls
    // as whole intervals have passed, each given the interval as its dt; a
    // zero interval is given the update's dt.
    // Scheduling a live key again replaces its callback, interval and repeat
    // count and keeps the time already gathered.
    void schedule(ScheduleTarget target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // One call after `delay` seconds.
    void scheduleOnce(ScheduleTarget target, const std::string& key, Callback callback, float delay);
    void unschedule(ScheduleTarget target, const std::string& key);
    bool isScheduled(ScheduleTarget target, const std::string& key) const;

    // Every per-frame callback and timer of the target, and its pause mark.
    void unscheduleAll(ScheduleTarget target);
    // Everything of every target.
    void unscheduleEverything();

    // The mark is kept whether or not the target has callbacks.
    void pauseTarget(ScheduleTarget target);
    void resumeTarget(ScheduleTarget target);
    bool isTargetPaused(ScheduleTarget target) const;

    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    void update(float dt);

private:
    struct PerFrame;
    struct Timer;

    Scheduler() = default;

    PerFrame* findUpdate(const void* id) const;
    Timer* findTimer(const void* id, const std::string& key) const;
    void runPerFrame(PerFrame& entry, float dt);
    void advanceTimer(Timer& timer, double dt);
    void fire(Timer& timer, float dt);
    void insertByPriority(std::unique_ptr<PerFrame> entry);
    void mergeAdditions();
    void removeDead();

    std::vector<std::unique_ptr<PerFrame>> m_perFrame;
    std::vector<std::unique_ptr<Timer>> m_timers;
    // Scheduled during an update; merged when it ends.
    std::vector<std::unique_ptr<PerFrame>> m_newPerFrame;
    std::vector<std::unique_ptr<Timer>> m_newTimers;
    std::unordered_set<const void*> m_paused;
    float m_timeScale = 1.0f;
    bool m_updating = false;
};

}  // namespace engine
