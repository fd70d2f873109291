#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class ActionManager;
class RenderTarget;
class Scheduler;

// The element of the scene tree. A node owns (retains) its children, which
// are kept sorted by z and, at equal z, by order of arrival; it knows its
// parent without owning it. Geometry is in the parent's coordinates: the
// anchor point (a fraction of the content size) is placed at the position,
// then the node is scaled and rotated about it (positive rotation turns
// clockwise, in degrees).
//
// A node is on stage ("running") between onEnter and onExit; off stage its
// timers and actions are paused. `cleanup` stops them for good; removing a
// child with cleanup does it for the whole subtree. A node's timers and actions
// go through the director's scheduler and action manager unless replaced.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Two-phase creation: a new initialised node, autoreleased, or null.
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- tree ---------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int z);
    // Refused (with a logged check) for null, a child that already has a
    // parent, the node itself or one of its ancestors.
    virtual void addChild(Node* child, int z, int tag);
    // Sorted by z, then by order of arrival.
    const std::vector<Node*>& children() const { return m_children; }
    std::size_t childCount() const { return m_children.size(); }
    Node* parent() const { return m_parent; }
    // The first child with the tag; null when none.
    Node* childByTag(int tag) const;

    // Removing a running child calls its onExit; with cleanup its actions and
    // timers (and its subtree's) are stopped. The child is released last.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // A new z, and the last place among the children of that z.
    virtual void reorderChild(Node* child, int z);

    int zOrder() const { return m_z; }
    // Reorders within the parent when there is one.
    void setZOrder(int z);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- geometry -----------------------------------------------------------
    Vec2 position() const { return m_position; }
    virtual void setPosition(Vec2 position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 anchorPoint() const { return m_anchor; }
    virtual void setAnchorPoint(Vec2 anchor) { m_anchor = anchor; }
    // The anchor in the node's own coordinates.
    Vec2 anchorPointInPoints() const;
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size) { m_contentSize = size; }
    // The horizontal factor; setScale sets both.
    float scale() const { return m_scaleX; }
    virtual void setScale(float scale);
    float scaleX() const { return m_scaleX; }
    virtual void setScaleX(float scale) { m_scaleX = scale; }
    float scaleY() const { return m_scaleY; }
    virtual void setScaleY(float scale) { m_scaleY = scale; }
    float rotation() const { return m_rotation; }
    virtual void setRotation(float degrees) { m_rotation = degrees; }
    // Scenes and layers place their lower left corner at the position and keep
    // the anchor only as the centre of scaling and rotation.
    bool isAnchorPivotOnly() const { return m_anchorPivotOnly; }
    void setAnchorPivotOnly(bool pivotOnly) { m_anchorPivotOnly = pivotOnly; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // Through every ancestor up to the root of the tree.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // --- look ---------------------------------------------------------------
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // Whether the node and every ancestor are visible.
    bool isVisibleInTree() const;

    // Own values are what was set; displayed values are multiplied by the
    // parent's displayed values (x / 255 per channel, truncated) when the
    // parent cascades them, else equal to the own values.
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t displayedOpacity() const { return m_displayedOpacity; }
    Color3B color() const { return m_color; }
    virtual void setColor(Color3B color);
    Color3B displayedColor() const { return m_displayedColor; }
    // Whether this node passes its displayed values on to its children.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // The renderer's hook: draws the node itself (not its children) under its
    // world transform. Nothing by default.
    virtual void draw(RenderTarget& target, const AffineTransform& world) const;

    // --- stage --------------------------------------------------------------
    // Overrides call the base. onEnter marks the node running and resumes its
    // timers and actions before its children enter; onExit lets the children
    // leave first, then pauses the node.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Off stage or paused on request: its timers and actions wait.
    bool areTimersAndActionsPaused() const { return m_paused; }
    // Stops every action and timer of the node and its subtree.
    virtual void cleanup();

    // --- actions ------------------------------------------------------------
    // Starts the action on this node and returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;
    ActionManager* actionManager() const { return m_actionManager.get(); }
    // Stops the actions running under the old manager.
    void setActionManager(ActionManager* manager);

    // --- timers -------------------------------------------------------------
    using TimerCallback = std::function<void(float dt)>;

    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Every `interval` seconds (0: every frame) after `delay`; the first call
    // and then `repeat` more. Scheduling a key again replaces its interval.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Timers and the per-frame update.
    void unscheduleAll();
    Scheduler* scheduler() const { return m_scheduler.get(); }
    // Moves nothing over: timers on the old scheduler are dropped.
    void setScheduler(Scheduler* scheduler);
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // The per-frame work scheduled by scheduleUpdate.
    virtual void update(float dt);

    void pauseTimersAndActions();
    void resumeTimersAndActions();

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    // Where the child stands: found among those of its z, as children are sorted by z.
    std::vector<Node*>::iterator placeOf(const Node* child);
    std::vector<RefPtr<Node>> childrenSnapshot() const;
    void refreshDisplayedOpacity();
    void refreshDisplayedColor();
    bool isAncestorOrSelf(const Node* node) const;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_z = 0;
    std::uint64_t m_arrival = 0;
    int m_tag = kInvalidTag;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_anchorPivotOnly = false;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    Color3B m_color = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
    // Off stage, or paused on request: new timers and actions start paused.
    bool m_paused = true;
    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
};

}  // namespace engine
