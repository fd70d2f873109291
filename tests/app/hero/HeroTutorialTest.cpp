// The tutorial at the hero and card screens: its moves, one table of the
// event, the pair the tutorial stands at and the pair it moves to; and its
// pointers, one table of the pair and the button it lets alone react.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <string>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/state/UserBuildingInfo.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewSkillUp.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

// Close buttons are not exposed by the dialogs, so they are found by the picture they show. Gives
// null when the form has none, which callers comparing pointers must rule out first.
UIButton* closeOf(const engine::Node& form) {
    for (UIButton* const button : base_test::buttonsIn(form)) {
        const engine::SpriteFrame* const frame = button->getFrame();
        if (frame && frame->name() == "ui_btn_close.png") {
            return button;
        }
    }
    return nullptr;
}

// The members are public because the case tables reach them through a HeroTutorialTest reference,
// and a test class derived from this one may not use protected members that way. Bag id 1 is a
// hero at stored level 1, and bag id 2 is a material to feed it.
class HeroTutorialTest : public hero_test::HeroScreenTest {
public:
    HeroTutorialTest() {
        addRecord(30701, 10, 10).stationIndex = 0;
        give(100021, 1);  // level 2
        give(200002);
        showMap();
        // Enough soul and pooled exp for the upgrades pressed below; the gems for draws are set in
        // drawOnce().
        cards().m_hun = 500;
        cards().m_totalexp = 500;
    }

    GameWorld& dialogs() { return world(); }

    HeroUI2& heroWindow() {
        world().showHeroUI2();
        return *world().heroUI2.get();
    }

    // Goes through the hero window, as the player does, so at (12, 40) this call alone already
    // moves the tutorial on to (12, 50).
    SkillUpUI& skillUp() {
        heroWindow().pressHeroUp(nullptr);
        return *world().skillUpUI.get();
    }

    void chooseMaterial() {
        skillUp();
        ViewSkillUp& strip = *world().viewSkillUp.get();
        base_test::buttonsIn(*strip.tableView->cellAtIndex(0)).front()->activate();
    }

    // Takes the draw button's handler as a member pointer, so one helper serves all three draws.
    // The answer is the same triple each time, whichever draw was pressed; a difference in how the
    // tutorial moves therefore comes from the press and not from the reply.
    void drawOnce(void (LotteryUI::*press)(engine::Ref*)) {
        // Refilled on each call, so an earlier draw cannot leave a later one short.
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
        // The result needs time to play out before the pair is compared.
        wait(0.6f);
    }

    // Opens the dialog and returns the strip's first button without pressing it; chooseMaterial()
    // is the one that presses.
    UIButton* firstMaterial() {
        skillUp();
        return base_test::buttonsIn(*world().viewSkillUp->tableView->cellAtIndex(0)).front();
    }


    // Hides all four dialogs whichever of them a case opened, so the next case starts from the
    // bare map.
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
    // Most rows make a move, and two pin that none happens: the third draw at (11, 20), and
    // closing the hero window at (12, 90), a pair that does not wait for it.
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
        // The pair is set before the screen opens, because opening and selecting can themselves be
        // the event that moves the tutorial.
        tutorialAt(c.from.first, c.from.second);
        c.act(*this);
        EXPECT_EQ(tutorial(), c.to);
        closeAll();
    }
    // The upgrade itself: (12, 60) to (12, 70).
    SkillUpUI& dialog = skillUp();
    // The material is chosen before the pair is set. The loop left the tutorial at (12, 90), where
    // choosing moves nothing, so the upgrade press is the one event seen from (12, 60).
    base_test::buttonsIn(*world().viewSkillUp->tableView->cellAtIndex(0)).front()->activate();
    tutorialAt(12, 60);
    dialog.upgradeButton->activate();
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 70}));
}

TEST_F(HeroTutorialTest, EachHeroPairPointsAtItsButtonAndLetsOnlyItReact) {
    struct Case {
        std::pair<int, int> at;
        const char* button;
        std::function<UIButton*(HeroTutorialTest&)> open;  // the screen, and the button to point at
    };
    // Each entry opens the screen its button lives on and returns that button, without pressing
    // the button itself.
    const Case cases[] = {
        {{9, 30}, "the automatic appointment",
         [](HeroTutorialTest& t) {
             t.dialogs().showHeroListUI();
             return t.dialogs().heroListUI->autoButton;
         }},
        {{9, 40}, "the appointment's close",
         [](HeroTutorialTest& t) {
             t.dialogs().showHeroListUI();
             return closeOf(*t.dialogs().heroListUI.get());
         }},
        {{10, 40}, "the hero's upgrade", [](HeroTutorialTest& t) { return t.heroWindow().upgradeButton; }},
        {{10, 50}, "the hero window's close", [](HeroTutorialTest& t) { return closeOf(t.heroWindow()); }},
        {{11, 20}, "the first draw",
         [](HeroTutorialTest& t) {
             t.dialogs().showLotteryUI();
             return t.dialogs().lotteryUI->drawButtons[0];
         }},
        {{11, 30}, "the draw's close",
         [](HeroTutorialTest& t) {
             t.dialogs().showLotteryUI();
             return closeOf(*t.dialogs().lotteryUI.get());
         }},
        {{12, 30}, "the skill tab", [](HeroTutorialTest& t) { return t.heroWindow().skillTab; }},
        {{12, 40}, "the skill upgrade", [](HeroTutorialTest& t) { return t.heroWindow().skillUpButton; }},
        {{12, 50}, "the first material", [](HeroTutorialTest& t) { return t.firstMaterial(); }},
        {{12, 60}, "the skill upgrade's button", [](HeroTutorialTest& t) { return t.skillUp().upgradeButton; }},
        {{12, 80}, "the skill upgrade's close", [](HeroTutorialTest& t) { return closeOf(t.skillUp()); }},
        {{12, 100}, "the hero window's close", [](HeroTutorialTest& t) { return closeOf(t.heroWindow()); }},
    };
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tutorialAt(c.at.first, c.at.second);
        UIButton* const pointed = c.open(*this);
        ASSERT_NE(pointed, nullptr);
        // The refresh comes after the screen is open, since the button has to exist before the
        // guide can point at it.
        guide.refresh(c.at.first, c.at.second);
        // Two separate things are compared: the button that alone may react, and the button the
        // arrow points at. They agree while the lock holds and part after a press, as the end of
        // this test shows.
        EXPECT_EQ(guide.activeBtn(), pointed);
        EXPECT_EQ(guide.pointedButton(), pointed);
        ASSERT_NE(guide.arrow(), nullptr);
        // The arrow object can exist without being on the stage; having a parent is what shows it.
        EXPECT_NE(guide.arrow()->parent(), nullptr) << "the arrow is shown";
        closeAll();
    }
    // The material's arrow stands by the dialog's hero.
    tutorialAt(12, 50);
    firstMaterial();
    guide.refresh(12, 50);
    EXPECT_EQ(guide.arrow()->parent(), world().skillUpUI->portrait);
    closeAll();
    // A press lifts the lock; the arrow stays on the upgrade, pressed again until the card levels.
    tutorialAt(10, 40);
    HeroUI2& window = heroWindow();
    guide.refresh(10, 40);
    // The first press adds a third of the need, so the card has not levelled and the pair stays at
    // (10, 40).
    window.upgradeButton->activate();
    EXPECT_TRUE(guide.isEquVal(10, 40));
    EXPECT_FALSE(guide.isLocked());
    EXPECT_EQ(guide.pointedButton(), window.upgradeButton);
    window.upgradeButton->activate();
    // The third press fills the need because this card's need divides by three; with a need of 100
    // it would take a fourth. The pool of 500 covers all three presses.
    window.upgradeButton->activate();
    EXPECT_TRUE(guide.isEquVal(10, 50)) << "the third press levelled the card";
    // Once the card levels the pointer moves on by itself, without another refresh.
    EXPECT_EQ(guide.pointedButton(), closeOf(window));
}

// The feeding step after a draw: the starter card stands in slot 1, the
// drawn card sorts after it or before it (and so is the hero window's first
// card), or stands in a slot too, leaving nothing to feed.
class FeedingStepTest : public hero_test::HeroScreenTest {
public:
    // No cards are given here, as each case sets up its own pair of them.
    FeedingStepTest() {
        addRecord(30701, 10, 10).stationIndex = 0;
        showMap();
    }
};

TEST_F(FeedingStepTest, TheSkillTabPicksTheCardThatCanBeFedOrTheTutorialGoesOnToTheClose) {
    struct Case {
        const char* order;
        int drawnCard;
        int drawnStation;
        bool fed;  // a material to point at; else the tutorial goes on to the dialog's close
    };
    // In the second row the drawn card is the window's first card, but the starter stands in a
    // slot and cannot be fed to it. The window therefore has to pass over its first card.
    const Case cases[] = {
        {"the drawn card sorts after the starter", 100011, 0, true},
        {"the drawn card sorts before the starter", 100031, 0, true},
        {"both cards stand in slots", 100031, 2, false},
    };
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Cards are held both in the bag and as hero copies, so both lists are emptied. The bag
        // ids keep counting across cases, which is why the expected request is built from the
        // returned ids and not from fixed numbers.
        cards().m_bag.clear();
        cards().m_heroCards.clear();
        const int starter = give(100021, 0, 20, 1);
        const int drawn = give(c.drawnCard, 0, 20, c.drawnStation);
        // Drops the requests of the case before, so the comparison at the end sees this case
        // alone.
        clearRequests();
        tutorialAt(12, 30);
        world().showHeroUI2();
        HeroUI2& window = *world().heroUI2.get();
        // The one refresh of the case. After it each press moves the tutorial and its pointer on,
        // so the test just follows pointedButton(), as a player would.
        guide.refresh(12, 30);
        guide.pointedButton()->activate();  // the skill tab
        guide.pointedButton()->activate();  // the skill upgrade
        ASSERT_NE(world().skillUpUI.get(), nullptr);
        if (!c.fed) {
            // With nothing to feed, the pairs from (12, 50) to (12, 70) cannot be played; the
            // tutorial jumps to (12, 80) so the player is not stuck on them.
            EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 80}));
            EXPECT_EQ(guide.pointedButton(), closeOf(*world().skillUpUI.get()));
            world().hideSkillUpUI();
            world().hideHeroUI2();
            continue;
        }
        EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 50}));
        // The starter is chosen in both orders, because the drawn card stands in no slot and is
        // the one that can be used up.
        EXPECT_EQ(window.selectedBagId, starter) << "the card with something to feed it";
        UIButton* const material = guide.pointedButton();
        ASSERT_NE(material, nullptr) << "the tutorial points at a card of the strip";
        // A strip button carries the bag id of its card as data.
        EXPECT_EQ(material->getData(), drawn);
        material->activate();
        guide.pointedButton()->activate();  // the upgrade
        EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 70}));
        // bagid0 is the card being upgraded and bagid1 the one fed to it; swapped, the starter
        // would be used up.
        EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=7&bagid0=" + std::to_string(starter) + "&bagid1=" +
                                                            std::to_string(drawn)}));
        // The next case opens the hero window anew, so that its choice of card starts from that
        // case's cards.
        world().hideSkillUpUI();
        world().hideHeroUI2();
    }
}

}  // namespace
