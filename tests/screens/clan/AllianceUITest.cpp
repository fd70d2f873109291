// The clan window with its name dialog and lists, driven by taps and by the
// server's messages as the player state receives them.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "screens/clan/ClanScreensFixture.h"
#include "engine/gui/EditBox.h"
#include "engine/sprites/Sprite.h"
#include "fort/hub/NotifyIds.h"
#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/ViewAllianceMember.h"
#include "screens/clan/ViewAllianceRanking.h"
#include "screens/clan/ViewFlag.h"
#include "shell/ChgScene.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_test::buttonsIn;
using clan_test::shows;

// A missing label gives "(none)", so a comparison fails with a readable value instead of
// dereferencing null, and a label that holds only a space stays distinguishable from none at all.
std::string textOf(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : std::string("(none)");
}

// The "cid" value names the kind of message for onProc; the other keys carry the same names as the
// fields of fort::Clan.
Json::Value clanInfo(const fort::Clan& clan) {
    Json::Value message;
    message["cid"] = "claninfo";
    message["clanid"] = clan.clanid;
    message["clanname"] = clan.clanname;
    message["clanleader"] = clan.clanleader;
    message["clantype"] = clan.clantype;
    message["mintrophies"] = clan.mintrophies;
    message["cup"] = clan.cup;
    message["curnums"] = clan.curnums;
    message["maxnums"] = clan.maxnums;
    message["clanflag"] = clan.clanflag;
    return message;
}

// One message holds one member, so a clan of two members takes two of these.
Json::Value memberRow(const fort::ClanMember& member) {
    Json::Value message;
    message["cid"] = "clanuserinfo";
    message["uid"] = member.uid;
    message["uname"] = member.uname;
    message["rightcode"] = member.rightcode;
    message["cup"] = member.cup;
    message["curlevel"] = member.curlevel;
    return message;
}

// Carries only the player's clan id, with an empty name and emblem 0. Id 0 tells the client that
// the player has no clan.
Json::Value baseClan(int clanid) {
    Json::Value message;
    message["cid"] = "baseclaninfo";
    message["clanid"] = clanid;
    message["clanname"] = "";
    message["clanflag"] = 0;
    return message;
}

class AllianceUITest : public clan_test::ClanScreenTest {
protected:
    AllianceUITest() { world().hideMainUI(); }

    // Looked up anew at each call, because the name dialog replaces the window with another
    // object. The window must be open when this is called.
    AllianceUI& window() const { return *world().allianceUI.get(); }

    // The server's answer to a clan's data: its members, then its record.
    void clanDataCame(const fort::Clan& record, const std::vector<fort::ClanMember>& members) {
        // The rows go in before the record, so the members are already held when the record
        // arrives.
        for (const fort::ClanMember& one : members) {
            state().onProc(memberRow(one));
        }
        state().onProc(clanInfo(record));
    }

    // The button of a built row of a list, found by its row.
    static UIButton* rowButton(const std::vector<engine::WeakPtr<UIButton>>& buttons, std::size_t row) {
        // A row past the end gives null instead of an access outside the vector.
        return row < buttons.size() ? buttons[row].get() : nullptr;
    }

    // "(no box)" keeps a box that never opened apart from one with the wrong text.
    std::string boxText() const {
        return world().msgUI_break ? textOf(world().msgUI_break->textLabel) : std::string("(no box)");
    }

    // The message box's OK, once it has slid in.
    void confirmBox() {
        wait(0.6f);
        // A failed ASSERT leaves only this helper; the calling test runs on with its next line.
        ASSERT_TRUE(world().msgUI_break);
        tap(world().msgUI_break->okButton);
    }
};

TEST_F(AllianceUITest, WithoutAClanItOpensOnTheCreateTabAndAsksForTheRanking) {
    clans().addRankedClan(clan(60, "魏"));  // an old ranking goes
    world().showAllianceUI();
    AllianceUI& w = window();
    EXPECT_EQ(w.state, AllianceUI::kNoClan);
    EXPECT_EQ(textOf(w.nameText), "点击加号输入名称");
    EXPECT_EQ(textOf(w.typeText), "无需批准");
    EXPECT_EQ(textOf(w.cupText), "0");
    EXPECT_TRUE(seen(w.tabCreateLit));
    EXPECT_FALSE(seen(w.tabCreate));
    EXPECT_TRUE(seen(w.tabList));
    EXPECT_EQ(w.tabList->position().x, 225);
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (const engine::Node* absent : {static_cast<engine::Node*>(w.leaveButton), static_cast<engine::Node*>(w.editButton),
                                       static_cast<engine::Node*>(w.joinButton), static_cast<engine::Node*>(w.tabInfo)}) {
        EXPECT_FALSE(seen(absent));
    }
    EXPECT_TRUE(seen(w.createButton));
    EXPECT_TRUE(seen(world().viewFlag.get()));
    EXPECT_FALSE(seen(world().viewAllianceMember.get()));
    // A new window starts with emblem 0, so only the first of these two marks is lit.
    EXPECT_TRUE(seen(world().viewFlag->flagMarks[0].get()));
    EXPECT_FALSE(seen(world().viewFlag->flagMarks[1].get()));
    EXPECT_TRUE(clans().m_clanList.empty());
    // msgnums numbers the clan requests from 1. Opening the window already uses the first number,
    // which is why later requests in these tests start at 2 or above.
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=9&msgnums=1"});
}

TEST_F(AllianceUITest, TheSelectorsAndTheEmblemPickerChangeOnlyTheWindow) {
    world().showAllianceUI();
    // newRequests hands over what was queued since its last call. Calling it for nothing discards
    // the ranking request made on opening, so the check at the end sees only what the taps caused.
    newRequests();
    AllianceUI& w = window();
    // The types form a ring. Left from type 0 wraps round to the last one, the first tap on the
    // right returns to 0, and the second reaches 1.
    tap(w.typeLeft);
    EXPECT_EQ(textOf(w.typeText), "禁止加入");
    tap(w.typeRight);
    tap(w.typeRight);
    EXPECT_EQ(textOf(w.typeText), "长老以上批准");
    EXPECT_EQ(w.clantype, 1);
    // The cup limits wrap in the same way: left from 0 gives the highest, 10000, and right from
    // there gives 0 again.
    tap(w.cupLeft);
    EXPECT_EQ(textOf(w.cupText), "10000");
    tap(w.cupRight);
    EXPECT_EQ(textOf(w.cupText), "0");
    // Emblem 7: the lower one of the fourth column.
    ViewFlag& flags = *world().viewFlag.get();
    tap(flags.flagButtons[7].get());
    EXPECT_EQ(w.clanflag, 7);
    EXPECT_EQ(flags.selected, 7);
    // Checks the unlit marks too, since choosing an emblem must put out the mark of the one chosen
    // before, here emblem 0.
    for (int emblem = 0; emblem < 8; ++emblem) {
        EXPECT_EQ(seen(flags.flagMarks[static_cast<std::size_t>(emblem)].get()), emblem == 7) << emblem;
    }
    EXPECT_TRUE(newRequests().empty());
}

// Two cases break more than one rule, and the box they open shows which check comes first. An
// empty name is also too short, yet the box asks for a name. A vault of 149999 also holds too
// little gold, yet the box speaks of the vault's capacity.
TEST_F(AllianceUITest, FoundingRefusalsOpenTheBoxInTheirOrderAndSendNothing) {
    const struct {
        const char* what;
        std::string name;  // "" leaves the placeholder
        int gold, maxGold;
        int type;
        // The expected wording of a notice. For kNoGold it is not compared; that branch checks the
        // gem price instead.
        std::string text;
    } cases[] = {
        {"no name typed", "", 200000, 200000, MsgUI_break::kNotice, "请输入帮会名称"},
        {"one Chinese character", "蜀", 200000, 200000, MsgUI_break::kNotice, "帮会名称不合规范，请重新输入"},
        {"a vault of 149999", "蜀汉", 149999, 149999, MsgUI_break::kNotice, "金库容量不足150000，请先升级金库"},
        {"one gold short", "蜀汉", 149999, 150000, MsgUI_break::kNoGold, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setMoney(c.gold, c.maxGold, 0, 1000, 0);
        world().showAllianceUI();
        newRequests();
        if (!c.name.empty()) {
            window().setName(c.name);
        }
        tap(window().createButton);
        EXPECT_EQ(state().m_msgBoxType, c.type);
        if (c.type == MsgUI_break::kNotice) {
            EXPECT_EQ(boxText(), c.text);
        } else {
            // The price is 150000 and the player has 149999, so the box must offer exactly 1 gold
            // for gems.
            EXPECT_EQ(state().m_msgBoxGems, state().countOther2Gem(1));
        }
        EXPECT_TRUE(newRequests().empty());
        // A refusal must leave the gold untouched.
        EXPECT_EQ(state().m_myInfo.gold, c.gold);
        // Both are closed so that the next case starts from a new window, with no name left over
        // from this one.
        world().hideMsgUI_break();
        world().hideAllianceUI();
    }
}

TEST_F(AllianceUITest, AFoundedClanShowsOnceTheServerSendsIt) {
    // Exactly the price, so founding is allowed and leaves 0 gold.
    setMoney(150000, 200000, 0, 1000, 0);
    addRecord(20601).storegold = 150000;
    world().showAllianceUI();
    newRequests();
    tap(world().viewFlag->flagButtons[3].get());
    window().setName("蜀汉");
    tap(window().createButton);
    // The gold is taken at the tap, before any answer from the server.
    EXPECT_EQ(state().m_myInfo.gold, 0);
    // The name travels as percent-encoded UTF-8, three bytes for each of the two characters. The
    // emblem tapped above goes out as clanflag=3, while symbol and description are sent empty.
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=1&clanname=%E8%9C%80%E6%B1%89&symbol=&"
                                                      "description=&clantype=0&mintrophies=0&msgnums=2&clanflag=3"});
    EXPECT_EQ(window().state, AllianceUI::kNoClan) << "it waits for the server's clan";
    EXPECT_TRUE(seen(window().createButton));

    // The last argument is the leader's uid. 7 is the player's own, which is what makes the window
    // choose kLeader below.
    fort::Clan founded = clan(70, "蜀汉", 7);
    founded.curnums = 1;
    state().onProc(clanInfo(founded));
    EXPECT_EQ(window().state, AllianceUI::kLeader);
    EXPECT_TRUE(seen(window().leaveButton));
    EXPECT_TRUE(seen(window().editButton));
    EXPECT_EQ(textOf(window().infoName), "蜀汉");
    // No member message has come yet, so this single row was made on the client from the player's
    // own data.
    ASSERT_EQ(clans().m_members.size(), 1u);
    EXPECT_EQ(clans().m_members[0].uid, 7);
    EXPECT_TRUE(shows(*world().viewAllianceMember.get(), "会长"));
    EXPECT_TRUE(shows(*world().viewAllianceMember.get(), "守城者"));
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=9&msgnums=3"});
    // The server's own row of the leader takes the place of the window's.
    state().onProc(memberRow(member(7, "守城者", 2)));
    EXPECT_EQ(clans().m_members.size(), 1u);
}

TEST_F(AllianceUITest, AClanLookedUpCanBeJoinedAndARefusalIsSetRightByTheServer) {
    world().showAllianceUI();
    tap(window().tabList);
    clanRankingCame({clan(60, "魏", 20), clan(61, "吴", 21), clan(62, "晋", 22)});
    newRequests();
    // Rows count from 0, so row 1 is the second clan of the ranking, 61.
    tap(rowButton(world().viewAllianceRanking->lookUpButtons, 1));
    EXPECT_EQ(newRequests(), std::vector<std::string>{"clanctrl.php ctrl=7&clanid=61&msgnums=3"});
    clanDataCame(clan(61, "吴", 21), {member(21, "孙权", 2), member(22, "周瑜", 1)});
    AllianceUI& w = window();
    EXPECT_EQ(w.state, AllianceUI::kOtherClan);
    EXPECT_EQ(textOf(w.infoName), "吴");
    EXPECT_EQ(textOf(w.infoType), "长老以上批准");
    EXPECT_TRUE(seen(w.joinButton));
    EXPECT_FALSE(seen(w.leaveButton));
    EXPECT_TRUE(shows(*world().viewAllianceMember.get(), "周瑜"));

    // Joining does not wait for an answer. The tap sends the join and a new request for the clan's
    // data, and the client at once counts clan 61 as its own, so the buttons change before the
    // server has spoken.
    tap(w.joinButton);
    EXPECT_EQ(newRequests(), (std::vector<std::string>{"clanctrl.php ctrl=2&clanid=61&msgnums=4",
                                                       "clanctrl.php ctrl=7&clanid=61&msgnums=5"}));
    EXPECT_EQ(clans().m_myClanId, 61);
    EXPECT_EQ(clans().m_myClan.clanname, "吴");
    EXPECT_TRUE(seen(w.leaveButton));
    EXPECT_FALSE(seen(w.joinButton));
    // The server refuses (the clan wants an elder's approval), then sends the clan's data.
    state().onProc(baseClan(0));
    clanDataCame(clan(61, "吴", 21), {member(21, "孙权", 2), member(22, "周瑜", 1)});
    EXPECT_EQ(clans().m_myClanId, 0);
    EXPECT_EQ(w.state, AllianceUI::kOtherClan);
    EXPECT_TRUE(seen(w.joinButton));
    EXPECT_FALSE(seen(w.leaveButton));
}

TEST_F(AllianceUITest, AnEmblemThePickerDoesNotOfferLeavesTheShownOne) {
    joinOwnClan(false);
    // Opened once for all cases, because each case starts from the emblem the one before it left
    // on show.
    world().showAllianceUI();
    const struct {
        int clanflag;
        // The frame's number is the emblem plus one: 3 shows icon_4 and 29 shows icon_30. Emblems
        // outside 0 to 29 keep the frame of the previous case, so 30 still expects icon_30.
        // 2147483647 is the largest int, to which one cannot be added without overflow.
        const char* shown;
    } cases[] = {{3, "ui_alliance_icon_4"}, {2147483647, "ui_alliance_icon_4"}, {-1, "ui_alliance_icon_4"},
                 {29, "ui_alliance_icon_30"}, {30, "ui_alliance_icon_30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clanflag);
        fort::Clan own = clan(55, "蜀汉", 9);
        own.clanflag = c.clanflag;
        state().onProc(clanInfo(own));
        // Stops the test here, since the next line dereferences both the image and its sprite.
        ASSERT_TRUE(window().infoFlag && window().infoFlag->getSprite());
        EXPECT_EQ(window().infoFlag->getSprite()->spriteFrame(), clan_screens::frameOf(c.shown));
    }
}

// Leaving belongs to the player's own clan and joining to a player without one. Here the player is
// in clan 55 and looks at clan 60, so neither applies.
TEST_F(AllianceUITest, AMemberWhoLooksUpAnotherClanSeesNeitherLeaveNorJoin) {
    joinOwnClan(false);
    world().showAllianceUI();
    world().allianceUI->showBHLB();
    clanRankingCame({clan(60, "魏", 20)});
    // The bar appears because the player has a clan; without one it stays hidden.
    EXPECT_TRUE(seen(window().ownBar));
    tap(rowButton(world().viewAllianceRanking->lookUpButtons, 0));
    clanDataCame(clan(60, "魏", 20), {member(20, "曹操", 2)});
    EXPECT_EQ(window().state, AllianceUI::kOtherClan);
    EXPECT_FALSE(seen(window().joinButton));
    EXPECT_FALSE(seen(window().leaveButton));
}

TEST_F(AllianceUITest, RowsWhoseEntryHasGoneDoNothing) {
    joinOwnClan(false);
    world().showAllianceUI();
    clanDataCame(clan(55, "蜀汉", 9), {member(9, "刘备", 2), member(7, "守城者", 0)});
    world().allianceUI->showBHLB();
    clanRankingCame({clan(60, "魏", 20)});
    newRequests();
    // Taken while the row still has its entry. Clearing the list below removes the data but not
    // the built row, so the tap reaches a button whose index now points past the end of the list.
    UIButton* const lookUp = rowButton(world().viewAllianceRanking->lookUpButtons, 0);
    clans().m_clanList.clear();  // a new ranking was asked for and has not come
    // Has to exist before the tap, or the message would be missed.
    testing_support::LogCapture log;
    tap(lookUp);
    EXPECT_TRUE(newRequests().empty());
    EXPECT_TRUE(log.contains("no longer listed")) << log.text();

    // The second half puts the member list through the same: rows are built, their data is
    // cleared, and then a row is tapped.
    tap(window().tabInfo);
    clanDataCame(clan(55, "蜀汉", 9), {member(9, "刘备", 2), member(7, "守城者", 0)});
    newRequests();
    const std::vector<UIButton*> visits = buttonsIn(*world().viewAllianceMember.get());
    ASSERT_EQ(visits.size(), 2u);
    clans().m_members.clear();  // the members were asked for anew and have not come
    tap(visits.back());
    EXPECT_TRUE(newRequests().empty());
    // A visit would have opened the splash and closed the window, so both are checked to show that
    // none began.
    EXPECT_FALSE(world().chgScene);
    EXPECT_TRUE(world().allianceUI);
}

TEST_F(AllianceUITest, AVisitFromTheMemberListOpensTheSplashAndClosesTheWindow) {
    joinOwnClan(false);
    world().showAllianceUI();
    clanDataCame(clan(55, "蜀汉", 9), {member(9, "刘备", 2), member(13, "周仓", 0)});
    newRequests();
    const std::vector<UIButton*> visits = buttonsIn(*world().viewAllianceMember.get());
    ASSERT_EQ(visits.size(), 2u);
    tap(visits[1]);  // the second row: the second member received
    // The request names the member's uid, 13, and not the row's index, 1.
    EXPECT_EQ(newRequests(), std::vector<std::string>{"warctrl2.php ctrl=4&destuid=13"});
    EXPECT_TRUE(world().chgScene);
    // The member list goes together with the window that holds it.
    EXPECT_FALSE(world().allianceUI);
    EXPECT_FALSE(world().viewAllianceMember);
}

TEST_F(AllianceUITest, LeavingAsksFirstAndALeaderDissolves) {
    // The same button and the same question serve both kinds of member; only the request differs,
    // ctrl=6 for a member and ctrl=8 for the leader.
    const struct {
        bool leads;
        const char* request;
    } cases[] = {{false, "clanctrl.php ctrl=6&msgnums="}, {true, "clanctrl.php ctrl=8&msgnums="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leads);
        joinOwnClan(c.leads);
        world().showAllianceUI();
        // Tells the open window about the clan, in the leader's or the member's form.
        notify(c.leads ? fort::NotifyId::OwnClanLed : fort::NotifyId::OwnClanArrived);
        newRequests();
        // Values other than 0, so that the zeros expected after leaving prove a reset.
        window().clantype = 2;
        window().mintrophies = 3000;
        window().clanflag = 5;
        tap(window().leaveButton);
        EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kLeaveClan);
        EXPECT_EQ(boxText(), "您确定要退出帮会么？");
        // The tap only asks. The request goes out after the box's OK.
        EXPECT_TRUE(newRequests().empty());
        confirmBox();
        const std::vector<std::string> sent = newRequests();
        ASSERT_EQ(sent.size(), 1u);
        // Compares only the beginning of the request: rfind with position 0 finds the text at the
        // start or not at all. The number after msgnums grows from case to case, so it is left
        // open.
        EXPECT_EQ(sent[0].rfind(c.request, 0), 0u) << sent[0];
        EXPECT_EQ(clans().m_myClanId, 0);
        EXPECT_EQ(window().state, AllianceUI::kNoClan);
        EXPECT_EQ((std::vector<int>{window().clantype, window().mintrophies, window().clanflag}),
                  (std::vector<int>{0, 0, 0}));
        EXPECT_TRUE(seen(window().createButton));
        EXPECT_FALSE(seen(window().leaveButton));
        world().hideAllianceUI();
    }
}

TEST_F(AllianceUITest, TheRankingWithoutAClanHasNoOwnClanBar) {
    world().showAllianceUI();
    window().showBHLB();
    clanRankingCame({clan(60, "魏", 20)});
    EXPECT_FALSE(seen(window().ownBar));
    EXPECT_FALSE(seen(window().ownCupIcon));
    // A text without content is a single space here, which differs from the "(none)" of a missing
    // label.
    EXPECT_EQ(textOf(window().ownName), " ");
    EXPECT_EQ(textOf(window().ownCups), " ");
    EXPECT_EQ(textOf(window().ownMembers), " ");
    EXPECT_TRUE(shows(*world().viewAllianceRanking.get(), "第1名"));
}

TEST_F(AllianceUITest, TheNameDialogBringsTheNameBackIntoANewWindow) {
    world().showAllianceUI();
    // Type 1 and emblem 5 are chosen so that the zeros in the second window can be told from
    // values carried over.
    tap(window().typeRight);
    tap(world().viewFlag->flagButtons[5].get());
    tap(window().nameButton);
    EXPECT_FALSE(world().allianceUI);
    ASSERT_TRUE(world().allianceOtherUI);
    // Valid only until an accepted name closes the dialog. After the second OK the test goes back
    // to world() and window().
    AllianceOtherUI& dialog = *world().allianceOtherUI.get();
    EXPECT_EQ(dialog.mode, AllianceOtherUI::kFounding);
    EXPECT_TRUE(seen(dialog.okButton));
    EXPECT_TRUE(seen(dialog.cancelButton));
    EXPECT_FALSE(seen(dialog.renameButton));
    // One Chinese character is below the minimum of two, so the name is refused and the dialog
    // keeps its place.
    dialog.nameInput->editBox->setText("蜀");
    tap(dialog.okButton);
    EXPECT_EQ(boxText(), "工会名称至少需要4个英文或者2个中文字符");
    EXPECT_TRUE(world().allianceOtherUI) << "the dialog stays";
    world().hideMsgUI_break();
    dialog.nameInput->editBox->setText("蜀#汉");
    tap(dialog.okButton);
    EXPECT_FALSE(world().allianceOtherUI);
    ASSERT_TRUE(world().allianceUI);
    EXPECT_EQ(window().name(), "蜀#汉");
    // The label's string holds the '#' twice while name() returns it once, so the text to be sent
    // must come from name() and not from the label.
    EXPECT_EQ(textOf(window().nameText), "蜀##汉") << "shown as typed";
    EXPECT_EQ(window().clantype, 0) << "a new window chooses anew";
    EXPECT_EQ(window().clanflag, 0);
    EXPECT_EQ(textOf(window().typeText), "无需批准");
}

TEST_F(AllianceUITest, RenamingShowsTheNameOnTheEditTabAndSendsNothing) {
    joinOwnClan(true);
    world().showAllianceUI();
    // With this notice the window learns that the player leads the clan, and the edit button can
    // be used.
    notify(fort::NotifyId::OwnClanLed);
    tap(window().editButton);
    EXPECT_TRUE(seen(window().saveButton));
    EXPECT_EQ(textOf(window().nameText), "蜀汉");
    EXPECT_EQ(world().viewFlag->selected, 4);
    newRequests();
    tap(window().nameButton);
    // Renaming shares the dialog with founding; the mode decides which of the two confirm buttons
    // is visible.
    AllianceOtherUI& dialog = *world().allianceOtherUI.get();
    EXPECT_EQ(dialog.mode, AllianceOtherUI::kRenaming);
    EXPECT_FALSE(seen(dialog.okButton));
    EXPECT_TRUE(seen(dialog.renameButton));
    EXPECT_TRUE(shows(dialog, "300"));
    dialog.nameInput->editBox->setText("季汉");
    tap(dialog.renameButton);
    ASSERT_TRUE(world().allianceUI);
    EXPECT_TRUE(seen(window().saveButton)) << "the edit tab";
    EXPECT_EQ(textOf(window().nameText), "季汉");
    tap(window().saveButton);
    // Passes as well when nothing was sent. Any request that does not start with ctrl=9 fails,
    // which covers a rename or a save.
    for (const std::string& sent : newRequests()) {
        EXPECT_EQ(sent.rfind("clanctrl.php ctrl=9&", 0), 0u) << "only the clan ranking a window asks for: " << sent;
    }
    // The new name lives only in the window's text; the clan's record keeps the old one.
    EXPECT_EQ(clans().m_myClan.clanname, "蜀汉");
    EXPECT_EQ(state().m_myInfo.gem, 0);
}

}  // namespace
