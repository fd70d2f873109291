#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchHandlers.h"
#include "engine/touch/WeakInterface.h"

namespace engine {

// A finger position as the platform (or a test) reports it: window pixels.
struct TouchPoint {
    int id = 0;
    Vec2 viewPoint;
};

// Hands the platform's touches to the handlers, on the main thread.
//
// Single-touch handlers are offered each new touch in order of priority
// (lower values first); at equal priority the one registered last comes
// first. The first that claims the touch gets its moves and its end; when it
// swallows, no later handler sees the touch at all. Standard handlers then
// get, per event, every touch that was not swallowed.
//
// Handlers are not owned. A handler that is an engine object is retained
// while it is called, so it may remove or release itself inside the call, and
// it is skipped once it has died even if it never unregistered. Handlers added
// during a dispatch take part from the next event on; handlers removed during
// one are not called again.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Forgets every handler and every touch in progress.
    void reset();

    // Registering a handler again only changes its priority and swallowing.
    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows);
    void addStandardHandler(StandardTouchHandler* handler, int priority);
    // A touch the handler claimed gets no more events.
    void removeHandler(TargetedTouchHandler* handler);
    void removeHandler(StandardTouchHandler* handler);
    bool hasHandler(const TargetedTouchHandler* handler) const;
    bool hasHandler(const StandardTouchHandler* handler) const;

    // --- injection (platform, host and tests) -----------------------------
    // A began for an id already down cancels the old touch first; moves and
    // ends of unknown ids are ignored.
    void beginTouches(const std::vector<TouchPoint>& points);
    void moveTouches(const std::vector<TouchPoint>& points);
    void endTouches(const std::vector<TouchPoint>& points);
    void cancelTouches(const std::vector<TouchPoint>& points);
    void beginTouch(int id, Vec2 viewPoint) { beginTouches({{id, viewPoint}}); }
    void moveTouch(int id, Vec2 viewPoint) { moveTouches({{id, viewPoint}}); }
    void endTouch(int id, Vec2 viewPoint) { endTouches({{id, viewPoint}}); }
    void cancelTouch(int id, Vec2 viewPoint) { cancelTouches({{id, viewPoint}}); }
    // Cancels every touch in progress (the application going to the background).
    void cancelAllTouches();

    // Whether a finger with this id is down now.
    bool isTouchActive(int id) const;
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct TargetedEntry {
        WeakInterface<TargetedTouchHandler> handler;
        const TargetedTouchHandler* key;
        int priority;
        bool swallows;
        std::uint64_t order;
        std::set<int> claimed;
        bool removed = false;
    };
    struct StandardEntry {
        WeakInterface<StandardTouchHandler> handler;
        const StandardTouchHandler* key;
        int priority;
        std::uint64_t order;
        bool removed = false;
    };
    struct ActiveTouch {
        Touch touch;
        bool swallowed = false;
    };
    bool takesPart(std::uint64_t order) const { return order < m_orderLimit; }

    TouchDispatcher() = default;

    void dispatch(Phase phase, const std::vector<TouchPoint>& points);
    std::vector<Touch*> collect(Phase phase, const std::vector<TouchPoint>& points);
    void offerBegan(Touch& touch);
    void deliverClaimed(Phase phase, const Touch& touch);
    void deliverStandard(Phase phase, const std::vector<Touch*>& touches);
    void sortEntries();
    void compact();

    std::vector<std::unique_ptr<TargetedEntry>> m_targeted;
    std::vector<std::unique_ptr<StandardEntry>> m_standard;
    std::map<int, ActiveTouch> m_touches;
    std::uint64_t m_nextOrder = 0;
    // Entries registered from this order on joined during the running dispatch.
    std::uint64_t m_orderLimit = 0;
    int m_dispatchDepth = 0;
    bool m_needsSort = false;
    bool m_resetPending = false;
};

}  // namespace engine
