// The appointment window: its towers, a card dragged from its strip, the
// automatic appointment and dismissing everyone.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/UserBuildingInfo.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/ViewCeFeng.h"
#include "support/LogCapture.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

// Brings three towers and four cards into the state before the window opens. Cards are known by
// their bag id; towers count from 1 in the requests and in drag(), but from 0 in slots, m_heroid
// and stationIndex.
class AppointmentTest : public hero_test::HeroScreenTest {
protected:
    // Hero towers for slots 1 and 3 working, the one of slot 2 being upgraded.
    AppointmentTest() {
        // State 2 is a working tower and 1 an upgrading one. The middle tower also gets the next
        // id, 30702 instead of 30701.
        const int states[] = {2, 1, 2};
        for (int slot = 0; slot < 3; ++slot) {
            fort::UserBuildingInfo& tower = addRecord(30701 + (slot == 1), 10 + 4 * slot, 10, states[slot]);
            tower.stationIndex = slot;
        }
        // The order matters: the cards get bag ids 1 to 4 in turn, and the expected requests below
        // contain those numbers.
        guan = give(100021);
        zhao = give(100052);
        cao = give(100011);
        caoAgain = give(100012);
    }

    HeroListUI& open() {
        world().showHeroListUI();
        EXPECT_TRUE(world().heroListUI);
        return *world().heroListUI.get();
    }

    // The strip's portrait button of a card.
    UIButton* portraitOf(int bagId) {
        ViewCeFeng& strip = *world().viewCeFeng.get();
        // The strip has its own order, so the row is looked up from the bag id. A row without a
        // cell gives null, and drag() needs a card whose cell exists.
        engine::TableViewCell* const cell = strip.tableView->cellAtIndex(strip.rowOf(bagId));
        return cell ? base_test::buttonsIn(*cell).front() : nullptr;
    }

    static engine::Vec2 middleOf(const engine::Node& node) {
        return node.convertToWorldSpace(engine::Vec2(node.contentSize().width / 2, node.contentSize().height / 2));
    }

    // A finger drags the card's portrait from the strip onto a tower.
    void drag(int bagId, int tower) {
        testing_support::TouchDriver finger;
        finger.press(middleOf(*portraitOf(bagId)));
        // A short move along y comes before the jump to the tower, so that the gesture begins as a
        // card being pulled out of the strip.
        finger.moveByPixels(0, -30);
        finger.move(middleOf(*world().heroListUI->slots[static_cast<std::size_t>(tower - 1)].tower));
        finger.release();
    }

    int guan = 0, zhao = 0, cao = 0, caoAgain = 0;
};

TEST_F(AppointmentTest, TheTowersTakeCardsWhileTheirBuildingWorksAndTheWindowClosesWithItsStrip) {
    setMapInput(true);
    HeroListUI& window = open();
    // The second tower is being upgraded and the last four slots have no building at all; both
    // count as not usable.
    const bool usable[] = {true, false, true, false, false, false, false};
    for (std::size_t slot = 0; slot < 7; ++slot) {
        EXPECT_EQ(window.slots[slot].tower->isEnabled(), usable[slot]) << slot;
        EXPECT_FALSE(window.slots[slot].portrait->isVisible()) << slot;
    }
    ASSERT_TRUE(world().viewCeFeng);
    // As bag ids this is 2, 4, 1, 3, so a card's row can't be derived from its id.
    EXPECT_EQ(world().viewCeFeng->rowBagIds, (std::vector<int>{zhao, caoAgain, guan, cao}));
    EXPECT_FALSE(mapInput());
    window.menuCloseCallback(nullptr);
    EXPECT_FALSE(world().heroListUI);
    EXPECT_FALSE(world().viewCeFeng);
    EXPECT_TRUE(mapInput());
}

TEST_F(AppointmentTest, ACardDraggedOntoATowerIsAppointedAndMarkedInTheStrip) {
    HeroListUI& window = open();
    drag(zhao, 3);  // the first free usable slot up to tower 3 is slot 1
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=2&bagid=2&station=1"}));
    EXPECT_EQ(cards().m_heroid[0], 100052);
    EXPECT_EQ(card(zhao).station, 1);
    EXPECT_TRUE(window.slots[0].portrait->isVisible());
    EXPECT_EQ(frameOf(window.slots[0].portrait), "shero005");
    EXPECT_EQ(frameOf(window.slots[0].qualityIcon), "hero_icon1");
    EXPECT_FALSE(window.dragGhost) << "the drag's picture went with the drop";
    // The strip's cell carries the mark now.
    engine::TableViewCell* const cell =
        world().viewCeFeng->tableView->cellAtIndex(world().viewCeFeng->rowOf(zhao));
    bool marked = false;
    for (const engine::Node* const child : cell->children().front()->children()) {
        marked = marked || frameOf(child) == "heroicon_cz";
    }
    EXPECT_TRUE(marked);
    // Another card of 曹操's onto tower 3 goes to slot 3; the same hero again replaces it.
    drag(cao, 3);
    drag(caoAgain, 1);
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=2&bagid=2&station=1", "ctrl=2&bagid=3&station=3",
                                                         "ctrl=2&bagid=0&station=1", "ctrl=2&bagid=0&station=3",
                                                         "ctrl=2&bagid=4&station=1"}));
    EXPECT_EQ(cards().m_heroid[0], 100012);
    EXPECT_EQ(cards().m_heroid[2], 0);
    // A tower without a working building takes no drop.
    drag(guan, 2);
    // Still the five requests from before.
    EXPECT_EQ(cardRequests().size(), 5u);
}

TEST_F(AppointmentTest, ADroppedCardThatLeftTheBagIsNotAppointed) {
    HeroListUI& window = open();
    // Removed after the window is open and without a notification, so the window has not heard of
    // it.
    cards().removeItem(guan);
    testing_support::LogCapture log;
    // Puts the bag id on the tower and calls the drop handler directly, which is the end of a drag
    // without the finger. The handler has to look the card up again instead of relying on the id.
    window.slots[0].tower->setData(guan);
    window.slots[0].tower->callDropHandler();
    EXPECT_TRUE(cardRequests().empty());
    EXPECT_TRUE(log.contains("has left the bag"));
}

TEST_F(AppointmentTest, TheAutomaticButtonFillsTheWorkingTowersAndTheOtherEmptiesAll) {
    HeroListUI& window = open();
    tutorialAt(9, 30);
    window.autoButton->activate();
    // The two working towers get bag ids 2 and 4, the first two rows of the strip; the upgrading
    // tower is passed over.
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=2&bagid=2&station=1", "ctrl=2&bagid=4&station=3"}));
    EXPECT_EQ(tutorial(), (std::pair<int, int>{9, 40}));
    EXPECT_TRUE(window.slots[2].name->isVisible());
    // Starts the count afresh, so that the checks below see only what the dismiss button sends.
    clearRequests();
    // (9, 40) lets only the close button react.
    window.dismissButton->activate();
    EXPECT_TRUE(cardRequests().empty());
    tutorialAt(9, 40);
    window.dismissButton->activate();
    // One request per slot, sent for the empty and unusable ones too.
    EXPECT_EQ(cardRequests().size(), 7u);
    EXPECT_EQ(cardRequests().front(), "ctrl=2&bagid=0&station=1");
    EXPECT_EQ(cards().m_heroid, (std::array<int, 7>{}));
    EXPECT_FALSE(window.slots[0].portrait->isVisible());
    window.menuCloseCallback(nullptr);
    EXPECT_EQ(tutorial(), (std::pair<int, int>{10, 0}));
}

TEST_F(AppointmentTest, TheBagArrivingRedrawsTheSlotsAndTheStrip) {
    HeroListUI& window = open();
    cards().setBagPos(guan, 3);
    // Runs after the card's position is set, so that the slots' heroes follow from the bag. The
    // open window changes only with the notification below.
    cards().fixMyHero();
    give(100035);
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::CardBagArrived);
    EXPECT_TRUE(window.slots[2].portrait->isVisible());
    // The new card has bag id 5 and sorts ahead of the four others, which shows that the strip was
    // rebuilt and not merely extended.
    EXPECT_EQ(world().viewCeFeng->rowBagIds.front(), 5);
}

TEST_F(AppointmentTest, ALevelAtTheTopOfIntIsShownOneHigherInTheStrip) {
    // Given before the window opens, so that the strip is built with it. The level shown is
    // 2147483647 + 1, one more than a 32-bit int can hold, so the sum has to be made in a wider
    // type; in int it would overflow.
    const int top = give(100031, INT_MAX, INT_MAX);
    open();
    ViewCeFeng& strip = *world().viewCeFeng.get();
    engine::TableViewCell* const cell = strip.tableView->cellAtIndex(strip.rowOf(top));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(base_test::shows(*cell, "等级2147483648"));
}

}  // namespace
