// The older clan window, which nothing in play opens: its pages, tabs and
// placeholder lists, opened straight through the host.
#include <gtest/gtest.h>

#include <string>

#include "screens/clan/ClanScreensFixture.h"
#include "engine/gui/EditBox.h"
#include "screens/clan/ClanPageLists.h"
#include "screens/clan/ClanUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIInput.h"

namespace {

using clan_test::shows;
using clan_test::textsIn;

class ClanUITest : public clan_test::ClanScreenTest {
protected:
    // The window is opened here, so a test body starts with it on its first page and with the HUD
    // out of the way.
    ClanUITest() {
        world().hideMainUI();
        world().showClanUI();
    }

    // Needs the window to be open; after hideClanUI a test has to look at world().clanUI instead.
    ClanUI& window() const { return *world().clanUI.get(); }

    // Which of the three tabs is lit; its button is hidden and the others shown.
    std::string litTab() const {
        const ClanUI& w = window();
        const struct {
            const char* name;
            const UIButton* tab;
            const UIImage* lit;
        } tabs[] = {{"join", w.joinTab, w.joinTabLit}, {"create", w.createTab, w.createTabLit},
                    {"search", w.searchTab, w.searchTabLit}};
        std::string lit;
        for (const auto& t : tabs) {
            // A tab is lit when its picture shows and its button does not. If both or neither
            // show, a "?" is added, so a plain "join" also proves that the other two tabs are in
            // their unlit state.
            if (seen(t.lit) && !seen(t.tab)) {
                lit += t.name;
            } else if (seen(t.lit) || !seen(t.tab)) {
                lit += "?";
            }
        }
        return lit;
    }
};

TEST_F(ClanUITest, ItOpensOnTheJoinTabWithTenPlaceholderRows) {
    EXPECT_EQ(window().page, ClanUI::kJoin);
    EXPECT_EQ(litTab(), "join");
    EXPECT_TRUE(seen(world().viewJoinClan.get()));
    EXPECT_FALSE(seen(world().viewSearchClan.get()));
    EXPECT_FALSE(seen(world().viewClanInfo.get()));
    ViewJoinClan& joins = *world().viewJoinClan.get();
    // Stops the test here on a wrong count, before a cell is taken from the table.
    ASSERT_EQ(joins.rows.size(), 10u);
    const engine::TableViewCell* const first = joins.tableView->cellAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(textsIn(*first), (std::vector<std::string>{"名字名字名字", "任何人可加入", "点击查看详细信息", "人数",
                                                        "10/20", "9999"}));
}

TEST_F(ClanUITest, ARowOfTheJoinListOpensTheInformationPageATenthOfASecondLater) {
    ViewJoinClan& joins = *world().viewJoinClan.get();
    // The touch only starts a delay of a tenth of a second, so the page is still kJoin right after
    // it; waiting 0.15 s gets past the delay.
    joins.cellTouched(*joins.tableView.get(), *joins.tableView->cellAtIndex(2));
    EXPECT_EQ(window().page, ClanUI::kJoin);
    wait(0.15f);
    EXPECT_EQ(window().page, ClanUI::kInfo);
    EXPECT_TRUE(seen(world().viewClanInfo.get()));
    EXPECT_FALSE(seen(world().viewJoinClan.get()));
    // The information page has no tab of its own and leaves the one it was reached from lit.
    EXPECT_EQ(litTab(), "join");
}

TEST_F(ClanUITest, ATouchedRowWhoseWindowHasGoneOpensNothing) {
    ViewJoinClan& joins = *world().viewJoinClan.get();
    joins.cellTouched(*joins.tableView.get(), *joins.tableView->cellAtIndex(0));
    // The window goes while the delayed opening is still pending; when its time comes it must
    // neither use the window that is gone nor bring up a new one.
    world().hideClanUI();
    wait(0.15f);
    EXPECT_FALSE(world().clanUI);
}

TEST_F(ClanUITest, TheCreatePageEmptiesItsEntriesAndItsControlsDoNothing) {
    tap(window().createTab);
    EXPECT_EQ(litTab(), "create");
    window().nameInput->editBox->setText("蜀汉");
    window().sloganInput->editBox->setText("兴复汉室");
    // Going to another tab and back is what empties the entries, so both texts are set before this
    // round trip.
    tap(window().joinTab);
    tap(window().createTab);
    EXPECT_EQ(window().nameInput->editBox->text(), "");
    EXPECT_EQ(window().sloganInput->editBox->text(), "");
    EXPECT_TRUE(shows(window(), "任何人可加入"));
    EXPECT_TRUE(shows(window(), "50000"));
    EXPECT_EQ(window().nameInput->editBox->maxLength(), 24);
    EXPECT_EQ(window().sloganInput->editBox->maxLength(), 36);
    // Empties the queue of unread requests, so that the check at the end is about the taps below
    // alone.
    newRequests();
    for (UIButton* const control : {window().typePrev, window().typeNext, window().requirementPrev,
                                    window().requirementNext, window().createButton}) {
        // The tap fails on a control that is not visible, so this also proves that the five are on
        // the page.
        tap(control);
    }
    EXPECT_EQ(window().page, ClanUI::kCreate);
    EXPECT_TRUE(newRequests().empty());
}

TEST_F(ClanUITest, TheEmblemChooserKeepsTheCreateTabLitUntilAnotherTab) {
    tap(window().createTab);
    tap(window().iconButton);
    EXPECT_EQ(window().page, ClanUI::kEmblems);
    // The chooser is a page of its own under the create tab: the tab stays lit although the page
    // has changed and the create button is hidden.
    EXPECT_EQ(litTab(), "create");
    // The first and the last of the fifty emblems stand for the whole set, and one in between
    // fixes the position in the grid.
    EXPECT_TRUE(seen(window().iconButtons[0]));
    EXPECT_TRUE(seen(window().iconButtons[49]));
    EXPECT_EQ(window().iconButtons[13]->position(), engine::Vec2(335, 220));
    EXPECT_FALSE(seen(window().createButton));
    tap(window().searchTab);
    EXPECT_EQ(window().page, ClanUI::kSearch);
    EXPECT_EQ(litTab(), "search");
    EXPECT_FALSE(seen(window().iconButtons[0]));
    EXPECT_TRUE(seen(world().viewSearchClan.get()));
    EXPECT_TRUE(seen(window().searchButton));
    EXPECT_TRUE(shows(window(), "输入联盟名称进行搜索"));
}

}  // namespace
