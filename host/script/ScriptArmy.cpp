// The army: queueing soldiers at a barracks and taking them out again,
// finishing a queue for gems, researching a soldier level and finishing it,
// through the same player-state calls the barracks and laboratory screens
// make (the barracks screen opens, is used and closes, so its money is
// settled with the server). A barracks is named by any tile of its
// footprint; a soldier by its unit id or by its kind (101 to 110), which
// means the player's own level of it.
#include <string>

#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/SoldierInfo.h"
#include "host/script/ScriptCommands.h"

namespace host::script {

namespace {

using fort::BarrackInfo;
using fort::Building;
using fort::LogicInfo;

// Bounds the one-unit-at-a-time loops of train and untrain.
constexpr int kMostAtOnce = 1000;

std::string text(int number) {
    return std::to_string(number);
}

// The unit id a script names: an id as it is, a kind as the player's level of it.
bool readUnit(const std::string& arg, int& unitId) {
    // Numbers below 1000 are kinds: 101 is looked up as 10100, and the answer is the unit id used
    // from there on. Larger numbers pass through unchanged. Either way the unit table must have a
    // row for the result, and unitId may have been written even when this returns false.
    int value = 0;
    if (!readInt(arg, value) || value < 1) {
        return false;
    }
    unitId = value < 1000 ? LogicInfo::getSingleton().getMySoldierLevel(value * 100) : value;
    return fort::PersonMgr::getSingleton().getSoldierInfo(unitId) != nullptr;
}

// Units, not entries: two entries of 5 and 3 make 8. Train and untrain compare this sum before and
// after a call to see whether it did anything.
int queuedUnits(const BarrackInfo& queue) {
    int units = 0;
    for (const fort::BarrackSoldierInfo& entry : queue.entries) {
        units += entry.count;
    }
    return units;
}

// The barracks standing on the tile and its queue, or why there is none.
bool barracksAt(const Args& args, Building*& barracks, BarrackInfo*& queue, CommandResult& why) {
    // The caller must pass barracks as null, since the check after the search relies on that to
    // tell that nothing was found. The first two arguments are the tile.
    int x = 0;
    int y = 0;
    if (!readInt(args[0], x) || !readInt(args[1], y)) {
        why = CommandResult::fail("X and Y are tiles, 0 to 83");
        return false;
    }
    // Buildings with no hit points left are passed over, so they are reported as no building at
    // all.
    for (const engine::RefPtr<Building>& building : fort::PlayerScene::getSingleton().getBuildings()) {
        if (!building->isEmptyHP() && building->isIn(x, y, false)) {
            barracks = building.get();
            break;
        }
    }
    if (!barracks) {
        why = CommandResult::fail("no building at (" + args[0] + ", " + args[1] + ")");
        return false;
    }
    // Both a building without a record and one whose record leads to no queue end up as null here,
    // and share one failure line.
    queue = barracks->record ? LogicInfo::getSingleton().getBarrackInfo(barracks->record->barrackIndex) : nullptr;
    if (!queue) {
        why = CommandResult::fail("the building at (" + args[0] + ", " + args[1] + ") is no working barracks");
        return false;
    }
    return true;
}

bool readCount(const std::string& arg, int& count) {
    return readInt(arg, count) && count >= 1 && count <= kMostAtOnce;
}

// What `train` and `untrain` name: a barracks' queue, a soldier and how many.
struct QueueOrder {
    // Points into the player state, which the order does not own.
    BarrackInfo* queue = nullptr;
    int unitId = 0;
    int count = 0;
};

// Checks the tile, then the unit, then the count, and reports the first that fails. On false the
// order may be partly filled and is not to be used.
bool readQueueOrder(const Args& args, QueueOrder& order, CommandResult& why) {
    Building* barracks = nullptr;
    if (!barracksAt(args, barracks, order.queue, why)) {
        return false;
    }
    if (!readUnit(args[2], order.unitId)) {
        why = CommandResult::fail("UNIT is a soldier's unit id or kind the unit table has");
        return false;
    }
    if (!readCount(args[3], order.count)) {
        why = CommandResult::fail("N is 1 to " + text(kMostAtOnce));
        return false;
    }
    return true;
}

// Queues one unit per call and stops at the first refusal. Units queued before that stay queued,
// so a failure can still have changed the barracks.
CommandResult train(ScriptContext& context, const Args& args) {
    QueueOrder order;
    CommandResult why;
    if (!readQueueOrder(args, order, why)) {
        return why;
    }
    BarrackInfo* const queue = order.queue;
    const int unitId = order.unitId;
    const int count = order.count;
    LogicInfo& state = LogicInfo::getSingleton();
    if (!state.canRecruitSoldier(unitId, false)) {
        return CommandResult::fail("the barracks level " + text(state.m_myInfo.barrackLevel) + " does not train " +
                                   text(unitId));
    }
    // Must be paired with onCloseBarrack. The loop leaves by break and not by return, so the close
    // below is reached however the queueing ends.
    state.onOpenBarrack(queue->index);
    int queued = 0;
    std::string stop;
    for (int i = 0; i < count; ++i) {
        const int before = queuedUnits(*queue);
        // Only the code for missing money is read from the result; any other refusal shows as a
        // queue total that has not grown.
        if (state.addSoldier2Barrack(queue->index, unitId) == -4) {
            stop = "too little money for the next one";
            break;
        }
        if (queuedUnits(*queue) == before) {
            stop = "the queue is full";
            break;
        }
        ++queued;
    }
    state.onCloseBarrack(queue->index);
    // With 10 asked for and room for 6, this answers "6 of 10 queued: the queue is full".
    if (queued < count) {
        return CommandResult::fail(text(queued) + " of " + text(count) + " queued: " + stop);
    }
    context.print("queued " + text(count) + " x " + text(unitId) + "; the queue holds " + text(queuedUnits(*queue)));
    return CommandResult::ok();
}

// The counterpart of train, with no check of the barracks level. Units already taken out stay out
// when the queue runs dry before the count is reached.
CommandResult untrain(ScriptContext&, const Args& args) {
    QueueOrder order;
    CommandResult why;
    if (!readQueueOrder(args, order, why)) {
        return why;
    }
    BarrackInfo* const queue = order.queue;
    const int unitId = order.unitId;
    const int count = order.count;
    LogicInfo& state = LogicInfo::getSingleton();
    state.onOpenBarrack(queue->index);
    int taken = 0;
    for (; taken < count; ++taken) {
        const int before = queuedUnits(*queue);
        state.delSoldier2Barrack(queue->index, unitId);
        // The call's own result is not used: an unchanged total means no unit of this kind was
        // left to take. The break skips the increment, so taken counts real removals.
        if (queuedUnits(*queue) == before) {
            break;
        }
    }
    state.onCloseBarrack(queue->index);
    if (taken < count) {
        return CommandResult::fail(text(taken) + " of " + text(count) + " taken out: no more " + text(unitId) +
                                   " queued");
    }
    return CommandResult::ok();
}

CommandResult finishTraining(ScriptContext& context, const Args& args) {
    Building* barracks = nullptr;
    BarrackInfo* queue = nullptr;
    CommandResult why;
    if (!barracksAt(args, barracks, queue, why)) {
        return why;
    }
    if (queue->entries.empty()) {
        return CommandResult::fail("nothing is training there");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    // Kept from before the call, so the messages can tell what was really paid: 50 gems before and
    // 38 after print as 12.
    const int gems = state.m_myInfo.gem;
    const int price = state.countFastBarrackGem(queue->index);
    // Compared before anything is spent, so the failure can name the shortfall: a price of 30 with
    // 20 gems reports 10 missing.
    if (price > gems) {
        return CommandResult::fail("too few gems: " + text(price - gems) + " missing");
    }
    state.fastBarrack(barracks);
    // The call can finish part of the queue. Whatever is left is reported as a failure, although
    // gems may have been paid for the rest.
    if (!queue->entries.empty()) {
        return CommandResult::fail("the troop housings are full: " + text(queuedUnits(*queue)) + " stay queued, " +
                                   text(gems - state.m_myInfo.gem) + " gems paid");
    }
    context.print("finished for " + text(gems - state.m_myInfo.gem) + " gems");
    return CommandResult::ok();
}

// The tests run from the unit table to the laboratory's state to its level, each with its own
// message, and the player state is asked to start only after all have passed.
CommandResult research(ScriptContext& context, const Args& args) {
    int unitId = 0;
    if (!readUnit(args[0], unitId)) {
        return CommandResult::fail("UNIT is a soldier's unit id or kind the unit table has");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    // As the laboratory screen does: the next level of the player's own.
    const int target = state.getMySoldierLevel(unitId) + 1;
    // The next level is the unit id plus one, so 10103 leads to 10104. A missing row for it means
    // the soldier is already at its highest level.
    const fort::SoldierInfo* const row = fort::PersonMgr::getSingleton().getSoldierInfo(target);
    if (!row) {
        return CommandResult::fail(text(state.getMySoldierLevel(unitId)) + " is the highest level");
    }
    // -1 stands for an idle laboratory; any other value is the unit id being researched, which
    // blocks a new one.
    if (state.getCurUpgradeSoldier() != -1) {
        return CommandResult::fail("the laboratory is researching " + text(state.getCurUpgradeSoldier()));
    }
    if (row->LaboratoryLevel > state.m_labLevel) {
        return CommandResult::fail(text(target) + " needs a laboratory of level " + text(row->LaboratoryLevel));
    }
    // Filled in by the call and read only for result -4, the lack of grain. A result of 1 is
    // success, and anything else is reported as a plain refusal.
    int missing = 0;
    const int result = state.addUpgradeSoldier(target, missing);
    if (result == -4) {
        return CommandResult::fail("too little grain: " + text(missing) + " missing");
    }
    if (result != 1) {
        return CommandResult::fail("the laboratory refused " + text(target));
    }
    context.print("researching " + text(target) + " for " + text(row->UpgradeTimeH) + " h");
    return CommandResult::ok();
}

CommandResult finishResearch(ScriptContext& context, const Args&) {
    LogicInfo& state = LogicInfo::getSingleton();
    // Read before finishing, so the printed line can still name the soldier that was being
    // researched.
    const int researching = state.getCurUpgradeSoldier();
    if (researching == -1) {
        return CommandResult::fail("nothing is being researched");
    }
    const int gems = state.m_myInfo.gem;
    // Zero means it was finished; any other value is the number of gems lacking.
    const int missing = state.fastSoldierUpgrade();
    if (missing != 0) {
        return CommandResult::fail("too few gems: " + text(missing) + " missing");
    }
    context.print("researched " + text(researching) + " for " + text(gems - state.m_myInfo.gem) + " gems");
    return CommandResult::ok();
}

}  // namespace

// The number after each name is its argument count. The handlers index args without checking its
// size, so it has to cover what they read: train and untrain go up to args[3], finishtrain up to
// args[1].
void addArmyCommands(CommandTable& table) {
    table.add("train", 4, "train X Y UNIT N", train);
    table.add("untrain", 4, "untrain X Y UNIT N", untrain);
    table.add("finishtrain", 2, "finishtrain X Y", finishTraining);
    table.add("research", 1, "research UNIT", research);
    table.add("finishresearch", 0, "finishresearch", finishResearch);
}

}  // namespace host::script
