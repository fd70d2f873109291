#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::~ActionManager() {
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        for (std::size_t i = 0; i < m_entries[e].slots.size(); ++i) {
            Action* const action = m_entries[e].slots[i].action;
            if (!m_entries[e].slots[i].removed) {
                action->stop();
            }
            action->release();
        }
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_CHECK_FAILED("action or target missing");
        return;
    }
    std::size_t e = find(target);
    if (e == kNone) {
        e = m_entries.size();
        m_entries.push_back(Entry{target, paused, {}});
        if (m_entries.size() > kIndexedFrom) {
            m_index[target] = e;
        } else if (m_entries.size() == kIndexedFrom) {
            reindex();
        }
    }
    auto& slots = m_entries[e].slots;
    const bool running =
        std::any_of(slots.begin(), slots.end(), [action](const Slot& s) { return !s.removed && s.action == action; });
    if (running) {
        ENGINE_CHECK_FAILED("action already runs on this target");
        return;
    }
    action->retain();
    slots.push_back({action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const auto& slots = m_entries[e].slots;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].removed && slots[i].action == action) {
                removeSlot(e, i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const std::size_t e = find(target);
    if (e == kNone) {
        return;
    }
    const auto& slots = m_entries[e].slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].removed && slots[i].action->tag() == tag) {
            removeSlot(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const std::size_t e = find(target);
    if (e != kNone) {
        forgetTarget(e);
    }
}

void ActionManager::removeAllActions() {
    // One compact at the end: compacting after each target would move the
    // next one under the loop.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        markForgotten(e);
    }
    if (!m_updating) {
        compact();
    }
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    const std::size_t e = find(target);
    if (e == kNone) {
        return nullptr;
    }
    for (const Slot& slot : m_entries[e].slots) {
        if (!slot.removed && slot.action->tag() == tag) {
            return slot.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::runningActionCount(Node* target) const {
    const std::size_t e = find(target);
    if (e == kNone) {
        return 0;
    }
    const auto& slots = m_entries[e].slots;
    return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    const std::size_t e = find(target);
    if (e != kNone) {
        m_entries[e].paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    const std::size_t e = find(target);
    if (e != kNone) {
        m_entries[e].paused = false;
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    const std::size_t e = find(target);
    return e != kNone && m_entries[e].paused;
}

void ActionManager::update(float dt) {
    if (m_updating) {
        ENGINE_CHECK_FAILED("action manager update from inside an action");
        return;
    }
    if (m_entries.empty()) {
        return;  // many managers (a unit's, a building's) have nothing running most of the time
    }
    const RefPtr<ActionManager> self(this);
    m_updating = true;
    // Counts taken up front: what is added meanwhile waits for the next update.
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        if (e + 1 < entryCount && !m_entries[e + 1].slots.empty()) {
            // The next action and target lie elsewhere on the heap: ask for them while this one steps.
            __builtin_prefetch(m_entries[e + 1].slots[0].action);
            __builtin_prefetch(m_entries[e + 1].target);
        }
        stepEntry(e, dt);
    }
    m_updating = false;
    compact();
}

std::size_t ActionManager::find(const Node* target) const {
    if (!target) {
        return kNone;
    }
    if (m_entries.size() >= kIndexedFrom) {
        const auto found = m_index.find(target);
        return found == m_index.end() ? kNone : found->second;
    }
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].target == target) {
            return e;
        }
    }
    return kNone;
}

void ActionManager::stepEntry(std::size_t e, float dt) {
    // The target is held from its first live slot to the end of the entry
    // (a step may release it); an entry whose slots are all marked may name a
    // target that is gone, and is not touched.
    RefPtr<Node> target;
    const std::size_t count = m_entries[e].slots.size();
    for (std::size_t i = 0; i < count && !m_entries[e].paused; ++i) {
        if (m_entries[e].slots[i].removed) {
            continue;
        }
        if (!target) {
            target = m_entries[e].target;
        }
        // The slot's own reference holds the action: a slot removed during the
        // update is let go only by the compact after it.
        Action* const action = m_entries[e].slots[i].action;
        action->step(dt);
        // The step may have added slots or entries (moving them) or removed this one.
        Slot& slot = m_entries[e].slots[i];
        if (!slot.removed && action->isDone()) {
            slot.removed = true;
            m_hasRemoved = true;
            action->stop();
        }
    }
}

void ActionManager::removeSlot(std::size_t e, std::size_t i) {
    Slot& slot = m_entries[e].slots[i];
    slot.removed = true;
    m_hasRemoved = true;
    slot.action->stop();
    if (!m_updating) {
        compact();
    }
}

void ActionManager::forgetTarget(std::size_t e) {
    markForgotten(e);
    if (!m_updating) {
        compact();
    }
}

void ActionManager::markForgotten(std::size_t e) {
    // A dying target may be met again by the running update: nothing of it is
    // touched once every slot is marked and no lookup finds it.
    if (m_entries.size() >= kIndexedFrom) {
        m_index.erase(m_entries[e].target);
    }
    m_entries[e].target = nullptr;
    for (std::size_t i = 0; i < m_entries[e].slots.size(); ++i) {
        Slot& slot = m_entries[e].slots[i];
        if (!slot.removed) {
            slot.removed = true;
            m_hasRemoved = true;
            slot.action->stop();
        }
    }
}

void ActionManager::compact() {
    // Most updates end nothing: the sweep below is skipped for them.
    if (!m_hasRemoved) {
        return;
    }
    m_hasRemoved = false;
    // Releases come last: a dying action may take a node with it, whose
    // destructor calls back into this manager.
    InlineVector<Action*, 8> released;
    for (Entry& entry : m_entries) {
        for (const Slot& slot : entry.slots) {
            if (slot.removed) {
                released.push_back(slot.action);
            }
        }
        entry.slots.eraseIf([](const Slot& s) { return s.removed; });
    }
    const std::size_t before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.slots.empty(); }),
                    m_entries.end());
    if (m_entries.size() != before) {
        reindex();
    }
    for (Action* action : released) {
        action->release();
    }
}

void ActionManager::reindex() {
    m_index.clear();
    if (m_entries.size() < kIndexedFrom) {
        return;
    }
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].target) {
            m_index[m_entries[e].target] = e;
        }
    }
}

}  // namespace engine
