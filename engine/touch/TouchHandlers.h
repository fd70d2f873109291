#pragma once

#include <vector>

namespace engine {

class Touch;

// Receives single touches one at a time. A handler that answers true from
// touchBegan claims the touch: it alone among the single-touch handlers gets
// that touch's moves and its end or cancel.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;

    virtual bool touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch& touch) = 0;
    virtual void touchEnded(const Touch& touch) = 0;
    virtual void touchCancelled(const Touch& touch) = 0;
};

// Receives every touch that no single-touch handler swallowed, grouped by
// event, with their ids (the map pans with one finger and pinches with two).
class StandardTouchHandler {
public:
    using Touches = std::vector<const Touch*>;

    virtual ~StandardTouchHandler() = default;

    virtual void touchesBegan(const Touches& touches) = 0;
    virtual void touchesMoved(const Touches& touches) = 0;
    virtual void touchesEnded(const Touches& touches) = 0;
    virtual void touchesCancelled(const Touches& touches) = 0;
};

}  // namespace engine
