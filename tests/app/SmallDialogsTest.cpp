// The build-confirm buttons, the info box and the finish-now box.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppTestKit.h"
#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "shell/BuildUI.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "shell/MsgUI_info.h"
#include "shell/MsgUI_money.h"
#include "ui/UIImgBMFont.h"
#include "ui/UILabel.h"

namespace {

// Puts a GameWorld on the stage without opening a map. The tests press the dialogs' callbacks
// directly and pass null as the sender.
class SmallDialogsTest : public app_test::AppTest {
protected:
    SmallDialogsTest() {
        pastTheTutorial();
        world = GameWorld::create();
        stage().addChild(world.get());
    }

    // A new building of the own base, not bought yet, as the current one.
    fort::Building* placeNew(int id) {
        auto owned = std::make_unique<fort::UserBuildingInfo>();
        owned->bid = id;
        owned->state = -1;
        // Taken before the move, which leaves owned empty. The pointer is good only while the
        // state keeps the record, so it must not be used after a cancel has removed it.
        record = owned.get();
        state().m_myBuildings.push_back(std::move(owned));
        building = fort::BuildingMgr::getSingleton().newBuilding(id, nullptr);
        building->record = record;
        scene().curBuilding = building.get();
        return building.get();
    }
    // The scene is a singleton and outlives the fixture. This body runs before the members are
    // destroyed, so the scene lets go of the building first.
    ~SmallDialogsTest() override { scene().curBuilding = nullptr; }

    fort::LogicInfo& state() const { return fort::LogicInfo::getSingleton(); }
    fort::PlayerScene& scene() const { return fort::PlayerScene::getSingleton(); }
    BuildUI* confirm() const { return world->buildUI.get(); }

    // Declared first, so it is ready before the constructor body creates the world and is
    // destroyed after the world and the building.
    app_test::GamePack pack;
    engine::RefPtr<GameWorld> world;
    fort::UserBuildingInfo* record = nullptr;
    engine::RefPtr<fort::Building> building;
};

TEST_F(SmallDialogsTest, TheHostMakesTheConfirmButtonsHiddenAndHandsThemToTheMap) {
    ASSERT_TRUE(confirm());
    EXPECT_EQ(confirm()->parent(), world.get());
    EXPECT_EQ(confirm()->zOrder(), 1);
    // The map and the form share one button object, so what the map does to the button shows in
    // the form.
    EXPECT_EQ(scene().buildOkButton.get(), confirm()->okButton);
    ASSERT_TRUE(scene().buildCancelButton);
    EXPECT_FALSE(scene().buildOkButton->isVisible());
    EXPECT_FALSE(scene().buildCancelButton->isVisible());
    EXPECT_FLOAT_EQ(scene().buildOkButton->position().x, 150);
    EXPECT_FLOAT_EQ(scene().buildCancelButton->position().x, -150);
}

TEST_F(SmallDialogsTest, ConfirmWithoutABuildingDoesNothing) {
    // No test building was placed, so curBuilding is not set and the press has nothing to buy.
    confirm()->menuOKCallback(nullptr);
    EXPECT_FALSE(world->msgUI_break);
}

TEST_F(SmallDialogsTest, ARefusedPurchaseShowsItsCodeWithTheShortfallAndRetriesAsAPurchase) {
    placeNew(20501);  // not placed on the map: it may not stand where it is
    confirm()->menuOKCallback(nullptr);
    ASSERT_TRUE(world->msgUI_break);
    // Type 0 is the code of the refusal, and kRetryBuild records what a retry would repeat. The
    // text is "0" because the place is at fault and no money is short.
    EXPECT_EQ(state().m_msgBoxType, 0);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryBuild);
    EXPECT_EQ(world->msgUI_break->textLabel->getLabel()->getString(), "0");
}

TEST_F(SmallDialogsTest, CancelDiscardsTheNewBuildingOnlyAfterTheEarlyTutorial) {
    placeNew(20501);
    // Both presses act on the same building; only the tutorial's position differs. At (15, 0) the
    // record survives, and once the tutorial is finished the list is empty, as this fixture adds
    // no town hall.
    fort::GuideMgr::getSingleton().refresh(15, 0);
    confirm()->menuCancelCallback(nullptr);
    EXPECT_EQ(state().m_myBuildings.size(), 1u) << "the early tutorial keeps it";
    fort::GuideMgr::getSingleton().refresh(fort::GuideMgr::kFinished, 0);
    confirm()->menuCancelCallback(nullptr);
    EXPECT_TRUE(state().m_myBuildings.empty());
}

TEST_F(SmallDialogsTest, TheConfirmFormHearsNotificationsAndLetsThemGoOn) {
    // A return of true passes the notification on to the next listener. Two unrelated ids are
    // tried, since the form must not hold back either.
    EXPECT_TRUE(confirm()->onNotify(1));
    EXPECT_TRUE(confirm()->onNotify(27));
}

TEST_F(SmallDialogsTest, TheInfoBoxNamesOnlyAShortageOfGold) {
    state().m_msgBoxType = MsgUI_break::kNoGoldInfo;
    world->showMsgUI_info();
    ASSERT_TRUE(world->msgUI_info);
    EXPECT_EQ(world->msgUI_info->textLabel->text, "金币不足");
    world->msgUI_info->menuCloseCallback(nullptr);
    EXPECT_FALSE(world->msgUI_info);

    // Any type other than the gold shortage still opens the box, but with an empty text. The type
    // has to be set before the box is shown.
    state().m_msgBoxType = 5;
    world->showMsgUI_info();
    EXPECT_EQ(world->msgUI_info->textLabel->text, "");
}

TEST_F(SmallDialogsTest, TheFinishNowBoxWithoutAJobOnlyCloses) {
    world->showMsgUI_money();
    ASSERT_TRUE(world->msgUI_money);
    EXPECT_EQ(world->msgUI_money->priceLabel->text, "0");
    // Read before the press, so that the comparison holds for whatever amount the fixture starts
    // with.
    const int gems = state().m_myInfo.gem;
    world->msgUI_money->menuOKCallback(nullptr);
    EXPECT_FALSE(world->msgUI_money);
    EXPECT_EQ(state().m_myInfo.gem, gems);
}

}  // namespace
