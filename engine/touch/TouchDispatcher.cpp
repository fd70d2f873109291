/*
 * Turns batches of touch points into handler calls. Each batch goes through dispatch: collect
 * creates or moves the stored touches, the targeted entries see them one by one, the unswallowed
 * rest goes to the standard entries as one list, and ended or cancelled touches are then erased. A
 * handler may call back into the dispatcher, so while the dispatch depth is above zero entries are
 * only flagged as removed; sorting and freeing them waits until the outermost dispatch is done.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {

// Orders by priority, then newest first. Entries (priority 0, order 3), (0, 5) and (-1, 9) come
// out as (-1, 9), (0, 5), (0, 3).
template <class Entry>
bool before(const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
    if (a->priority != b->priority) {
        return a->priority < b->priority;
    }
    return a->order > b->order;  // the last registered first
}

// A handler may register others while it is called, which can reallocate the entry vector, so
// loops run over this copy. The raw pointers stay valid because compact frees no entry while a
// dispatch is running.
template <class Entry>
std::vector<Entry*> snapshot(const std::vector<std::unique_ptr<Entry>>& entries) {
    std::vector<Entry*> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) {
        out.push_back(entry.get());
    }
    return out;
}

template <class Entry, class Handler>
Entry* findLive(const std::vector<std::unique_ptr<Entry>>& entries, const Handler* handler) {
    for (const auto& entry : entries) {
        // The key alone is not enough: when a handler has died and a new object sits at the same
        // address, the old entry still matches by key but is passed over, so the new object gets
        // an entry of its own.
        if (entry->key == handler && !entry->removed && entry->handler) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace

TouchDispatcher& TouchDispatcher::instance() {
    // Never deleted, so an object destroyed at program exit can still unregister.
    static TouchDispatcher* const dispatcher = new TouchDispatcher();
    return *dispatcher;
}

void TouchDispatcher::reset() {
    for (auto& entry : m_targeted) {
        // Flagged rather than erased, because a running dispatch may hold pointers to these
        // entries and tests the flag before each call.
        entry->removed = true;
    }
    for (auto& entry : m_standard) {
        entry->removed = true;
    }
    if (m_dispatchDepth > 0) {
        m_resetPending = true;  // the touches are in use until the dispatch returns
        return;
    }
    m_touches.clear();
    compact();
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows) {
    if (!handler) {
        ENGINE_CHECK_FAILED("null touch handler");
        return;
    }
    // A live registration keeps its order and its claimed touches, so registering again does not
    // move the handler ahead of others at the same priority.
    if (TargetedEntry* entry = findLive(m_targeted, handler)) {
        entry->priority = priority;
        entry->swallows = swallows;
    } else {
        auto added = std::make_unique<TargetedEntry>();
        added->handler = handler;
        added->key = handler;
        added->priority = priority;
        added->swallows = swallows;
        // The counter serves both lists and never goes back, so an entry added during a dispatch
        // has an order at or above m_orderLimit. With the limit at 5 the newcomer gets 5 or more,
        // and takesPart refuses it.
        added->order = m_nextOrder++;
        m_targeted.push_back(std::move(added));
    }
    // During a dispatch sortEntries returns at once; the flag then stays set until the final
    // compact sorts.
    m_needsSort = true;
    sortEntries();
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority) {
    if (!handler) {
        ENGINE_CHECK_FAILED("null touch handler");
        return;
    }
    if (StandardEntry* entry = findLive(m_standard, handler)) {
        entry->priority = priority;
    } else {
        auto added = std::make_unique<StandardEntry>();
        added->handler = handler;
        added->key = handler;
        added->priority = priority;
        added->order = m_nextOrder++;
        m_standard.push_back(std::move(added));
    }
    m_needsSort = true;
    sortEntries();
}

void TouchDispatcher::removeHandler(TargetedTouchHandler* handler) {
    for (auto& entry : m_targeted) {
        // Compares addresses only and never calls the handler, so this also works from the
        // handler's own destructor.
        if (entry->key == handler) {
            entry->removed = true;
            entry->claimed.clear();
        }
    }
    compact();
}

void TouchDispatcher::removeHandler(StandardTouchHandler* handler) {
    for (auto& entry : m_standard) {
        if (entry->key == handler) {
            entry->removed = true;
        }
    }
    compact();
}

bool TouchDispatcher::hasHandler(const TargetedTouchHandler* handler) const {
    return findLive(m_targeted, handler) != nullptr;
}

bool TouchDispatcher::hasHandler(const StandardTouchHandler* handler) const {
    return findLive(m_standard, handler) != nullptr;
}

bool TouchDispatcher::isTouchActive(int id) const {
    return m_touches.count(id) != 0;
}

void TouchDispatcher::beginTouches(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Began, points);
}

void TouchDispatcher::moveTouches(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Moved, points);
}

void TouchDispatcher::endTouches(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Ended, points);
}

void TouchDispatcher::cancelTouches(const std::vector<TouchPoint>& points) {
    dispatch(Phase::Cancelled, points);
}

void TouchDispatcher::cancelAllTouches() {
    // The points are copied out first because cancelling erases from m_touches, which must not
    // happen under the loop. Each touch is cancelled at its current position, so its previous and
    // current positions are equal in the cancel event.
    std::vector<TouchPoint> points;
    for (const auto& [id, active] : m_touches) {
        points.push_back({id, active.touch.locationInView()});
    }
    if (!points.empty()) {
        cancelTouches(points);
    }
}

std::vector<Touch*> TouchDispatcher::collect(Phase phase, const std::vector<TouchPoint>& points) {
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto found = m_touches.find(point.id);
        if (phase == Phase::Began) {
            if (found != m_touches.end()) {
                // Runs a complete cancel dispatch for the old touch, which erases it and drops its
                // claims. The iterator is dead after that and is set again from emplace, whose new
                // touch starts out unswallowed.
                cancelTouches({{point.id, found->second.touch.locationInView()}});
            }
            found = m_touches.emplace(point.id, ActiveTouch{Touch(point.id, point.viewPoint)}).first;
        } else if (found == m_touches.end()) {
            continue;
        } else {
            found->second.touch.moveTo(point.viewPoint);
        }
        // Inserting further touches leaves these pointers valid, since std::map does not move its
        // elements.
        touches.push_back(&found->second.touch);
    }
    return touches;
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    const std::vector<Touch*> touches = collect(phase, points);
    if (touches.empty()) {
        return;
    }
    if (m_dispatchDepth++ == 0) {
        // Set only by the outermost dispatch, so handlers added inside it also stay out of any
        // dispatch nested in it.
        m_orderLimit = m_nextOrder;
    }
    std::vector<Touch*> open;
    for (Touch* touch : touches) {
        if (phase == Phase::Began) {
            offerBegan(*touch);
        } else {
            deliverClaimed(phase, *touch);
        }
        // The flag is set while the began is offered and stays with the touch, so standard
        // handlers miss the moves and the end of a swallowed touch too.
        if (!m_touches.at(touch->id()).swallowed) {
            open.push_back(touch);
        }
    }
    deliverStandard(phase, open);
    if (--m_dispatchDepth == 0) {
        m_orderLimit = m_nextOrder;
    }
    // Only after both deliveries, because handlers are given references and pointers to the stored
    // touches.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) {
            m_touches.erase(touch->id());
        }
    }
    // Carries out the part of a reset that had to wait for the running dispatch.
    if (m_resetPending && m_dispatchDepth == 0) {
        m_resetPending = false;
        m_touches.clear();
    }
    compact();
}

// A claim without swallowing does not stop the loop, so several handlers can claim the same touch;
// the first claim that swallows ends it.
void TouchDispatcher::offerBegan(Touch& touch) {
    for (TargetedEntry* entry : snapshot(m_targeted)) {
        if (entry->removed || !entry->handler || !takesPart(entry->order)) {
            continue;
        }
        // Keeps an engine object alive until the call has returned and the entry has been read;
        // for a plain object there is nothing to retain.
        const RefPtr<Ref> hold(entry->handler.ref());
        const bool claimed = entry->handler->touchBegan(touch);
        // A handler that unregistered itself during the call gets no claim even if it answered
        // true, and the touch goes on to the next one.
        if (!claimed || entry->removed) {
            continue;
        }
        entry->claimed.insert(touch.id());
        if (entry->swallows) {
            m_touches.at(touch.id()).swallowed = true;
            return;
        }
    }
}

void TouchDispatcher::deliverClaimed(Phase phase, const Touch& touch) {
    for (TargetedEntry* entry : snapshot(m_targeted)) {
        if (entry->removed || !entry->handler || entry->claimed.count(touch.id()) == 0) {
            continue;
        }
        // The claim is given up before the call, so a handler hears of the end or the cancel at
        // most once per touch.
        if (phase != Phase::Moved) {
            entry->claimed.erase(touch.id());
        }
        const RefPtr<Ref> hold(entry->handler.ref());
        switch (phase) {
            case Phase::Moved: entry->handler->touchMoved(touch); break;
            case Phase::Ended: entry->handler->touchEnded(touch); break;
            case Phase::Cancelled: entry->handler->touchCancelled(touch); break;
            case Phase::Began: break;
        }
    }
}

void TouchDispatcher::deliverStandard(Phase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    const StandardTouchHandler::Touches list(touches.begin(), touches.end());
    for (StandardEntry* entry : snapshot(m_standard)) {
        // No claim is needed here: a standard handler registered while a finger is down gets that
        // touch's moves and end without having seen its began.
        if (entry->removed || !entry->handler || !takesPart(entry->order)) {
            continue;
        }
        const RefPtr<Ref> hold(entry->handler.ref());
        switch (phase) {
            case Phase::Began: entry->handler->touchesBegan(list); break;
            case Phase::Moved: entry->handler->touchesMoved(list); break;
            case Phase::Ended: entry->handler->touchesEnded(list); break;
            case Phase::Cancelled: entry->handler->touchesCancelled(list); break;
        }
    }
}

void TouchDispatcher::sortEntries() {
    if (m_dispatchDepth > 0 || !m_needsSort) {
        return;
    }
    std::stable_sort(m_targeted.begin(), m_targeted.end(), before<TargetedEntry>);
    std::stable_sort(m_standard.begin(), m_standard.end(), before<StandardEntry>);
    m_needsSort = false;
}

// Frees flagged entries and those whose engine object has died without unregistering. It does
// nothing during a dispatch, where snapshots still point at the entries; the outermost dispatch
// calls it again at its end.
void TouchDispatcher::compact() {
    if (m_dispatchDepth > 0) {
        return;
    }
    const auto gone = [](const auto& entry) { return entry->removed || !entry->handler; };
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(), gone), m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(), gone), m_standard.end());
    sortEntries();
}

}  // namespace engine
