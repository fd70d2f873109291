// What the hero and card screens look like: each drawn with the glyph atlas
// over the system's CJK font and the placeholder pictures of the data pack.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "app/hero/HeroScreensFixture.h"
#include "engine/text/TextRenderer.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/hub/NetListenerMgr.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/JingjieUI.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillCZUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewSkillUp.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewHeroList.h"
#include "shell/GameWorld.h"
#include "engine/gui/TableView.h"
#include "ui/UIButton.h"

namespace {

// Gives every picture the same hall, pool, soul and four cards. A change to this state alters the
// expected pictures of the tests below. The glyph atlas manager is dropped both before and after a
// test, so no atlas passes from one test to another.
class HeroScreensGolden : public hero_test::HeroScreenTest {
protected:
    HeroScreensGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
        addRecord(30602, 30, 30);  // the hero hall at level 2: a pool of 800
        showMap();
        // 700 of the pool's 800 makes a jar that is 0.875 full, so the picture shows neither end
        // of its range.
        cards().m_totalexp = 700;
        cards().m_hun = 1350;
        // The four give() calls hand out bag ids 1 to 4 in order: 1 is this hero, 2 is 100021, 3
        // is 100054 and 4 is the material 200002. The tests below use these numbers directly, so a
        // new card belongs after the last call.
        const int first = give(100033, 11, 35, 1);
        card(first).exp = 40;
        card(first).skilllevel = 2;
        card(first).skillexp = 17;
        card(first).skill2 = 2000302;
        cards().updataToItem(first);
        give(100021, 4);
        give(100054, 0);
        give(200002);
    }
    ~HeroScreensGolden() override { lumen::MapFont2Mgr::destroySingleton(); }
};

TEST_F(HeroScreensGolden, TheHeroWindowsThreeTabs) {
    world().showHeroUI2();
    HeroUI2* const window = world().heroUI2.get();
    ASSERT_NE(window, nullptr);
    // Bag id 1 is the card given exp, skill levels and a second skill above, so the tabs have more
    // than default values to draw.
    window->selectBagId(1);
    EXPECT_TRUE(drawnAs("hero_window_hero.png"));
    window->pressSkill(nullptr);
    EXPECT_TRUE(drawnAs("hero_window_skill.png"));
    window->pressJP(nullptr);
    EXPECT_TRUE(drawnAs("hero_window_shop.png"));
}

TEST_F(HeroScreensGolden, TheHeroShopWithTheInfoPopup) {
    world().showHeroUI2();
    world().heroUI2->pressJP(nullptr);
    world().heroUI2->showJY(nullptr);
    // Lets the list finish sliding in; a picture taken earlier would catch it on its way.
    wait(0.6f);
    world().viewHeroList->infoButtons.at(1)->activate();
    EXPECT_TRUE(drawnAs("hero_shop_info.png"));
}

TEST_F(HeroScreensGolden, TheAppointmentWindowWithHeroesOnTheirTowers) {
    for (int slot = 0; slot < 4; ++slot) {
        // The records stand four cells apart, at 40, 44, 48 and 52, and each gets its slot number
        // as station index.
        addRecord(30701, 40 + 4 * slot, 40, slot == 2 ? 1 : 2).stationIndex = slot;
    }
    world().showHeroListUI();
    HeroListUI& window = *world().heroListUI.get();
    // Cards dropped on the towers as the strip's drag hands them over.
    for (const auto& [tower, bagId] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{4, 1}}) {
        // Towers are numbered from 1 and slots from 0. The bag id has to be set first, because the
        // drop handler is called without arguments. Tower 3 gets no card, so the picture holds an
        // empty tower as well.
        window.slots[static_cast<std::size_t>(tower - 1)].tower->setData(bagId);
        window.slots[static_cast<std::size_t>(tower - 1)].tower->callDropHandler();
    }
    EXPECT_TRUE(drawnAs("appointment_towers.png"));
}

TEST_F(HeroScreensGolden, TheCardDrawBeforeASoulDrawAndAfterIt) {
    world().showLotteryUI();
    EXPECT_TRUE(drawnAs("lottery_cards.png"));
    world().lotteryUI->getCard1(nullptr);
    // The requests stay queued and no server answers, so the test builds the reply itself and
    // hands it to the listener that the window waits on. Bag id 10 is clear of the ids 1 to 4
    // already given.
    Json::Value drawn(Json::objectValue);
    drawn["cid"] = "randomherocard";
    drawn["bagid"] = 10;
    drawn["cardid"] = 100052;
    fort::NetListenerMgr::getSingleton().onProc(drawn);
    EXPECT_TRUE(drawnAs("lottery_soul_draw.png"));
}

TEST_F(HeroScreensGolden, ATripleDrawsResult) {
    // The gems are there before the window opens and the draw is pressed, since this draw is paid
    // in gems.
    state().m_myInfo.gem = 500;
    world().showLotteryUI();
    world().lotteryUI->getCard3(nullptr);
    Json::Value drawn(Json::objectValue);
    drawn["cid"] = "randomherocard3";
    // The last digits 2, 3 and 1 put three different colours into one result.
    const int ids[] = {100042, 100013, 100081};
    for (int i = 0; i < 3; ++i) {
        drawn["bagid" + std::to_string(i)] = 10 + i;
        drawn["cardid" + std::to_string(i)] = ids[i];
    }
    fort::NetListenerMgr::getSingleton().onProc(drawn);
    EXPECT_TRUE(drawnAs("lottery_triple.png"));
}

TEST_F(HeroScreensGolden, ThePromotionReRollAndSkillUpgradeDialogs) {
    // Level 19 of 20 is the cap, where the upgrade gives way to the promotion button pressed
    // below.
    const int capped = give(100044, 19, 20);
    world().showHeroUI2();
    world().heroUI2->selectBagId(capped);
    world().heroUI2->promotionButton->activate();
    EXPECT_TRUE(drawnAs("promotion.png"));
    // Each dialog is hidden before the next one opens, so that no picture shows two of them.
    world().hideJingjieUI();

    world().heroUI2->selectBagId(1);
    world().heroUI2->pressSkill(nullptr);
    world().heroUI2->rerollButton->activate();
    EXPECT_TRUE(drawnAs("skill_reroll.png"));
    world().hideSkillCZUI();

    world().heroUI2->skillUpButton->activate();
    ViewSkillUp& strip = *world().viewSkillUp.get();
    // One material and one hero are chosen, so the picture holds both kinds of card that can be
    // fed.
    for (const int bagId : {4, 3}) {
        engine::TableViewCell* const cell = strip.tableView->cellAtIndex(strip.rowOf(bagId));
        // A row may have no cell, and the next line dereferences it.
        ASSERT_NE(cell, nullptr);
        base_test::buttonsIn(*cell).front()->activate();
    }
    EXPECT_TRUE(drawnAs("skill_upgrade.png"));
}

}  // namespace
