#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts an
// action on its target, steps it every frame with the frame time and stops it
// when it is done or removed. An action runs on one target at a time and does
// not retain it; `stop` forgets the target, so a kept action never points at a
// node that has gone.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy in its initial state, autoreleased.
    virtual Action* clone() const = 0;
    // The action played backwards, autoreleased; null when it has none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target) {
        m_target = target;
        ++m_runChanges;
    }
    // The end of a run, whether finished or removed.
    virtual void stop() {
        m_target = nullptr;
        ++m_runChanges;
    }
    virtual bool isDone() const = 0;
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the progress t, 0 at the start and 1 at the end.
    virtual void update(float t) { (void)t; }

    // The node it runs on; null when not running.
    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    // Moves on at every start and stop. Actions that call out (callbacks,
    // children) compare it before and after: when it moved, the action was
    // stopped or restarted meanwhile and must not go on with the old run.
    unsigned runChanges() const { return m_runChanges; }

private:
    Node* m_target = nullptr;
    unsigned m_runChanges = 0;
    int m_tag = kInvalidTag;
};

}  // namespace engine
