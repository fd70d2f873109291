// Every campaign stage of the built data pack loads whole and is won (its
// town hall or half its base destroyed) by the army the stage before it pays
// for, fought in the battle's own fixed steps with the pack's pictures, whose
// frames time the soldiers' blows.
//
// The army of stage N:
// - its budget is the grain reward of stage N - 1 in the campaign table (what
//   the server pays for winning it with three stars); for stage 1, the 1000
//   grain of a new base's town hall;
// - its room is the troop space the town hall of stage N - 1 allows (stage
//   1: level 1): as many troop housings as that level allows, each of the
//   highest level it allows;
// - its kinds are those of the squad below that the barracks of that town
//   hall trains, each at the highest level its laboratory researches;
// - it is bought round the squad again and again, a soldier whenever the
//   budget and the room still take it, until a whole round buys none.
// It is set down at one point below the base, a soldier every other frame,
// in the order bought.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "fort/battle/FightSoldierInfo.h"
#include "fort/battle/MapMgr.h"
#include "fort/building/Building.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/TownhallLevelInfo.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/SoldierInfo.h"
#include "app/PackedBattleTest.h"
#include "support/LogCapture.h"

namespace {

constexpr int kStages = 50;
constexpr int kNewBaseGrain = 1000;
// Unit kinds (id / 100) in the order the army buys them.
constexpr int kSquad[] = {104, 101, 102, 101, 102, 105, 101, 102};
constexpr int kTroopHousing = 301;
constexpr int kBarracks = 302;
constexpr int kLaboratory = 303;
constexpr int kTownHall = 201;
constexpr int kFrameMs = 16;
// Well past the battle's three minutes: the battle ends itself.
constexpr int kFrameLimit = 200000 / kFrameMs;

// What a stage's layout holds: its buildings and the grain they store.
struct StageBase {
    bool parsed = false;
    int buildings = 0;
    int townHall = 0;
    int grain = 0;
    int gold = 0;
};

StageBase readStage(int stage) {
    StageBase base;
    Json::Value root;
    Json::Reader reader;
    if (!reader.parse(fort::MapMgr::loadStage(stage), root) || !root.isObject() || root["cid"] != "cmbmsg") {
        return base;
    }
    base.parsed = true;
    for (int i = 0; i < root["nums"].asInt(); ++i) {
        const Json::Value& part = root["c" + std::to_string(i)];
        if (part["cid"] != "otherbuilding") {
            continue;
        }
        ++base.buildings;
        const int bid = part["bid"].asInt();
        if (bid / 100 == kTownHall) {
            base.townHall = bid % 100;
        }
        base.grain += part["storeoil"].asInt();
        base.gold += part["storegold"].asInt();
    }
    return base;
}

// The highest level of a building kind the town hall lets be built, 0 for none.
int highestLevel(int kind, int townHall) {
    int level = 0;
    for (int next = 1; const fort::BuildingInfo* row = fort::BuildingMgr::getSingleton().getBuildingInfo(kind * 100 + next);
         ++next) {
        if (row->townHallLevel <= townHall) {
            level = next;
        }
    }
    return level;
}

int limitOf(int kind, int townHall) {
    const fort::BuildSlots* const row = fort::TownhallLevelInfo::getSingleton().getInfo(townHall);
    const int slot = fort::slotOfKind(kind);
    return row && slot >= 0 ? (*row)[static_cast<std::size_t>(slot)] : 0;
}

// The soldier of the kind the barracks and laboratory allow at their best, or null.
const fort::SoldierInfo* bestOf(int kind, int barracks, int laboratory) {
    const fort::SoldierInfo* best = nullptr;
    for (int level = 1; const fort::SoldierInfo* row = fort::PersonMgr::getSingleton().getSoldierInfo(kind * 100 + level);
         ++level) {
        if (row->BarrackLevel <= barracks && row->LaboratoryLevel <= laboratory) {
            best = row;
        }
    }
    return best;
}

// The army the rule above buys: soldiers in the order bought.
std::vector<int> armyFor(int townHall, int budget) {
    const int housing = highestLevel(kTroopHousing, townHall);
    const fort::BuildingInfo* const housingRow =
        fort::BuildingMgr::getSingleton().getBuildingInfo(kTroopHousing * 100 + housing);
    int room = housingRow ? limitOf(kTroopHousing, townHall) * housingRow->housingSpace : 0;
    const int barracks = highestLevel(kBarracks, townHall);
    const int laboratory = limitOf(kLaboratory, townHall) > 0 ? highestLevel(kLaboratory, townHall) : 0;
    std::vector<const fort::SoldierInfo*> squad;
    for (const int kind : kSquad) {
        if (const fort::SoldierInfo* soldier = bestOf(kind, barracks, laboratory)) {
            squad.push_back(soldier);
        }
    }
    std::vector<int> army;
    for (bool bought = true; bought;) {
        bought = false;
        for (const fort::SoldierInfo* soldier : squad) {
            if (soldier->TrainingCost <= budget && soldier->HousingSpace <= room) {
                budget -= soldier->TrainingCost;
                room -= soldier->HousingSpace;
                army.push_back(soldier->ID);
                bought = true;
            }
        }
    }
    return army;
}

class CampaignStages : public PackedBattleTest, public ::testing::WithParamInterface<int> {
protected:
    CampaignStages() { runMapScene(); }

    // The stage as the server starts it.
    void startStage(int stage, const StageBase& base) {
        state().attackStage(stage);
        Json::Value ok(Json::objectValue);
        ok["cid"] = "stageok";
        ok["gold"] = base.gold;
        ok["oil"] = base.grain;
        fort::NetListenerMgr::getSingleton().onProc(ok);
    }

    // Where the army is set down: three tiles below the base's buildings, a
    // quarter of the way along its lowest side.
    std::pair<int, int> dropPoint() {
        int x0 = fort::PlayerScene::kGridSize, y0 = x0, x1 = 0;
        for (const auto& building : scene().getBuildings()) {
            x0 = std::min(x0, building->getLogicX() - building->getLogicWidth() + 1);
            y0 = std::min(y0, building->getLogicY() - building->getLogicWidth() + 1);
            x1 = std::max(x1, building->getLogicX());
        }
        return {x0 + (x1 - x0) / 4, std::max(y0 - 4, 0)};
    }

    // The army set down and the battle fought until it ends or is won (the
    // town hall down or half the base), then left; the frames it took.
    int fight(const std::vector<int>& army) {
        state().m_fightSoldiers.clear();
        for (const int id : army) {
            fort::addFightSoldier(state().m_fightSoldiers, id, 1);
        }
        state().m_fightUnitsLeft = static_cast<int>(army.size());
        const auto [x, y] = dropPoint();
        int frame = 0;
        for (std::size_t next = 0; !state().m_fightStopped && frame < kFrameLimit; ++frame) {
            if (frame % 2 == 0 && next < army.size()) {
                state().setSoldier2Fight(army[next++]);
                scene().dropAtTile(x, y);
            }
            if (state().m_fightStars >= 1 || state().m_fightScore.ratio >= 0.5f) {
                scene().queueRetreat();
            }
            m_clock.advanceMillis(kFrameMs);
            scene().onIdle(kFrameMs);
        }
        return frame;
    }
};

TEST_P(CampaignStages, LoadsWholeAndIsWonByTheArmyTheStageBeforePaysFor) {
    testing_support::LogCapture log;
    const int stage = GetParam();
    const StageBase base = readStage(stage);
    ASSERT_TRUE(base.parsed) << "stage " << stage << " has no layout";
    ASSERT_NE(fort::MapMgr::getSingleton().getNode(stage), nullptr) << "the campaign table lacks it";
    const fort::MapUIInfo* const paying = fort::MapMgr::getSingleton().getNode(stage - 1);
    const int townHall = stage > 1 ? readStage(stage - 1).townHall : 1;
    const std::vector<int> army = armyFor(townHall, paying ? paying->oil : kNewBaseGrain);
    ASSERT_FALSE(army.empty());

    startStage(stage, base);
    ASSERT_EQ(state().m_gameMode, fort::LogicInfo::kModeStage);
    EXPECT_EQ(static_cast<int>(scene().getBuildings().size()), base.buildings) << "every building stands";
    const int frames = fight(army);
    ASSERT_TRUE(state().m_fightStopped) << "the battle ends within its time";
    EXPECT_GE(state().m_fightStars, 1) << "stage " << stage << ": " << 100.0 * state().m_fightScore.ratio
                                       << " % destroyed in " << frames * kFrameMs / 1000 << " s by "
                                       << army.size() << " soldiers";
    EXPECT_FALSE(log.contains("check failed")) << "every picture of the battle is in the pack: " << log.text();
}

INSTANTIATE_TEST_SUITE_P(EveryStage, CampaignStages, ::testing::Range(1, kStages + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "stage%03d", info.param);
                             return std::string(name);
                         });

}  // namespace
