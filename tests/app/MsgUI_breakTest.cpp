/*
 * Checks the message box: what each type shows, and what each answer asks of the game and does to
 * the box itself. RecordingGame takes the place of the game behind MsgUI_break, answering queries
 * from preset fields and writing commands to a log. MsgBoxTest installs it before a box can open;
 * a test then opens a box, presses a button by calling its callback, compares the log and steps
 * frames to see whether the box leaves. The type, extra code and gem price of the open box live in
 * the LogicInfo singleton, so looping tests must reset or close between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTestKit.h"
#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/msg/NoteHook.h"
#include "shell/GameWorld.h"
#include "shell/NotifyUI.h"
#include "shell/MsgBoxGame.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImgBMFont.h"

namespace {

using Calls = std::vector<std::string>;

// Records what the box asks of the game. Purchases and quick finishes
// behave as the player state's do: short of gems, they open the box of type -2.
class RecordingGame : public MsgBoxGame {
public:
    // A defence-log entry that has left the list.
    static constexpr int kGoneLogId = 404;

    // The queries below are not logged, so a comparison of calls sees commands only and does not
    // depend on how often the box asks.
    fort::Building* curBuilding() const override { return current; }
    bool hasRecord(const fort::Building*) const override { return record; }
    // With nothing under construction, gems is left as the caller passed it. The box then shows a
    // price of 0, which the case without a busy building relies on.
    fort::Building* fastestBuilding(int& gems) const override {
        if (busy) {
            gems = busyGems;
        }
        return busy;
    }
    // A fixed price, different from the busyGems default of 7, so a finish-now box that asked for
    // the wrong building's price would show it.
    int curBuildingGems() const override { return 9; }
    int wallLinePrice() const override { return wallPrice; }
    void upgradeWallLine() override { calls.push_back("upgradeWallLine"); }
    void deselect() override { calls.push_back("deselect"); }

    bool buyGold(int gems) override { return pay("buyGold", gems); }
    bool buyOil(int gems) override { return pay("buyOil", gems); }
    // Upgrade, build and remove share one pattern: they log their name, leave the reference
    // parameter alone and return 1. The box is tested with that one result only.
    int upLevel(fort::Building*, int&) override { return note("upLevel"); }
    int buildBuilding(fort::Building*, int&) override { return note("buildBuilding"); }
    int removeBuilding(fort::Building*, int&) override { return note("removeBuilding"); }
    // With fastFails set, the box of type -2 opens from inside this call, while the callback of
    // the answered box is still running. The building is noted in finished either way.
    void fastBuilding(fort::Building* building) override {
        calls.push_back("fastBuilding");
        finished = building;
        if (fastFails) {
            MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, -1);
        }
    }
    void cancelBuild(fort::Building*) override { calls.push_back("cancelBuild"); }
    void researchSelectedSoldier() override { calls.push_back("research"); }
    void stopAttack() override { calls.push_back("stopAttack"); }
    // The price of a search. A player with 100 gold is 150 short, and one with 300 can pay.
    int findGold() const override { return 250; }
    void findAttackUser() override { calls.push_back("findAttackUser"); }
    // The attempt is logged before the result is chosen, so a refused counter-attack shows up in
    // the calls too.
    bool attackBack(int logid) override {
        calls.push_back("attackBack " + std::to_string(logid));
        return logid != kGoneLogId;
    }
    void stopReplay() override { calls.push_back("stopReplay"); }
    void goHome() override { calls.push_back("goHome"); }
    void leaveClan() override { calls.push_back("leaveClan"); }
    void buyChosenHero() override { calls.push_back("buyChosenHero"); }
    void buyStamina() override { calls.push_back("buyStamina"); }
    void quit() override { calls.push_back("quit"); }
    void endApplication() override { calls.push_back("end"); }
    void restartBoot() override { calls.push_back("restartBoot"); }
    void showShop(int category) override { calls.push_back("showShop " + std::to_string(category)); }
    void closeCardDialogs() override { calls.push_back("closeCardDialogs"); }
    void hideFightUI() override { calls.push_back("hideFightUI"); }
    void showScoreUI() override { calls.push_back("showScoreUI"); }
    void hideAttackUI() override { calls.push_back("hideAttackUI"); }
    void showChgScene(int mode) override { calls.push_back("showChgScene " + std::to_string(mode)); }
    void hideReplayUI() override { calls.push_back("hideReplayUI"); }
    void showMainUI() override { calls.push_back("showMainUI"); }
    void afterResearch() override { calls.push_back("afterResearch"); }
    void refreshShopMoneyRows() override { calls.push_back("refreshShopMoneyRows"); }
    void showOldMsg() override { calls.push_back("showOldMsg"); }

    fort::Building* current = nullptr;
    // When false, the selected building counts as having no record, and a retry after paying must
    // be left out.
    bool record = true;
    fort::Building* busy = nullptr;
    int busyGems = 7;
    int wallPrice = 500;
    bool fastFails = false;
    fort::Building* finished = nullptr;  // the last one finished for gems
    Calls calls;

private:
    // Logs the purchase first, so a failed one appears in the calls as well. With 1 gem against a
    // price of 2 it opens the box of type -2, takes nothing and returns false; having exactly the
    // price is enough. As the new box opens inside the call, the answering box must notice that it
    // has been refilled and not close itself.
    bool pay(const char* what, int gems) {
        calls.push_back(std::string(what) + " " + std::to_string(gems));
        fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
        if (me.gem < gems) {
            MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, -1);
            return false;
        }
        me.gem -= gems;
        return true;
    }
    int note(const char* what) {
        calls.push_back(what);
        return 1;
    }
};

// Owns the recording game, two buildings of the same id and the world that hosts the box. The
// buildings are separate objects so that a test can tell the selected one from the one under
// construction by pointer.
class MsgBoxTest : public app_test::AppTest {
protected:
    MsgBoxTest() {
        pastTheTutorial();
        // Installed before the world exists, so a box finds its game from the start.
        MsgUI_break::setGame(&game);
        // One row is all the table needs, as the tests create no building other than 20501.
        const std::string table = "ID,BuildingType\n20501,1\n";
        buildings.reloadFromMem(table.data(), table.size());
        mine = buildings.newBuilding(20501, nullptr);
        busyMine = buildings.newBuilding(20501, nullptr);
        world = GameWorld::create();
        stage().addChild(world.get());
    }
    // The destructor's body runs before the members are destroyed, so MsgUI_break has let go of
    // the game before the game goes.
    ~MsgBoxTest() override { MsgUI_break::setGame(nullptr); }

    MsgUI_break* box() const { return world->msgUI_break.get(); }
    fort::LogicInfo& state() const { return fort::LogicInfo::getSingleton(); }
    std::string text() const { return box()->textLabel->getLabel()->getString(); }
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            advance(1.0f / 60);
        }
    }
    // Opens a box the way its opener does: through show, or (types 100, 101,
    // 104 and 106) with the type stored and the host's open operation.
    void open(int type, const std::string& message, int extra) {
        // For these four types message and extra are not used: the box finds its words from the
        // type, and the extra code stays whatever was stored before.
        if (type == 100 || type == 101 || type == 104 || type == 106) {
            state().m_msgBoxType = type;
            world->showMsgUI_break();
        } else {
            MsgUI_break::show(type, message, nullptr, extra);
        }
    }

    app_test::GamePack pack;
    RecordingGame game;
    fort::BuildingMgr buildings;
    engine::RefPtr<fort::Building> mine;
    engine::RefPtr<fort::Building> busyMine;
    engine::RefPtr<GameWorld> world;
};

// Opens each type once and reads the box without stepping a frame, so everything must be in place
// as soon as it is open. OK stands at 330 when there is a second button and at 180 when it is
// alone. The prices follow from the missing amount: 250 costs 2 gems and 1000 costs 4.
TEST_F(MsgBoxTest, EachTypeShowsItsTextButtonsAndPrice) {
    struct Case {
        const char* name;
        int type;
        std::string message;
        bool busy;  // an own building under construction
        std::string shown;
        bool ok;
        bool cancel;
        bool pay;
        float okX;
        std::string price;  // "" when the price is hidden
    };
    const Case cases[] = {
        {"too little gold", -3, "250", false, "金币不足250，是否使用钻石补足？", false, false, true, 330, "2"},
        {"too little grain", -4, "1000", false, "粮草不足1000，是否使用钻石补足？", false, false, true, 330, "4"},
        {"too few gems", -2, "ignored", false, "钻石不足，是否前往商店购买？", true, true, false, 330, ""},
        {"no worker", -1, "", true, "没有空闲的工人，是否使用钻石立即完成一项建造？", false, false, true, 330, "7"},
        {"no worker, nothing being built", -1, "", false, "没有空闲的工人，是否使用钻石立即完成一项建造？", false, false,
         true, 330, "0"},
        {"a refusal without words", -5, "0", false, "0", true, true, false, 330, ""},
        {"plain message", 0, "英雄等级不能超过玩家等级！", false, "英雄等级不能超过玩家等级！", true, true, false, 330, ""},
        {"notice", 107, "购买成功！", false, "购买成功！", true, false, false, 180, ""},
        {"confirmation", 130, "提升城墙等级需要500块金币。是否确定提升？", false,
         "提升城墙等级需要500块金币。是否确定提升？", true, true, false, 330, ""},
        {"Back key", 100, "", false, "确定要退出游戏吗？", true, true, false, 330, ""},
        {"cancel construction", 101, "", false, "确定要取消建造吗？", true, true, false, 330, ""},
        {"finish now", 104, "", false, "是否使用钻石立即完成？", false, false, true, 330, "9"},
        {"end the battle", 106, "", false, "确定要结束战斗吗？", true, true, false, 330, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the box opens, because the price of the no-worker box is taken from the busy
        // building.
        game.busy = c.busy ? busyMine.get() : nullptr;
        open(c.type, c.message, 0);
        ASSERT_TRUE(box());
        EXPECT_EQ(text(), c.shown);
        EXPECT_EQ(box()->okButton->isVisible(), c.ok);
        EXPECT_EQ(box()->cancelButton->isVisible(), c.cancel);
        EXPECT_EQ(box()->payButton->isVisible(), c.pay);
        EXPECT_EQ(box()->priceLabel->isVisible(), !c.price.empty());
        if (c.ok) {
            EXPECT_FLOAT_EQ(box()->okButton->position().x, c.okX);
        }
        if (!c.price.empty()) {
            EXPECT_EQ(box()->priceLabel->getLabel()->getString(), c.price);
        }
        // A box left open would be filled again by the next show, and the case would not test a
        // fresh one.
        world->hideMsgUI_break();
    }
}

// The host keeps a single box. A second show must replace its text, type, extra code, price and
// buttons, and leave nothing of the plain message, hence the check that OK is hidden again.
TEST_F(MsgBoxTest, AShowWhileABoxIsOpenFillsThatBox) {
    MsgUI_break::show(0, "第一", nullptr, -1);
    MsgUI_break* const first = box();
    MsgUI_break::show(-3, "80", nullptr, 1);
    EXPECT_EQ(box(), first);
    EXPECT_EQ(text(), "金币不足80，是否使用钻石补足？");
    EXPECT_EQ(state().m_msgBoxType, -3);
    EXPECT_EQ(state().m_msgBoxExtra, 1);
    EXPECT_EQ(state().m_msgBoxGems, fort::LogicInfo::countOther2Gem(80));
    EXPECT_FALSE(box()->okButton->isVisible());
}

// What a box does when answered: the calls it makes, then what is on screen.
enum class Button { OK, Close, Pay };
enum class After {
    SlidesOut,      // slides out, then the host closes it
    RemovedAtOnce,  // gone before the next frame
    FollowUp,       // the same box shows the follow-up type
    Stays,          // nothing happens to the box
};

// One row of the table below: how to open the box, which button to press, and what must follow.
// The calls are compared as a whole, so their order and number count, and an empty list means that
// the game is asked for nothing.
struct Answer {
    const char* name;
    int type;
    std::string message;
    int extra;
    Button button;
    Calls calls;
    After after;
    // Read only when after is FollowUp; other rows leave it at 0.
    int followUp = 0;  // the type on screen after a follow-up
    // Runs after the player and the game have been reset but before the box opens, so it can
    // override the defaults of the loop and still affect what the box shows.
    std::function<void(RecordingGame&, fort::UserInfo&)> setup = nullptr;
};

TEST_F(MsgBoxTest, EachTypeCarriesOutItsAnswer) {
    // One gem is less than the price in each row that uses this, 2 or 4, so the purchase is tried
    // and refused.
    const auto poor = [](RecordingGame&, fort::UserInfo& me) { me.gem = 1; };
    // Takes the selected building away. Retries that work on it must then do nothing, while the
    // search goes ahead because it needs none.
    const auto noBuilding = [](RecordingGame& g, fort::UserInfo&) { g.current = nullptr; };
    const Answer answers[] = {
        // Shortages: the pay button buys the difference and retries the action of the extra code.
        {"gold for an upgrade", -3, "250", 0, Button::Pay, {"buyGold 2", "upLevel"}, After::RemovedAtOnce},
        {"gold for a purchase", -3, "250", 1, Button::Pay, {"buyGold 2", "buildBuilding"}, After::RemovedAtOnce},
        {"gold for a removal", -3, "250", 4, Button::Pay, {"buyGold 2", "removeBuilding"}, After::RemovedAtOnce},
        {"gold without a retry", -3, "250", 5, Button::Pay, {"buyGold 2"}, After::RemovedAtOnce},
        {"gold, building without record", -3, "250", 0, Button::Pay, {"buyGold 2"}, After::RemovedAtOnce, 0,
         [](RecordingGame& g, fort::UserInfo&) { g.record = false; }},
        {"gold, too few gems", -3, "250", 0, Button::Pay, {"buyGold 2"}, After::FollowUp, -2, poor},
        {"gold, nothing selected", -3, "250", 0, Button::Pay, {}, After::Stays, 0, noBuilding},
        {"gold for the search", -3, "250", 2, Button::Pay,
         {"buyGold 2", "showChgScene 0", "findAttackUser", "hideFightUI", "hideAttackUI"}, After::RemovedAtOnce, 0,
         noBuilding},
        {"gold for the wall line", -3, "250", 6, Button::Pay, {"buyGold 2", "upgradeWallLine"}, After::RemovedAtOnce},
        {"grain for a research", -4, "1000", 3, Button::Pay, {"buyOil 4", "research", "afterResearch"},
         After::RemovedAtOnce},
        {"grain for an upgrade", -4, "1000", 0, Button::Pay, {"buyOil 4", "upLevel"}, After::RemovedAtOnce},
        {"worker for an upgrade", -1, "", 0, Button::Pay, {"fastBuilding", "upLevel"}, After::RemovedAtOnce, 0,
         [this](RecordingGame& g, fort::UserInfo&) { g.busy = busyMine.get(); }},
        {"worker, nothing being built", -1, "", 0, Button::Pay, {}, After::RemovedAtOnce},
        {"worker for the wall line", -1, "", 6, Button::Pay, {"fastBuilding"}, After::FollowUp, 130,
         [this](RecordingGame& g, fort::UserInfo&) { g.busy = busyMine.get(); }},
        {"worker for the wall line, gems short", -1, "", 6, Button::Pay, {"fastBuilding", "showShop 1"},
         After::RemovedAtOnce, 0,
         [this](RecordingGame& g, fort::UserInfo& me) {
             // The quick finish succeeds here, since fastFails stays false. With only 1 gem left
             // the row expects the shop in place of the question about the wall line.
             g.busy = busyMine.get();
             me.gem = 1;
         }},
        {"worker, the quick finish short of gems", -1, "", 0, Button::Pay, {"fastBuilding", "upLevel"},
         After::FollowUp, -2,
         [this](RecordingGame& g, fort::UserInfo&) {
             // The quick finish opens the box of type -2 while the answer is still being carried
             // out. The upgrade is tried all the same, and the answer must not close the box that
             // has just been refilled.
             g.busy = busyMine.get();
             g.fastFails = true;
         }},
        {"too few gems", -2, "", -1, Button::OK, {"closeCardDialogs", "showShop 1"}, After::SlidesOut},
        {"too few gems, declined", -2, "", -1, Button::Close, {}, After::SlidesOut},
        // Confirmations and notices.
        {"plain message", 0, "好", -1, Button::OK, {}, After::SlidesOut},
        {"quit", 100, "", -1, Button::OK, {"quit"}, After::Stays},
        {"quit declined", 100, "", -1, Button::Close, {}, After::SlidesOut},
        {"cancel construction", 101, "", -1, Button::OK, {"cancelBuild", "deselect"}, After::SlidesOut},
        {"cancel construction, nothing selected", 101, "", -1, Button::OK, {}, After::SlidesOut, 0, noBuilding},
        {"finish now", 104, "", -1, Button::Pay, {"fastBuilding"}, After::RemovedAtOnce},
        {"end the battle", 106, "", -1, Button::OK, {"stopAttack", "hideFightUI", "showScoreUI"}, After::SlidesOut},
        {"shield, search", 108, "", -1, Button::OK, {"findAttackUser", "showChgScene 0", "hideAttackUI"},
         After::SlidesOut, 0, [](RecordingGame&, fort::UserInfo& me) { me.gold = 300; }},
        {"shield, search short of gold", 108, "", -1, Button::OK, {}, After::FollowUp, -3,
         [](RecordingGame&, fort::UserInfo& me) { me.gold = 100; }},
        {"shield, counter-attack", 108, "", 3, Button::OK, {"attackBack 3", "hideAttackUI", "showChgScene 0"},
         After::RemovedAtOnce},
        {"shield, counter-attack on an entry gone", 108, "", RecordingGame::kGoneLogId, Button::OK,
         {"attackBack 404"}, After::SlidesOut},
        {"restart", 110, "", -1, Button::OK, {"restartBoot"}, After::Stays},
        {"replay over", 113, "", -1, Button::OK, {"stopReplay", "hideReplayUI", "showMainUI", "showChgScene 0"},
         After::RemovedAtOnce},
        {"replay over, closed", 113, "", -1, Button::Close,
         {"stopReplay", "hideReplayUI", "showMainUI", "showChgScene 0"}, After::RemovedAtOnce},
        {"leave the clan", 115, "", -1, Button::OK, {"leaveClan"}, After::SlidesOut},
        {"no network, OK", 116, "", -1, Button::OK, {"end"}, After::Stays},
        {"no network, closed", 116, "", -1, Button::Close, {"end"}, After::Stays},
        {"a tenth of the gold", 117, "", -1, Button::OK, {"buyGold 4", "refreshShopMoneyRows"}, After::FollowUp, 107},
        {"half the gold", 118, "", -1, Button::OK, {"buyGold 12", "refreshShopMoneyRows"}, After::FollowUp, 107},
        {"fill the gold", 119, "", -1, Button::OK, {"buyGold 19", "refreshShopMoneyRows"}, After::FollowUp, 107},
        {"a tenth of the gold, too few gems", 117, "", -1, Button::OK, {"buyGold 4"}, After::FollowUp, -2, poor},
        {"fill the grain", 122, "", -1, Button::OK, {"buyOil 4", "refreshShopMoneyRows"}, After::FollowUp, 107},
        {"name refused", 123, "", -1, Button::OK, {}, After::SlidesOut},
        {"mail", 124, "", -1, Button::Close, {"showOldMsg"}, After::SlidesOut},
        {"boot notice", 125, "", -1, Button::Close, {"end"}, After::Stays},
        {"no souls", 126, "", -1, Button::OK, {"showShop 1"}, After::SlidesOut},
        {"buy a hero", 127, "", -1, Button::OK, {"buyChosenHero"}, After::SlidesOut},
        {"attack refused", 129, "", -1, Button::OK, {"goHome"}, After::SlidesOut},
        {"attack refused, closed", 129, "", -1, Button::Close, {"goHome"}, After::SlidesOut},
        {"wall line", 130, "", -1, Button::OK, {"upgradeWallLine"}, After::SlidesOut, 0,
         [](RecordingGame&, fort::UserInfo& me) { me.gold = 500; }},
        {"wall line short of gold", 130, "", -1, Button::OK, {}, After::FollowUp, -3,
         [](RecordingGame&, fort::UserInfo& me) { me.gold = 499; }},
        {"account failure, OK", 131, "", -1, Button::OK, {"quit"}, After::Stays},
        {"account failure, closed", 131, "", -1, Button::Close, {"end"}, After::Stays},
        {"stamina", 132, "", -1, Button::OK, {"buyStamina"}, After::SlidesOut},
        {"stamina, too few gems", 132, "", -1, Button::OK, {}, After::FollowUp, -2,
         [](RecordingGame&, fort::UserInfo& me) { me.gem = 4; }},
    };
    // Each row starts from the same player and game, opens its box, presses one button and
    // compares the calls before a frame passes. What is left on screen is looked at afterwards, in
    // part only after a second.
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        fort::UserInfo& me = state().m_myInfo;
        me = fort::UserInfo{};
        me.gem = 100;
        me.gold = 0;
        // These amounts give the prices in the purchase rows. With 0 of 10000 gold, a tenth is
        // 1000 and costs 4 gems, half is 5000 and costs 12, and filling up takes 10000 and costs
        // 19. Grain at 9000 of 10000 lacks 1000, so filling it costs 4.
        me.maxGold = 10000;
        me.oil = 9000;
        me.maxOil = 10000;
        // Assigned in place rather than replaced, because MsgUI_break was given the address of
        // this object. The assignment also empties the log.
        game = RecordingGame{};
        game.current = mine.get();
        if (a.setup) {
            a.setup(game, me);
        }
        // Stored boxes of types 116 and 125 stand on the running scene; here
        // the host's box shows them, so their answers can be read the same way.
        if (a.type == 116 || a.type == 125) {
            world->showMsgUI_break();
            box()->refreshMsg();
            // Stored once the box is already up, so that show's way of placing these types on the
            // scene is bypassed and the callback below still finds the type it has to answer.
            state().m_msgBoxType = a.type;
        } else {
            open(a.type, a.message, a.extra);
        }
        // Taken before the press, since some answers remove the box at once and box() would then
        // return null.
        MsgUI_break* const answered = box();
        ASSERT_TRUE(answered);
        switch (a.button) {
            case Button::OK: answered->menuOKCallback(nullptr); break;
            case Button::Close: answered->menuCloseCallback(nullptr); break;
            case Button::Pay: answered->buyGem(nullptr); break;
        }
        EXPECT_EQ(game.calls, a.calls);
        switch (a.after) {
            case After::RemovedAtOnce:
                // No frame is stepped before this check: the box has to be gone when the callback
                // returns, without sliding out.
                EXPECT_FALSE(box());
                break;
            case After::FollowUp:
                ASSERT_TRUE(box());
                EXPECT_EQ(state().m_msgBoxType, a.followUp);
                // A second is long enough for a box to slide out. If the answer had also started
                // closing the refilled box, it would be gone by now.
                wait(1);
                EXPECT_TRUE(box()) << "the follow-up stays";
                break;
            case After::SlidesOut:
                // Still there right after the press and gone a second later, which tells sliding
                // out from being removed at once.
                EXPECT_TRUE(box());
                wait(1);
                EXPECT_FALSE(box());
                EXPECT_FALSE(state().m_msgBoxOpen) << "the flag goes with the box";
                break;
            case After::Stays:
                wait(1);
                EXPECT_TRUE(box());
                break;
        }
        // Clears away the boxes of the Stays and FollowUp rows, so that the next row opens its
        // own.
        world->hideMsgUI_break();
    }
}

// A closing box must not be filled again, as the new message would slide away with it. The host
// gets a second box instead, and when the first one finishes it must not take the new one along.
TEST_F(MsgBoxTest, AShowWhileABoxSlidesOutOpensANewBoxThatStays) {
    MsgUI_break::show(MsgUI_break::kPlain, "旧", nullptr, -1);
    MsgUI_break* const leaving = box();
    leaving->menuOKCallback(nullptr);  // slides out
    ASSERT_TRUE(leaving->isClosing());
    MsgUI_break::show(MsgUI_break::kAttackRefused, "新", nullptr, -1);
    ASSERT_TRUE(box());
    EXPECT_NE(box(), leaving);
    wait(1);
    ASSERT_TRUE(box()) << "the new message is still on screen";
    EXPECT_EQ(text(), "新");
}

// The search asks only for what is missing: its price of 250 less the 100 in stock gives 150. The
// extra code stored with the new box is what sends a paid answer back to the search.
TEST_F(MsgBoxTest, TheSearchShortOfGoldAsksForTheDifferenceAndRetriesTheSearch) {
    state().m_myInfo.gold = 100;
    MsgUI_break::show(MsgUI_break::kShieldUp, "攻击别人会失去免战保护", nullptr, -1);
    box()->menuOKCallback(nullptr);
    EXPECT_EQ(state().m_msgBoxType, -3);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetrySearch);
    EXPECT_EQ(text(), "金币不足150，是否使用钻石补足？");
}

// Unlike the search, the wall line asks for the full price. The player is just 1 gold short with
// 499, yet the text and the gem price are those for 500.
TEST_F(MsgBoxTest, TheWallLineShortOfGoldAsksForTheWholePrice) {
    state().m_myInfo.gold = 499;
    MsgUI_break::show(MsgUI_break::kWallLine, "提升城墙等级需要500块金币。是否确定提升？", nullptr, -1);
    box()->menuOKCallback(nullptr);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryWallLine);
    EXPECT_EQ(text(), "金币不足500，是否使用钻石补足？");
    EXPECT_EQ(state().m_msgBoxGems, fort::LogicInfo::countOther2Gem(500));
}

// The box notes the busy building when it opens, but the answer must go by the state at the moment
// of the press. Otherwise it could charge for a building that is already finished, or for one that
// is no longer the quickest.
TEST_F(MsgBoxTest, TheNoWorkerPayButtonFinishesTheBuildingBusyWhenPressed) {
    const engine::RefPtr<fort::Building> otherMine = buildings.newBuilding(20501, nullptr);
    struct Case {
        const char* name;
        fort::Building* busyWhenPressed;
        Calls calls;
    };
    const Case cases[] = {
        {"still the one the box named", busyMine.get(), {"fastBuilding", "upLevel"}},
        // A worker is free then: nothing is paid, the upgrade is tried again.
        {"finished while the box was open", nullptr, {"upLevel"}},
        {"another one now finishes sooner", otherMine.get(), {"fastBuilding", "upLevel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = RecordingGame{};
        game.current = mine.get();
        game.busy = busyMine.get();
        MsgUI_break::show(MsgUI_break::kNoWorker, "", nullptr, MsgUI_break::kRetryUpgrade);
        // Makes sure the box did note the first building, so that the change on the next line is a
        // real difference between opening and pressing.
        ASSERT_EQ(box()->busyBuilding.get(), busyMine.get());
        game.busy = c.busyWhenPressed;
        box()->buyGem(nullptr);
        EXPECT_EQ(game.calls, c.calls);
        // Compares pointers, since both buildings have the same id. The game is fresh in each
        // case, so null here means that nothing was finished for gems.
        EXPECT_EQ(game.finished, c.busyWhenPressed);
        EXPECT_FALSE(box());
    }
}

TEST_F(MsgBoxTest, PayingSpendsExactlyTheShownPrice) {
    state().m_myInfo.gem = 100;
    game.current = mine.get();
    MsgUI_break::show(MsgUI_break::kNoGold, "250", nullptr, MsgUI_break::kRetryUpgrade);
    // Read before the press, because the stored price belongs to the box now open and a later box
    // may overwrite it.
    const int price = state().m_msgBoxGems;
    box()->buyGem(nullptr);
    EXPECT_EQ(game.calls.front(), "buyGold " + std::to_string(price));
    EXPECT_EQ(state().m_myInfo.gem, 100 - price);
}

// Takes the host away and shows the three types that must work without one. Such a box hangs
// directly on the running scene at z-order 20, and its open flag has to go when the box is removed
// by any route, here by removeFromParent instead of an answer.
TEST_F(MsgBoxTest, BoxesThatCanComeBeforeTheMainSceneStandOnTheRunningScene) {
    setSceneHost(nullptr);
    for (const int type : {116, 125, 131}) {
        SCOPED_TRACE(type);
        MsgUI_break::show(type, "无法连接到网络，请检查网络后再进行游戏。", nullptr, -1);
        ASSERT_FALSE(stage().children().empty());
        // The new box is expected as the last child; the cast gives null if something else is
        // there.
        MsgUI_break* const onScene = dynamic_cast<MsgUI_break*>(stage().children().back());
        ASSERT_TRUE(onScene);
        EXPECT_EQ(onScene->zOrder(), 20);
        EXPECT_TRUE(state().m_msgBoxOpen);
        onScene->removeFromParent();
        EXPECT_FALSE(state().m_msgBoxOpen);
    }
    // Any other box needs the host, and is dropped while there is none.
    const std::size_t children = stage().children().size();
    MsgUI_break::show(0, "无主", nullptr, -1);
    EXPECT_EQ(stage().children().size(), children);
}

}  // namespace

namespace {

// The functions in fort take plain values and name no dialog class. This follows both of them to
// the end: the message box arrives with its type stored, and the note appears in the first line of
// the notify dialog.
TEST_F(MsgBoxTest, TheGameCoresBoxesAndNotesReachTheDialogs) {
    fort::showMessageBox(MsgUI_break::kNoGems, "", -1);
    ASSERT_TRUE(box());
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGems);
    fort::showNote("粮草不足，无法训练");
    ASSERT_TRUE(world->notifyUI);
    EXPECT_EQ(world->notifyUI->lines[0]->getLabel()->getString(), "粮草不足，无法训练");
}

}  // namespace
