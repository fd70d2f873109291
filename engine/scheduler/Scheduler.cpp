/*
 * Drives per-frame callbacks and keyed timers from each update call: first the per-frame entries
 * in priority order, then the timers. Callbacks may schedule, unschedule or pause while update
 * runs, so during that time the main lists keep their size: removals only set a dead mark and
 * additions wait in side lists. Once both passes are over, update sweeps the dead entries and
 * merges the waiting ones, which first run in the next update. Targets are matched by id, and a
 * paused id is skipped without its entries being touched.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {

constexpr unsigned kCallsForever = Scheduler::kRepeatForever;

// Turns repeats after the first call into a total: 0 gives 1 call, 2 gives 3. The result is at
// least 1, so the countdown in fire cannot wrap below zero.
unsigned callsFor(unsigned repeat) {
    return repeat == Scheduler::kRepeatForever ? kCallsForever : repeat + 1;
}

// Negative and NaN input fails the comparison and becomes 0, which advanceTimer treats as one call
// per update.
double nonNegative(float value) {
    return value > 0 ? value : 0.0;
}

// Keeps an engine-object target alive while its callback runs.
class TargetHold {
public:
    explicit TargetHold(Ref* object) : m_object(object) {
        if (m_object) {
            m_object->retain();
        }
    }
    ~TargetHold() {
        if (m_object) {
            m_object->release();
        }
    }
    TargetHold(const TargetHold&) = delete;
    TargetHold& operator=(const TargetHold&) = delete;

private:
    Ref* m_object;
};

}  // namespace

struct Scheduler::PerFrame {
    ScheduleTarget target;
    int priority;
    // Shared, so that a running call can hold the function while a callback replaces it here.
    std::shared_ptr<Callback> callback;
    bool dead = false;
};

struct Scheduler::Timer {
    Timer(ScheduleTarget target_, const std::string& key_) : target(target_), key(key_) {}

    ScheduleTarget target;
    std::string key;
    std::shared_ptr<Callback> callback;
    double interval = 0;
    unsigned callsLeft = kCallsForever;
    // Keeps the remainder after a call, so calls do not drift by the frame length.
    double elapsed = 0;
    // Time from the last call (or the start) to the next one.
    double due = 0;
    // The first call waits for the start delay rather than an interval.
    bool delayPending = false;
    bool dead = false;
};

Scheduler* Scheduler::create() {
    auto* scheduler = new Scheduler();
    scheduler->autorelease();
    return scheduler;
}

// Defined here because the lists own PerFrame and Timer objects, whose types are complete only in
// this file.
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(ScheduleTarget target, int priority, Callback callback) {
    if (!callback) {
        ENGINE_CHECK_FAILED("per-frame callback without a function");
        return;
    }
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (PerFrame* existing = findUpdate(target.id())) {
        if (existing->priority == priority) {
            existing->callback = std::move(shared);
            return;
        }
        // The list is sorted by priority, so a new priority needs a new entry. During an update
        // the old one stops at once and the new one waits for the next update.
        existing->dead = true;
    }
    auto entry = std::make_unique<PerFrame>(PerFrame{target, priority, std::move(shared)});
    if (m_updating) {
        m_newPerFrame.push_back(std::move(entry));
    } else {
        removeDead();
        insertByPriority(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(ScheduleTarget target) {
    if (PerFrame* entry = findUpdate(target.id())) {
        entry->dead = true;
        if (!m_updating) {
            removeDead();
        }
    }
}

bool Scheduler::hasUpdate(ScheduleTarget target) const {
    return findUpdate(target.id()) != nullptr;
}

void Scheduler::schedule(ScheduleTarget target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    if (!callback) {
        ENGINE_CHECK_FAILED("timer without a function");
        return;
    }
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (Timer* existing = findTimer(target.id(), key)) {
        existing->callback = std::move(shared);
        existing->interval = nonNegative(interval);
        existing->callsLeft = callsFor(repeat);
        // Elapsed time is kept: with 1.5 s elapsed, a change from 2 s to 1 s makes the timer due
        // at the next update. A start delay still pending runs to its original end.
        if (!existing->delayPending) {
            existing->due = existing->interval;
        }
        return;
    }
    auto timer = std::make_unique<Timer>(target, key);
    timer->callback = std::move(shared);
    timer->interval = nonNegative(interval);
    timer->callsLeft = callsFor(repeat);
    timer->delayPending = delay > 0;
    timer->due = delay > 0 ? nonNegative(delay) : timer->interval;
    (m_updating ? m_newTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::scheduleOnce(ScheduleTarget target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0, 0, delay);
}

void Scheduler::unschedule(ScheduleTarget target, const std::string& key) {
    if (Timer* timer = findTimer(target.id(), key)) {
        timer->dead = true;
        if (!m_updating) {
            removeDead();
        }
    }
}

bool Scheduler::isScheduled(ScheduleTarget target, const std::string& key) const {
    return findTimer(target.id(), key) != nullptr;
}

void Scheduler::unscheduleAll(ScheduleTarget target) {
    const void* id = target.id();
    bool marked = false;
    for (auto* list : {&m_perFrame, &m_newPerFrame}) {
        for (auto& entry : *list) {
            if (entry->target.id() == id) {
                entry->dead = true;
                marked = true;
            }
        }
    }
    for (auto* list : {&m_timers, &m_newTimers}) {
        for (auto& timer : *list) {
            if (timer->target.id() == id) {
                timer->dead = true;
                marked = true;
            }
        }
    }
    // The pause mark goes too, so whatever this target schedules later starts unpaused.
    m_paused.erase(id);
    // Most nodes that leave had nothing scheduled: no sweep for them.
    if (marked && !m_updating) {
        removeDead();
    }
}

void Scheduler::unscheduleEverything() {
    for (auto* list : {&m_perFrame, &m_newPerFrame}) {
        for (auto& entry : *list) {
            entry->dead = true;
        }
    }
    for (auto* list : {&m_timers, &m_newTimers}) {
        for (auto& timer : *list) {
            timer->dead = true;
        }
    }
    m_paused.clear();
    if (!m_updating) {
        removeDead();
    }
}

void Scheduler::pauseTarget(ScheduleTarget target) {
    m_paused.insert(target.id());
}

void Scheduler::resumeTarget(ScheduleTarget target) {
    m_paused.erase(target.id());
}

bool Scheduler::isTargetPaused(ScheduleTarget target) const {
    return m_paused.count(target.id()) != 0;
}

void Scheduler::update(float dt) {
    // A nested run would end in removeDead and destroy entries the outer loop still refers to.
    if (m_updating) {
        ENGINE_CHECK_FAILED("scheduler update from inside a callback");
        return;
    }
    // A callback may drop the last outside reference to the scheduler.
    const RefPtr<Scheduler> self(this);
    m_updating = true;
    // At a time scale of 0, per-frame callbacks and zero-interval timers are still called, with dt
    // 0.
    const float scaled = dt * m_timeScale;
    // Indices, not iterators: entries scheduled meanwhile go to the side lists.
    for (std::size_t i = 0; i < m_perFrame.size(); ++i) {
        runPerFrame(*m_perFrame[i], scaled);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        advanceTimer(*m_timers[i], scaled);
    }
    m_updating = false;
    removeDead();
    mergeAdditions();
}

// Skips dead entries, so a target can hold a dead entry and its live replacement at once; at most
// one is live.
Scheduler::PerFrame* Scheduler::findUpdate(const void* id) const {
    for (const auto* list : {&m_perFrame, &m_newPerFrame}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target.id() == id) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const void* id, const std::string& key) const {
    for (const auto* list : {&m_timers, &m_newTimers}) {
        for (const auto& timer : *list) {
            if (!timer->dead && timer->target.id() == id && timer->key == key) {
                return timer.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::runPerFrame(PerFrame& entry, float dt) {
    if (entry.dead || isTargetPaused(entry.target)) {
        return;
    }
    // The local copy keeps the function alive if the callback schedules its own target again and
    // replaces entry.callback.
    const std::shared_ptr<Callback> callback = entry.callback;
    const TargetHold hold(entry.target.object());
    (*callback)(dt);
}

void Scheduler::advanceTimer(Timer& timer, double dt) {
    if (timer.dead || isTargetPaused(timer.target)) {
        return;
    }
    timer.elapsed += dt;
    // Catches up after a long frame: interval 0.25 and dt 0.625 give two calls of 0.25 and leave
    // 0.125 elapsed. Each round checks again, since the callback may have unscheduled or paused
    // the timer.
    while (!timer.dead && !isTargetPaused(timer.target) && timer.elapsed >= timer.due) {
        float passed = static_cast<float>(timer.due);
        if (timer.due > 0) {
            timer.elapsed -= timer.due;
        } else {
            // With nothing to wait for, the callback gets the time of this update instead.
            passed = static_cast<float>(dt);
            timer.elapsed = 0;
        }
        // Set before the call, so that a callback which schedules its own key again can overwrite
        // it.
        timer.due = timer.interval;
        timer.delayPending = false;
        fire(timer, passed);
        // Without this a zero interval would stay due and loop forever.
        if (timer.interval <= 0) {
            break;
        }
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    if (timer.callsLeft != kCallsForever && --timer.callsLeft == 0) {
        // Marked first, so that the last call may schedule its key afresh.
        timer.dead = true;
    }
    const std::shared_ptr<Callback> callback = timer.callback;
    const TargetHold hold(timer.target.object());
    (*callback)(dt);
}

void Scheduler::insertByPriority(std::unique_ptr<PerFrame> entry) {
    const int priority = entry->priority;
    // Lower priorities run first and equal ones keep their order of arrival: 5 inserted into 0, 5,
    // 10 lands just before the 10.
    const auto place = std::upper_bound(m_perFrame.begin(), m_perFrame.end(), priority,
                                        [](int p, const std::unique_ptr<PerFrame>& e) { return p < e->priority; });
    m_perFrame.insert(place, std::move(entry));
}

// Entries unscheduled in the same update that added them are dropped here, as removeDead sweeps
// only the main lists.
void Scheduler::mergeAdditions() {
    std::vector<std::unique_ptr<PerFrame>> perFrame;
    perFrame.swap(m_newPerFrame);
    for (auto& entry : perFrame) {
        if (!entry->dead) {
            insertByPriority(std::move(entry));
        }
    }
    std::vector<std::unique_ptr<Timer>> timers;
    timers.swap(m_newTimers);
    for (auto& timer : timers) {
        if (!timer->dead) {
            m_timers.push_back(std::move(timer));
        }
    }
}

// Must not run while m_updating is set: it destroys entries and shifts the indices update is
// walking.
void Scheduler::removeDead() {
    const auto deadEntry = [](const std::unique_ptr<PerFrame>& e) { return e->dead; };
    m_perFrame.erase(std::remove_if(m_perFrame.begin(), m_perFrame.end(), deadEntry), m_perFrame.end());
    const auto deadTimer = [](const std::unique_ptr<Timer>& t) { return t->dead; };
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), deadTimer), m_timers.end());
}

}  // namespace engine
