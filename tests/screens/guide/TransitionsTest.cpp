// Where the screens move the tutorial on, and where they now hold it: a
// rebuilt catalogue row keeps (8, 30) with its arrow, and a speed-up the
// player cannot pay for keeps the tutorial waiting.
#include <gtest/gtest.h>

#include "app/BaseScreensFixture.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "screens/base/ViewShop.h"
#include "shell/BuildUI.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"

namespace {

class TransitionsTest : public base_test::BaseScreenTest {
protected:
    TransitionsTest() {
        addRecord(20101, 40, 40);
        setMoney(500, 1000, 1000, 1000, 500);
        state().m_myInfo.workers = 1;
        showMap();
    }
    fort::GuideMgr& guide() const { return fort::GuideMgr::getSingleton(); }
};

TEST_F(TransitionsTest, ARebuiltShopRowKeepsItsPairAndTheConfirmStaysLockedOut) {
    guide().step = 8;
    guide().subStep = 30;
    world().showShop(2);
    ViewShop& catalogue = *world().viewShop.get();
    ASSERT_TRUE(catalogue.bgButtons[3]);
    guide().refresh(8, 30);
    catalogue.tableView->updateCellAtIndex(3);  // the row built again
    EXPECT_TRUE(guide().isEquVal(8, 30));
    ASSERT_TRUE(catalogue.bgButtons[3]);
    EXPECT_EQ(guide().activeBtn(), catalogue.bgButtons[3].get()) << "the arrow is on the new row";
    world().buildUI->okButton->activate();
    EXPECT_TRUE(guide().isEquVal(8, 30));
}

TEST_F(TransitionsTest, ASpeedUpThePlayerCannotPayForKeepsTheTutorialWaiting) {
    fort::UserBuildingInfo& barracks = addRecord(30201, 20, 20, 1);
    barracks.lasttime = 600;  // ten minutes to go: 3 gems
    fort::PlayerScene::destroySingleton();
    showMap();
    select(barracks);
    guide().step = 1;
    guide().subStep = 10;
    state().m_myInfo.gem = 2;
    world().mainUI->menuFastCallback(nullptr);
    EXPECT_TRUE(world().msgUI_break) << "the shortage box";
    EXPECT_TRUE(guide().isEquVal(1, 10));
    world().hideMsgUI_break();
    state().m_myInfo.gem = 3;
    world().mainUI->menuFastCallback(nullptr);
    EXPECT_EQ(state().m_myInfo.gem, 0);
    EXPECT_TRUE(guide().isEquVal(1, 20)) << "moved on once the barracks was finished";
}

}  // namespace
