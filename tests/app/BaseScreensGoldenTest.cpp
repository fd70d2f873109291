// What the base's screens look like: each drawn with the glyph atlas over the
// system's CJK font and the placeholder pictures of the data pack.
#include <gtest/gtest.h>

#include <string>

#include "app/BaseScreensFixture.h"
#include "engine/text/TextRenderer.h"
#include "fort/building/Building.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "support/DeviceWindow.h"

namespace {

// Gives the pictures fixed figures to show: a first-level town hall, a purse partly filled, and
// one of two workers busy. The base fixture is complete before this constructor runs, so its
// helpers can be used in it.
class BaseScreensGolden : public base_test::BaseScreenTest {
protected:
    BaseScreensGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        // The atlas is dropped after the rasterizer is changed, so the pictures use no glyph that
        // an earlier test had drawn another way.
        lumen::MapFont2Mgr::destroySingleton();
        addRecord(20101, 40, 40);
        // Follows addRecord, so these figures stand whatever that call recounts.
        setMoney(1230, 2500, 860, 2500, 75);
        state().m_myInfo.cup = 316;
        state().m_myInfo.workers = 2;
        state().m_myInfo.busyWorkers = 1;
    }
    ~BaseScreensGolden() override { lumen::MapFont2Mgr::destroySingleton(); }

    // Leaves the storage selected and 900 of 1500 full; 1500 is the capacity buildTable gives
    // 20601. The amounts are written after showMap, so making the map cannot replace them.
    fort::UserBuildingInfo& goldStorage() {
        fort::UserBuildingInfo& record = addRecord(20601, 20, 20);
        showMap();
        select(record);
        record.storegold = 900;
        record.maxstoregold = 1500;
        return record;
    }
};

TEST_F(BaseScreensGolden, TheInformationDialogOfAGoldStorage) {
    goldStorage();
    world().showInfoUI();
    EXPECT_TRUE(drawnAs("info_gold_storage.png"));
}

TEST_F(BaseScreensGolden, TheUpgradeDialogOfAGoldStorage) {
    goldStorage();
    world().showUpLevelUI();
    EXPECT_TRUE(drawnAs("uplevel_gold_storage.png"));
}

// Its stores' rows tell what the next level adds, as a storage's do.
TEST_F(BaseScreensGolden, TheUpgradeDialogOfATownHall) {
    showMap();
    // Counts on the constructor's town hall being first in the list.
    select(*state().m_myBuildings.front());
    world().showUpLevelUI();
    EXPECT_TRUE(drawnAs("uplevel_town_hall.png"));
}

// The same dialog drawn on the graphics card, within the filtering tolerance
// of the canvas's frame (see cardDrawsAsTheCanvas).
TEST_F(BaseScreensGolden, TheCardDrawsTheUpgradeDialogAsTheCanvasDoes) {
    VELLUM_SKIP_WITHOUT_XVFB();
    goldStorage();
    world().showUpLevelUI();
    // Needed here because drawnAs, which settles by itself, is not used.
    settle();
    EXPECT_TRUE(testing_support::cardDrawsAsTheCanvas("dialog", 0.01, 2.0));
}

TEST_F(BaseScreensGolden, TheBarracksWithAMixedQueue) {
    fort::UserBuildingInfo& barracks = addRecord(30202, 20, 20);
    // Ties the record to the barracks added under index 0 below.
    barracks.barrackIndex = 0;
    fort::BuildingInfo capacity;
    capacity.housingSpace = 25;
    state().onAddBarrack(0, capacity);
    state().onAddTroophousing(0, 40);
    state().m_troophousings.at(0).entries = {{10101, 12, 1}};
    state().m_myInfo.barrackLevel = 2;
    fort::BarrackInfo& queue = *state().getBarrackInfo(0);
    // Each entry is a unit, a count and the training seconds from unitTable. The queue takes 5 + 3
    // + 5 = 13 of the 25 places, as 10301 needs five; with the 12 soldiers already housed that
    // makes 25 of 40.
    queue.entries = {{10101, 5, 20}, {10201, 3, 25}, {10301, 1, 120}};
    queue.lastTime = 12;
    // Recounts once both the housed soldiers and the queue are in place.
    state().refurbishSoldierNums();
    showMap();
    select(barracks);
    world().showBarrackUI();
    EXPECT_TRUE(drawnAs("barracks_mixed_queue.png"));
}

TEST_F(BaseScreensGolden, TheLaboratoryWithARunningResearch) {
    addRecord(30301, 20, 20);
    state().addSoldierUpgradeInfo(10102, 3660);
    world().showLabUI();
    EXPECT_TRUE(drawnAs("laboratory_research.png"));
}

TEST_F(BaseScreensGolden, TheSoldierInformationDialog) {
    state().m_myInfo.soldierLevels = {10102};
    state().m_infoSoldierId = 10102;
    world().showSoldierUI();
    EXPECT_TRUE(drawnAs("soldier_info.png"));
}

TEST_F(BaseScreensGolden, TheShopsCategoryChooser) {
    state().m_shopTips = {true, true, false};
    world().showTypeShop();
    EXPECT_TRUE(drawnAs("shop_chooser.png"));
}

TEST_F(BaseScreensGolden, TheShopsResourceBuildings) {
    // Level 1 in townhallTable allows one Gold-Mine, so the shop opens with that limit already
    // reached.
    addRecord(20501, 20, 20);
    world().showShop(3);
    EXPECT_TRUE(drawnAs("shop_resource_buildings.png"));
}

}  // namespace
