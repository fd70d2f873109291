/*
 * Sets up a state whose army results can be worked out by hand: a small fixed unit table, known
 * amounts of money and a scene that records calls instead of drawing. The helpers enter a barracks
 * or troop housing twice, once in the state's own lists and once as a base record, and tie the two
 * together by index. A test then queues units, lets time pass through direct calls or runFrames,
 * and compares the scene's log with exact strings. The log line formats are therefore part of what
 * the tests rely on.
 */
#pragma once

// The player state's army over a small unit table of its own, with the map
// scene's side recorded call by call.

#include <memory>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "fort/building/Building.h"
#include "fort/state/ArmyScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

namespace army_test {

// Kinds 101 (levels 1 to 3) and 102 train in 20 and 25 s for grain and take
// one space, 103 three, 104 five; 105 is paid in gems; 102 needs barracks level 2.
inline std::string unitTable() {
    using table_test::Row;
    // An ID is the kind times 100 plus the level, so 10102 is level 2 of kind 101. The upgrade
    // time and cost stand on the row of the level being reached: going to 10103 costs 2000 and
    // takes 2 hours, which the laboratory tests see as 7200 s.
    return table_test::tableText(
        {"ID", "Name", "HousingSpace", "TrainingTime", "TrainingResource", "TrainingCost", "BarrackLevel",
         "UpgradeTimeH", "UpgradeCost", "Hitpoints", "Speed"},
        {
            Row{{"ID", "10101"}, {"HousingSpace", "1"}, {"TrainingTime", "20"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "25"}, {"BarrackLevel", "1"}, {"Hitpoints", "50"}, {"Speed", "16"}},
            Row{{"ID", "10102"}, {"HousingSpace", "1"}, {"TrainingTime", "20"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "40"}, {"BarrackLevel", "1"}, {"UpgradeTimeH", "1"}, {"UpgradeCost", "500"},
                {"Hitpoints", "60"}, {"Speed", "16"}},
            Row{{"ID", "10103"}, {"HousingSpace", "1"}, {"TrainingTime", "20"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "60"}, {"BarrackLevel", "1"}, {"UpgradeTimeH", "2"}, {"UpgradeCost", "2000"},
                {"Hitpoints", "72"}, {"Speed", "16"}},
            Row{{"ID", "10201"}, {"HousingSpace", "1"}, {"TrainingTime", "25"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "50"}, {"BarrackLevel", "2"}, {"Hitpoints", "22"}, {"Speed", "24"}},
            Row{{"ID", "10301"}, {"HousingSpace", "3"}, {"TrainingTime", "30"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "25"}, {"BarrackLevel", "1"}, {"Hitpoints", "30"}, {"Speed", "32"}},
            Row{{"ID", "10401"}, {"HousingSpace", "5"}, {"TrainingTime", "120"}, {"TrainingResource", "Elixir"},
                {"TrainingCost", "250"}, {"BarrackLevel", "1"}, {"Hitpoints", "300"}, {"Speed", "12"}},
            Row{{"ID", "10501"}, {"HousingSpace", "2"}, {"TrainingTime", "60"}, {"TrainingResource", "Diamonds"},
                {"TrainingCost", "10"}, {"BarrackLevel", "1"}, {"Hitpoints", "20"}, {"Speed", "24"}},
        });
}

// What the player state asked of the map scene, one line a call.
class SceneLog : public fort::ArmyScene {
public:
    void addTrainedSoldier(int unitId, int x, int y, int housingIndex) override {
        calls.push_back("trained " + std::to_string(unitId) + " from " + std::to_string(x) + "," + std::to_string(y) +
                        " to housing " + std::to_string(housingIndex));
    }
    void onUpdateTroophousing(const fort::TroophousingInfo& housing, bool opponent, bool skip) override {
        // One housing gives one line with its entries in stored order, for example "housing 0 own
        // 10101x3 10301x1 skip".
        std::string line = "housing " + std::to_string(housing.index) + (opponent ? " opponent" : " own");
        for (const fort::TroophousingSoldierInfo& entry : housing.entries) {
            line += " " + std::to_string(entry.soldierId) + "x" + std::to_string(entry.count);
        }
        calls.push_back(line + (skip ? " skip" : ""));
    }
    void onHeroUpdate(bool ownSide) override { calls.push_back(ownSide ? "heroes own" : "heroes opponent"); }
    void clearNormalSoldier() override { calls.push_back("clear soldiers"); }
    void clearHero() override { calls.push_back("clear heroes"); }
    void onUpdateBarrack(const fort::BarrackInfo& queue) override {
        calls.push_back("barracks " + std::to_string(queue.index) + " head " + std::to_string(queue.lastTime));
    }
    void onSoldierUpgrade(int unitId) override { calls.push_back("upgrade " + std::to_string(unitId)); }
    // Unlike the other overrides this one acts as well as records: it hands the milliseconds back
    // to the state, which is how a research finished for gems completes while a scene is attached.
    // The line is logged before the call, so it stands ahead of whatever the completion logs.
    void onFastUpgradeSoldier(int ms) override {
        calls.push_back("laboratory " + std::to_string(ms));
        fort::LogicInfo::getSingleton().onRefurbishLabMS(ms, laboratory);
    }

    std::vector<std::string> calls;
    // Not owned. Left null it is passed on as null, and the research still completes.
    fort::Building* laboratory = nullptr;  // the map's first laboratory
};

class ArmyTest : public rules_test::RulesTest {
protected:
    // 16 does not divide 1000, so a full second is usually noticed a little late: the first one at
    // 1008 ms, after 63 frames.
    static constexpr int kFrameMs = 16;

    // The members are built before this body runs, so the table is already in use when its text is
    // loaded. Grain and gold start well below their maximum to leave room for refunds, and level 5
    // is above the barracks level of every unit in the table.
    ArmyTest() {
        table_test::loadText(m_units, unitTable());
        state().m_armyScene = &scene;
        fort::UserInfo& me = state().m_myInfo;
        me.oil = 10000;
        me.maxOil = 20000;
        me.gold = 10000;
        me.maxGold = 20000;
        me.gem = 100;
        me.barrackLevel = 5;
    }
    // This body runs before the members are destroyed, so the state lets go of the scene while it
    // still exists.
    ~ArmyTest() override { state().m_armyScene = nullptr; }

    // An own barracks of that queue index and capacity, shown by an object on tile (x, y).
    fort::Building& barracks(int index, int capacity, int x = 10, int y = 12) {
        fort::BuildingInfo row;
        row.housingSpace = capacity;
        state().onAddBarrack(index, row);
        // The queue and the record are separate things, joined only by barrackIndex; runFrames
        // reads it back through the building to find the queue it must advance.
        fort::UserBuildingInfo& record = addRecord(30201, 2, x, y);
        record.barrackIndex = index;
        return show(record);
    }
    // An own troop housing.
    void housing(int index, int capacity) {
        state().onAddTroophousing(index, capacity);
        addRecord(30101, 2).troophousingIndex = index;
    }
    // Makes a map object for a record and links the two in both directions. Rows and objects are
    // held by pointer, so a later call that grows the vectors leaves earlier addresses valid. The
    // record must stay where it is for as long as the object is used.
    fort::Building& show(fort::UserBuildingInfo& record) {
        m_rows.push_back(std::make_unique<fort::BuildingInfo>());
        m_rows.back()->id = record.bid;
        m_objects.push_back(std::make_unique<fort::Building>(nullptr, *m_rows.back()));
        m_objects.back()->record = &record;
        record.building = m_objects.back().get();
        return *m_objects.back();
    }

    // The index must have been added first, since the result is dereferenced without a check.
    fort::BarrackInfo& queue(int index) { return *state().getBarrackInfo(index); }
    fort::TroophousingInfo& housed(int index) { return state().m_troophousings.at(index); }

    // The scene's frames for that long: the barracks' step, then the delayed
    // walks out; each trained soldier is logged with the frame's time in ms.
    void runFrames(fort::Building& building, int ms) {
        for (int t = 0; t < ms; t += kFrameMs) {
            m_clockMs += kFrameMs;
            // Remembering the size first limits the time stamp to calls made in this frame. Calls
            // logged outside runFrames stay in scene.calls and do not appear in timed.
            const std::size_t before = scene.calls.size();
            state().onRefurbishBarrackMs(building.record->barrackIndex, kFrameMs, &building);
            state().onProc_AddSoldier(kFrameMs);
            for (std::size_t i = before; i < scene.calls.size(); ++i) {
                timed.push_back(std::to_string(m_clockMs) + " " + scene.calls[i]);
            }
        }
    }

    SceneLog scene;
    std::vector<std::string> timed;  // "ms call"

private:
    fort::PersonMgr m_units;
    // Declared after m_units, so it is destroyed first and the table outlives its use. The same
    // holds below for m_rows, which the objects refer to.
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
    std::vector<std::unique_ptr<fort::BuildingInfo>> m_rows;
    std::vector<std::unique_ptr<fort::Building>> m_objects;
    // Carries on from one runFrames call to the next within a test, so stamps count from the first
    // frame run.
    int m_clockMs = 0;
};

}  // namespace army_test
