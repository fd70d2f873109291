// What the clan, chat and ranking screens look like: each drawn with the
// glyph atlas over the system's CJK font and the placeholder pictures of the
// data pack.
#include <gtest/gtest.h>

#include "screens/clan/ClanScreensFixture.h"
#include "engine/gui/EditBox.h"
#include "engine/text/TextRenderer.h"
#include "fort/hub/NotifyIds.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/ChatUI.h"
#include "shell/GameWorld.h"
#include "ui/UIInput.h"

namespace {

class ClanGolden : public clan_test::ClanScreenTest {
protected:
    // The base fixture is already set up here; the rasterizer is then taken off and the
    // MapFont2Mgr singleton dropped, so that glyphs kept by an earlier test stay out of the
    // picture. The destructor drops it again for the tests that follow.
    ClanGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
        world().hideMainUI();
    }
    ~ClanGolden() override { lumen::MapFont2Mgr::destroySingleton(); }

    // As the keyboard types into a box.
    static void type(UIInput* input, const char* text) {
        // A failed assertion returns from this helper alone; the calling test still goes on to
        // draw and compare.
        ASSERT_TRUE(input && input->editBox);
        input->editBox->beginEditing();
        input->editBox->insertText(text);
        input->editBox->endEditing();
    }
};

TEST_F(ClanGolden, TheClanWindowForFoundingAClan) {
    // 160000 and 200000 both clear the 150000 that the founding check asks for.
    setMoney(160000, 200000, 0, 1000, 0);
    world().showAllianceUI();
    world().allianceUI->setName("蜀汉##雄");
    world().allianceUI->xztj_right(nullptr);
    world().allianceUI->xzsl_right(nullptr);
    EXPECT_TRUE(shownAs("clan_founding.png"));
}

TEST_F(ClanGolden, TheClanWindowWithTheOwnClansInformation) {
    joinOwnClan(true);
    world().showAllianceUI();
    // Members go in after the window is open, since the HUD's way in leaves the member list empty,
    // and the notification comes last so that the list is complete when it is heard.
    clans().addMember(member(7, "守城者", 2));
    // This name starts like a colour code; RankingUITest expects the # of such a name to be
    // doubled in the shown text.
    clans().addMember(member(12, "#ff0000关平", 1));
    clans().addMember(member(13, "周仓", 0));
    notify(fort::NotifyId::OwnClanLed);
    EXPECT_TRUE(shownAs("clan_information.png"));
}

TEST_F(ClanGolden, TheClanRankingWithTheOwnClanBar) {
    joinOwnClan(false);
    world().showAllianceUI();
    world().allianceUI->showBHLB();
    // Id 55 is the clan joined above, so the own clan is also one of the ranked ones.
    clanRankingCame({clan(60, "魏"), clan(61, "吴"), clan(55, "蜀汉"), clan(63, "#00ff00群")});
    EXPECT_TRUE(shownAs("clan_ranking.png"));
}

TEST_F(ClanGolden, TheNameDialog) {
    world().showAllianceOtherUI();
    EXPECT_TRUE(shownAs("clan_name_dialog.png"));
}

// The typed name reads on its box.
TEST_F(ClanGolden, TheNameDialogWithATypedName) {
    world().showAllianceOtherUI();
    type(world().allianceOtherUI->nameInput, "季汉");
    EXPECT_TRUE(shownAs("clan_name_typed.png"));
}

TEST_F(ClanGolden, TheChatWithATroopRequest) {
    joinOwnClan(false);
    world().showChatUI();
    clans().addOldChat(chatLine(3, "关平", "请支援我一些士兵吧！", 1));
    clans().addOldChat(chatLine(2, "周仓", "今晚攻城"));
    clans().addOldChat(chatLine(1, "张#飞", "#ff0000红字"));
    notify(fort::NotifyId::ClanChatArrived);
    EXPECT_TRUE(shownAs("clan_chat_troop_request.png"));
}

// The typed line reads on its box.
TEST_F(ClanGolden, TheChatWithATypedLine) {
    joinOwnClan(false);
    world().showChatUI();
    type(world().chatUI->chatInput, "今晚攻城，请支援！");
    EXPECT_TRUE(shownAs("clan_chat_typed.png"));
}

TEST_F(ClanGolden, TheTroopSupportPanel) {
    joinOwnClan(false);
    world().showChatUI();
    world().showAssistUI();
    EXPECT_TRUE(shownAs("clan_troop_support.png"));
}

TEST_F(ClanGolden, ThePlayerRankingWhileLoading) {
    world().showRankingUI();
    EXPECT_TRUE(shownAs("ranking_loading.png"));
}

TEST_F(ClanGolden, ThePlayerRankingWithRows) {
    world().showRankingUI();
    // The rows cover the three arrows: place 1 kept, place 2 up from 5, place 3 down from 2, and
    // place 4 with a last rank of 0, which counts as a fall.
    rankingCame({{20001, "吕布", 30, 3200, 1, 1}, {20002, "赵云", 28, 3100, 2, 5}, {7, "守城者", 6, 420, 3, 2},
                 {20003, "马超", 25, 2900, 4, 0}});
    EXPECT_TRUE(shownAs("ranking_rows.png"));
}

}  // namespace
