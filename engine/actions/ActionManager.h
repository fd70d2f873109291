#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Holds the running actions of its targets and advances them. The director's
// manager is stepped by the scheduler every frame; other managers (subclasses
// that change the pace, effects that move actions on by hand) are advanced by
// whoever owns them through `update`.
//
// The manager retains its actions, not its targets: a node takes its actions
// out in its destructor. While an action steps, both it and its target are
// retained, so a callback may remove or release either. Actions added during
// an update are first stepped by the next one; actions removed during it are
// not stepped again. Targets and their actions are advanced in the order in
// which they were added.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ~ActionManager() override;

    // Starts the action on the target. Refused when it already runs there.
    void addAction(Action* action, Node* target, bool paused);
    // Removing an action stops it.
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* actionByTag(int tag, Node* target) const;
    std::size_t runningActionCount(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Steps every action of every target that is not paused by dt seconds,
    // and stops and drops the ones that are done.
    virtual void update(float dt);

protected:
    ActionManager() = default;

private:
    struct Slot {
        Action* action;
        bool removed;
    };
    struct Entry {
        Node* target;
        std::vector<Slot> slots;
        bool paused;
    };

    Entry* find(const Node* target) const;
    void prefetchAhead(std::size_t i, std::size_t entryCount) const;
    void stepEntry(Entry& entry, float dt);
    void removeSlot(Entry& entry, std::size_t index);
    void forgetTarget(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    bool m_updating = false;
    // A slot was marked removed since the last compact.
    bool m_hasRemoved = false;
};

}  // namespace engine
