/*
 * Gives battle tests a scene without a map, a table of six building rows and helpers that play the
 * server's part. The fixture loads the rows and hands the scene to the state, so that a test can
 * deliver an opponent's base as messages, act on the state and read what reached the scene or the
 * request queue. The scene's public fields work both ways: some are answers a test sets, the
 * others are counts and lists it reads.
 */
#pragma once

// The player state's battle flow over a small building table and a fake map
// scene that records what the flow asks of it.

#include <gtest/gtest.h>
#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "../msg/MsgFixture.h"
#include "fort/battle/BattleScene.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TableText.h"

namespace battle_test {

using msg_test::Fields;
using msg_test::message;

// The value of one key=value field of a request text; "" when absent.
inline std::string field(const std::string& request, const std::string& key) {
    // The key must follow "?" or "&", so asking for "star" does not match a longer key that merely
    // ends in it.
    const std::string marker = key + "=";
    std::size_t at = request.find("?" + marker);
    if (at == std::string::npos) {
        at = request.find("&" + marker);
    }
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t begin = at + 1 + marker.size();
    // For the last field there is no "&" and find gives npos; npos - begin is still at least the
    // length left, so substr takes the rest of the text.
    return request.substr(begin, request.find('&', begin) - begin);
}

// Answers what the flow asks; counts what it is told.
class FakeBattleScene : public fort::BattleScene {
public:
    int deployUnit() const override { return chosen; }
    void setDeployUnit(int unitId) override { chosen = unitId; }
    std::optional<fort::DeployedUnit> deployAttacker(int unitId, int x, int y) override {
        // Recorded before the refusal below, so a test can tell a unit the scene could not make
        // from a deploy that was not asked for.
        deploys.push_back({unitId, x, y});
        if (!unitsCanBeMade) {
            return std::nullopt;
        }
        fort::DeployedUnit unit = firstTarget;
        // Indexes start at 1 and go up with each unit made; the flow builds its log codes from
        // them.
        unit.index = ++lastUnitIndex;
        return unit;
    }
    int countBuildingNums() const override { return buildingsStanding; }
    int countSoldierNums(int side) const override { return side == 0 ? attackersLeft : 0; }
    // A slot past the end of heroFull counts as not at full hit points, so the empty default puts
    // no hero on the bar.
    bool isHeroFullHP(int slot) const override { return slot < static_cast<int>(heroFull.size()) && heroFull[slot]; }
    void showLootBurst(fort::Building&, bool gold) override { (gold ? goldBursts : oilBursts) += 1; }
    void onStopAttack() override { ++stops; }
    void onUpdateBuilding(fort::UserBuildingInfo& record) override { updated.push_back(record.bid); }
    void onInitOther() override { ++basesLoaded; }
    void clearScene() override { ++clears; }
    void sendHeroHP() override { ++heroReports; }
    void clearHeroHP() override { ++heroForgets; }
    void onReplay() override { ++replays; }
    void onStopReplay() override { ++replayStops; }

    struct Deploy {
        int unitId, x, y;
        bool operator==(const Deploy& other) const { return unitId == other.unitId && x == other.x && y == other.y; }
    };

    int chosen = 0;
    bool unitsCanBeMade = true;
    // Copied into each new unit with the index replaced, so units start on the same target unless
    // a test changes it.
    fort::DeployedUnit firstTarget{0, 0, fort::FightTarget::kBuilding, 1};
    int lastUnitIndex = 0;
    int buildingsStanding = 3;
    int attackersLeft = 0;
    std::vector<bool> heroFull;
    std::vector<Deploy> deploys;
    std::vector<int> updated;
    int goldBursts = 0, oilBursts = 0;
    int stops = 0, basesLoaded = 0, clears = 0, heroReports = 0, heroForgets = 0, replays = 0, replayStops = 0;
};

// The rows the battles' bases are made of.
inline std::string battleBuildTable() {
    using table_test::Row;
    return table_test::buildText({
        Row{{"ID", "20101"}, {"Name", "主城"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
        Row{{"ID", "20201"}, {"Name", "工匠屋"}},
        Row{{"ID", "20501"}, {"Name", "金矿"}, {"ProducesResource", "Gold"}, {"ResourceMax", "600"},
            {"ResourcePerHour", "300"}},
        Row{{"ID", "20601"}, {"Name", "金库"}, {"BuildingType", "4"}, {"MaxStoredGold", "1500"}},
        Row{{"ID", "10301"}, {"Name", "城墙"}, {"BuildingType", "5"}, {"BuildingWidth", "1"}},
        Row{{"ID", "10401"}, {"Name", "投石车"}, {"BuildingType", "11"}},
    });
}

class BattleTest : public msg_test::MsgTest {
protected:
    BattleTest() : m_useTable(m_table) {
        table_test::loadText(m_table, battleBuildTable());
        // Tests that call restart() have to set this pointer again before the state meets the
        // scene.
        state().m_battleScene = &scene;
        state().m_myInfo.uid = 10001;
        state().m_myInfo.uname = "攻方";
        state().m_myInfo.cup = 100;
    }

    // An opponent's base as the search answers it: its record, its buildings
    // (bid, 1-based x and y, stored gold) and the closing message.
    struct Building {
        int bid, x, y, storegold;
    };
    // The record comes first and the closing message last, with the buildings between. The 5000
    // gold in the record is not what a raid can win: the flow works that out from the stores.
    void deliverBase(const std::vector<Building>& buildings, int uid = 10002, int cup = 100) {
        deliver(message("otheruser", {{"uid", uid}, {"uname", "%E5%AE%88%E6%96%B9"}, {"cup", cup}, {"gold", 5000},
                                      {"oil", 4000}, {"curlevel", 5}}));
        for (const Building& b : buildings) {
            deliver(message("otherbuilding", {{"bid", b.bid}, {"x", b.x}, {"y", b.y}, {"state", 2},
                                              {"storegold", b.storegold}, {"maxstoregold", 100000}}));
        }
        deliver(message("otheruserok"));
    }
    // Tests pick these by position: 0 town hall, 1 storage, 2 wall, 3 worker hut. The loot is 1000
    // from the town hall and a quarter of the storage's 2000, so 1500 in all.
    void deliverStandardBase() {
        deliverBase({{20101, 41, 41, 1000}, {20601, 47, 41, 2000}, {10301, 30, 30, 0}, {20201, 35, 35, 0}});
    }

    // The requests queued so far whose text contains the fragment.
    std::vector<std::string> queuedWith(const std::string& fragment) {
        std::vector<std::string> found;
        for (const std::string& request : queued()) {
            if (request.find(fragment) != std::string::npos) {
                found.push_back(request);
            }
        }
        return found;
    }

    FakeBattleScene scene;

private:
    // Declared before m_useTable, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    fort::BuildingMgr m_table;
    fort::ScopedTable<fort::BuildingMgr> m_useTable;
};

}  // namespace battle_test
