#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/InlineVector.h"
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
    // Held by value with its first slots inline: a unit's manager steps one
    // or two actions on one or two targets, and each hop through the heap costs.
    struct Entry {
        Node* target;  // null once forgotten: no lookup finds it again
        bool paused;
        InlineVector<Slot, 2> slots;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // From this many targets on, lookups go through the index.
    static constexpr std::size_t kIndexedFrom = 8;

    // The position of the target's entry, or kNone.
    std::size_t find(const Node* target) const;
    // Entries move when one is added: these work by position, never by reference.
    void stepEntry(std::size_t entry, float dt);
    void removeSlot(std::size_t entry, std::size_t slot);
    void forgetTarget(std::size_t entry);
    void markForgotten(std::size_t entry);
    void compact();
    void reindex();

    std::vector<Entry> m_entries;
    // While there are kIndexedFrom entries or more: every entry with a target, by target.
    std::unordered_map<const Node*, std::size_t> m_index;
    bool m_updating = false;
    // A slot was marked removed since the last compact.
    bool m_hasRemoved = false;
};

}  // namespace engine
