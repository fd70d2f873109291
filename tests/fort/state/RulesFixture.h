#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../table/TableText.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingSelection.h"
#include "fort/net/ClientFixture.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/table/ScopedTable.h"
#include "fort/table/TownhallLevelInfo.h"

namespace rules_test {

// A building object that counts its redraws.
class CountingBuilding : public fort::Building {
public:
    using fort::Building::Building;
    void onRefurbish() override { ++redraws; }
    int redraws = 0;
};

// The map scene's selection as the player state sees it.
class FakeSelection : public fort::BuildingSelection {
public:
    fort::Building* getCurBuilding() const override { return selected; }
    void onBuildingSelect(bool on, fort::UserBuildingInfo* record) override {
        refreshed.push_back(on ? record : nullptr);
    }
    fort::Building* selected = nullptr;
    std::vector<fort::UserBuildingInfo*> refreshed;
};

// A fresh player state over small tables of its own: a gold mine and a
// grain field (200 an hour, 500 at most), two levels of each storage, a
// town hall of three levels, and three player levels. Requests stay queued
// (the state counts as paused) so that tests read what was sent.
class RulesTest : public protocol_test::ClientTest {
protected:
    RulesTest() {
        using table_test::Row;
        table_test::loadText(m_buildings, table_test::buildText({
            {{"ID", "20101"}, {"MaxStoredGold", "1000"}, {"MaxStoredElixir", "1000"}},
            {{"ID", "20102"}, {"MaxStoredGold", "2500"}, {"MaxStoredElixir", "2500"}},
            {{"ID", "20201"}},
            {{"ID", "20301"}, {"ProducesResource", "Elixir"}, {"ResourceMax", "500"}, {"ResourcePerHour", "200"}},
            {{"ID", "20401"}, {"MaxStoredElixir", "1500"}},
            {{"ID", "20402"}, {"MaxStoredElixir", "3000"}},
            {{"ID", "20501"}, {"ProducesResource", "Gold"}, {"ResourceMax", "500"}, {"ResourcePerHour", "200"}},
            {{"ID", "20601"}, {"MaxStoredGold", "1500"}},
            {{"ID", "20602"}, {"MaxStoredGold", "3000"}},
            {{"ID", "10301"}},
        }));
        std::vector<std::string> townhallColumns = {"Name", "AttackCost"};
        for (const char* column : fort::townhallLimitColumns()) {
            townhallColumns.push_back(column);
        }
        table_test::loadText(m_townhalls, table_test::tableText(townhallColumns, {
            {{"Name", "1"}, {"Troop-Housing", "1"}, {"Gold-Storage", "1"}, {"Wall", "2"}, {"heroTower", "0"}},
            {{"Name", "2"}, {"Troop-Housing", "2"}, {"Gold-Storage", "1"}, {"Wall", "4"}, {"heroTower", "1"}},
            {{"Name", "3"}, {"Troop-Housing", "2"}, {"Gold-Storage", "2"}, {"Wall", "8"}, {"heroTower", "1"}},
        }));
        table_test::loadText(m_levels, "Name,ExpPoints\n1,30\n2,50\n3,100\n");
        state().m_paused = true;
        state().m_gameMode = fort::LogicInfo::kModeHome;
        state().m_buildingSelection = &selection;
    }
    ~RulesTest() override { state().m_buildingSelection = nullptr; }

    // Appends an own record; returns it.
    fort::UserBuildingInfo& addRecord(int bid, int recordState, int x = 0, int y = 0) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = bid;
        record->state = recordState;
        record->x = x;
        record->y = y;
        fort::UserBuildingInfo& added = *record;
        state().m_myBuildings.push_back(std::move(record));
        return added;
    }

    // A building object for the record, shown by it.
    CountingBuilding& showRecord(fort::UserBuildingInfo& record) {
        m_objects.push_back(std::make_unique<CountingBuilding>(nullptr, *m_buildings.getBuildingInfo(record.bid)));
        m_objects.back()->record = &record;
        record.building = m_objects.back().get();
        return *m_objects.back();
    }

    // The parameters of the queued requests, oldest first.
    std::vector<std::string> sent() const {
        std::vector<std::string> all;
        for (const auto& node : fort::HttpClient::getSingleton().requests()) {
            all.push_back(node.path + "?" + node.params);
        }
        return all;
    }

    fort::BuildingMgr m_buildings;
    fort::TownhallLevelInfo m_townhalls;
    fort::ExperienceLevels m_levels;
    fort::ScopedTable<fort::BuildingMgr> m_useBuildings{m_buildings};
    fort::ScopedTable<fort::TownhallLevelInfo> m_useTownhalls{m_townhalls};
    fort::ScopedTable<fort::ExperienceLevels> m_useLevels{m_levels};
    FakeSelection selection;
    protocol_test::NotifyLog notes;

private:
    std::vector<std::unique_ptr<CountingBuilding>> m_objects;
};

}  // namespace rules_test
