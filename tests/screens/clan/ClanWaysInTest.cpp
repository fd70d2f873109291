// The home HUD's ways into the clan, chat and ranking screens.
#include <gtest/gtest.h>

#include "screens/clan/ClanScreensFixture.h"
#include "screens/clan/AllianceUI.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"

namespace {

class ClanWaysIn : public clan_test::ClanScreenTest {
protected:
    MainUI& hud() const { return *world().mainUI.get(); }
};

TEST_F(ClanWaysIn, TheHudsChatAndRankingButtonsOpenTheirScreens) {
    ASSERT_TRUE(world().mainUI);
    tap(hud().chatButton);
    EXPECT_TRUE(world().chatUI);
    // The next tap goes through the touch routing and could land on the chat if it stayed open.
    world().hideChatUI();
    tap(hud().rankingButton);
    EXPECT_TRUE(world().rankingUI);
}

TEST_F(ClanWaysIn, TheClanButtonAsksAMemberForTheClansDataAfterTheRanking) {
    joinOwnClan(false);
    // A member left from before, to prove that opening the window empties the list before the new
    // data comes.
    clans().addMember(member(9, "刘备", 2));
    newRequests();
    hud().menuAllianceCallback(nullptr);
    ASSERT_TRUE(world().allianceUI);
    EXPECT_EQ(world().allianceUI->state, AllianceUI::kMember);
    EXPECT_TRUE(clans().m_members.empty());
    // The order matters as well as the content: the ranking is asked for first, and msgnums counts
    // on from 1 to 2.
    EXPECT_EQ(newRequests(), (std::vector<std::string>{"clanctrl.php ctrl=9&msgnums=1",
                                                       "clanctrl.php ctrl=7&clanid=55&msgnums=2"}));
}

}  // namespace
