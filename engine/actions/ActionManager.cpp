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
    for (auto& entry : m_entries) {
        for (Slot& slot : entry->slots) {
            if (!slot.removed) {
                slot.action->stop();
            }
            slot.action->release();
        }
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_CHECK_FAILED("action or target missing");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
        entry = m_entries.back().get();
        m_index[target] = entry;
    }
    const bool running = std::any_of(entry->slots.begin(), entry->slots.end(),
                                      [action](const Slot& s) { return !s.removed && s.action == action; });
    if (running) {
        ENGINE_CHECK_FAILED("action already runs on this target");
        return;
    }
    action->retain();
    entry->slots.push_back({action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& entry : m_entries) {
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            if (!entry->slots[i].removed && entry->slots[i].action == action) {
                removeSlot(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (!entry->slots[i].removed && entry->slots[i].action->tag() == tag) {
            removeSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = find(target)) {
        forgetTarget(*entry);
    }
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        forgetTarget(*m_entries[i]);
    }
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    if (const Entry* entry = find(target)) {
        for (const Slot& slot : entry->slots) {
            if (!slot.removed && slot.action->tag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::runningActionCount(Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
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
    for (std::size_t i = 0; i < entryCount; ++i) {
        prefetchAhead(i, entryCount);
        stepEntry(*m_entries[i], dt);
    }
    m_updating = false;
    compact();
}

void ActionManager::prefetchAhead(std::size_t i, std::size_t entryCount) const {
    // Entries, their slots and their actions lie apart on the heap: asking for
    // the next ones early lets memory work while this one steps.
    if (i + 2 < entryCount) {
        __builtin_prefetch(m_entries[i + 2].get());
    }
    if (i + 1 < entryCount) {
        const Entry& next = *m_entries[i + 1];
        if (!next.slots.empty()) {
            __builtin_prefetch(next.slots.data());
        }
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    const auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : found->second;
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    // The target is held from its first live slot to the end of the entry
    // (a step may release it); an entry whose slots are all marked may name a
    // target that is gone, and is not touched.
    RefPtr<Node> target;
    const std::size_t count = entry.slots.size();
    for (std::size_t i = 0; i < count && !entry.paused; ++i) {
        if (entry.slots[i].removed) {
            continue;
        }
        if (!target) {
            target = entry.target;
        }
        if (i + 1 < count) {
            __builtin_prefetch(entry.slots[i + 1].action);
        }
        // The slot's own reference holds the action: a slot removed during the
        // update is let go only by the compact after it.
        Action* const action = entry.slots[i].action;
        action->step(dt);
        // The step may have added slots (moving the vector) or removed this one.
        if (!entry.slots[i].removed && action->isDone()) {
            entry.slots[i].removed = true;
            m_hasRemoved = true;
            action->stop();
        }
    }
}

void ActionManager::removeSlot(Entry& entry, std::size_t index) {
    Slot& slot = entry.slots[index];
    slot.removed = true;
    m_hasRemoved = true;
    slot.action->stop();
    if (!m_updating) {
        compact();
    }
}

void ActionManager::forgetTarget(Entry& entry) {
    // A dying target may be met again by the running update: nothing of it is
    // touched once every slot is marked and the index no longer names it.
    if (find(entry.target) == &entry) {
        m_index.erase(entry.target);
    }
    for (std::size_t i = 0; i < entry.slots.size(); ++i) {
        if (!entry.slots[i].removed) {
            entry.slots[i].removed = true;
            m_hasRemoved = true;
            entry.slots[i].action->stop();
        }
    }
    if (!m_updating) {
        compact();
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
    std::vector<Action*> released;
    for (auto& entry : m_entries) {
        auto& slots = entry->slots;
        for (const Slot& slot : slots) {
            if (slot.removed) {
                released.push_back(slot.action);
            }
        }
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }),
                    slots.end());
    }
    for (auto& entry : m_entries) {
        if (entry->slots.empty() && find(entry->target) == entry.get()) {
            m_index.erase(entry->target);
        }
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->slots.empty(); }),
                    m_entries.end());
    for (Action* action : released) {
        action->release();
    }
}

}  // namespace engine
