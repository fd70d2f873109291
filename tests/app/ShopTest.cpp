// The shop: the category chooser, the window, and the catalogue's top-ups,
// shields and buildings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "engine/gui/TableView.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "screens/base/Shop.h"
#include "screens/base/ShopRules.h"
#include "screens/base/TypeShop.h"
#include "screens/base/ViewShop.h"
#include "shell/MsgUI_break.h"
#include "shell/NotifyUI.h"
#include "support/LogCapture.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_test::shows;

// Drives the shop through world(): the tests open a window, and the helpers reach into its list by
// row number, counted from 0. State is read back from the same singletons the screens use, so a
// test that changes money or records does so before it opens the window that shows them.
class ShopTest : public base_test::BaseScreenTest {
protected:
    ShopTest() {
        // This record stays at index 0 of m_myBuildings. The size checks below therefore expect 1
        // for a base where nothing was bought and 2 after one purchase.
        addRecord(20101);  // town hall level 1
        // Gold 500 of 1000, grain 800 of 1000, then 300 gems. Tests that don't set their own money
        // rely on these numbers, such as the 0.8 of the grain bar.
        setMoney(500, 1000, 800, 1000, 300);
    }

    // The catalogue's cell of a row, built when needed.
    engine::TableViewCell* cell(std::size_t row) {
        // Without an open list there is no table to ask, and the result is null.
        ViewShop* const list = world().viewShop.get();
        if (!list || !list->tableView) {
            return nullptr;
        }
        engine::TableView& table = *list->tableView.get();
        // A row outside the view may have no cell yet. Scrolling its left edge to the start of the
        // view makes the table build it: row 3 moves the content by -3 cell widths. The offset
        // changes only when needed, so a row that already has its cell leaves the list where it
        // is.
        if (!table.cellAtIndex(row)) {
            table.setContentOffset(engine::Vec2(-ViewShop::kCellWidth * static_cast<float>(row), 0));
        }
        // Asked a second time because the scroll above may just have created the cell.
        return table.cellAtIndex(row);
    }
    // The call of cell() is for its effect: it makes sure the row is built, and with it the entry
    // in bgButtons. The list itself is not checked here, so a shop has to be open. Ask again after
    // a purchase, since rebuilt rows can have other buttons.
    UIButton* rowButton(std::size_t row) {
        cell(row);
        return world().viewShop->bgButtons[row].get();
    }
    void tapRow(std::size_t row) {
        UIButton* const button = rowButton(row);
        // A failed ASSERT leaves this helper and not the test that called it, so the test runs on
        // to its own checks.
        ASSERT_NE(button, nullptr) << row;
        button->activate();
    }
    // Goes through the chooser as a player does, unlike showShop(), which opens a category
    // directly. Categories count from 1 and the buttons from 0, so category 3 presses
    // categoryButtons[2].
    void choose(int category) {
        world().showTypeShop();
        ASSERT_TRUE(world().typeShop);
        world().typeShop->categoryButtons[static_cast<std::size_t>(category - 1)]->activate();
    }
    fort::GuideMgr& guide() { return fort::GuideMgr::getSingleton(); }
};

// ----- the category chooser -----------------------------------------------------

TEST_F(ShopTest, ChooserBadgesCountWhatIsLeftWhileTheirFlagIsSet) {
    // Town hall 1 allows a camp, a barracks, two worker huts, one of each
    // producer and storage, a cannon and 25 wall pieces.
    struct Case {
        const char* what;
        // Entry 0 belongs to category 2, entry 1 to category 3 and entry 2 to category 4.
        std::array<bool, 3> flags;
        std::vector<int> built;
        // A category without a badge leaves no gap here: {"1", "26"} means categories 2 and 4,
        // with nothing shown for 3.
        std::vector<std::string> badges;  // of categories 2, 3, 4 in turn
    };
    // The full counts add up per category: camp and barracks make 2, two huts with four producers
    // and storages make 6, and the cannon with 25 wall pieces makes 26. In the third case the camp
    // and the barracks both stand, so 2 - 2 = 0 is left and the set flag shows no badge.
    const Case cases[] = {
        {"every flag set", {true, true, true}, {}, {"2", "6", "26"}},
        {"flags cleared", {false, false, false}, {}, {}},
        {"a flag set over a full category", {true, false, false}, {30101, 30201}, {}},
        {"one left in the army category", {true, false, true}, {30101}, {"1", "26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int id : c.built) {
            addRecord(id);
        }
        state().m_shopTips = c.flags;
        world().showTypeShop();
        ASSERT_TRUE(world().typeShop);
        // Collects the texts of the whole chooser, so an extra badge fails the comparison just as
        // a missing one does.
        std::vector<std::string> badges = base_test::textsIn(*world().typeShop.get());
        EXPECT_EQ(badges, c.badges);
        world().hideTypeShop();
        // Drops the buildings of this case but keeps the town hall at index 0. The cases share one
        // state: left in place, the camp and barracks of the third case would leave the fourth
        // without its "1". The refurbish call comes after the shrink so that it works on the
        // reduced list.
        state().m_myBuildings.resize(1);
        state().onRefurbishTownhall();
    }
}

// Each flag lives twice, in m_shopTips and in the key-value store, and both copies must change
// together. Categories 1, 5 and 6 have no flag, so their rounds expect all three to stay set.
TEST_F(ShopTest, ChoosingACategoryOpensItsWindowAndClearsOnlyItsOwnFlag) {
    for (int category = 1; category <= 6; ++category) {
        SCOPED_TRACE(category);
        // Set again in every round, because the round before may have cleared one of them.
        state().m_shopTips = {true, true, true};
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        for (const char* key : {"shopTips1", "shopTips2", "shopTips3"}) {
            store.setBool(key, true);
        }
        // Starts from true so that the false after choosing shows the shop took the map's input,
        // and the true at the end shows it was given back.
        setMapInput(true);
        choose(category);
        EXPECT_FALSE(world().typeShop);
        ASSERT_TRUE(world().shop);
        ASSERT_TRUE(world().viewShop);
        EXPECT_EQ(state().m_shopTab, category);
        EXPECT_EQ(world().viewShop->category, category);
        EXPECT_TRUE(sheetLoaded("shopui"));
        EXPECT_FALSE(mapInput());
        // Two offsets are in play: category 2 is index 0 in m_shopTips but "shopTips1" in the
        // store, category 4 is index 2 and "shopTips3".
        for (int flagged = 2; flagged <= 4; ++flagged) {
            const bool cleared = flagged == category;
            EXPECT_EQ(state().m_shopTips[static_cast<std::size_t>(flagged - 2)], !cleared) << flagged;
            // The default of false makes a removed key count as cleared, the same as a stored
            // false.
            EXPECT_EQ(store.getBool("shopTips" + std::to_string(flagged - 1), false), !cleared) << flagged;
        }
        world().hideShop();
        EXPECT_FALSE(sheetLoaded("shopui"));
        EXPECT_TRUE(mapInput());
    }
}

TEST_F(ShopTest, ChoosingACategoryMovesTheTutorialOnlyAtItsPoints) {
    struct Case {
        int category;
        int step;
        int sub;
        // Equal to sub where the choice must leave the tutorial alone, otherwise 10 higher.
        int toSub;
    };
    const Case cases[] = {
        {2, 0, 40, 50}, {2, 8, 20, 30}, {3, 17, 20, 30}, {3, 27, 20, 30}, {4, 28, 20, 30},
        {3, 8, 20, 20},  // a point of another category
        {1, 0, 40, 40}, {5, 17, 20, 20}, {6, 28, 20, 20},
    };
    for (const Case& c : cases) {
        // Every case sets its own position first, so none depends on how far the one before it
        // moved the guide.
        guide().refresh(c.step, c.sub);
        choose(c.category);
        EXPECT_TRUE(guide().isEquVal(c.step, c.toSub)) << c.category << " at " << c.step << "," << c.sub;
        world().hideShop();
    }
}

// ----- the window ---------------------------------------------------------------

TEST_F(ShopTest, TheWindowShowsTheMoneyAndFollowsNotificationOne) {
    fort::UserInfo& me = state().m_myInfo;
    me.workers = 2;
    me.busyWorkers = 1;
    // The text shows the true amount, 1200 of 1000, while the bar stops at 1.0 instead of 1.2.
    me.gold = 1200;  // above the capacity
    world().showShop(3);
    Shop* const window = world().shop.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->workerText->getLabel()->getString(), "1/2");
    EXPECT_EQ(window->goldText->getLabel()->getString(), "1200");
    EXPECT_FLOAT_EQ(window->bars.gold->progress, 1.0f);
    EXPECT_FLOAT_EQ(window->bars.grain->progress, 0.8f);

    // Changing the field alone shows nothing. LevelUp is passed to the window and returns true,
    // yet the text keeps the old 300; MoneyChanged, sent through the listener manager, brings the
    // 42. The second path also proves that the open window is registered as a listener.
    me.gem = 42;
    EXPECT_TRUE(window->onNotify(fort::NotifyId::LevelUp));
    EXPECT_EQ(window->gemText->getLabel()->getString(), "300");
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
    EXPECT_EQ(window->gemText->getLabel()->getString(), "42");

    // A grain store of size 0 shows an empty bar, not a division by zero.
    me.maxOil = 0;
    window->refreshMoney();
    EXPECT_FLOAT_EQ(window->bars.grain->progress, 0.0f);
}

TEST_F(ShopTest, CloseSlidesOutAndBackOpensTheChooserAtOnce) {
    world().showShop(2);
    // Set after the shop is open, so that the close button alone accounts for the step to (26, 0).
    guide().refresh(25, 30);
    world().shop->menuCloseCallback(nullptr);
    EXPECT_TRUE(guide().isEquVal(26, 0));  // at once, before the slide ends
    EXPECT_TRUE(world().shop);
    // Longer than the slide. Until it ends the world still holds the window, and the sheet and the
    // map's input are checked only afterwards.
    wait(0.6f);
    EXPECT_FALSE(world().shop);
    EXPECT_FALSE(world().viewShop);
    EXPECT_FALSE(sheetLoaded("shopui"));
    EXPECT_TRUE(mapInput());

    world().showShop(4);
    // No wait here: going back swaps the shop for the chooser within the call. The sheet stays
    // loaded and the map stays without input, because a shop screen is still open.
    world().shop->menuBackCallback(nullptr);
    EXPECT_FALSE(world().shop);
    EXPECT_TRUE(world().typeShop);
    EXPECT_TRUE(sheetLoaded("shopui"));
    EXPECT_FALSE(mapInput());
}

// ----- top-ups and shields -------------------------------------------------------

TEST(ShopRules, TopUpsOfferAShareOfTheStoreAndNeverLessThanNothing) {
    struct Case {
        int row;
        int money;
        int capacity;
        int amount;
        bool disabled;
        int messageType;
    };
    // Rows 0 to 2 are gold and 3 to 5 grain; within each group the shares are a tenth, half and
    // the rest. Half of 10000 on top of 4000 makes 9000 and fits; half of 3000 on top of 1600
    // makes 3100 and does not. A share that does not fit keeps its amount and is disabled, whereas
    // the rest is capacity minus money and is disabled at 0. In these cases the message type is
    // 117 plus the row.
    const Case cases[] = {
        {0, 9500, 10000, 1000, true, 117},   // a tenth does not fit
        {1, 4000, 10000, 5000, false, 118},
        {2, 9500, 10000, 500, false, 119},
        {2, 10000, 10000, 0, true, 119},     // full
        {2, 12000, 10000, 0, true, 119},     // above a capacity that shrank: clamped at 0
        {0, 10000, 10000, 1000, true, 117},
        {3, 0, 3000, 300, false, 120},
        {4, 1600, 3000, 1500, true, 121},
        {5, 2999, 3000, 1, false, 122},
    };
    for (const Case& c : cases) {
        const shop_rules::TopUp offer = shop_rules::topUp(c.row, c.money, c.capacity);
        EXPECT_EQ(offer.amount, c.amount) << c.row << " " << c.money;
        EXPECT_EQ(offer.disabled, c.disabled) << c.row << " " << c.money;
        EXPECT_EQ(offer.messageType, c.messageType);
        EXPECT_EQ(offer.gold, c.row < 3);
    }
}

TEST_F(ShopTest, TheFirstCategoryHoldsSixTopUpRows) {
    // The entries are zeros because a top-up row stands for no building; the number of entries is
    // what gives the list its six rows.
    EXPECT_EQ(state().m_shopLists[0], std::vector<int>(6, 0));
    world().showShop(1);
    ASSERT_TRUE(world().viewShop);
    EXPECT_EQ(world().viewShop->itemIds.size(), 6u);
    EXPECT_EQ(world().viewShop->tableView->cellCount(), 6u);
}

TEST_F(ShopTest, TopUpCellsShowAmountAndPriceInTheGemsColour) {
    // Each value decides something: gold 900 leaves room for exactly a tenth, the empty grain
    // store of 3000 makes row 3 offer 300, and the single gem is too little for its price.
    setMoney(900, 1000, 0, 3000, 1);
    world().showShop(1);
    // Row 0: a tenth (100) does not fit into 100 of room? It does: 1000 - 900 = 100.
    EXPECT_TRUE(shows(*cell(0), "增加一成黄金"));
    EXPECT_TRUE(shows(*cell(0), "100"));
    EXPECT_TRUE(rowButton(0)->isEnabled());
    EXPECT_FALSE(rowButton(1)->isEnabled());  // half (500) does not fit
    // The expected price comes from the same conversion the game uses, so the test ties the cell
    // to that function and not to a fixed number.
    const int price = fort::LogicInfo::countOther2Gem(300);
    EXPECT_TRUE(shows(*cell(3), std::to_string(price)));
    // One gem is less than the price: the price is red.
    const UIImgBMFont* const shown = base_test::textReading(*cell(3), std::to_string(price));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLabel()->color(), engine::Color3B(255, 0, 0));
}

TEST_F(ShopTest, ATopUpAsksFirstExceptTheTutorialsGoldPurchase) {
    setMoney(500, 1000, 800, 1000, 300);
    world().showShop(1);
    tapRow(2);  // fill the gold store: 500
    ASSERT_TRUE(world().msgUI_break);
    // Row 2 gives 117 + 2. The type tells the message box which purchase a yes would carry out.
    EXPECT_EQ(state().m_msgBoxType, 119);
    const int price = fort::LogicInfo::countOther2Gem(500);
    EXPECT_EQ(world().msgUI_break->textLabel->getLabel()->getString(),
              "您是否要花费" + std::to_string(price) + "钻石购买500金币？");
    EXPECT_EQ(state().m_myInfo.gold, 500);  // nothing bought before the answer
    // The box has to be gone before the next tap, or the later check that no box is open would
    // fail on this one.
    world().hideMsgUI_break();

    // At (25, 20) the same row buys without asking and moves the guide on. Price and amount are
    // those of the first tap, since that one changed no money.
    guide().refresh(25, 20);
    tapRow(2);
    EXPECT_TRUE(guide().isEquVal(25, 30));
    EXPECT_FALSE(world().msgUI_break);
    EXPECT_EQ(state().m_myInfo.gem, 300 - price);
    EXPECT_EQ(state().m_myInfo.gold, 1000);
    EXPECT_FALSE(rowButton(2)->isEnabled());  // the rows were built again: the store is full
}

TEST_F(ShopTest, AShieldIsPaidOnceEvenWhenPressedTwiceInOneFrame) {
    world().showShop(6);
    EXPECT_TRUE(shows(*cell(0), "免战1天"));
    EXPECT_TRUE(shows(*cell(2), "250"));
    // Taken once and pressed twice with no advance() between, which is how two presses land in one
    // frame. Two days cost 150 gems: 300 - 150 = 150 is left, where a second charge would leave 0
    // and double the days.
    UIButton* const twoDays = rowButton(1);
    twoDays->activate();
    twoDays->activate();
    EXPECT_EQ(state().m_myInfo.gem, 150);
    EXPECT_EQ(state().m_myInfo.protLeft, 2 * 86400);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kBought);
    EXPECT_EQ(world().msgUI_break->textLabel->getLabel()->getString(), "成功购买2天免战！");
    world().hideMsgUI_break();

    // Lets the frame pass in which further presses are ignored; without it the next press could
    // not show the shortage of gems.
    advance();
    rowButton(2)->activate();  // 250 gems, 150 left
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGems);
    EXPECT_EQ(state().m_myInfo.gem, 150);
}

// ----- buildings -------------------------------------------------------------

TEST_F(ShopTest, BuildingRowsShowCountsLimitsAndPrices) {
    // The camp reaches its limit of one while the huts stay one below theirs, so category 2 shows
    // a refusal and category 3 a price.
    addRecord(30101);            // the one camp of town hall 1
    addRecord(20201);            // one of two worker huts
    state().m_myInfo.workers = 1;
    // Grain 100 is less than the gold mine's 150, yet its row is expected to be buyable: the count
    // limit dims a row, a lack of money does not.
    setMoney(500, 1000, 100, 1000, 300);
    struct Case {
        int category;
        std::size_t row;
        std::vector<std::string> shown;  // among the cell's texts
        bool buyable;
    };
    const Case cases[] = {
        {2, 0, {"营地", "1/1", "需要3级主基地"}, false},        // town hall 3 allows a second one
        {2, 3, {"将军府", "需要3级主基地"}, false},
        {2, 1, {"兵营", "0/1", "200"}, true},
        {2, 2, {"研究所", "需要3级主基地"}, false},              // allowed 0 times: the row's own level
        {3, 2, {"金矿", "0/1", "150", "1分"}, true},
        {3, 4, {"工匠屋", "1/2", "250"}, true},                  // the second hut costs 250 x 1
        {4, 0, {"火炮", "0/1", "250"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " row " + std::to_string(c.row));
        world().showShop(c.category);
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(shows(*cell(c.row), text)) << text;
        }
        EXPECT_EQ(rowButton(c.row)->isEnabled(), c.buyable);
        world().hideShop();
    }

    // The second gold mine needs town hall 2 (three there).
    addRecord(20501);
    world().showShop(3);
    EXPECT_TRUE(shows(*cell(2), "需要2级主基地"));
    EXPECT_FALSE(rowButton(2)->isEnabled());
}

TEST_F(ShopTest, AtTheLimitOfTheHighestTownHallTheRowSaysSo) {
    for (int i = 0; i < 25 * 10; ++i) {
        // Spreads the pieces in lines of 60 so that no two share a position: piece 61 stands at
        // (11, 11).
        addRecord(10301, 10 + i % 60, 10 + i / 60);  // walls: 250 at town hall 10
    }
    world().showShop(4);
    // The label sets the 250 owned against the 25 of the present town hall. Since 250 is also the
    // highest limit there is, the row names no level to reach and says that the limit is met.
    EXPECT_TRUE(shows(*cell(2), "250/25"));
    EXPECT_TRUE(shows(*cell(2), "建筑数量已达上限"));
    EXPECT_FALSE(rowButton(2)->isEnabled());
}

TEST_F(ShopTest, TheInfoButtonShowsTheDescriptionAndATapOnItHidesIt) {
    world().showShop(4);
    ViewShop& list = *world().viewShop.get();
    // The info button and the panel belong to the row's cell, so the cell has to be built before
    // their entries are read.
    cell(0);
    UIButton* const info = list.infoButtons[0].get();
    UIButton* const panel = list.descPanels[0].get();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(list.descTexts[0]->getLabel()->getString(), "描述: \n   对地面敌人造成单体伤害的防御建筑。");
    info->activate();
    EXPECT_TRUE(panel->isVisible());
    panel->activate();
    EXPECT_FALSE(panel->isVisible());
    // The one record is the town hall.
    EXPECT_EQ(state().m_myBuildings.size(), 1u);  // neither tap bought anything
}

TEST(ShopRules, TheLimitLineSaysWhatWouldAllowMore) {
    // The fields are the arguments of buildingLimit() in order, then the expected result. cur is
    // what is owned and max what the present town hall allows.
    struct Case {
        int cur;
        int max;
        int tableLevel;
        int topLevelMax;
        int nextLevel;
        bool buyable;
        std::string text;
    };
    // With 1 of 1 owned and 4 possible at the top, the text names nextLevel, 2. With 4 of 4 and
    // nextLevel 0 no level would help, and the text says so. In the first case tableLevel and
    // nextLevel are both 3, so the line reads the same from either. A negative max switches the
    // limit off, while 0 forbids the item for now.
    const Case cases[] = {
        {0, 0, 3, 1, 3, false, "需要3级主基地"},
        {1, 1, 1, 4, 2, false, "需要2级主基地"},
        {4, 4, 1, 4, 0, false, "建筑数量已达上限"},
        {5, 4, 1, 4, 0, false, "建筑数量已达上限"},  // more than even level 10 allows
        {0, 1, 1, 4, 2, true, ""},
        {0, -1, 1, 4, 0, true, ""},  // a category without limits
    };
    for (const Case& c : cases) {
        const shop_rules::Limit limit = shop_rules::buildingLimit(c.cur, c.max, c.tableLevel, c.topLevelMax, c.nextLevel);
        EXPECT_EQ(limit.buyable, c.buyable) << c.cur << "/" << c.max;
        EXPECT_EQ(limit.text, c.text) << c.cur << "/" << c.max;
    }
}

TEST_F(ShopTest, TheWorkerHutsPriceIsTheOneCharged) {
    addRecord(20201);
    addRecord(20201);
    // Kept equal to the number of hut records, so both ways of counting give the same factor of 2.
    state().m_myInfo.workers = 2;
    setMoney(0, 1000, 0, 1000, 400);  // 400 gems: enough for one hut's 250, not for 500
    world().showShop(3);
    // Two huts: the third costs twice the table price, more than the gems.
    const UIImgBMFont* const price = base_test::textReading(*cell(4), "500");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getLabel()->color(), engine::Color3B(255, 0, 0));
}

TEST_F(ShopTest, BuyingABuildingLeavesItToBePlacedAndClosesTheShop) {
    setMoney(500, 1000, 100, 1000, 300);  // 100 grain: less than the mine's 150, within the capacity
    // Opened through the chooser, so that the purchase can be seen to leave neither the shop nor
    // the chooser behind.
    choose(3);
    tapRow(2);
    EXPECT_FALSE(world().shop);
    EXPECT_FALSE(world().typeShop);
    EXPECT_TRUE(mapInput());
    ASSERT_EQ(state().m_myBuildings.size(), 2u);
    EXPECT_EQ(state().m_myBuildings.back()->bid, 20501);
    EXPECT_EQ(state().m_myBuildings.back()->state, -1);  // placed, not bought
    EXPECT_EQ(state().m_myInfo.oil, 100);                // the confirm buttons charge
    // Placing is local so far; no request goes out before the purchase is confirmed.
    EXPECT_TRUE(requests().empty());
}

TEST_F(ShopTest, ABuildingTheStoreCannotPayForIsRefusedWithAToast) {
    // Capacity decides here, not the amount held: 500 gold would pay the 150 for the grain field,
    // but a store of 100 could not hold that much, and the tap is refused. The opposite case is a
    // mine bought with too little grain in a large enough store, which is let through to be
    // placed.
    setMoney(500, 100, 100, 100, 300);  // the mine costs 150 grain, the grain field 150 gold
    world().showShop(3);
    tapRow(2);
    EXPECT_TRUE(shows(*world().notifyUI.get(), "粮仓容量不足，请先升级粮仓"));
    tapRow(0);
    EXPECT_TRUE(shows(*world().notifyUI.get(), "金库容量不足，请先升级金库"));
    // A refusal keeps the shop open, which is also why the second tap can use the same list.
    EXPECT_TRUE(world().shop);
    EXPECT_EQ(state().m_myBuildings.size(), 1u);
}

TEST_F(ShopTest, AnItemWithoutATableRowIsShownUnavailable) {
    // Created before the shop opens, because the message is written while the rows are built.
    testing_support::LogCapture log;
    world().showShop(4);  // 10201, the archer tower, has no row
    EXPECT_FALSE(rowButton(1)->isEnabled());
    EXPECT_TRUE(log.contains("shop item 10201 of category 4 has no building-table row")) << log.text();
    // A disabled button would swallow the press. Enabling it by hand sends the press to the
    // handler, which has to refuse the missing table row by itself.
    rowButton(1)->setEnabled(true);
    rowButton(1)->activate();
    EXPECT_EQ(state().m_myBuildings.size(), 1u);
}

}  // namespace
