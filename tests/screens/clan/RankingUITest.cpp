// The player ranking: asked for at every opening, shown when it has come,
// and a way to visit the ranked players' bases.
#include <gtest/gtest.h>

#include <string>

#include "screens/clan/ClanScreensFixture.h"
#include "screens/clan/RankingUI.h"
#include "screens/clan/ViewRanking.h"
#include "shell/ChgScene.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

using clan_test::shows;

class RankingUITest : public clan_test::ClanScreenTest {
protected:
    RankingUITest() { world().hideMainUI(); }

    RankingUI& window() const { return *world().rankingUI.get(); }
    ViewRanking& rows() const { return *world().viewRanking.get(); }

    // The last two numbers are the current and the last place. The third row is the player
    // himself, uid 7, and the fourth has a name that starts like a colour code and no earlier
    // place.
    static std::vector<fort::RankUserInfo> fourPlayers() {
        return {{20001, "吕布", 30, 3200, 1, 1}, {20002, "赵云", 28, 3100, 2, 5}, {7, "守城者", 6, 420, 3, 2},
                {20003, "#ff0000马超", 25, 2900, 4, 0}};
    }
};

TEST_F(RankingUITest, EveryOpeningAsksAnewAndShowsTheLoadingPictureUntilTheRankingComes) {
    state().m_rankList = fourPlayers();  // an old ranking is not shown
    world().showRankingUI();
    EXPECT_TRUE(state().m_rankList.empty());
    EXPECT_EQ(newRequests(), std::vector<std::string>{"rankctrl2.php ctrl=2&type=cup"});
    EXPECT_TRUE(seen(window().loadingImage));
    EXPECT_TRUE(rows().rows.empty());
    // The player's own name and cups come from his own data, so they are there while the ranking
    // is still on its way.
    EXPECT_TRUE(shows(window(), "守城者"));
    EXPECT_TRUE(shows(window(), "420"));
    // An empty ranking is an answer too: the loading picture goes although there are no rows to
    // show.
    rankingCame({});
    EXPECT_FALSE(seen(window().loadingImage));
    EXPECT_TRUE(rows().rows.empty());
}

TEST_F(RankingUITest, RowsShowTheFirstPlaceOnTopWithTheirChanges) {
    world().showRankingUI();
    // Has to follow the opening, which empties the ranking list.
    rankingCame(fourPlayers());
    EXPECT_FALSE(seen(window().loadingImage));
    ASSERT_EQ(rows().rows.size(), 4u);
    const engine::TableView& table = *rows().tableView.get();
    // The y axis points up, so the higher row has the greater y.
    EXPECT_GT(table.cellOrigin(0).y, table.cellOrigin(3).y) << "the first place on top";
    const struct {
        std::size_t row;
        const char* place;
        // The distance between the two places: 5 - 2 = 3 for the second row, 3 - 2 = 1 for the
        // third and 4 - 0 = 4 for the fourth.
        const char* change;  // "" for none
        const char* name;
    } cases[] = {
        {0, "第1名", "", "吕布"},
        {1, "第2名", "3", "赵云"},
        {2, "第3名", "1", "守城者"},
        {3, "第4名", "4", "##ff0000马超"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const engine::TableViewCell* const cell = table.cellAtIndex(c.row);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(shows(*cell, c.place));
        EXPECT_TRUE(shows(*cell, c.name));
        if (*c.change) {
            EXPECT_TRUE(shows(*cell, c.change));
        }
    }
}

TEST_F(RankingUITest, ALookUpVisitsThePlayerOfItsRowOrNobodyOnceTheRankingHasLostIt) {
    world().showRankingUI();
    rankingCame(fourPlayers());
    // Takes the opening's own request out of the way, so that the next call returns just what the
    // tap sent.
    newRequests();
    tap(rows().lookUpButtons[2].get());  // the player's own row
    EXPECT_EQ(newRequests(), std::vector<std::string>{"warctrl2.php ctrl=4&destuid=7"});
    // The visit starts the scene change and closes both the ranking window and its list.
    EXPECT_TRUE(world().chgScene);
    EXPECT_FALSE(world().rankingUI);
    EXPECT_FALSE(world().viewRanking);

    world().hideChgScene();
    // Set back by hand so that the second half starts from home, as the first did.
    state().m_gameMode = fort::LogicInfo::kModeHome;
    world().showRankingUI();
    rankingCame(fourPlayers());
    newRequests();
    // The button belongs to a row that is already built. Clearing the list without a notification
    // leaves that row on the screen, so it can still be tapped when its player is no longer in the
    // list.
    UIButton* const lookUp = rows().lookUpButtons[1].get();
    state().m_rankList.clear();  // asked anew, not come yet
    testing_support::LogCapture log;
    tap(lookUp);
    EXPECT_TRUE(newRequests().empty());
    EXPECT_TRUE(world().rankingUI);
    EXPECT_TRUE(log.contains("no longer ranked")) << log.text();
}

TEST_F(RankingUITest, TheCloseSlidesOutAndItsDelayedCloseSparesANewWindow) {
    world().showRankingUI();
    window().menuCloseCallback(nullptr);
    wait(0.6f);
    EXPECT_FALSE(world().rankingUI);
    world().showRankingUI();
    // The first window's delayed close is still pending when it is hidden and a second one opens.
    // Waiting 0.7 s outlasts the slide, so a close aimed at whatever window is open would take the
    // new one away.
    window().menuCloseCallback(nullptr);
    world().hideRankingUI();  // closed before its slide ends
    world().showRankingUI();
    wait(0.7f);
    EXPECT_TRUE(world().rankingUI);
}

}  // namespace
