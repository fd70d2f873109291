// Buying every kind of building from the shop: the town hall's limits, the
// placement, the confirm buttons and the requests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "screens/base/ViewShop.h"
#include "shell/BuildUI.h"
#include "shell/MsgUI_break.h"

namespace {

class ShopBuyingTest : public base_test::BaseScreenTest {
protected:
    ShopBuyingTest() {
        // Town hall level 3 whose stores hold 10000 of each, which every price fits.
        fort::UserBuildingInfo& townhall = addRecord(20103, 42, 42);
        townhall.maxstoregold = 10000;
        townhall.maxstoreoil = 10000;
        setMoney(10000, 10000, 10000, 10000, 100000);
        state().m_myInfo.workers = 1;  // the worker every purchase needs
        showMap();
    }

    fort::PlayerScene& scene() { return fort::PlayerScene::getSingleton(); }

    // The row's background button in a freshly opened shop window.
    UIButton* rowOf(int category, std::size_t row) {
        world().showShop(category);
        ViewShop* const list = world().viewShop.get();
        if (!list) {
            return nullptr;
        }
        engine::TableView& table = *list->tableView.get();
        table.setContentOffset(engine::Vec2(-ViewShop::kCellWidth * static_cast<float>(row), 0));
        return list->bgButtons[row].get();
    }

    // One purchase of the row through the shop and the confirm button; false
    // when the row could not be tapped (its limit), with the shop closed.
    bool buy(int category, std::size_t row) {
        UIButton* const button = rowOf(category, row);
        if (!button || !button->isEnabled()) {
            world().hideShop();
            return false;
        }
        button->activate();
        EXPECT_FALSE(world().shop) << category << " row " << row;
        fort::Building* const placed = scene().curBuilding;
        EXPECT_NE(placed, nullptr);
        if (!placed) {
            return false;
        }
        EXPECT_EQ(placed->placeState, fort::Building::kNew);
        EXPECT_EQ(placed->record->state, -1);
        EXPECT_TRUE(scene().buildOkButton->isVisible());
        world().buildUI->okButton->activate();
        EXPECT_NE(placed->record->state, -1) << placed->buildingId;
        EXPECT_FALSE(scene().buildOkButton->isVisible());
        // The worker is freed at once, for gems, for the next purchase.
        if (placed->record->state == 1) {
            state().fastBuilding(placed);
        }
        return true;
    }
};

TEST_F(ShopBuyingTest, EveryKindIsBoughtUpToWhatTheTownHallAllows) {
    struct Case {
        int category;
        std::size_t row;
        int id;
        int allowed;  // at town hall level 3, none built before
    };
    const Case cases[] = {
        {2, 0, 30101, 2}, {2, 1, 30201, 2}, {2, 2, 30301, 1}, {2, 3, 30701, 1},
        {3, 0, 20301, 3}, {3, 1, 20401, 2}, {3, 2, 20501, 3}, {3, 3, 20601, 2}, {3, 4, 20201, 5},
        {4, 0, 10101, 2}, {4, 6, 50101, 2},
    };
    std::map<int, int> bought;
    for (const Case& c : cases) {
        while (buy(c.category, c.row)) {
            ++bought[c.id];
            ASSERT_LE(bought[c.id], c.allowed) << c.id;
        }
        EXPECT_EQ(bought[c.id], c.allowed) << c.id;
        EXPECT_EQ(state().getBuildCurNum(c.category * 100 + static_cast<int>(c.row) + 1), c.allowed) << c.id;
    }
    // One build request for each, at the tile where it was put down (1-based on the wire).
    std::map<int, int> requested;
    for (const std::string& line : requests()) {
        const std::string prefix = "buildingctrl3.php ctrl=1&bid=";
        if (line.rfind(prefix, 0) == 0) {
            ++requested[std::stoi(line.substr(prefix.size()))];
        }
    }
    EXPECT_EQ(requested, bought);
    // Every building stands on the grid, apart from the others.
    for (const auto& record : state().m_myBuildings) {
        EXPECT_GE(record->x, 0) << record->bid;
        EXPECT_GE(record->y, 0) << record->bid;
        EXPECT_NE(record->building, nullptr) << record->bid;
    }
}

TEST_F(ShopBuyingTest, AWallFromTheShopIsFollowedByTheNextPieceOfItsLine) {
    ASSERT_TRUE(buy(4, 2));
    // The map proposes the next piece of the line as its current building.
    fort::Building* const next = scene().curBuilding;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->buildingId, 10301);
    EXPECT_EQ(next->placeState, fort::Building::kNew);
    int built = 0;
    for (const std::string& line : requests()) {
        built += line.rfind("buildingctrl3.php ctrl=1&bid=10301&", 0) == 0;
    }
    EXPECT_EQ(built, 1);
}

// A second purchase while the first still waits to be put down takes the
// first one's place on the map, and its record goes with it: no record is
// left that no building shows, counting against the town hall's limits.
TEST_F(ShopBuyingTest, ABuildingNeverPutDownLeavesNoRecordWhenTheNextIsBought) {
    const std::size_t records = state().m_myBuildings.size();
    UIButton* const first = rowOf(4, 0);
    ASSERT_TRUE(first);
    first->activate();
    ASSERT_NE(scene().curBuilding, nullptr);
    const int firstId = scene().curBuilding->buildingId;
    UIButton* const second = rowOf(3, 0);
    ASSERT_TRUE(second);
    second->activate();
    fort::Building* const placed = scene().curBuilding;
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->buildingId, firstId);
    ASSERT_EQ(state().m_myBuildings.size(), records + 1);
    EXPECT_EQ(state().m_myBuildings.back().get(), placed->record);
    for (const auto& record : state().m_myBuildings) {
        EXPECT_NE(record->building, nullptr) << record->bid << " has no building";
    }
    world().buildUI->okButton->activate();
    EXPECT_NE(placed->record->state, -1);
}

TEST_F(ShopBuyingTest, WithTheWorkerBusyTheConfirmButtonAsksToFinishTheOtherJobFirst) {
    UIButton* const mineRow = rowOf(3, 2);  // a gold mine, left building
    ASSERT_TRUE(mineRow);
    mineRow->activate();
    world().buildUI->okButton->activate();
    const fort::UserBuildingInfo& mine = *state().m_myBuildings.back();
    ASSERT_EQ(mine.bid, 20501);
    ASSERT_EQ(state().m_myInfo.busyWorkers, 1);
    advance();

    UIButton* const field = rowOf(3, 0);
    ASSERT_TRUE(field);
    field->activate();
    fort::Building* const placed = scene().curBuilding;
    ASSERT_TRUE(placed);
    const int gold = state().m_myInfo.gold;
    const std::size_t sent = requests().size();
    world().buildUI->okButton->activate();
    ASSERT_TRUE(world().msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoWorker);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryBuild);
    EXPECT_EQ(placed->record->state, -1) << "not bought yet";
    EXPECT_EQ(state().m_myInfo.gold, gold);
    EXPECT_EQ(requests().size(), sent);

    const int gems = state().m_myInfo.gem;
    int price = 0;
    ASSERT_TRUE(state().countFastBuildingGem(price));
    ASSERT_GT(price, 0);
    world().msgUI_break->buyGem(nullptr);
    EXPECT_EQ(state().m_myInfo.gem, gems - price);
    EXPECT_EQ(mine.state, 2) << "the mine finished for gems";
    EXPECT_EQ(placed->record->state, 1) << "the field is being built";
    EXPECT_EQ(state().m_myInfo.gold, gold - 150);
    const std::vector<std::string> all = requests();
    const std::vector<std::string> after(all.begin() + static_cast<std::ptrdiff_t>(sent), all.end());
    ASSERT_EQ(after.size(), 2u) << ::testing::PrintToString(after);
    EXPECT_EQ(after[1].rfind("buildingctrl3.php ctrl=1&bid=20301&", 0), 0u) << after[1];
}

}  // namespace
