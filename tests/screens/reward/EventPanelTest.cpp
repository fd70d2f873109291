// The test-period event panel and its pages: the tabs and what each shows,
// the glows, the growth-task award and the milestone lists' claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/TableView.h"
#include "engine/gui/TableViewCell.h"
#include "engine/particles/ParticleEmitter.h"
#include "fort/card/CardMgr.h"
#include "fort/task/TaskMgr.h"
#include "screens/reward/Neice.h"
#include "screens/reward/RewardScreensFixture.h"
#include "screens/reward/ViewNeice.h"
#include "screens/reward/ViewNeice_xx.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

using reward_test::RewardScreenTest;
using reward_test::shows;

constexpr ListId kLists[] = {ListId::ViewNeice_qd, ListId::ViewNeice_js, ListId::ViewNeice_cj,
                             ListId::ViewNeice_ry, ListId::ViewNeice_wj, ListId::ViewNeice_xx};

class EventPanelTest : public RewardScreenTest {
protected:
    EventPanelTest() { setMoney(0, 500000, 0, 500000, 0); }

    Neice& open() {
        world().showNeiceUI();
        EXPECT_TRUE(world().neice);
        return *world().neice.get();
    }

    // Which of the six page lists show: "qd", "js", ... joined.
    std::string shownLists() {
        static const char* const kNames[] = {"qd", "js", "cj", "ry", "wj", "xx"};
        std::string shown;
        for (std::size_t i = 0; i < std::size(kLists); ++i) {
            const DialogList* const list = world().list(kLists[i]);
            if (list && list->isVisible()) {
                shown += std::string(shown.empty() ? "" : " ") + kNames[i];
            }
        }
        return shown;
    }

    // Per milestone from the first: '.' bare, 'C' the claim button, 'x' claimed.
    std::string rows(ViewNeiceList& list) {
        std::string picture;
        const std::size_t n = list.rows.size();
        for (std::size_t k = 0; k < n; ++k) {
            engine::TableViewCell* const cell = rowCell(*list.tableView.get(), n - 1 - k);
            const bool claim = !buttonsOf(*cell, "ui_neice_btn_get").empty();
            picture += claim ? 'C' : (showsPicture(*cell, "ui_neice_img_get") ? 'x' : '.');
        }
        return picture;
    }

    // The glowing tabs that are lit: their tab numbers.
    static std::string litTabs(const Neice& panel) {
        static const int kTabs[] = {0, 2, 3, 4, 5, 6};
        std::string lit;
        for (std::size_t i = 0; i < panel.tabGlows.size(); ++i) {
            const engine::ParticleEmitter* const glow = panel.tabGlows[i].get();
            if (glow && glow->isActive()) {
                lit += std::to_string(kTabs[i]);
            }
        }
        return lit;
    }
};

TEST_F(EventPanelTest, TabsShowTheirPageAndList) {
    Neice& panel = open();
    EXPECT_EQ(panel.curIndex, 0);
    EXPECT_EQ(shownLists(), "qd");
    EXPECT_FALSE(panel.czAwardButton->isVisible());
    for (const auto& [tab, lists] : std::vector<std::pair<int, std::string>>{
             {1, ""}, {2, "js"}, {3, ""}, {4, "cj"}, {5, "ry"}, {6, "wj"}, {7, "xx"}, {0, "qd"}}) {
        panel.showIndex(tab);
        EXPECT_EQ(shownLists(), lists) << tab;
        for (int page = 0; page < Neice::kTabs; ++page) {
            EXPECT_EQ(panel.pages[static_cast<std::size_t>(page)]->isVisible(), page == tab) << tab << " " << page;
        }
    }
    // The text page opens at the top of its 1200 points.
    const ViewNeice_xx* const text = world().viewNeice_xx.get();
    EXPECT_FLOAT_EQ(text->view->contentOffset().y, -740);
}

TEST_F(EventPanelTest, TheGrowthTaskAwardOnceTheChainIsDone) {
    taskIs(10020, 1);
    Neice& panel = open();
    panel.showIndex(3);
    EXPECT_FALSE(panel.czAwardButton->isVisible());
    EXPECT_FALSE(panel.czAwardDone->isVisible());
    EXPECT_EQ(litTabs(panel), "");
    world().hideNeiceUI();

    taskIs(10024, 1);
    Neice& done = open();
    EXPECT_EQ(litTabs(done), "3");
    done.showIndex(3);
    ASSERT_TRUE(done.czAwardButton->isVisible());
    press(done.czAwardButton);
    EXPECT_EQ(state().m_myInfo.gold, 200000);
    EXPECT_EQ(state().m_myInfo.oil, 200000);
    EXPECT_EQ(state().m_myInfo.gem, 2000);
    EXPECT_EQ(state().m_taskAward, 1);
    EXPECT_FALSE(done.czAwardButton->isVisible());
    EXPECT_TRUE(done.czAwardDone->isVisible());
    EXPECT_EQ(litTabs(done), "");
    // A late press pays nothing more.
    done.getCZAward(nullptr);
    EXPECT_EQ(state().m_myInfo.gem, 2000);
    EXPECT_EQ(requestsTo("vellum_awardctrl.php"), (std::vector<std::string>{"ctrl=2&val=1"}));
}

TEST_F(EventPanelTest, TheTabsGlowByTheirTests) {
    state().m_lifeDay = 4;
    state().m_loginDay = 3;
    addRecord(20103);  // town hall level 3, one milestone claimed
    state().m_townhallAward = 1;
    state().m_myInfo.cup = 79;
    state().m_cupAward = 2;
    state().m_achievementAward = 9;  // a counter no list has: no glow, nothing read past the list
    Neice& panel = open();
    EXPECT_EQ(litTabs(panel), "02");  // no hero card: level 1, short of the first milestone

    state().m_myInfo.cup = 80;
    state().m_loginDay = 4;
    panel.refreshFX();
    EXPECT_EQ(litTabs(panel), "25");
}

TEST_F(EventPanelTest, MilestoneListsClaimTheRowTheyOffer) {
    state().m_lifeDay = 0;
    open();
    ViewNeiceList& signIn = *world().viewNeice_qd.get();
    EXPECT_EQ(rows(signIn), "C.........");
    press(buttonsOf(*rowCell(*signIn.tableView.get(), 9), "ui_neice_btn_get").front());
    EXPECT_EQ(rows(signIn), "x.........");
    EXPECT_EQ(state().m_myInfo.gem, 10);
    EXPECT_EQ(state().m_loginDay, 1);

    // Three kinds complete and one milestone claimed: the row for 3 offers 300 gems.
    state().m_achievementAward = 1;
    for (const int kind : {0, 2, 4}) {
        state().m_achievementStars[static_cast<std::size_t>(kind)] = 3;
    }
    world().hideNeiceUI();
    open();
    ViewNeiceList& achievements = *world().viewNeice_cj.get();
    EXPECT_EQ(rows(achievements), "xC..");
    EXPECT_TRUE(shows(*rowCell(*achievements.tableView.get(), 2), "300"));
    UIButton* const claim = buttonsOf(*rowCell(*achievements.tableView.get(), 2), "ui_neice_btn_get").front();
    // The server's counters move on before the press: it claims nothing.
    state().m_achievementAward = 2;
    achievements.getAward(claim);
    EXPECT_EQ(state().m_myInfo.gem, 10);
    state().m_achievementAward = 1;
    achievements.getAward(claim);
    EXPECT_EQ(state().m_myInfo.gem, 310);
    EXPECT_EQ(state().m_achievementAward, 2);
    EXPECT_EQ(requestsTo("vellum_awardctrl.php"), (std::vector<std::string>{"ctrl=1&val=1", "ctrl=3&val=2"}));
}

TEST_F(EventPanelTest, HonourMilestonesPayCardsFromTheServer) {
    state().m_myInfo.cup = 100;
    open();
    ViewNeiceList& honour = *world().viewNeice_ry.get();
    EXPECT_EQ(rows(honour), "C............");  // 50 is reached too, but 20 comes first
    engine::TableViewCell* const first = rowCell(*honour.tableView.get(), 12);
    EXPECT_TRUE(shows(*first, "到达      20"));
    EXPECT_TRUE(showsPicture(*first, "heroicon_1"));  // card 110032: colour 2
    EXPECT_TRUE(showsPicture(*first, "hero2_3"));     // its hero's unit 30300
    press(buttonsOf(*first, "ui_neice_btn_get").front());
    EXPECT_EQ(state().m_myInfo.gem, 0);  // the card comes from the server
    EXPECT_EQ(state().m_cupAward, 1);
    EXPECT_EQ(requestsTo("vellum_awardctrl.php"), (std::vector<std::string>{"ctrl=5&val=1"}));
    // Trophies fell below a claimed milestone: that row shows nothing.
    state().m_myInfo.cup = 10;
    state().m_cupAward = 1;
    world().hideNeiceUI();
    open();
    EXPECT_EQ(rows(*world().viewNeice_ry.get()), ".............");
}

}  // namespace
