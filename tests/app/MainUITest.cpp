/*
 * Checks the HUD against a prepared player record: the figures it shows, the notices and mails it
 * brings up, the dialogs its buttons open and the bar of buttons for a selected building. The
 * fixture's constructor fills the record in the LogicInfo singleton, a test changes what it needs,
 * and openHud then makes the world and hands back its HUD. Time passes only through wait, which
 * steps frames, so pulses, scrolling and sliding stand still until a test calls it. ContextBarTest
 * builds on this by opening the HUD in SetUp and passing selections to it the way the map does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTestKit.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "support/ScopedAudio.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using main_ui::ContextButton;

// The world is declared last, so its reference is released first, while the pack and the audio
// recorder still exist. The pointer openHud returns is a plain one: do not use it after the HUD is
// hidden or the world is reset.
class MainUITest : public app_test::AppTest {
protected:
    // The baseline that later expectations count on. The width of 960 is what the context bar is
    // centred in, 500 of 1000 gold makes a half-full bar, and 299 grain is one short of the 300
    // that the upgrade of building 20501 costs. Changing a value here moves those results.
    MainUITest() {
        director().setWindowSize(engine::Size(960, 640));
        // A running tutorial holds back mails and limits the context bar to the building of its
        // step, so the tests start beyond it and set a step themselves where they need one.
        pastTheTutorial();
        fort::UserInfo& me = state().m_myInfo;
        me.uid = 7;
        me.uname = "刘备";
        me.curlevel = 3;
        me.gold = 500;
        me.maxGold = 1000;
        me.oil = 299;
        me.maxOil = 1000;
        me.gem = 20;
    }

    // The HUD as the dialog host opens it; every other dialog is a stand-in.
    MainUI* openHud() {
        world = GameWorld::create();
        stage().addChild(world.get());
        world->formFactoryOverride = [](FormId id) -> UIForm* {
            if (id == FormId::MainUI) {
                return MainUI::create();
            }
            if (id == FormId::MsgUI_break) {
                return MsgUI_break::create();
            }
            // A stub is enough for the other ids, because the tests ask of those dialogs only
            // whether the world holds one.
            return engine::createInitialized<app_test::StubForm>();
        };
        return world->mainUI.get();
    }

    // Steps frames of a sixtieth of a second instead of one long jump. The added half rounds to
    // the nearest frame: 0.6 seconds gives 36 frames even if the float product lands just below
    // 36.
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            advance(1.0f / 60);
        }
    }

    static std::string textOf(const UIImgBMFont* label) { return label->getLabel()->getString(); }
    fort::LogicInfo& state() const { return fort::LogicInfo::getSingleton(); }

    app_test::GamePack pack;
    testing_support::ScopedAudio audio;
    engine::RefPtr<GameWorld> world;
};

// The worker label counts free workers against the total, so 3 workers with 1 busy read 2/3.
TEST_F(MainUITest, ShowsThePlayersRecord) {
    state().m_myInfo.workers = 3;
    state().m_myInfo.busyWorkers = 1;
    state().m_myInfo.cup = 120;
    MainUI* const hud = openHud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(textOf(hud->nameLabel), "刘备");
    EXPECT_EQ(textOf(hud->goldLabel), "500");
    EXPECT_EQ(textOf(hud->goldCapacityLabel), "1000");
    EXPECT_EQ(textOf(hud->oilLabel), "299");
    EXPECT_EQ(textOf(hud->gemLabel), "20");
    EXPECT_EQ(textOf(hud->levelLabel), "3");
    EXPECT_EQ(textOf(hud->cupLabel), "120");
    EXPECT_EQ(textOf(hud->workerLabel), "2/3");
    EXPECT_EQ(textOf(hud->shieldLabel), "无免战状态");
    EXPECT_EQ(hud->goldBar->getWidth(), 115) << "half of 230";
}

// The # sequence would otherwise act as colour markup in the label. The label therefore holds the
// escaped form, and that is what the name is compared with.
TEST_F(MainUITest, AnotherPlayersMarkupInTheNameIsShownAsWritten) {
    state().m_myInfo.uname = "赵#ff0000云";
    MainUI* const hud = openHud();
    EXPECT_EQ(textOf(hud->nameLabel), lumen::MapFont2::escapeMarkup("赵#ff0000云"));
}

// The name is "uid_" followed by the fixture's uid of 7, which counts as no name chosen. The HUD
// is created directly here, without a world, so the local reference is what the test holds it by.
TEST_F(MainUITest, TheDefaultNameLeavesTheNameLabelEmpty) {
    state().m_myInfo.uname = "uid_7";
    const engine::RefPtr<MainUI> hud = MainUI::create();
    stage().addChild(hud.get());
    EXPECT_EQ(textOf(hud->nameLabel), "");
}

// A capacity of zero must not break the division. Gold of 10 over 0 counts as full, 230 wide,
// while 0 over 0 counts as empty; experience beyond the requirement stops at the bar's full 180.
TEST_F(MainUITest, BarsOfAFullOrEmptyWhole) {
    fort::UserInfo& me = state().m_myInfo;
    me.exp = 1000000;  // above the level's requirement
    me.maxOil = 0;
    me.oil = 0;
    me.maxGold = 0;
    me.gold = 10;
    MainUI* const hud = openHud();
    EXPECT_EQ(hud->expBar->getWidth(), 180);
    EXPECT_EQ(hud->goldBar->getWidth(), 230);
    EXPECT_FLOAT_EQ(hud->oilBar->progress, 0.0f) << "an empty bar";
}

// A pulse starts only when an amount differs from the one last recorded, which is why the first
// notification starts none. A further change during a pulse must keep the running action, or the
// icon's scaling would begin again halfway through.
TEST_F(MainUITest, MoneyChangesPulseTheIconOnceAtATime) {
    MainUI* const hud = openHud();
    fort::NotifyListenerMgr& hub = fort::NotifyListenerMgr::getSingleton();
    hub.onNotify(fort::NotifyId::MoneyChanged);
    EXPECT_FALSE(hud->goldPulse) << "the first notification only records the amounts";
    state().m_myInfo.gold = 600;
    hub.onNotify(fort::NotifyId::MoneyChanged);
    ASSERT_TRUE(hud->goldPulse);
    EXPECT_FALSE(hud->oilPulse);
    engine::Action* const first = hud->goldPulse.get();
    state().m_myInfo.gold = 700;
    hub.onNotify(fort::NotifyId::MoneyChanged);
    EXPECT_EQ(hud->goldPulse.get(), first);
    // The new amount is recorded although no new pulse started; otherwise the next notification
    // would take 700 for another change.
    EXPECT_EQ(hud->lastGold, 700);
    wait(0.6f);
    EXPECT_FALSE(hud->goldPulse) << "released when done";
    EXPECT_FLOAT_EQ(hud->goldIcon->scale(), 1.0f);
    EXPECT_EQ(textOf(hud->goldLabel), "700") << "the number rolled to the new amount";
}

// Covers the empty list, where the band stays hidden, and then a list of two. The HUD is hidden
// and shown again in between, since the notices are filled in after the first one was opened.
TEST_F(MainUITest, NoticesScrollOneAfterAnother) {
    MainUI* const none = openHud();
    wait(0.1f);
    EXPECT_FALSE(none->noticeBand->isVisible());
    world->hideMainUI();

    state().m_notices = {{1, "第一条"}, {2, "第二条"}};
    state().m_noticeIndex = 5;  // the list became shorter
    MainUI* const hud = (world->showMainUI(), world->mainUI.get());
    ASSERT_TRUE(hud);
    EXPECT_EQ(state().m_noticeIndex, 1);
    EXPECT_EQ(textOf(hud->noticeLabel), "第一条");
    EXPECT_TRUE(hud->noticeBand->isVisible());
    const float pause = state().m_noticeTimer;
    // The text moves at 50 units a second and a pause of 10 seconds follows. A distance of 500,
    // for example, would give 500 / 50 + 10 = 20 seconds until the next notice.
    EXPECT_FLOAT_EQ(pause, hud->noticeDistance / 50 + 10);
    wait(hud->noticeDistance / 50 + 0.2f);
    EXPECT_FALSE(hud->noticeLabel->isVisible()) << "gone past the band's left end";
    wait(10);
    EXPECT_EQ(textOf(hud->noticeLabel), "第二条");
    EXPECT_TRUE(hud->noticeLabel->isVisible());
}

// The list holds the oldest mail first and is emptied from its end. A mail leaves the list when
// its box opens, so the size also shows whether a call did anything: one is left after the first
// box, and none after the second.
TEST_F(MainUITest, MailsComeNewestFirstOneBoxAtATime) {
    state().m_mails = {{"旧信", ""}, {"新信", ""}};
    openHud();
    fort::GuideMgr::getSingleton().refresh(16, 0);
    MainUI::showOldMsg();
    EXPECT_FALSE(world->msgUI_break) << "not while the tutorial is at step 16";
    fort::GuideMgr::getSingleton().refresh(fort::GuideMgr::kFinished, 0);
    MainUI::showOldMsg();
    ASSERT_TRUE(world->msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kMail);
    EXPECT_EQ(textOf(world->msgUI_break->textLabel), "新信");
    MainUI::showOldMsg();
    EXPECT_EQ(state().m_mails.size(), 1u) << "none while a box is open";
    world->hideMsgUI_break();
    MainUI::showOldMsg();
    EXPECT_EQ(textOf(world->msgUI_break->textLabel), "旧信");
    EXPECT_TRUE(state().m_mails.empty());
}

// No world exists in this test, so there is nowhere to show a box. The mail must stay in the list
// rather than be taken out and lost.
TEST_F(MainUITest, MailsWaitForTheDialogHost) {
    state().m_mails = {{"信", ""}};
    MainUI::showOldMsg();
    EXPECT_EQ(state().m_mails.size(), 1u);
}

// The check-in is offered when the day lies in 0 to 6 and that day's bit in the mask is clear.
TEST_F(MainUITest, TheCheckInOpensOncePerDay) {
    struct Case {
        int day;
        int mask;
        bool opens;
    };
    // Day 3 is refused once bit 3 is set. The mask 0x3f has bits 0 to 5 set, which leaves bit 6
    // free, so day 6 still opens. Days 7 and -1 lie outside the range and are refused even with an
    // empty mask.
    const Case cases[] = {{3, 0, true}, {3, 1 << 3, false}, {6, 0x3f, true}, {7, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " mask " << c.mask);
        state().m_checkInDays = c.day;
        state().m_checkInInfo = c.mask;
        openHud();
        // Waits before looking, so that a delayed offer has had time to appear and the refusals
        // mean something.
        wait(1.1f);
        EXPECT_EQ(static_cast<bool>(world->checkUI), c.opens);
        EXPECT_EQ(state().m_checkInInfo, c.mask) << "an offer takes no day; the gift does";
        world->removeFromParent();
        world.reset();
    }
}

// Level 50 is the last one with a rewards dialog. At 51 the picture still plays and the three shop
// tips are still stored; only the dialog stays away.
TEST_F(MainUITest, ALevelUpPlaysItsPictureAndOpensTheRewardsUpToLevelFifty) {
    for (const int level : {50, 51}) {
        SCOPED_TRACE(level);
        state().m_myInfo.curlevel = level;
        state().m_shopTips = {false, false, false};
        MainUI* const hud = openHud();
        fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::LevelUp);
        EXPECT_TRUE(hud->levelUpPicture->isVisible());
        for (const char* key : {"shopTips1", "shopTips2", "shopTips3"}) {
            EXPECT_TRUE(engine::KeyValueStore::instance().getBool(key)) << key;
        }
        EXPECT_EQ(static_cast<bool>(world->levelUpUI), level <= 50);
        wait(1.5f);
        EXPECT_FALSE(hud->levelUpPicture->isVisible()) << "hidden when the animation ends";
        world->removeFromParent();
        world.reset();
    }
}

TEST_F(MainUITest, TheShopBadgeCountsOnlyFlaggedCategories) {
    MainUI* const hud = openHud();
    // The flags are cleared after the HUD has opened, so the badge has to be counted again by
    // hand.
    state().m_shopTips = {false, false, false};
    hud->countShopNums();
    EXPECT_FALSE(hud->shopBadge->isVisible());
}

// ----- the context bar -------------------------------------------------------------------------

class ContextBarTest : public MainUITest {
protected:
    // Selects a building of the id and state as the map scene does.
    void select(int id, int recordState) {
        // The building is given the address of this member, so the record must live as long as the
        // building does; a local would be gone when select returns. Starting from a fresh record
        // keeps the previous selection's values out.
        record = fort::UserBuildingInfo{};
        record.bid = id;
        record.state = recordState;
        building = fort::BuildingMgr::getSingleton().newBuilding(id, nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it. The steps below
        // are skipped and the test goes on with the old selection.
        ASSERT_TRUE(building) << id;
        building->record = &record;
        fort::PlayerScene::getSingleton().curBuilding = building.get();
        hud->onSelect(true, &record);
    }
    // Turns the HUD's buttons back into enum values by comparing pointers. The result keeps the
    // order of shownButtons, which is the order on screen, so the tests check order as well as
    // membership.
    std::vector<ContextButton> shown() const {
        std::vector<ContextButton> which;
        for (UIButton* const button : hud->shownButtons) {
            for (int i = 0; i < main_ui::kContextButtons; ++i) {
                if (hud->contextButton(static_cast<ContextButton>(i)) == button) {
                    which.push_back(static_cast<ContextButton>(i));
                }
            }
        }
        return which;
    }

    void SetUp() override { hud = openHud(); }
    // PlayerScene is a singleton, so the test's building is taken out of it before the fixture
    // lets go of its reference.
    void TearDown() override { fort::PlayerScene::getSingleton().curBuilding = nullptr; }

    MainUI* hud = nullptr;
    fort::UserBuildingInfo record;
    engine::RefPtr<fort::Building> building;
};

TEST_F(ContextBarTest, AWorkerHutShowsOnlyItsInformationCentred) {
    select(20201, 2);
    EXPECT_EQ(shown(), std::vector<ContextButton>{ContextButton::Info});
    wait(0.5f);
    const UIButton* const info = hud->contextButton(ContextButton::Info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_FLOAT_EQ(info->position().x, (960 - info->contentSize().width) / 2);
    EXPECT_FLOAT_EQ(info->position().y, 10);
}

// Building 20510 has no next level and 20509 has one. The second selection replaces the first
// without a deselection in between, so the bar must also be rebuilt correctly.
TEST_F(ContextBarTest, AtTheLastLevelThereIsNoUpgradeAndTheRestCloseUp) {
    select(20510, 2);
    EXPECT_EQ(shown(), std::vector<ContextButton>{ContextButton::Info});
    select(20509, 2);
    ASSERT_EQ(shown(), (std::vector<ContextButton>{ContextButton::Info, ContextButton::UpLevel}));
    wait(0.5f);
    const float b = hud->contextButton(ContextButton::Info)->contentSize().width;
    // Two buttons of width b with a gap of 10 are centred as one block. With b = 100 the block is
    // 210 wide, starts at (960 - 210) / 2 = 375, and the second button stands at 485.
    EXPECT_FLOAT_EQ(hud->contextButton(ContextButton::Info)->position().x, (960 - 2 * b - 10) / 2);
    EXPECT_FLOAT_EQ(hud->contextButton(ContextButton::UpLevel)->position().x, (960 - 2 * b - 10) / 2 + b + 10);
}

TEST_F(ContextBarTest, TheUpgradePriceIsRedWhenThePlayerCannotPay) {
    select(20501, 2);  // the next level costs 300 grain
    EXPECT_EQ(textOf(hud->upLevelPrice), "300");
    EXPECT_EQ(hud->upLevelPrice->getLabel()->color(), engine::Color3B(255, 0, 0));
    EXPECT_TRUE(hud->upLevelOilIcon->isVisible());
    EXPECT_FALSE(hud->upLevelGoldIcon->isVisible());
    // Having exactly the price is enough to pay. The building is selected again so that the colour
    // is worked out from the new amount.
    state().m_myInfo.oil = 300;
    select(20501, 2);
    EXPECT_EQ(hud->upLevelPrice->getLabel()->color(), engine::Color3B(255, 255, 255));
}

TEST_F(ContextBarTest, SelectionsPlayTheirKindsSound) {
    audio.recorder().clearCalls();
    select(20601, 2);
    EXPECT_EQ(audio.recorder().playedEffects(), std::vector<std::string>{"select_gold.mp3"});
    audio.recorder().clearCalls();
    select(50101, 2);  // a trap: no bar, no sound
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(audio.recorder().playedEffects().empty());
}

// At step 18 a building other than the step's own gets neither bar nor sound. Selecting the right
// one, under construction, shows the bar and also moves the tutorial from (18, 0) to (18, 10).
TEST_F(ContextBarTest, DuringTheTutorialOnlyTheBuildingOfTheStepGetsABar) {
    fort::GuideMgr::getSingleton().refresh(18, 0);
    audio.recorder().clearCalls();
    select(20301, 2);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(audio.recorder().playedEffects().empty()) << "no sound either";
    select(20501, 1);
    EXPECT_EQ(shown(), (std::vector<ContextButton>{ContextButton::Info, ContextButton::Cancel, ContextButton::Fast}));
    EXPECT_TRUE(fort::GuideMgr::getSingleton().isEquVal(18, 10));
}

// The widest bar, a hero hall under construction, covers none of the HUD's
// own buttons along the bottom or beside it.
TEST_F(ContextBarTest, TheWidestBarLeavesTheHudsButtonsFree) {
    select(30601, 1);
    ASSERT_EQ(shown(), (std::vector<ContextButton>{ContextButton::Info, ContextButton::Cancel, ContextButton::Hero,
                                                   ContextButton::Fast}));
    // The buttons are compared where they come to rest, so the bar's movement has to be over
    // first.
    wait(0.5f);
    const auto box = [](const UIButton* button) {
        return engine::Rect(button->position().x, button->position().y, button->contentSize().width,
                            button->contentSize().height);
    };
    for (const UIButton* const own : {hud->chatButton, hud->settingButton, hud->shopButton, hud->attackButton}) {
        ASSERT_TRUE(own);
        for (const UIButton* const context : hud->shownButtons) {
            EXPECT_FALSE(box(own).intersects(box(context)))
                << "a context button at x " << context->position().x << " covers the one at " << own->position().x;
        }
    }
}

TEST_F(ContextBarTest, ADeselectionEmptiesTheBar) {
    select(20501, 2);
    hud->onSelect(false, nullptr);
    EXPECT_TRUE(hud->shownButtons.empty());
    EXPECT_FALSE(hud->contextButton(ContextButton::Info)->isVisible());
}

TEST_F(ContextBarTest, CancelAndFinishNowAskTheMessageBox) {
    select(20501, 1);
    hud->menuCancelCallback(nullptr);
    ASSERT_TRUE(world->msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kCancelBuild);
    // Closing the first box makes the next ASSERT prove that the second callback opened one
    // itself.
    world->hideMsgUI_break();
    hud->menuFastCallback(nullptr);
    ASSERT_TRUE(world->msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kFinishNow);
}

// With both stocks at zero the difference is the whole cost, so the cost must appear in the text.
// The resource decides the box type: 1 asks for gold with -3, another one for grain with -4.
TEST_F(ContextBarTest, ARemovalShortOfMoneyAsksForTheDifference) {
    select(90001, 2);
    ASSERT_TRUE(building->buildInfo);
    const int cost = building->buildInfo->buildCost;
    state().m_myInfo.gold = 0;
    state().m_myInfo.oil = 0;
    hud->menuChucaoCallback(nullptr);
    ASSERT_TRUE(world->msgUI_break);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryRemove);
    EXPECT_EQ(state().m_msgBoxType, building->buildInfo->buildResource == 1 ? -3 : -4);
    EXPECT_NE(textOf(world->msgUI_break->textLabel).find(std::to_string(cost)), std::string::npos);
}

}  // namespace

namespace {

// A button always opens its dialog, but moves the tutorial on only at its own pair. The shop is
// therefore also pressed at (27, 20), and the shield at (25, 10), the pair that belongs to the gem
// button; both must leave the tutorial where it is.
TEST_F(MainUITest, HudButtonsOpenTheirDialogsAndMoveTheTutorialOnAtTheirPairs) {
    struct Case {
        const char* name;
        void (MainUI::*button)(engine::Ref*);
        std::pair<int, int> at;
        std::pair<int, int> after;
        std::function<bool(GameWorld&)> opened;
    };
    const auto shop = [](GameWorld& w) { return static_cast<bool>(w.shop); };
    const Case cases[] = {
        {"shop at (0, 30)", &MainUI::menuShopCallback, {0, 30}, {0, 40},
         [](GameWorld& w) { return static_cast<bool>(w.typeShop); }},
        {"shop at (27, 10)", &MainUI::menuShopCallback, {27, 10}, {27, 20},
         [](GameWorld& w) { return static_cast<bool>(w.typeShop); }},
        {"shop elsewhere", &MainUI::menuShopCallback, {27, 20}, {27, 20},
         [](GameWorld& w) { return static_cast<bool>(w.typeShop); }},
        {"attack at (6, 10)", &MainUI::menuAttackCallback, {6, 10}, {6, 20},
         [](GameWorld& w) { return static_cast<bool>(w.attackUI); }},
        {"card draw at (11, 10)", &MainUI::menuLotteryCallback, {11, 10}, {11, 20},
         [](GameWorld& w) { return static_cast<bool>(w.lotteryUI); }},
        {"workers at (14, 10)", &MainUI::addWorkCallBack, {14, 10}, {14, 20}, shop},
        {"gems at (25, 10)", &MainUI::addGemCallBack, {25, 10}, {25, 20}, shop},
        {"shield", &MainUI::addProtectCallBack, {25, 10}, {25, 10}, shop},
        {"settings", &MainUI::openSettingUI, {5, 0}, {5, 0},
         [](GameWorld& w) { return static_cast<bool>(w.settingUI); }},
        {"ranking", &MainUI::openRankingUI, {5, 0}, {5, 0},
         [](GameWorld& w) { return static_cast<bool>(w.rankingUI); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainUI* const hud = openHud();
        fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
        // Set right before the press and after the HUD has opened, so that the pair read
        // afterwards shows the effect of the button alone.
        guide.refresh(c.at.first, c.at.second);
        (hud->*c.button)(nullptr);
        EXPECT_TRUE(guide.isEquVal(c.after.first, c.after.second)) << guide.step << ", " << guide.subStep;
        EXPECT_TRUE(c.opened(*world));
        world->removeFromParent();
        world.reset();
        // The list of modal forms is not part of the world, so it is emptied separately before the
        // next case opens its own dialog.
        UIForm::clearAllModalForm();
    }
}

}  // namespace
