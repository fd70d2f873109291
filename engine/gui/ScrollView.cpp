/*
 * Scrolls a container by moving its position, which serves as the content offset. Finger moves,
 * the glide after a release and timed moves each work out an offset and hand it to applyOffset,
 * which places the container and then calls offsetChanged, where subclasses and the delegate
 * react. A newly accepted touch and setContentOffset stop a running timer before they go on. Touch
 * handling follows a single touch id, with -1 for none.
 */
#include "engine/gui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {

const char* const kGlideTimer = "ScrollView.glide";
const char* const kAnimateTimer = "ScrollView.animate";
// Per frame of 1/60 s, the speed left after a release.
constexpr float kGlideKeep = 0.9f;
// Below this speed, as distance per 1/60 s, a release starts no glide and a running glide ends.
constexpr float kGlideStopSpeed = 0.5f;

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createInitialized<ScrollView>(viewSize, container);
}

ScrollView::~ScrollView() = default;

bool ScrollView::init(Size viewSize, Node* container) {
    if (!TouchLayer::init()) {
        return false;
    }
    setAnchorPoint(Vec2());
    setContentSize(viewSize);
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    return true;
}

// A null container or the current one changes nothing. The new one is put at offset zero directly,
// so offsetChanged is not called.
void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container.get()) {
        return;
    }
    if (m_container) {
        removeChild(m_container.get(), true);
    }
    m_container = container;
    // The offset range treats the position as the place of the container's origin corner, which
    // needs a zero anchor.
    container->setAnchorPoint(Vec2());
    container->setPosition(Vec2());
    addChild(container);
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
    applyOffset(clampOffset(contentOffset()));
}

Size ScrollView::innerSize() const {
    return m_container ? m_container->contentSize() : Size();
}

// Does not clamp the offset again; a caller that changes the extent sets the offset afterwards, as
// TableView does.
void ScrollView::setInnerSize(Size size) {
    if (m_container) {
        m_container->setContentSize(size);
    }
}

Vec2 ScrollView::contentOffset() const {
    return m_container ? m_container->position() : Vec2();
}

// A view 100 wide over content 300 wide gives x from -200 to 0; content 60 wide gives 0 to 40. The
// minimum is never above 0 and the maximum never below it, so the bounds are in the order
// std::clamp needs.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = viewSize();
    const Size inner = innerSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size view = viewSize();
    const Size inner = innerSize();
    return {std::max(0.0f, view.width - inner.width), std::max(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

bool ScrollView::scrollsHorizontally() const {
    return m_direction != Direction::Vertical && innerSize().width > viewSize().width;
}

bool ScrollView::scrollsVertically() const {
    return m_direction != Direction::Horizontal && innerSize().height > viewSize().height;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    setContentOffsetInDuration(offset, animated ? kAnimationSeconds : 0.0f);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    stopMoving();
    const Vec2 target = clampOffset(offset);
    // Jumping at once for zero or less also keeps animate from dividing by zero.
    if (seconds <= 0) {
        applyOffset(target);
        return;
    }
    m_animating = true;
    m_animationFrom = contentOffset();
    m_animationTo = target;
    m_animationSeconds = seconds;
    m_animationElapsed = 0;
    schedule(kAnimateTimer, [this](float dt) { animate(dt); });
}

void ScrollView::applyOffset(Vec2 offset) {
    if (!m_container) {
        return;
    }
    m_container->setPosition(offset);
    offsetChanged();
}

void ScrollView::offsetChanged() {
    if (ScrollViewDelegate* const delegate = m_scrollDelegate.get()) {
        // Keeps the delegate's object alive when the callback drops the last other reference to
        // it.
        const RefPtr<Ref> hold(m_scrollDelegate.ref());
        delegate->scrolled(*this);
    }
}

void ScrollView::stopMoving() {
    if (m_gliding) {
        unschedule(kGlideTimer);
        m_gliding = false;
    }
    if (m_animating) {
        unschedule(kAnimateTimer);
        m_animating = false;
    }
}

// Scales by the frame time: at velocity 10, a frame of 1/30 s counts as 2, moves the content by 20
// and leaves a speed of 10 * 0.9^2 = 8.1. Reaching a limit on either axis ends the whole glide.
void ScrollView::glide(float dt) {
    const float frames = dt * 60.0f;
    const Vec2 wanted = contentOffset() + m_velocity * frames;
    const Vec2 reached = clampOffset(wanted);
    m_velocity = m_velocity * std::pow(kGlideKeep, frames);
    if (reached != wanted || m_velocity.length() < kGlideStopSpeed) {
        // Stops before applyOffset, because a callback there may start a new move that a later
        // stop would cancel.
        stopMoving();
    }
    applyOffset(reached);
}

void ScrollView::animate(float dt) {
    m_animationElapsed += dt;
    // Capped at 1, so a late frame does not overshoot: 0.2 s into a 0.15 s move still lands on the
    // target.
    const float t = std::min(1.0f, m_animationElapsed / m_animationSeconds);
    if (t >= 1.0f) {
        stopMoving();
    }
    applyOffset(m_animationFrom + (m_animationTo - m_animationFrom) * t);
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(Vec2(), viewSize()));
}

bool ScrollView::clippingRect(Rect& local) const {
    local = Rect(Vec2(), viewSize());
    return m_clips;
}

Vec2 ScrollView::nodePoint(const Touch& touch) const {
    return convertToNodeSpace(touch.location());
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (!isVisibleInTree()) {
        return false;
    }
    if (m_trackedTouch == touch.id()) {
        return true;
    }
    // A second finger is refused while the first is still down; an id whose touch is no longer
    // active is dropped below, so it cannot block new touches.
    if (m_trackedTouch >= 0 && TouchDispatcher::instance().isTouchActive(m_trackedTouch)) {
        return false;
    }
    m_trackedTouch = -1;
    if (!viewRectInWorld().contains(touch.location())) {
        return false;
    }
    stopMoving();
    m_trackedTouch = touch.id();
    m_lastPoint = nodePoint(touch);
    m_velocity = Vec2();
    m_touchMoved = false;
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (touch.id() != m_trackedTouch) {
        return;
    }
    const Vec2 point = nodePoint(touch);
    const Vec2 delta = point - m_lastPoint;
    if (delta == Vec2()) {
        return;
    }
    // Updated below the threshold too, so that the content does not jump by the whole travel once
    // the finger crosses it.
    m_lastPoint = point;
    const bool horizontal = scrollsHorizontally();
    const bool vertical = scrollsVertically();
    if (!m_touchMoved) {
        // Measured from the landing point, so jitter back and forth does not add up, while two
        // steps of 4 pixels the same way make 8 and pass the threshold of 7.
        const Vec2 travel = touch.locationInView() - touch.startLocationInView();
        m_touchMoved = (horizontal && std::fabs(travel.x) > kMoveThreshold) ||
                       (vertical && std::fabs(travel.y) > kMoveThreshold);
        if (!m_touchMoved) {
            return;
        }
    }
    // The axis that does not scroll is zeroed here, which also keeps it out of the glide's
    // velocity.
    const Vec2 move(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
    m_velocity = move;
    applyOffset(clampOffset(contentOffset() + move));
}

void ScrollView::touchEnded(const Touch& touch) {
    if (touch.id() != m_trackedTouch) {
        return;
    }
    // m_touchMoved is left as it is, since isTouchMoved still has to answer for this touch after
    // its end.
    m_trackedTouch = -1;
    if (m_touchMoved && m_velocity.length() >= kGlideStopSpeed) {
        m_gliding = true;
        schedule(kGlideTimer, [this](float dt) { glide(dt); });
    }
}

// Unlike an end, a cancelled touch starts no glide.
void ScrollView::touchCancelled(const Touch& touch) {
    if (touch.id() == m_trackedTouch) {
        m_trackedTouch = -1;
    }
}

void ScrollView::onExit() {
    // Forgets the touch in progress, so a move or end that still arrives for it is ignored.
    m_trackedTouch = -1;
    TouchLayer::onExit();
}

}  // namespace engine
