/*
 * Keeps the scene tree: children sorted by z, the look a node inherits from its parent, and its
 * timers and actions. A parent holds one reference to each child, taken in addChild and given back
 * on removal or destruction. Enter, exit and cleanup callbacks may change the tree, so the walks
 * that call them run over snapshots and check the parent again at each step. Displayed colour and
 * opacity are stored and pushed down when they change. Timers and actions are registered with the
 * scheduler and action manager under the node, resumed by onEnter and paused by onExit.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

// schedule passes the repeat count on unchanged, so both constants must be the same number.
static_assert(Node::kRepeatForever == Scheduler::kRepeatForever, "one meaning of forever");

namespace {

constexpr double kPi = 3.14159265358979323846;

// A later number means added or reordered later, which agrees with the order of equal z in
// m_children.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Takes the value first, as std::upper_bound calls it. Equal z answers false, so the search runs
// past the equals and a newcomer lands behind them.
bool zBefore(int z, const Node* other) {
    return z < other->zOrder();
}

std::uint8_t modulate(std::uint8_t own, std::uint8_t parent) {
    // The product is an int and the division rounds down: 128 under 128 gives 64, and 255 on
    // either side leaves the other value unchanged.
    return static_cast<std::uint8_t>(own * parent / 255);
}

// Cosine and sine of a clockwise turn, exact at quarter turns so that
// right-angle rotations map pixels onto pixels.
void clockwiseTurn(float degrees, float& cosine, float& sine) {
    const float quarters = degrees / 90.0f;
    // Infinity equals its own floor; without the second test it would reach the cast to long,
    // which is undefined for it.
    if (quarters == std::floor(quarters) && std::isfinite(quarters)) {
        // The second remainder brings negative turns into 0 to 3: -90 degrees is -1 quarter, -1 +
        // 4 is 3, which gives cosine 0 and sine 1.
        const long quadrant = ((static_cast<long>(quarters) % 4) + 4) % 4;
        static const float cosines[4] = {1, 0, -1, 0};
        static const float sines[4] = {0, -1, 0, 1};
        cosine = cosines[quadrant];
        sine = sines[quadrant];
        return;
    }
    // The minus makes positive angles clockwise with y pointing up, as in the table: 90 degrees
    // has sine -1.
    const double radians = -static_cast<double>(degrees) * kPi / 180.0;
    cosine = static_cast<float>(std::cos(radians));
    sine = static_cast<float>(std::sin(radians));
}

}  // namespace

Node* Node::create() {
    return createInitialized<Node>();
}

Node::Node()
    : m_scheduler(Director::instance().scheduler()), m_actionManager(Director::instance().actionManager()) {}

Node::~Node() {
    // A child may live on through references held elsewhere, so it loses its parent pointer before
    // the release.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Actions and timers are registered under this address, and the update timer's callback
    // captures it, so they must go before the memory does.
    if (m_actionManager) {
        m_actionManager->removeAllActionsFromTarget(this);
    }
    if (m_scheduler) {
        m_scheduler->unscheduleAll(this);
    }
}

bool Node::init() {
    return true;
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) {
        addChild(child, child->m_z, child->m_tag);
    } else {
        ENGINE_CHECK_FAILED("null child");
    }
}

void Node::addChild(Node* child, int z) {
    if (child) {
        addChild(child, z, child->m_tag);
    } else {
        ENGINE_CHECK_FAILED("null child");
    }
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        ENGINE_CHECK_FAILED("null child");
        return;
    }
    if (child->m_parent) {
        ENGINE_CHECK_FAILED("child already has a parent");
        return;
    }
    // A root has no parent and passes the test above. Put under its own descendant it would close
    // a loop, and the walks up m_parent would never end.
    if (isAncestorOrSelf(child)) {
        ENGINE_CHECK_FAILED("child would contain itself");
        return;
    }
    child->retain();
    child->m_z = z;
    child->m_tag = tag;
    insertChild(child);
    // Set before the refreshes, which read the cascade flags through it. onEnter comes last, so
    // its callbacks find the child placed, tagged and coloured.
    child->m_parent = this;
    child->refreshDisplayedOpacity();
    child->refreshDisplayedColor();
    if (m_running) {
        child->onEnter();
    }
}

// Looks at direct children only. When several share the tag, the one with the lowest z wins, and
// among equals the earliest placed.
Node* Node::childByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->m_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // An unknown tag gives null, which removeChild ignores.
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const std::vector<RefPtr<Node>> leaving = childrenSnapshot();
    for (const RefPtr<Node>& child : leaving) {
        if (child->m_parent == this && child->m_running) {
            // All children leave the stage before the first is cleaned up; a callback may have
            // moved or stopped a later child, hence the test for each.
            child->onExit();
        }
    }
    if (cleanup) {
        for (const RefPtr<Node>& child : leaving) {
            if (child->m_parent == this) {
                child->cleanup();
            }
        }
    }
    // One pass, so that emptying a big layer costs no more than walking it;
    // children added by the callbacks above stay.
    std::unordered_set<const Node*> removed;
    for (const RefPtr<Node>& child : leaving) {
        removed.insert(child.get());
    }
    std::vector<Node*> kept;
    std::vector<Node*> dropped;
    for (Node* child : m_children) {
        (removed.count(child) ? dropped : kept).push_back(child);
    }
    // Filtering kept the order, so the list is still sorted by z. A child that a callback took
    // away is no longer in it and is not released twice.
    m_children.swap(kept);
    for (Node* child : dropped) {
        child->m_parent = nullptr;
        child->refreshDisplayedOpacity();
        child->refreshDisplayedColor();
        // Destroys nothing yet, as `leaving` still holds a reference until the function returns.
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        // The parent may hold the last reference, so this node can be gone when the call returns.
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) {
        return;
    }
    // The child goes to the end of its new z, sliding only the children in
    // between: a walking unit mostly stays where it is, or moves by a few.
    const auto at = placeOf(child);
    const bool later = z >= child->m_z;
    // placeOf searches by the old z, so the new one may only be stored after it.
    child->m_z = z;
    child->m_arrival = nextArrival();
    if (later) {
        // With z 0 1 1 2 and the first child moved to 1, the search stops before the 2 and the
        // rotation puts the child behind both others of z 1. An unchanged z comes here too and
        // moves the child behind its equals.
        std::rotate(at, at + 1, std::upper_bound(at + 1, m_children.end(), z, zBefore));
    } else {
        // Moving down, the child passes in front of those with a greater z and stays behind those
        // equal to the new one.
        std::rotate(std::upper_bound(m_children.begin(), at, z, zBefore), at, at + 1);
    }
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        // Without a parent there is no list to keep sorted; the value is used when addChild is
        // called without a z.
        m_z = z;
    }
}

void Node::insertChild(Node* child) {
    child->m_arrival = nextArrival();
    m_children.insert(std::upper_bound(m_children.begin(), m_children.end(), child->m_z, zBefore), child);
}

// Halves its way to the first child of the same z, then walks the equals. m_z must still be the
// value the list was sorted by; a node that is not in the list gives end().
std::vector<Node*>::iterator Node::placeOf(const Node* child) {
    const auto first = std::lower_bound(m_children.begin(), m_children.end(), child->m_z,
                                        [](const Node* other, int z) { return other->m_z < z; });
    return std::find(first, m_children.end(), child);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through the callbacks and the release below, even if the parent's
    // reference was the last.
    const RefPtr<Node> hold(child);
    if (m_running && child->m_running) {
        child->onExit();
    }
    // The callbacks may have taken the child away already.
    if (cleanup && child->m_parent == this) {
        child->cleanup();
    }
    // cleanup may have taken it away as well; placeOf would then give end(), which must not be
    // erased.
    if (child->m_parent != this) {
        return;
    }
    m_children.erase(placeOf(child));
    child->m_parent = nullptr;
    child->refreshDisplayedOpacity();
    child->refreshDisplayedColor();
    child->release();
}

// Holds a reference to each child, so a callback can change m_children or drop a child without
// breaking the loop over the copy.
std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return std::vector<RefPtr<Node>>(m_children.begin(), m_children.end());
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

// --- geometry ---------------------------------------------------------------

Vec2 Node::anchorPointInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

AffineTransform Node::nodeToParentTransform() const {
    float cosine = 1;
    float sine = 0;
    clockwiseTurn(m_rotation, cosine, sine);
    AffineTransform t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    const Vec2 anchor = anchorPointInPoints();
    // With m_anchorPivotOnly the unscaled, unturned node has its lower left corner at the
    // position, and the anchor is only the point it turns and scales about.
    const Vec2 placed = m_anchorPivotOnly ? m_position + anchor : m_position;
    // Shifts so that the anchor lands on `placed`. A 100x50 node with anchor 0.5, 0.5 at (200,
    // 100) and scale 2 gets tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = placed.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = placed.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each parent's transform is applied to the result so far, from the node outward. Nothing
        // is cached, so the cost grows with the depth.
        t = p->nodeToParentTransform().after(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the lower left corner: in a 100x50 node anchored at its
// middle, (60, 25) becomes (10, 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints());
}

// In the parent's coordinates, from the node's own content size; children that stick out do not
// count.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(Vec2(), m_contentSize));
}

// --- look -------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible) {
            return false;
        }
    }
    return true;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    refreshDisplayedOpacity();
}

void Node::setColor(Color3B color) {
    m_color = color;
    refreshDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    // Visited directly, because with the flag just turned off a refresh of this node would stop
    // here and leave the children with the inherited value.
    for (Node* child : m_children) {
        child->refreshDisplayedOpacity();
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    for (Node* child : m_children) {
        child->refreshDisplayedColor();
    }
}

void Node::refreshDisplayedOpacity() {
    const bool inherits = m_parent && m_parent->m_cascadeOpacity;
    // The parent's displayed value already includes the ancestors that cascade, so one
    // multiplication is enough: 200 under a displayed 128 gives 100. This needs the parent
    // refreshed first, hence the walk from the top down.
    m_displayedOpacity = inherits ? modulate(m_opacity, m_parent->m_displayedOpacity) : m_opacity;
    if (m_cascadeOpacity) {
        for (Node* child : m_children) {
            child->refreshDisplayedOpacity();
        }
    }
}

void Node::refreshDisplayedColor() {
    const bool inherits = m_parent && m_parent->m_cascadeColor;
    if (inherits) {
        const Color3B p = m_parent->m_displayedColor;
        m_displayedColor = {modulate(m_color.r, p.r), modulate(m_color.g, p.g), modulate(m_color.b, p.b)};
    } else {
        m_displayedColor = m_color;
    }
    if (m_cascadeColor) {
        for (Node* child : m_children) {
            child->refreshDisplayedColor();
        }
    }
}

void Node::draw(RenderTarget&, const AffineTransform&) const {}

// --- stage ------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their callbacks is entered by
    // addChild; the test in the loop keeps a child from entering twice.
    m_running = true;
    resumeTimersAndActions();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // The reverse of onEnter: this node still counts as running while its children leave, so a
    // child removed by a callback gets its onExit from detachChild.
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
    pauseTimersAndActions();
    m_running = false;
}

// Drops timers and actions in the whole subtree for good. A node removed without cleanup keeps
// them paused, and they go on when it enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->m_parent == this) {
            child->cleanup();
        }
    }
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_CHECK_FAILED("null action");
        return nullptr;
    }
    // An action started while the node is paused waits for resumeTimersAndActions.
    m_actionManager->addAction(action, this, m_paused);
    return action;
}

void Node::stopAction(Action* action) {
    if (action && action->target() == this) {
        m_actionManager->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

Action* Node::actionByTag(int tag) const {
    return m_actionManager->actionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::runningActionCount() const {
    return m_actionManager->runningActionCount(const_cast<Node*>(this));
}

void Node::setActionManager(ActionManager* manager) {
    if (!manager || manager == m_actionManager.get()) {
        return;
    }
    // Running actions are dropped, not moved, and this has to happen while the old manager is
    // still at hand.
    stopAllActions();
    m_actionManager = manager;
}

// --- timers -----------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    m_scheduler->scheduleUpdate(this, priority, [this](float dt) { update(dt); });
    // A timer added to a paused node must wait as well, so the pause is repeated after adding it.
    if (m_paused) {
        m_scheduler->pauseTarget(this);
    }
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay) {
    m_scheduler->schedule(this, key, std::move(callback), interval, repeat, delay);
    if (m_paused) {
        m_scheduler->pauseTarget(this);
    }
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAll() {
    m_scheduler->unscheduleAll(this);
    // m_paused decides, so clearing the timers does not leave a paused node running in the
    // scheduler.
    if (m_paused) {
        m_scheduler->pauseTarget(this);
    }
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == m_scheduler.get()) {
        return;
    }
    // As with the action manager, timers stay behind and are dropped; the caller has to schedule
    // them again.
    m_scheduler->unscheduleAll(this);
    m_scheduler = scheduler;
}

void Node::update(float) {}

void Node::pauseTimersAndActions() {
    // Remembered here too, because runAction and the schedule calls consult it for what is added
    // during the pause.
    m_paused = true;
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::resumeTimersAndActions() {
    m_paused = false;
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

}  // namespace engine
