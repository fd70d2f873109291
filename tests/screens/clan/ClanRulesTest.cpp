// The clan, chat and ranking screens' rules without a screen: join types and
// selectors, the founding's checks in their order, the name's length, what
// every tab and state shows, titles and bars, rows that keep their entries'
// ids, the ranking's colours and arrows, and the troop request's wait.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "screens/clan/AllianceRules.h"
#include "screens/clan/ChatRules.h"
#include "screens/clan/ClanListRules.h"
#include "screens/clan/RankingRules.h"

namespace {

using alliance_rules::Founding;
using alliance_rules::Show;
using alliance_rules::Tab;

TEST(AllianceRules, JoinTypeTextsAndTheirArrowsGoRound) {
    // The three known types form a ring: raising goes 0, 1, 2 and back to 0, lowering goes 0, 2, 1
    // and back to 0, so one arrow undoes the other.
    const struct {
        int type;
        const char* text;  // null: the text shown stays
        int lower, raise;
    } cases[] = {
        {0, "无需批准", 2, 1},
        {1, "长老以上批准", 0, 2},
        {2, "禁止加入", 1, 0},
        {-1, nullptr, 2, 0},
        {3, nullptr, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const char* const text = alliance_rules::joinTypeText(c.type);
        if (c.text) {
            EXPECT_STREQ(text, c.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // The arrows are asked for from the known types 0 to 2 alone. For a type outside them this
        // test settles just the text, a null that tells the caller to leave the label as it is.
        if (c.type >= 0 && c.type <= 2) {
            EXPECT_EQ(alliance_rules::lowerJoinType(c.type), c.lower);
            EXPECT_EQ(alliance_rules::raiseJoinType(c.type), c.raise);
        }
    }
}

TEST(AllianceRules, TheTrophySelectorRunsThroughElevenValuesBothWays) {
    // Both ends wrap: one step below 0 is 10000, and one step above 10000 is 0.
    EXPECT_EQ(alliance_rules::lowerTrophies(0), 10000);
    EXPECT_EQ(alliance_rules::raiseTrophies(10000), 0);
    EXPECT_EQ(alliance_rules::raiseTrophies(3000), 4000);
    EXPECT_EQ(alliance_rules::lowerTrophies(4000), 3000);
    std::vector<int> seen;
    int value = 0;
    // The body has to run before the test, because the walk starts on 0 and 0 is also where it
    // ends. It counts the distinct stops of one round; a selector that never came back to 0 would
    // keep this loop running.
    do {
        seen.push_back(value);
        value = alliance_rules::raiseTrophies(value);
    } while (value != 0);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.back(), 10000);
}

TEST(AllianceRules, FoundingChecksTheNameThenTheVaultThenTheGold) {
    // The rows fix the order of the checks by failing several at once. With the placeholder name
    // and no gold the answer is kNoName, with "abc" and an empty vault it is kBadName, and with
    // 149999 for both vault and gold it is kSmallVault. Length is counted in UTF-8 bytes: "蜀" has
    // 3 and is refused, "蜀汉" has 6 and passes.
    const struct {
        const char* what;
        std::string name;
        // The vault's capacity comes before the gold in it, in the same order as the arguments of
        // foundingCheck; both limits are 150000 and the limit itself is enough.
        int maxGold, gold;
        Founding expected;
        const char* text;
    } cases[] = {
        {"the placeholder before all", alliance_rules::kNamePlaceholder, 0, 0, Founding::kNoName, "请输入帮会名称"},
        {"one Chinese character", "蜀", 200000, 200000, Founding::kBadName, "帮会名称不合规范，请重新输入"},
        {"three letters, small vault", "abc", 0, 0, Founding::kBadName, "帮会名称不合规范，请重新输入"},
        {"four bytes pass", "abcd", 200000, 200000, Founding::kGoesAhead, ""},
        {"a vault of 149999", "蜀汉", 149999, 149999, Founding::kSmallVault, "金库容量不足150000，请先升级金库"},
        {"a vault of 150000, 149999 gold", "蜀汉", 150000, 149999, Founding::kTooLittleGold, ""},
        {"exactly 150000 gold", "蜀汉", 150000, 150000, Founding::kGoesAhead, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Founding check = alliance_rules::foundingCheck(c.name, c.maxGold, c.gold);
        EXPECT_EQ(check, c.expected);
        EXPECT_STREQ(alliance_rules::foundingRefusalText(check), c.text);
    }
}

TEST(AllianceRules, TheNameDialogWantsFourBytes) {
    // The limit is in bytes, not characters: "a蜀" is 1 + 3 = 4 bytes and passes with two
    // characters, while "蜀" is 3 bytes and fails.
    const struct {
        std::string name;
        bool enough;
    } cases[] = {{"", false}, {"abc", false}, {"蜀", false}, {"abcd", true}, {"蜀汉", true}, {"a蜀", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(alliance_rules::nameLongEnough(c.name), c.enough) << c.name;
    }
}

// A layout as one letter per widget, in the order of alliance_rules::Widget:
// K keeps it, H hides it, S shows it.
std::string letters(const alliance_rules::Layout& layout) {
    std::string text;
    // The position of a letter is the widget's index, so a change in the order of the Widget
    // values shifts the expected strings below.
    for (const Show show : layout.widgets) {
        text += show == Show::kKeep ? 'K' : show == Show::kHide ? 'H' : 'S';
    }
    return text;
}

TEST(AllianceRules, WhatEveryTabAndStateShows) {
    // Widgets: tab create, lit; edit, lit; info, lit; list, lit; side panel,
    // edit, info and rank sheets; selectors; create, save, leave, edit and
    // join buttons; emblem, member and ranking lists.
    const struct {
        const char* what;
        // tabLayout takes the tab, then whether the player is in a clan, then whether he leads it;
        // stateLayout takes a state number in place of the tab.
        alliance_rules::Layout layout;
        // Holds 21 letters, read by position. The two information tab rows differ in the 17th, the
        // edit button, which is S for the leader and H for a member. The two rows of state 3
        // differ in the 18th, the join button, which shows just for a player without a clan. An
        // unknown state keeps the widgets as they are.
        const char* shown;
        float tabListX;
    } cases[] = {
        {"create tab", alliance_rules::tabLayout(Tab::kCreate, false, false), "HSKKKKSHSSHHSSHHHHSHH", 225},
        {"edit tab", alliance_rules::tabLayout(Tab::kEdit, true, true), "KKKSSHSHSSHHSHSHHHSHH", 430},
        {"information tab, leader", alliance_rules::tabLayout(Tab::kInfo, true, true), "KKHHHSSHSHSHHHHSSHHSH", 225},
        {"information tab, member", alliance_rules::tabLayout(Tab::kInfo, true, false), "KKHHHSSHSHSHHHHSHHHSH",
         225},
        {"clan list, no clan", alliance_rules::tabLayout(Tab::kList, false, false), "SHKKHHHSHHHSHHHHHHHHS", 0},
        {"clan list, in a clan", alliance_rules::tabLayout(Tab::kList, true, false), "HHKKSHHSHHHSHHHHHHHHS", 0},
        {"state 0", alliance_rules::stateLayout(0, false, false), "HSHHHHSHSSHHSSHHHHSHH", 225},
        {"state 1", alliance_rules::stateLayout(1, true, false), "HHHHHSSHSHSHHHHSKKHSH", 225},
        {"state 2", alliance_rules::stateLayout(2, true, true), "HHHHHSSHSHSHHHHSSHHSH", 225},
        {"state 3, no clan", alliance_rules::stateLayout(3, false, false), "HHHHHSSHSHSHHHHHKSHSH", 225},
        {"state 3, in a clan", alliance_rules::stateLayout(3, true, true), "HHHHHSSHSHSHHHHHKHHSH", 225},
        {"no such state", alliance_rules::stateLayout(7, true, true), "KKKKKKKKKKKKKKKKKKKKK", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(letters(c.layout), c.shown);
        // Exact comparison of floats works here because the positions are small whole numbers,
        // which a float holds without rounding.
        EXPECT_EQ(c.layout.tabListX, c.tabListX);
    }
}

TEST(AllianceRules, StatesTitlesAndRankBars) {
    // Having no clan is decided first: with clan id 0 the answer is kNoClan even though the
    // leader's id and the player's id are both 7.
    EXPECT_EQ(alliance_rules::stateFor(0, 7, 7), alliance_rules::kNoClan);
    EXPECT_EQ(alliance_rules::stateFor(55, 7, 7), alliance_rules::kLeader);
    EXPECT_EQ(alliance_rules::stateFor(55, 9, 7), alliance_rules::kMember);
    // One value is tried on both functions, which do not cover the same range: 3 has a bar colour
    // of its own but no title, and values outside 0 to 3 fall back to the gray bar.
    const struct {
        int value;
        const char* title;
        const char* bar;
    } cases[] = {
        {0, "帮众", "ui_alliance_gray"}, {1, "长老", "ui_alliance_yellow"}, {2, "会长", "ui_alliance_red"},
        {3, "", "ui_alliance_blue"},     {-1, "", "ui_alliance_gray"},      {4, "", "ui_alliance_gray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(alliance_rules::memberTitle(c.value), c.title);
        EXPECT_EQ(alliance_rules::clanRankBar(c.value), c.bar);
    }
}

TEST(ClanLists, ARowShowsTheEntryWithItsIdAsTheListIsNow) {
    std::vector<fort::ClanMember> members(3);
    members[0].uid = 7;
    members[1].uid = 9;
    members[2].uid = 12;
    // The view keeps these ids instead of pointers or indices, because the list behind it can be
    // emptied and refilled while the rows are still on the screen.
    const std::vector<int> rows = clan_lists::rowIds(members);
    EXPECT_EQ(rows, (std::vector<int>{7, 9, 12}));
    // The list moved on after the view loaded: emptied for a new request,
    // then refilled in another order and with an entry less.
    std::vector<fort::ClanMember> now(2);
    now[0].uid = 12;
    now[1].uid = 7;
    // Row 0 was loaded with id 7, which now stands at index 1, and is still found. Row 1 held id
    // 9, which has left the list, so there is no entry. Row 3 and the huge index made from -1 lie
    // past the loaded rows and must be turned down before they are used as an index.
    const struct {
        std::size_t row;
        int uid;  // 0: none
    } cases[] = {{0, 7}, {1, 0}, {2, 12}, {3, 0}, {static_cast<std::size_t>(-1), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const fort::ClanMember* const shown = clan_lists::entryOfRow(rows, c.row, now);
        EXPECT_EQ(shown ? shown->uid : 0, c.uid);
    }
    // An emptied list, as between a new request and its answer, gives null for a row that was
    // loaded properly.
    EXPECT_EQ(clan_lists::entryOfRow(rows, 0, std::vector<fort::ClanMember>()), nullptr);
}

TEST(RankingRules, PlacesHaveTheirColoursAndChangesTheirArrows) {
    // Places 1 to 3 have their own colours; 4 and the impossible places 0 and -2 share the gray
    // one.
    const struct {
        int place;
        const char* back;
    } places[] = {{1, "ui_ranking_yellow"}, {2, "ui_ranking_red"}, {3, "ui_ranking_blue"}, {4, "ui_ranking_gray"},
                  {0, "ui_ranking_gray"},   {-2, "ui_ranking_gray"}};
    for (const auto& c : places) {
        EXPECT_EQ(ranking_rules::rowBack(c.place), c.back) << c.place;
    }
    EXPECT_EQ(ranking_rules::placeText(1), "第1名");
    const engine::Color3B green(0, 255, 0);
    const engine::Color3B red(255, 0, 0);
    const struct {
        const char* what;
        // The current place comes first, and a smaller number is a better place. From 10 to 5 is
        // therefore a rise of 10 - 5 = 5. A last place of 0 gets no special treatment: 4 - 0 = 4
        // is shown as a fall.
        int currank, lastrank;
        const char* arrow;
        const char* number;
        engine::Color3B colour;
    } changes[] = {
        {"rose from 10 to 5", 5, 10, "ui_ranking_up", "5", green},
        {"fell from 5 to 10", 10, 5, "ui_ranking_down", "5", red},
        {"kept its place", 7, 7, "ui_ranking_equ", "", engine::Color3B(255, 255, 255)},
        {"no place before", 4, 0, "ui_ranking_down", "4", red},
        {"places beyond 32 bits apart", INT_MAX, INT_MIN, "ui_ranking_down", "4294967295", red},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // The difference has to be taken in a type wider than 32 bits: INT_MAX - INT_MIN is
        // 2147483647 + 2147483648 = 4294967295, which overflows an int.
        const ranking_rules::Change change = ranking_rules::placeChange(c.currank, c.lastrank);
        EXPECT_STREQ(change.arrow, c.arrow);
        EXPECT_EQ(change.number, c.number);
        EXPECT_EQ(change.colour, c.colour);
    }
}

TEST(ChatRules, ATroopRequestWaitsFifteenMinutesAndShowsNoMore) {
    // A fixed time in place of the clock, so that the seconds left come out the same on any run.
    const int now = 1700000000;
    const struct {
        const char* what;
        // The wait is 900 seconds from this time. After 899 seconds 1 is left, and after exactly
        // 900 the request is allowed. A time in the future, as after the device's clock was set
        // back, is held to the full 900, so nobody waits longer than fifteen minutes.
        int last;
        bool allowed;
        const char* text;  // when refused
    } cases[] = {
        {"never asked (nothing stored)", 0, true, ""},
        {"899 s ago", now - 899, false, "请等待0分1秒后再次提交请求。"},
        {"900 s ago", now - 900, true, ""},
        {"just now", now, false, "请等待15分0秒后再次提交请求。"},
        {"a stored time an hour ahead", now + 3600, false, "请等待15分0秒后再次提交请求。"},
        {"a stored time far ahead", INT_MAX, false, "请等待15分0秒后再次提交请求。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const chat_rules::RequestWait wait = chat_rules::troopRequestWait(now, c.last);
        EXPECT_EQ(wait.allowed, c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(chat_rules::waitText(wait), c.text);
        }
    }
    // The key depends on the id, so a request stored under one id does not make another wait.
    EXPECT_NE(chat_rules::lastRequestKey(7), chat_rules::lastRequestKey(8));
}

}  // namespace
