// The hero window: opening, its tabs, levelling from the pool, its card
// strip and what it redraws on the server's messages.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewHeroList.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using base_test::shows;
using base_test::textsIn;

// Stored card levels count from 0 while the texts count from 1, so curlevel 11 reads 等级12. Caps
// are shown as stored.
class HeroWindowTest : public hero_test::HeroScreenTest {
protected:
    // The hall's record goes in before showMap because the scene's buildings point at the records.
    // The 500 in the pool stay below the hall's 800, so presses have experience to spend.
    HeroWindowTest() {
        addRecord(30602, 30, 30);  // the hero hall: a pool of 800
        showMap();
        cards().m_totalexp = 500;
    }

    // The reference is good only until the window is hidden; a test that hides and reopens must
    // call this again. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    HeroUI2& open() {
        world().showHeroUI2();
        EXPECT_TRUE(world().heroUI2);
        return *world().heroUI2.get();
    }

    // The level texts of the strip's built cells, in row order.
    std::vector<std::string> stripLevels() {
        // A missing strip gives an empty list, and a row whose cell is not built is skipped, so
        // the result can be shorter than rowBagIds. The level is taken from the last text in a
        // cell.
        std::vector<std::string> levels;
        ViewCard* const strip = world().viewCard.get();
        for (std::size_t row = 0; strip && row < strip->rowBagIds.size(); ++row) {
            if (engine::TableViewCell* const cell = strip->tableView->cellAtIndex(row)) {
                const std::vector<std::string> texts = textsIn(*cell);
                levels.push_back(texts.empty() ? "" : texts.back());
            }
        }
        return levels;
    }

    // The string comes back with its colour marks, so an expected text must spell out parts such
    // as #00c8ff.
    static std::string text(const UIImgBMFont* widget) { return widget->getLabel()->getString(); }
};

TEST_F(HeroWindowTest, ItOpensOnCardZeroAndTheHeroTabAndClosesWithItsLists) {
    // Map input starts on, so that both its switching off by the window and its return on closing
    // can be seen.
    setMapInput(true);
    give(100021, 4);                    // 关羽, colour 1
    const int zhuge = give(100033, 11, 35);  // 诸葛亮, colour 3: first in card order
    HeroUI2& window = open();
    EXPECT_EQ(window.selectedIndex, 0);
    // Index 0 means first in card order, not first in the bag: 诸葛亮 arrived second and has bag id
    // 2, but colour 3 sorts ahead of colour 1.
    EXPECT_EQ(window.selectedBagId, zhuge);
    EXPECT_EQ(text(window.heroPicture.name), "诸葛亮");
    EXPECT_EQ(frameOf(window.heroPicture.halo), "ui_hero_fx3");
    EXPECT_EQ(frameOf(window.heroPicture.portrait), "ui_hero_person_3");
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff12#ffffff/35");
    EXPECT_EQ(text(window.hpText), "生命:1240");  // unit 30311
    EXPECT_EQ(text(window.poolText), "当前储存经验值:#00c8ff500#ffffff/800");
    EXPECT_TRUE(window.upgradeButton->isVisible());
    EXPECT_FALSE(window.promotionButton->isVisible());
    ASSERT_TRUE(world().viewCard);
    EXPECT_EQ(world().viewCard->rowBagIds, (std::vector<int>{zhuge, 1}));
    EXPECT_EQ(stripLevels(), (std::vector<std::string>{"等级12", "等级5"}));
    EXPECT_FALSE(world().viewHeroList->isVisible());
    EXPECT_FALSE(mapInput());
    world().showHeroUI2();  // open already: nothing
    EXPECT_EQ(world().heroUI2.get(), &window);

    // From here world() has let the window go, so the checks ask world() and no longer touch the
    // reference.
    window.menuCloseCallback(nullptr);
    EXPECT_FALSE(world().heroUI2);
    EXPECT_FALSE(world().viewCard);
    EXPECT_FALSE(world().viewHeroList);
    EXPECT_TRUE(mapInput());
    EXPECT_FALSE(sheetLoaded("hero"));
}

TEST_F(HeroWindowTest, EachTabShowsItsSheetItsButtonsAndItsList) {
    give(100021);
    HeroUI2& window = open();
    // The handler is a pointer to member, so one loop can press each tab. The flags follow in the
    // order in which they are checked.
    struct Case {
        const char* tab;
        void (HeroUI2::*press)(engine::Ref*);
        bool hero, skill, shop, skillButtons, shopButtons, strip, list;
    };
    // The window opens on the hero tab, so that tab comes last: every row then changes the page
    // shown, and the last one proves the way back.
    const Case cases[] = {
        {"skill", &HeroUI2::pressSkill, false, true, false, true, false, true, false},
        {"shop", &HeroUI2::pressJP, false, false, true, false, true, false, true},
        {"hero", &HeroUI2::pressHero, true, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        (window.*c.press)(nullptr);
        EXPECT_EQ(window.heroSheet->isVisible(), c.hero);
        EXPECT_EQ(window.skillSheet->isVisible(), c.skill);
        EXPECT_EQ(window.shopSheet->isVisible(), c.shop);
        // A tab's own button hides while its sheet is showing, hence the negated flags.
        EXPECT_EQ(window.heroTab->isVisible(), !c.hero);
        EXPECT_EQ(window.skillTab->isVisible(), !c.skill);
        EXPECT_EQ(window.shopTab->isVisible(), !c.shop);
        EXPECT_EQ(window.skillUpButton->isVisible(), c.skillButtons);
        EXPECT_EQ(window.rerollButton->isVisible(), c.skillButtons);
        EXPECT_EQ(window.ordinaryButton->isVisible(), c.shopButtons);
        EXPECT_EQ(window.eliteButton->isVisible(), c.shopButtons);
        EXPECT_EQ(window.upgradeButton->isVisible(), c.hero);
        EXPECT_EQ(world().viewCard->isVisible(), c.strip);
        EXPECT_EQ(world().viewHeroList->isVisible(), c.list);
    }
    // The shop was already shown once in the loop, so the new figure can appear only if pressing
    // the tab reads the souls again.
    cards().m_hun = 4321;
    window.pressJP(nullptr);
    EXPECT_EQ(text(window.soulText), "4321");
}

TEST_F(HeroWindowTest, LevellingMovesAThirdOfTheNeedAPressAndLevelsOnTheThird) {
    const int bag = give(100021);  // unit 30200 needs 30, 30201 needs 45
    HeroUI2& window = open();
    const std::vector<std::string> sent = {"ctrl=9&bagid=1&exp=10", "ctrl=9&bagid=1&exp=10", "ctrl=9&bagid=1&exp=10",
                                           "ctrl=9&bagid=1&exp=15"};
    // No frame runs between the presses. Three presses of 30 / 3 = 10 fill the first level and
    // leave 0; the fourth moves 45 / 3 = 15, so the step follows the card's new level even while
    // the texts still show the old one.
    for (int press = 1; press <= 4; ++press) {
        window.upgradeButton->activate();
    }
    EXPECT_EQ(cardRequests(), sent);
    EXPECT_EQ(card(bag).curlevel, 1);
    EXPECT_EQ(card(bag).exp, 15);
    EXPECT_EQ(card(bag).curhp, 1155);  // the full hit points of unit 30201
    EXPECT_EQ(cards().m_totalexp, 500 - 45);
    // The bag's entry follows its copy; the strip shows the new level at once.
    EXPECT_EQ(cards().getBagItem(bag)->curlevel, 1);
    EXPECT_EQ(cards().getBagItem(bag)->exp, 15);
    EXPECT_EQ(stripLevels(), (std::vector<std::string>{"等级2"}));
    EXPECT_EQ(text(window.poolText), "当前储存经验值:#00c8ff455#ffffff/800");
    // The texts follow when the experience has flown in.
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff1#ffffff/20");
    wait(1.2f);
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff2#ffffff/20");
    EXPECT_EQ(text(window.expText), "15/45");
    wait(1.5f);
    EXPECT_TRUE(window.levelUpImages.empty());  // the level-up picture played and went
}

TEST_F(HeroWindowTest, ACardNeverPassesItsPlayerAndAnEmptyPoolDoesNothing) {
    // The player's level counts from 1 and the card's from 0, so player level 1 and a card's
    // curlevel 0 are the same level.
    state().m_myInfo.curlevel = 1;
    const int bag = give(100021);
    // With 18 the first press gives 28 and stays below 30; the second would give 38 and cross it.
    // The refusal must come before anything is sent or added.
    card(bag).exp = 18;
    HeroUI2& window = open();
    window.upgradeButton->activate();  // 28 of 30: still short of level 2
    ASSERT_FALSE(world().msgUI_break);
    window.upgradeButton->activate();  // would reach level 2, the player's is 1
    ASSERT_TRUE(world().msgUI_break);
    EXPECT_TRUE(shows(*world().msgUI_break.get(), "英雄等级不能超过玩家等级！"));
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kPlain);
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=9&bagid=1&exp=10"}));
    EXPECT_EQ(card(bag).exp, 28);
    // The message is put away so that its absence below shows that an empty pool raises none.
    // Player level 10 lifts the level limit, leaving the pool as the only thing that can stop the
    // press.
    world().hideMsgUI_break();
    state().m_myInfo.curlevel = 10;
    cards().m_totalexp = 0;
    window.upgradeButton->activate();
    EXPECT_FALSE(world().msgUI_break);
    EXPECT_EQ(cardRequests().size(), 1u);
}

TEST_F(HeroWindowTest, ThePoolsCapacityFollowsTheHallsLevelAndNoHallFillsTheJar) {
    cards().m_totalexp = 300;
    HeroUI2& window = open();
    EXPECT_EQ(text(window.poolText), "当前储存经验值:#00c8ff300#ffffff/800");
    // The first window goes before the scene and the records it was opened over; its reference is
    // not used again.
    world().hideHeroUI2();
    fort::PlayerScene::destroySingleton();  // its buildings point at the records
    state().m_myBuildings.clear();
    showMap();
    HeroUI2& bare = open();
    // Without a hall the capacity is 0, yet the 300 stored are still shown in full and not cut
    // down to it.
    EXPECT_EQ(text(bare.poolText), "当前储存经验值:#00c8ff300#ffffff/0");
    // Nothing selected: the placeholders stay and the buttons do nothing.
    EXPECT_EQ(bare.selectedBagId, 0);
    EXPECT_EQ(text(bare.levelText), "等级100/100");
    bare.upgradeButton->activate();
    bare.pressJingjie(nullptr);
    EXPECT_TRUE(cardRequests().empty());
    EXPECT_FALSE(world().jingjieUI);
}

TEST_F(HeroWindowTest, APressFindsItsCardByBagIdAfterTheListsResorted) {
    const int guan = give(100021);
    HeroUI2& window = open();
    ASSERT_EQ(window.selectedBagId, guan);
    // A card of a higher colour arrives and sorts before the selected one.
    give(100054);
    // Index 0 now belongs to the newcomer with bag id 2, so a press that went by index would send
    // bagid=2.
    window.upgradeButton->activate();
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=9&bagid=1&exp=10"}));
    EXPECT_EQ(card(guan).exp, 10);
    // The card leaves the bag under the window: a press does nothing, logged.
    cards().removeItem(guan);
    // The capture starts just before the press, so the message found must come from it.
    testing_support::LogCapture log;
    window.upgradeButton->activate();
    EXPECT_EQ(cardRequests().size(), 1u);
    EXPECT_TRUE(log.contains("has left the bag")) << log.text();
}

TEST_F(HeroWindowTest, TheBagArrivingSelectsCardZeroAndTheStripFollowsAlsoBehindTheShop) {
    give(100021);
    HeroUI2& window = open();
    window.pressJP(nullptr);
    give(100055, 30, 35);
    // The message is handed straight to the listeners. Selection must jump from card 1 to card 2,
    // and the hidden strip must take the new rows without showing itself over the shop.
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::CardBagArrived);
    EXPECT_EQ(window.selectedBagId, 2);
    EXPECT_EQ(world().viewCard->rowBagIds, (std::vector<int>{2, 1}));
    EXPECT_FALSE(world().viewCard->isVisible());
    // A skill that changed shows on the card selected, found by its bag id.
    window.pressSkill(nullptr);
    window.selectBagId(1);
    card(1).skill2 = 2000400;
    // This pushes card 1 further down the order without an arrival message, so a window that kept
    // only an index would redraw another card.
    give(100045);  // sorts first
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::CardSkillChanged);
    EXPECT_EQ(window.selectedBagId, 1);
    // The picture's number is the skill id without its last two digits: 2000400 gives 20004.
    EXPECT_EQ(frameOf(window.talentIcon), "ui_skill_20004");
}

TEST_F(HeroWindowTest, AtTheCapTheHeroTabOffersPromotionUpToLevelNinetySix) {
    // Both cards stand at their cap: stored 94 is level 95 of 95, and stored 95 is level 96 of 96.
    const int capped = give(100021, 94, 95);
    const int high = give(100031, 95, 96);
    HeroUI2& window = open();
    window.selectBagId(capped);
    EXPECT_FALSE(window.upgradeButton->isVisible());
    EXPECT_TRUE(window.promotionButton->isVisible());
    window.selectBagId(high);
    EXPECT_FALSE(window.upgradeButton->isVisible());
    EXPECT_FALSE(window.promotionButton->isVisible());
    // The card selected is still the one at level 96: selecting it leaves the promotion button
    // hidden, while pressing the hero tab shows it.
    window.pressHero(nullptr);
    EXPECT_TRUE(window.promotionButton->isVisible());
}

TEST_F(HeroWindowTest, ACardWithoutRowsShowsItsPlaceholdersInsteadOfAnothersValues) {
    give(100091, 3);  // no row in the catalogue
    HeroUI2& window = open();
    EXPECT_EQ(text(window.heroPicture.name), "");
    EXPECT_EQ(frameOf(window.heroPicture.portrait), "ui_hero_person_1");
    EXPECT_EQ(text(window.hpText), "生命:0");
    EXPECT_EQ(text(window.expText), "0/0");
    EXPECT_FALSE(window.talentIcon->isVisible());
    engine::TableViewCell* const cell = world().viewCard->tableView->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    std::vector<std::string> pictures;
    // The cell's first child holds the pictures; the second of them is the one compared below.
    for (const engine::Node* const child : cell->children().front()->children()) {
        pictures.push_back(frameOf(child));
    }
    EXPECT_EQ(pictures.at(1), "hero2_1");
    window.upgradeButton->activate();
    EXPECT_TRUE(cardRequests().empty());  // no need to level towards: no free levels
}

TEST_F(HeroWindowTest, LevelsAtTheTopOfIntAreShownOneHigher) {
    const int bag = give(100021, INT_MAX, INT_MAX);
    // The level is set on the card and on its bag entry, so both copies agree whichever one a text
    // is drawn from.
    card(bag).skilllevel = INT_MAX;
    cards().getBagItem(bag)->skilllevel = INT_MAX;
    HeroUI2& window = open();
    // One more than INT_MAX does not fit an int, so the sum must be made in a wider type; in int
    // it would overflow, which is undefined.
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff2147483648#ffffff/2147483647");
    EXPECT_EQ(stripLevels(), (std::vector<std::string>{"等级2147483648"}));
    EXPECT_NE(text(window.skillName).find("等级2147483648"), std::string::npos) << text(window.skillName);
}

}  // namespace
