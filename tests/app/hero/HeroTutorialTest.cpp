// The tutorial's moves at the hero and card screens, one table: the event,
// the pair the tutorial stands at, the pair it moves to.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <string>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/state/UserBuildingInfo.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewSkillUp.h"
#include "ui/UIButton.h"

namespace {

class HeroTutorialTest : public hero_test::HeroScreenTest {
public:
    HeroTutorialTest() {
        addRecord(30701, 10, 10).stationIndex = 0;
        give(100021, 1);  // level 2
        give(200002);
        showMap();
        cards().m_hun = 500;
        cards().m_totalexp = 500;
    }

    GameWorld& dialogs() { return world(); }

    HeroUI2& heroWindow() {
        world().showHeroUI2();
        return *world().heroUI2.get();
    }

    SkillUpUI& skillUp() {
        heroWindow().pressHeroUp(nullptr);
        return *world().skillUpUI.get();
    }

    void chooseMaterial() {
        skillUp();
        ViewSkillUp& strip = *world().viewSkillUp.get();
        base_test::buttonsIn(*strip.tableView->cellAtIndex(0)).front()->activate();
    }

    void drawOnce(void (LotteryUI::*press)(engine::Ref*)) {
        state().m_myInfo.gem = 500;
        world().showLotteryUI();
        (world().lotteryUI.get()->*press)(nullptr);
        Json::Value drawn(Json::objectValue);
        drawn["cid"] = "randomherocard3";
        for (int i = 0; i < 3; ++i) {
            drawn["bagid" + std::to_string(i)] = 10 + i;
            drawn["cardid" + std::to_string(i)] = 100011;
        }
        fort::NetListenerMgr::getSingleton().onProc(drawn);
        wait(0.6f);
    }

    void closeAll() {
        world().hideSkillUpUI();
        world().hideLotteryUI();
        world().hideHeroListUI();
        world().hideHeroUI2();
    }
};

TEST_F(HeroTutorialTest, EachHeroScreenMovesTheTutorialOnAtItsPair) {
    struct Case {
        const char* event;
        std::pair<int, int> from, to;
        std::function<void(HeroTutorialTest&)> act;
    };
    const Case cases[] = {
        {"the appointment's automatic button", {9, 30}, {9, 40},
         [](HeroTutorialTest& t) {
             t.dialogs().showHeroListUI();
             t.dialogs().heroListUI->pressZDCF(nullptr);
         }},
        {"the appointment's close button", {9, 40}, {10, 0},
         [](HeroTutorialTest& t) {
             t.dialogs().showHeroListUI();
             t.dialogs().heroListUI->menuCloseCallback(nullptr);
         }},
        {"the hero window selects a card above level 1", {10, 40}, {10, 50},
         [](HeroTutorialTest& t) { t.heroWindow().selectCard(0); }},
        {"the hero window's close at (10, 50)", {10, 50}, {11, 0},
         [](HeroTutorialTest& t) { t.heroWindow().menuCloseCallback(nullptr); }},
        {"the first draw's result", {11, 20}, {11, 30}, [](HeroTutorialTest& t) { t.drawOnce(&LotteryUI::getCard1); }},
        {"the second draw's result", {11, 20}, {11, 30}, [](HeroTutorialTest& t) { t.drawOnce(&LotteryUI::getCard2); }},
        {"the third draw's result: no move", {11, 20}, {11, 20},
         [](HeroTutorialTest& t) { t.drawOnce(&LotteryUI::getCard3); }},
        {"the draw's close", {11, 30}, {12, 0},
         [](HeroTutorialTest& t) {
             t.dialogs().showLotteryUI();
             t.dialogs().lotteryUI->menuCloseCallback(nullptr);
         }},
        {"the hero window's skill tab", {12, 30}, {12, 40}, [](HeroTutorialTest& t) { t.heroWindow().pressSkill(nullptr); }},
        {"the skill upgrade button", {12, 40}, {12, 50}, [](HeroTutorialTest& t) { t.skillUp(); }},
        {"a material chosen", {12, 50}, {12, 60}, [](HeroTutorialTest& t) { t.chooseMaterial(); }},
        {"the skill upgrade's close", {12, 80}, {12, 90},
         [](HeroTutorialTest& t) { t.skillUp().menuCloseCallback(nullptr); }},
        {"the hero window's close at (12, 100)", {12, 100}, {13, 0},
         [](HeroTutorialTest& t) { t.heroWindow().menuCloseCallback(nullptr); }},
        {"the hero window's close at another pair", {12, 90}, {12, 90},
         [](HeroTutorialTest& t) { t.heroWindow().menuCloseCallback(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        tutorialAt(c.from.first, c.from.second);
        c.act(*this);
        EXPECT_EQ(tutorial(), c.to);
        closeAll();
    }
    // The upgrade itself: (12, 60) to (12, 70).
    SkillUpUI& dialog = skillUp();
    base_test::buttonsIn(*world().viewSkillUp->tableView->cellAtIndex(0)).front()->activate();
    tutorialAt(12, 60);
    dialog.upgradeButton->activate();
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 70}));
}

}  // namespace
