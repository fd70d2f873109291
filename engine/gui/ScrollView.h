#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/ClippingRegion.h"
#include "engine/touch/TouchLayer.h"
#include "engine/touch/WeakInterface.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed.
    virtual void scrolled(ScrollView& view) { (void)view; }
};

// A window onto a larger container that one finger drags along the view's
// directions. The view's own content size is the window (the view size); the
// container's content size is the scrollable extent and its position is the
// content offset. Offsets stay within the range where the container covers
// the view; an axis whose content fits in the view does not scroll.
//
// Touch: a touch that lands inside the view is tracked; once the finger has
// gone more than kMoveThreshold window pixels from where it landed along a
// scrolling axis, the touch counts as having moved the view (isTouchMoved,
// kept until the next touch lands) and the content follows the finger. At
// the release the content glides on and slows down. Offering the same touch
// again (several forms embedding one list) accepts it again without a
// restart, and a repeated move or end of it changes nothing.
//
// The view is usually driven by a dialog that embeds it, so its own touch
// registration is off; turn it on for a free-standing view. When drawn, the
// view clips its children to its rectangle.
class ScrollView : public TouchLayer, public ClippingRegion {
public:
    ScrollView() = default;
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kMoveThreshold = 7.0f;
    static constexpr float kAnimationSeconds = 0.15f;

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    using TouchLayer::init;
    bool init(Size viewSize, Node* container);
    ~ScrollView() override;

    Node* container() const { return m_container.get(); }
    void setContainer(Node* container);

    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size);
    // The scrollable extent (the container's content size).
    Size innerSize() const;
    void setInnerSize(Size size);

    Direction direction() const { return m_direction; }
    void setDirection(Direction direction) { m_direction = direction; }

    Vec2 contentOffset() const;
    // Clamped to the range; animated moves take kAnimationSeconds.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // A touch is being tracked.
    bool isDragging() const { return m_trackedTouch >= 0; }
    // The last touch (or the one in progress) moved the view.
    bool isTouchMoved() const { return m_touchMoved; }
    // Whether the content glides on after a release, or moves on a timer.
    bool isMoving() const { return m_gliding || m_animating; }

    void setBounded(bool clips) { m_clips = clips; }
    bool clipsToBounds() const { return m_clips; }
    // The view's rectangle in world coordinates.
    Rect viewRectInWorld() const;
    bool clippingRect(Rect& local) const override;

    void setScrollDelegate(ScrollViewDelegate* delegate) { m_scrollDelegate = delegate; }
    ScrollViewDelegate* scrollDelegate() const { return m_scrollDelegate.get(); }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    void onExit() override;

protected:
    // Called whenever the offset changes; subclasses lay out what became visible.
    virtual void offsetChanged();
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    Vec2 clampOffset(Vec2 offset) const;

private:
    void applyOffset(Vec2 offset);
    void stopMoving();
    void glide(float dt);
    void animate(float dt);
    Vec2 nodePoint(const Touch& touch) const;

    RefPtr<Node> m_container;
    Direction m_direction = Direction::Both;
    WeakInterface<ScrollViewDelegate> m_scrollDelegate;
    bool m_clips = true;

    int m_trackedTouch = -1;
    Vec2 m_lastPoint;
    Vec2 m_velocity;
    bool m_touchMoved = false;

    bool m_gliding = false;
    bool m_animating = false;
    Vec2 m_animationFrom;
    Vec2 m_animationTo;
    float m_animationSeconds = 0;
    float m_animationElapsed = 0;
};

}  // namespace engine
