// Barracks queues, troop housings and the laboratory as the server reports
// them. Counts are outside input: a queue or housing never takes more than
// its capacity, and a unit id the unit table lacks refuses the message whole.
#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/net/HttpClient.h"
#include "fort/state/ArmyScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"

namespace fort {

namespace ArmyMsgs {

namespace {

// A queue or housing holds one entry per soldier kind (101 to 110), and the
// laboratory record one research per kind.
constexpr int kMaxKinds = 10;

// A unit id with its number. readEntries also points row at the unit table's record;
// onSoldierUpgrade reuses the type with the lasttime value as count and leaves row null.
struct Entry {
    int unitId = 0;
    int count = 0;
    const SoldierInfo* row = nullptr;
};

// Builds a numbered field name, so "num%d" with 2 gives num2. The format must take exactly one
// int, and a result over 31 characters would be cut.
std::string key(const char* format, int i) {
    char text[32];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

// While this holds, onBarrackInfo and onTroophousingInfo drop their message before reading it, so
// the local queues and housings stay as they are.
bool journalWaits() {
    return HttpClient::getSingleton().journalState() == HttpClient::kJournalWaiting;
}

// The "pid%d" / "num%d" pairs with a count above 0, each unit id known to
// the unit table; a message with an unknown one is refused.
std::vector<Entry> readEntries(MsgReader& read, const char* kind) {
    const int nums = read.requiredIn("nums", 0, kMaxKinds);
    std::vector<Entry> entries;
    for (int i = 0; i < nums && !read.refused(); ++i) {
        Entry entry;
        entry.count = read.number(key("num%d", i).c_str());
        const std::string idKey = key("pid%d", i);
        // The id of a skipped entry is not read, so an unknown id beside a count of 0 does not
        // refuse the message.
        if (entry.count <= 0) {
            if (entry.count < 0) {
                engine::logWarning("server message %s: \"num%d\" %d is negative, its entry is skipped", kind, i,
                                   entry.count);
            }
            continue;
        }
        entry.unitId = read.required(idKey.c_str());
        entry.row = PersonMgr::getSingleton().getSoldierInfo(entry.unitId);
        if (!read.refused() && !entry.row) {
            read.refuse("unit id " + std::to_string(entry.unitId) + " is not in the unit table");
        }
        // After a refusal this may push an entry whose row is null, so callers must test refused()
        // before they use the list.
        entries.push_back(entry);
    }
    return entries;
}

// As many of count units as fit into the room left; units of no space all fit.
int unitsWithin(std::int64_t room, int space, int count) {
    // Also keeps the division below from dividing by 0.
    if (space <= 0) {
        return count;
    }
    // A room of 7 with space 2 and count 5 gives 3. A negative room clamps to 0, and count must
    // not be negative or the clamp bounds would cross.
    return static_cast<int>(std::clamp<std::int64_t>(room / space, 0, count));
}

// As many as a queue takes: one goes in while the space queued is below the
// capacity, so the last may go past it.
int unitsQueueable(std::int64_t room, int space, int count) {
    if (space <= 0) {
        return count;
    }
    // Adding space - 1 rounds the division up: room 5 with space 4 gives 8 / 4 = 2, since after
    // the first unit 1 space is still free and lets the second in.
    return room <= 0 ? 0 : unitsWithin(room + space - 1, space, count);
}

// Replaces the housing's content in message order, so earlier entries claim the room first. With
// capacity 20, three units of space 5 leave 5, and of two units of space 4 only one is kept. A
// later, smaller kind may still fit after a larger one was cut.
void fillHousing(TroophousingInfo& housing, const std::vector<Entry>& entries, const char* kind) {
    housing.entries.clear();
    std::int64_t used = 0;
    for (const Entry& entry : entries) {
        const int space = entry.row->HousingSpace;
        const int count = unitsWithin(housing.capacity - used, space, entry.count);
        if (count < entry.count) {
            engine::logWarning("server message %s: housing %d holds %d space, %d of %d units of %d kept", kind,
                               housing.index, housing.capacity, count, entry.count, entry.unitId);
        }
        if (count > 0) {
            used += static_cast<std::int64_t>(count) * space;
            housing.entries.push_back({entry.unitId, count, space});
        }
    }
}

// Shared by both housing messages, which differ in the map they fill. The message is read to its
// end before the housing is touched, so a refused one leaves the old content whole, and the
// soldier numbers are refreshed only after a housing was filled.
void onTroophousing(LogicInfo& state, const Json::Value& message, std::map<int, TroophousingInfo>& housings,
                    const char* kind) {
    MsgReader read(message, kind);
    const int index = read.required("troophousingid");
    const std::vector<Entry> entries = readEntries(read, kind);
    if (read.refused()) {
        return;
    }
    const auto housing = housings.find(index);
    if (housing == housings.end()) {
        engine::logWarning("server message %s: no troop housing %d", kind, index);
        return;
    }
    fillHousing(housing->second, entries, kind);
    state.refurbishSoldierNums();
}

}  // namespace

// Replaces one barracks' queue. As with the housings, reading and the lookup of the barracks come
// before the first write, so a refusal or an unknown barracks changes nothing.
void onBarrackInfo(LogicInfo& state, const Json::Value& message) {
    if (journalWaits()) {
        return;
    }
    MsgReader read(message, "barrackinfo");
    const int index = read.required("barrackid");
    const int offTime = read.amount("offtime");
    const int lastTime = read.amount("lasttime");
    const std::vector<Entry> entries = readEntries(read, "barrackinfo");
    if (read.refused()) {
        return;
    }
    BarrackInfo* const queue = state.getBarrackInfo(index);
    if (!queue) {
        engine::logWarning("server message barrackinfo: no barracks %d", index);
        return;
    }
    queue->refreshTime = LogicInfo::nowSeconds();
    queue->offTime = offTime;
    queue->lastTime = lastTime;
    queue->entries.clear();
    std::int64_t queued = 0;
    for (const Entry& entry : entries) {
        const int space = entry.row->HousingSpace;
        // The last unit let in may push queued past the capacity. The room is then negative, and
        // later entries get 0 unless their units take no space.
        const int count = unitsQueueable(queue->capacity - queued, space, entry.count);
        if (count < entry.count) {
            engine::logWarning("server message barrackinfo: barracks %d holds %d space, %d of %d units of %d kept",
                               index, queue->capacity, count, entry.count, entry.unitId);
        }
        if (count > 0) {
            queued += static_cast<std::int64_t>(count) * space;
            queue->entries.push_back({entry.unitId, count, entry.row->TrainingTime});
        }
    }
    state.refurbishSoldierNums();
    // The scene may be absent. It is told last, when the queue is complete and the soldier numbers
    // are refreshed.
    if (state.m_armyScene) {
        state.m_armyScene->onUpdateBarrack(*queue);
    }
}

void onTroophousingInfo(LogicInfo& state, const Json::Value& message) {
    if (journalWaits()) {
        return;
    }
    onTroophousing(state, message, state.m_troophousings, "troophousinginfo");
}

// Gated by m_homeLoaded instead of the journal state, and fills a separate map, so the player's
// own housings are not overwritten.
void onOtherTroophousingInfo(LogicInfo& state, const Json::Value& message) {
    if (state.m_homeLoaded) {
        return;
    }
    onTroophousing(state, message, state.m_otherTroophousings, "othertroophousinginfo");
}

// Replaces the laboratory record as a whole: researches are collected and checked first, and the
// old record is dropped only once the message has passed.
void onSoldierUpgrade(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "soldierupgrade");
    const int nums = read.requiredIn("nums", 0, kMaxKinds);
    const int offTime = read.amount("offtime");
    // Whole seconds of progress, kept within what the millisecond field holds.
    constexpr int kMostProgress = INT_MAX / 1000;
    int curot = read.amount("curot");
    if (curot > kMostProgress) {
        engine::logWarning("server message soldierupgrade: \"curot\" %d clamped to %d", curot, kMostProgress);
        curot = kMostProgress;
    }
    std::vector<Entry> researches;
    for (int i = 0; i < nums && !read.refused(); ++i) {
        Entry research;
        research.unitId = read.required(key("soldierid%d", i).c_str());
        research.count = read.amount(key("lasttime%d", i).c_str());
        // The row is looked up only to prove that the id exists; it is not stored.
        if (!read.refused() && !PersonMgr::getSingleton().getSoldierInfo(research.unitId)) {
            read.refuse("unit id " + std::to_string(research.unitId) + " is not in the unit table");
        }
        researches.push_back(research);
    }
    if (read.refused()) {
        return;
    }
    state.m_lab = SoldierUpgradeInfo{};
    state.m_lab.recvTime = LogicInfo::nowSeconds();
    state.m_lab.offTime = offTime;
    // The clamp above limits curot to 2147483, so the product is at most 2147483000 and fits an
    // int.
    state.m_lab.remainMs = curot * 1000;
    for (const Entry& research : researches) {
        state.addSoldierUpgradeInfo(research.unitId, research.count);
    }
    state.advanceLab(0);
    state.onMyRefurbishSoldierLevel();
}

}  // namespace ArmyMsgs

// Ties each message name to its handler. The name is repeated inside the handler code, where the
// log lines use it, so a rename has to change both places.
void addArmyMsgs(MsgHandlerTable& table) {
    table.add("barrackinfo", ArmyMsgs::onBarrackInfo);
    table.add("troophousinginfo", ArmyMsgs::onTroophousingInfo);
    table.add("othertroophousinginfo", ArmyMsgs::onOtherTroophousingInfo);
    table.add("soldierupgrade", ArmyMsgs::onSoldierUpgrade);
}

}  // namespace fort
