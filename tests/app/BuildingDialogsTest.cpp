// The building information and upgrade dialogs over a fixture base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/UserBuildingInfo.h"
#include "screens/base/InfoUI.h"
#include "screens/base/UpLevelUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_test::shows;
using building_stats::Icon;

// Rows count from 0, and row 0 holds the hit points in both dialogs. The text is read whether or
// not the row can be seen, so a test that expects a row to be absent asks rowShown instead.
std::string rowText(const BuildingPanel& panel, int row) {
    return panel.texts[static_cast<std::size_t>(row)]->getLabel()->getString();
}

// A row counts as shown when its bar is visible; the label is not asked.
bool rowShown(const BuildingPanel& panel, int row) {
    return panel.bars[static_cast<std::size_t>(row)]->isVisible();
}

// The bar's filled part as a fraction, so 120 of 600 hit points reads 0.2.
float barOf(const BuildingPanel& panel, int row) {
    return panel.bars[static_cast<std::size_t>(row)]->progress;
}

// The value of the Icon enumerator is the index of its picture in the panel.
bool iconShown(const BuildingPanel& panel, Icon icon) {
    return panel.icons[static_cast<std::size_t>(icon)]->isVisible();
}

// A test adds a building record, shows the map, selects the building, opens a dialog through the
// world and reads its widgets. The test framework makes a new fixture for each test, but tests
// that loop over cases share one, so they hide the dialog, destroy the scene and, where it
// matters, drop the added records themselves.
class BuildingDialogTest : public base_test::BaseScreenTest {
protected:
    // The town hall is the first record, which tests rely on: front() of m_myBuildings is the town
    // hall, back() is the building added last, and resize(1) removes everything but the town hall.
    BuildingDialogTest() {
        addRecord(20101, 40, 40);  // town hall 1
        // The order is gold, gold capacity, grain, grain capacity, gems. Grain is called oil in
        // the state.
        setMoney(800, 1000, 600, 1000, 50);
        // One idle worker is enough for one upgrade; with 0 the upgrade is refused.
        state().m_myInfo.workers = 1;
    }

    // A building of the base, on the map, as the current building.
    fort::Building& selected(int bid, int x = 20, int y = 20) {
        fort::UserBuildingInfo& record = addRecord(bid, x, y);
        showMap();
        // The ASSERT macros return without a value, so a helper that returns a reference can only
        // use EXPECT. The bid in the message tells which case of a loop failed to select.
        fort::Building* const building = select(record);
        EXPECT_NE(building, nullptr) << bid;
        return *building;
    }
    // Shows the building selected last, so selected() or select() has to run first. The world
    // holds the dialog, and the reference is good only until the dialog is hidden or has slid out.
    InfoUI& openInfo() {
        world().showInfoUI();
        EXPECT_TRUE(world().infoUI);
        return *world().infoUI.get();
    }
    UpLevelUI& openUpgrade() {
        world().showUpLevelUI();
        EXPECT_TRUE(world().upLevelUI);
        return *world().upLevelUI.get();
    }
};

// ----- information ------------------------------------------------------------------

TEST_F(BuildingDialogTest, AGoldStorageShowsItsHitPointsAndHowFullItIs) {
    // A bid is the kind times 100 plus the level: 20602 is kind 206 at level 2, which the title
    // shows as 2级.
    fort::Building& storage = selected(20602);
    storage.setHP(120);  // of 600
    // Row 1 is filled from these two fields of the record: 1500 / 3000 gives the bar of 0.5 and
    // both numbers of the text.
    storage.record->storegold = 1500;
    storage.record->maxstoregold = 3000;
    const InfoUI& info = openInfo();
    EXPECT_EQ(info.panel.title->getLabel()->getString(), "金库（2级）");
    EXPECT_FLOAT_EQ(barOf(info.panel, 0), 0.2f);
    EXPECT_EQ(rowText(info.panel, 0), "生命值：120/600");
    EXPECT_FLOAT_EQ(barOf(info.panel, 1), 0.5f);
    EXPECT_EQ(rowText(info.panel, 1), "存储量：1500/3000");
    EXPECT_FALSE(rowShown(info.panel, 2));
    EXPECT_TRUE(iconShown(info.panel, Icon::Gold));
    EXPECT_EQ(info.panel.icons[static_cast<std::size_t>(Icon::Gold)]->position(), engine::Vec2(365, 415));
    EXPECT_FALSE(iconShown(info.panel, Icon::Grain));
    // Its kind's description with its facts.
    EXPECT_TRUE(shows(info, "描述:  储存金币，升级可提高容量。"));
    EXPECT_TRUE(shows(info, "储存"));
    EXPECT_TRUE(shows(info, "金币"));
}

TEST_F(BuildingDialogTest, EachKindShowsItsOwnSecondRow) {
    // The bar is compared only when a case lists rows, so the 0.0f of the kinds with hit points
    // alone is a filler.
    struct Case {
        int bid;
        std::vector<std::string> rows;  // texts of rows 2 and 3
        float bar;                      // row 2
    };
    // The bar is the value over a reference. The mine's 200 over the 400 of its top level gives
    // 0.5, and the top level itself gives 1. The hero hall divides by 3800 in both cases, so 800
    // fills about a fifth and a level without a size gives 0 rather than an error.
    const Case cases[] = {
        {20502, {"产量：400/小时"}, 1.0f},            // the mine at its top level
        {20501, {"产量：200/小时"}, 0.5f},
        {10101, {"伤害：9/秒"}, 9.0f / 11.0f},
        {30602, {"经验：800/3800"}, 800.0f / 3800},  // the hero hall: the pool's size at its level
        {30608, {"经验：0/3800"}, 0.0f},             // level 8: no size
        {30502, {}, 0.0f},                            // the clan castle: hit points alone
        {10301, {}, 0.0f},                            // a wall: hit points alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bid);
        // The records of earlier cases stay in the base, so each building gets its own place, 8
        // tiles further along y: the index &c - cases runs from 0 to 6 and y from 20 to 68.
        fort::Building& building = selected(c.bid, 20, 20 + 8 * static_cast<int>(&c - cases));
        building.setHP(1);
        const InfoUI& info = openInfo();
        std::vector<std::string> rows;
        // Starts at 1 because row 0, the hit points, is common to the kinds and says nothing about
        // their differences.
        for (int row = 1; row < BuildingPanel::kRows; ++row) {
            if (rowShown(info.panel, row)) {
                rows.push_back(rowText(info.panel, row));
            }
        }
        EXPECT_EQ(rows, c.rows);
        if (!c.rows.empty()) {
            EXPECT_FLOAT_EQ(barOf(info.panel, 1), c.bar);
        }
        // The next case then begins without a dialog or a scene, and its showMap works from the
        // records of that moment, the new one among them.
        world().hideInfoUI();
        fort::PlayerScene::destroySingleton();
    }
}

TEST_F(BuildingDialogTest, AStoreOfSizeZeroShowsAnEmptyBar) {
    fort::Building& storage = selected(20601);
    storage.record->storegold = 0;
    storage.record->maxstoregold = 0;
    const InfoUI& info = openInfo();
    // A plain 0 / 0 in floating point is NaN, which EXPECT_FLOAT_EQ accepts as equal to nothing,
    // so this holds only if the size of zero is handled apart.
    EXPECT_FLOAT_EQ(barOf(info.panel, 1), 0.0f);
    EXPECT_EQ(rowText(info.panel, 1), "存储量：0/0");
}

TEST_F(BuildingDialogTest, ATroopHousingShowsTheArmyWithCountsAndLevelStars) {
    state().m_myInfo.barrackLevel = 5;
    state().m_myInfo.soldierLevels[0] = 10103;  // the first kind researched to level 3
    fort::UserBuildingInfo& camp = addRecord(30101, 20, 20);
    // Index 0 ties the camp's record to the first troop housing of the state. onAddTroophousing(0,
    // ...) has to come before at(0), which needs that entry to exist.
    camp.troophousingIndex = 0;
    state().onAddTroophousing(0, 20);
    // Three entries give three portraits, and their second numbers, 4, 2 and 1, are the counts
    // behind X4, X2 and X1.
    state().m_troophousings.at(0).entries = {{10103, 4, 1}, {10201, 2, 1}, {10301, 1, 5}};
    showMap();
    select(camp);
    const InfoUI& info = openInfo();
    EXPECT_TRUE(shows(info, "X4"));
    EXPECT_TRUE(shows(info, "X2"));
    EXPECT_TRUE(shows(info, "X1"));
    std::vector<float> portraits;
    int stars = 0;
    // Portraits and stars are both plain images among the dialog's direct children, so only the
    // name of the sprite frame tells them apart.
    for (engine::Node* child : info.children()) {
        if (auto* image = dynamic_cast<UIImage*>(child)) {
            // An image without a sprite or a frame gets the empty name, which matches neither
            // branch below.
            const std::string name = image->getSprite() && image->getSprite()->spriteFrame()
                                         ? image->getSprite()->spriteFrame()->name()
                                         : "";
            // rfind with position 0 can match only at the start, which makes it a test for the
            // prefix.
            if (name.rfind("player2_", 0) == 0) {
                portraits.push_back(image->position().x);
            } else if (name == "ui_main_img_star_small.png") {
                ++stars;
            }
        }
    }
    // The order counts too: the portraits are children in the order of the entries, 80 apart from
    // x = 80.
    EXPECT_EQ(portraits, (std::vector<float>{80, 160, 240}));
    EXPECT_EQ(stars, 3 + 1 + 1);  // level 3, and level 1 for the kinds never researched
}

TEST_F(BuildingDialogTest, AKindWithoutADescriptionShowsNone) {
    selected(30502);
    const InfoUI& info = openInfo();
    // Looks for the bare word in all the texts, so a heading left standing without a description
    // would fail as well.
    for (const std::string& text : base_test::textsIn(info)) {
        EXPECT_EQ(text.find("描述"), std::string::npos) << text;
    }
}

TEST_F(BuildingDialogTest, BothDialogsSlideOutAndFreeTheirSheet) {
    selected(20601);
    for (int dialog = 0; dialog < 2; ++dialog) {
        SCOPED_TRACE(dialog);
        // Map input starts switched on in both passes, so the false read below is the dialog's
        // doing and not left over from the pass before.
        setMapInput(true);
        if (dialog == 0) {
            openInfo().menuCloseCallback(nullptr);
        } else {
            openUpgrade().menuCloseCallback(nullptr);
        }
        // Closing only begins the slide. Until it ends the map must not take touches, and the
        // sheet must stay loaded because the sliding dialog still draws from it.
        EXPECT_FALSE(mapInput());
        EXPECT_TRUE(sheetLoaded("info2"));
        // Longer than the slide. Afterwards the world holds neither dialog, the sheet is gone and
        // the map takes input again.
        wait(0.6f);
        EXPECT_FALSE(world().infoUI);
        EXPECT_FALSE(world().upLevelUI);
        EXPECT_FALSE(sheetLoaded("info2"));
        EXPECT_TRUE(mapInput());
    }
}

// ----- upgrade ------------------------------------------------------------------------

TEST_F(BuildingDialogTest, TheUpgradeComparesBothLevelsAndPricesTheNext) {
    selected(20601);
    const UpLevelUI& up = openUpgrade();
    EXPECT_EQ(rowText(up.panel, 0), "生命值：400+200");
    // The two bars share one scale: 400 / 800 = 0.5 for this level and (400 + 200) / 800 = 0.75
    // for the next. The next bar shows the whole new value, while the text shows only what is
    // added.
    EXPECT_FLOAT_EQ(barOf(up.panel, 0), 0.5f);
    EXPECT_FLOAT_EQ(up.panel.nextBars[0]->progress, 0.75f);
    EXPECT_EQ(rowText(up.panel, 1), "存储容量：1500+1500");
    // The same with the capacity on a scale of 6000: 1500 gives 0.25 and 1500 + 1500 gives 0.5.
    EXPECT_FLOAT_EQ(barOf(up.panel, 1), 0.25f);
    EXPECT_FLOAT_EQ(up.panel.nextBars[1]->progress, 0.5f);
    EXPECT_EQ(up.costText->getLabel()->getString(), "750");
    EXPECT_EQ(up.costText->getLabel()->color(), engine::Color3B(255, 0, 0));  // 600 grain of 750
    EXPECT_TRUE(up.costGrainIcon->isVisible());
    EXPECT_FALSE(up.costGoldIcon->isVisible());
    // Too little grain turns the price red but leaves the button enabled, since pressing it leads
    // to the box that offers gems for the rest. Only a capacity or town hall that rules the
    // upgrade out disables it.
    EXPECT_TRUE(up.upButton->isEnabled());
    EXPECT_FALSE(up.refusalBack->isVisible());
    EXPECT_TRUE(shows(up, "升级时间："));
    EXPECT_TRUE(shows(up, "2小时"));  // 0 days, 2 hours, 0 minutes
}

TEST_F(BuildingDialogTest, RefusalsKnownInAdvanceDisableTheButtonTheLastOneShown) {
    struct Case {
        int bid;
        int maxGold;
        int maxOil;
        std::string refusal;
    };
    // The first case has room for the 1500 grain (capacity 2000), so only the town hall refuses.
    // The second has 1200, so both reasons hold and the later text replaces the earlier. In the
    // last, 750 grain fits into 1000 and nothing refuses.
    const Case cases[] = {
        {20602, 1000, 2000, "需要先升级主城"},              // the third store needs town hall 3
        {20602, 1000, 1200, "粮仓容量不足，请先升级粮仓"},  // and costs 1500 grain: the later refusal wins
        {20101, 500, 1000, "金库容量不足，请先升级金库"},   // the town hall's 1000 gold above 500
        {20601, 1000, 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bid) + " " + c.refusal);
        // Gold and grain are 0 in all cases, which shows that an empty store is no refusal known
        // in advance; only the capacities count.
        setMoney(0, c.maxGold, 0, c.maxOil, 0);
        // The constructor has already placed the town hall; selected() would add a second one.
        if (c.bid == 20101) {
            showMap();
            select(*state().m_myBuildings.front());
        } else {
            selected(c.bid);
        }
        const UpLevelUI& up = openUpgrade();
        EXPECT_EQ(up.refusalText->getLabel()->getString(), c.refusal);
        EXPECT_EQ(up.refusalBack->isVisible(), !c.refusal.empty());
        EXPECT_EQ(up.upButton->isEnabled(), c.refusal.empty());
        // The order matters: buildings point to their records, so the dialog and the scene go
        // before the records do. resize(1) then keeps the town hall alone, and a storage of one
        // case is not counted in the next.
        world().hideUpLevelUI();
        fort::PlayerScene::destroySingleton();
        state().m_myBuildings.resize(1);
    }
}

TEST_F(BuildingDialogTest, ATownHallShowsWhatItsNextLevelUnlocks) {
    // The gold capacity of 1000 is just enough for the price of 1000. Below it the upgrade is
    // refused and the list of unlocks is left out, as the next test shows with 500.
    setMoney(0, 1000, 0, 1000, 0);
    showMap();
    select(*state().m_myBuildings.front());
    const UpLevelUI& up = openUpgrade();
    EXPECT_TRUE(shows(up, "升级后解锁："));
    // Level 2 allows one more grain field, two more gold mines, a barracks, a
    // cannon, an archer tower and 25 wall pieces, in that order, 110 apart.
    std::vector<std::pair<std::string, float>> icons;
    for (engine::Node* child : up.children()) {
        // The unlock icons are found by their height: they are the images at y 160. Their x is 100
        // + 110 * i, so the sixth stands at 650.
        if (auto* image = dynamic_cast<UIImage*>(child); image && image->position().y == 160) {
            icons.emplace_back(image->getSprite()->spriteFrame()->name(), image->position().x);
        }
    }
    const std::vector<std::pair<std::string, float>> expected = {
        {"ui_b_203.png", 100}, {"ui_b_205.png", 210}, {"ui_b_201.png", 320},
        {"ui_b_101.png", 430}, {"ui_b_102.png", 540}, {"ui_b_103.png", 650},
    };
    EXPECT_EQ(icons, expected);
    EXPECT_TRUE(shows(up, "X 2"));
    EXPECT_TRUE(shows(up, "X 25"));
    // Its stores as a storage's: what the level holds and what the next adds.
    EXPECT_EQ(rowText(up.panel, 1), "存储容量：1000+1500");
    // Rows 1 and 2 are the town hall's two stores, which have equal sizes at both levels and so
    // equal texts.
    EXPECT_EQ(rowText(up.panel, 2), "存储容量：1000+1500");
}

TEST_F(BuildingDialogTest, ATownHallThatCannotBeStoredUnlocksNothing) {
    // 500 is below the 1000 gold the next level costs, so no amount of saving could pay for it.
    setMoney(0, 500, 0, 1000, 0);
    showMap();
    select(*state().m_myBuildings.front());
    const UpLevelUI& up = openUpgrade();
    EXPECT_FALSE(shows(up, "升级后解锁："));
    EXPECT_FALSE(shows(up, "X 2"));
}

TEST_F(BuildingDialogTest, ABarracksShowsTheSoldierItsNextLevelTrains) {
    selected(30201);
    const UpLevelUI& up = openUpgrade();
    EXPECT_TRUE(shows(up, "升级后解锁新兵种："));
    bool portrait = false;
    for (engine::Node* child : up.children()) {
        if (auto* image = dynamic_cast<UIImage*>(child)) {
            // One match among the images is enough, whatever other pictures the dialog holds.
            portrait = portrait || image->getSprite()->spriteFrame()->name() == "player2_2.png";
        }
    }
    EXPECT_TRUE(portrait);
}

TEST_F(BuildingDialogTest, WithoutANextLevelThereIsNoButtonAndNoCost) {
    // 20502 is the gold mine's top level, so there is no second value to compare with and row 1
    // stays empty instead of showing the current output.
    selected(20502);
    const UpLevelUI& up = openUpgrade();
    EXPECT_FALSE(up.upButton->isVisible());
    EXPECT_EQ(up.costText->getLabel()->getString(), "");
    EXPECT_EQ(rowText(up.panel, 1), "");
}

TEST_F(BuildingDialogTest, UpgradingChargesOnceAndClosesAtOnce) {
    // Grain for one upgrade: 1000 - 750 leaves the 250 expected below, too little for a second
    // charge. The one worker comes from the constructor.
    setMoney(800, 1000, 1000, 1000, 0);
    selected(20601);
    // At this tutorial step an upgrade that really starts moves the guide on to 27, 0; a refused
    // one leaves it where it is.
    fort::GuideMgr::getSingleton().step = 26;
    fort::GuideMgr::getSingleton().subStep = 30;
    UpLevelUI& up = openUpgrade();
    up.upButton->activate();
    up.upButton->activate();  // the same frame: nothing more
    EXPECT_FALSE(world().upLevelUI);
    EXPECT_EQ(state().m_myInfo.oil, 250);
    EXPECT_EQ(state().m_myBuildings.back()->bid, 20602);  // its object was made anew
    EXPECT_TRUE(fort::GuideMgr::getSingleton().isEquVal(27, 0));
    // The upgrade, then the tutorial's new step.
    const std::vector<std::string> sent = requests();
    // ASSERT, because the lines below index both requests. Two in all also proves that the second
    // press sent nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("ctrl=7"), std::string::npos);
    EXPECT_EQ(sent[1], "otherctrl2.php ctrl=16&msgnums=2&zyval=27");
}

TEST_F(BuildingDialogTest, ARefusedUpgradeOpensTheShortageBox) {
    struct Case {
        int oil;
        int workers;
        int type;
        std::string text;
    };
    // The amount asked for is the missing part alone, 750 - 600 = 150. The second case has grain
    // enough, so the missing worker is the only reason left.
    const Case cases[] = {
        {600, 1, MsgUI_break::kNoOil, "粮草不足150，是否使用钻石补足？"},  // 750 grain, 600 there
        {1000, 0, MsgUI_break::kNoWorker, "没有空闲的工人，是否使用钻石立即完成一项建造？"},
    };
    for (const Case& c : cases) {
        setMoney(800, 1000, c.oil, 1000, 0);
        state().m_myInfo.workers = c.workers;
        selected(20601);
        fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
        guide.step = 26;
        guide.subStep = 30;
        UpLevelUI& up = openUpgrade();
        up.upButton->activate();
        // The upgrade dialog closes on a refusal too; the box takes its place.
        EXPECT_FALSE(world().upLevelUI);
        // The tutorial's town-hall upgrade waits for one that is done.
        EXPECT_TRUE(guide.isEquVal(26, 30));
        ASSERT_TRUE(world().msgUI_break);
        EXPECT_EQ(state().m_msgBoxType, c.type);
        // Tells the box to try the upgrade again once its gems have paid for what was missing.
        EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryUpgrade);
        EXPECT_EQ(world().msgUI_break->textLabel->getLabel()->getString(), c.text);
        // A refusal leaves the building at level 1.
        EXPECT_EQ(state().m_myBuildings.back()->bid, 20601);
        world().hideMsgUI_break();
        fort::PlayerScene::destroySingleton();
        state().m_myBuildings.resize(1);
        advance();
    }
}

// The only worker upgrades a gold mine; the upgrade of a gold storage then
// opens the no-worker box, whose pay button finishes the mine for gems, unless
// the mine finished by itself while the box was open.
TEST_F(BuildingDialogTest, TheNoWorkerBoxPaysForTheBuildingStillBusyWhenPressed) {
    for (const bool finishedMeanwhile : {false, true}) {
        SCOPED_TRACE(finishedMeanwhile ? "the mine finished meanwhile" : "the mine still busy");
        setMoney(800, 1000, 2000, 3000, 50);
        fort::UserBuildingInfo& mineRecord = addRecord(20501, 20, 20);
        fort::UserBuildingInfo& storeRecord = addRecord(20601, 26, 20);
        showMap();
        select(mineRecord);
        openUpgrade().upButton->activate();
        advance();
        // Read from the record after the upgrade began, because an upgrade makes the building
        // object anew and the one select() returned is no longer the current one.
        fort::Building* const mine = mineRecord.building;
        ASSERT_TRUE(mine);
        ASSERT_EQ(state().m_myInfo.busyWorkers, 1);
        select(storeRecord);
        // 1700 grain covers the storage's 750, so the busy worker is the only thing that can
        // refuse the upgrade.
        setMoney(800, 1000, 1700, 3000, 50);  // the capacities were counted again from the records
        openUpgrade().upButton->activate();
        ASSERT_TRUE(world().msgUI_break);
        ASSERT_EQ(state().m_msgBoxType, MsgUI_break::kNoWorker);
        if (finishedMeanwhile) {
            // Five minutes in milliseconds, enough for the mine's upgrade to end and give the
            // worker back while the box is still open.
            mine->onProc(5 * 60 * 1000);
            ASSERT_EQ(state().m_myInfo.busyWorkers, 0);
        }
        // The price has to be asked before the button is pressed, since pressing ends the work it
        // is counted from. When the mine is already done, the charge expected below is 0.
        int price = 0;
        state().countFastBuildingGem(price);
        const std::size_t sentBefore = requests().size();
        world().msgUI_break->buyGem(nullptr);

        EXPECT_FALSE(world().msgUI_break);
        EXPECT_EQ(state().m_myInfo.gem, 50 - (finishedMeanwhile ? 0 : price));
        EXPECT_EQ(mineRecord.state, 2) << "the mine is done either way";
        EXPECT_EQ(storeRecord.bid, 20602) << "the storage's upgrade runs";
        // One request starts the storage's upgrade; a mine still busy adds one for finishing it
        // with gems.
        EXPECT_EQ(requests().size() - sentBefore, finishedMeanwhile ? 1u : 2u) << ::testing::PrintToString(requests());

        world().hideMsgUI_break();
        fort::PlayerScene::destroySingleton();
        state().m_myBuildings.resize(1);
        // The storage's upgrade still holds the worker when its record is dropped, so the count is
        // set back by hand for the second pass.
        state().m_myInfo.busyWorkers = 0;
        advance();
    }
}

}  // namespace
