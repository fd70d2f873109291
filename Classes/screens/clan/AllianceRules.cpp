/*
 * Decides what the clan window and its name dialog say and show, without touching a widget: plain
 * numbers and strings come in, and a text, a next selector value or a table of widgets to show and
 * hide comes out. Layouts are built in layers, the side panel's common entries first and then
 * those of the tab or state, a later entry replacing an earlier one. A widget no entry names stays
 * at keep, so the picture on screen can also depend on the layout applied before.
 */
#include "screens/clan/AllianceRules.h"

#include "screens/clan/RankingRules.h"

namespace alliance_rules {

namespace {

constexpr Show H = Show::kHide;
constexpr Show S = Show::kShow;

// False gives hide, not keep: a widget left over from an earlier layout is really taken away.
Show shownIf(bool shown) {
    return shown ? S : H;
}

void set(Layout& layout, std::initializer_list<std::pair<Widget, Show>> widgets) {
    for (const auto& [widget, show] : widgets) {
        layout.widgets[widget] = show;
    }
}

// What every tab of the side panel shows below the tab bar: the panel, the
// create tab's or the information tab's sheet and their controls.
void sidePanel(Layout& layout, bool editing) {
    // The two are opposites: the emblem picker and the selectors come with the edit sheet, the
    // member list with the information sheet.
    const Show edit = shownIf(editing);
    const Show info = shownIf(!editing);
    set(layout, {{kSidePanel, S},
                 {kEditPanel, edit},
                 {kInfoPanel, info},
                 {kRankPanel, H},
                 {kSelectors, edit},
                 {kFlagList, edit},
                 {kMemberList, info},
                 {kRankingList, H}});
}

}  // namespace

const char* joinTypeText(int type) {
    // The type is the index, so the order of the texts matters. -1 or 3 gives null, on which
    // showJoinType leaves its text alone.
    static const char* const kTexts[kJoinTypes] = {"无需批准", "长老以上批准", "禁止加入"};
    return type >= 0 && type < kJoinTypes ? kTexts[type] : nullptr;
}

int lowerJoinType(int type) {
    return type - 1 < 0 ? kJoinTypes - 1 : type - 1;
}

int raiseJoinType(int type) {
    return type + 1 >= kJoinTypes ? 0 : type + 1;
}

// Zero is a stop of its own: 1000 goes to 0, and the next press, at -1000, wraps to 10000.
int lowerTrophies(int trophies) {
    return trophies - kTrophyStep < 0 ? kMaxTrophies : trophies - kTrophyStep;
}

// 9000 goes to 10000, which is still allowed; the next press would make 11000 and gives 0.
int raiseTrophies(int trophies) {
    return trophies + kTrophyStep > kMaxTrophies ? 0 : trophies + kTrophyStep;
}

// The first failing check wins. With room for 100000 and 50000 gold the answer is kSmallVault, not
// the gold shortage.
Founding foundingCheck(const std::string& name, int maxGold, int gold) {
    if (name == kNamePlaceholder) {
        return Founding::kNoName;
    }
    // Bytes are counted, not characters: in UTF-8 one common Chinese character has three and
    // fails, two have six and pass. The placeholder is long enough to pass, so it has to be caught
    // above.
    if (name.size() <= 3) {
        return Founding::kBadName;
    }
    if (maxGold < kFoundingCost) {
        return Founding::kSmallVault;
    }
    return gold < kFoundingCost ? Founding::kTooLittleGold : Founding::kGoesAhead;
}

// pressCJ reads an empty text as "go on", so kTooLittleGold reaches createClan, which reports the
// missing amount.
const char* foundingRefusalText(Founding check) {
    switch (check) {
        case Founding::kNoName:
            return "请输入帮会名称";
        case Founding::kBadName:
            return "帮会名称不合规范，请重新输入";
        case Founding::kSmallVault:
            return "金库容量不足150000，请先升级金库";
        default:
            return "";
    }
}

bool nameLongEnough(const std::string& name) {
    return name.size() >= static_cast<std::size_t>(kShortestName);
}

// The clan id is tested first, so with id 0 the leader does not matter. kOtherClan is not among
// the results; notification 25 sets it.
State stateFor(int myClanId, int leader, int uid) {
    if (myClanId == 0) {
        return kNoClan;
    }
    return leader == uid ? kLeader : kMember;
}

Layout tabLayout(Tab tab, bool hasClan, bool leads) {
    Layout layout;
    switch (tab) {
        case Tab::kCreate:
            sidePanel(layout, true);
            set(layout, {{kTabCreate, H}, {kTabCreateLit, S}, {kTabList, S}, {kTabListLit, H}, {kCreateButton, S},
                         {kSaveButton, H}, {kLeaveButton, H}, {kEditButton, H}, {kJoinButton, H}});
            layout.tabListX = kSecondTabX;
            break;
        case Tab::kEdit:
            sidePanel(layout, true);
            set(layout, {{kTabEditLit, S}, {kTabInfo, S}, {kTabInfoLit, H}, {kTabList, S}, {kTabListLit, H},
                         {kCreateButton, H}, {kSaveButton, S}, {kLeaveButton, H}, {kEditButton, H},
                         {kJoinButton, H}});
            // The edit tab takes the second place at 225, so the list button moves on to 430.
            layout.tabListX = kThirdTabX;
            break;
        case Tab::kInfo:
            sidePanel(layout, false);
            set(layout, {{kTabEdit, H}, {kTabEditLit, H}, {kTabInfo, H}, {kTabInfoLit, S}, {kTabList, S},
                         {kTabListLit, H}, {kCreateButton, H}, {kSaveButton, H}, {kLeaveButton, S},
                         {kEditButton, shownIf(leads)}, {kJoinButton, H}});
            layout.tabListX = kSecondTabX;
            break;
        // sidePanel is not used here, so its widgets are named one by one. tabListX stays 0
        // because the list button itself is hidden.
        case Tab::kList:
            set(layout, {{kTabCreate, shownIf(!hasClan)}, {kTabCreateLit, H}, {kTabInfo, shownIf(hasClan)},
                         {kTabInfoLit, H}, {kTabList, H}, {kTabListLit, S}, {kSidePanel, H}, {kEditPanel, H},
                         {kInfoPanel, H}, {kRankPanel, S}, {kSelectors, H}, {kCreateButton, H}, {kSaveButton, H},
                         {kLeaveButton, H}, {kEditButton, H}, {kJoinButton, H}, {kFlagList, H},
                         {kMemberList, H}, {kRankingList, S}});
            break;
    }
    return layout;
}

Layout stateLayout(int state, bool hasClan, bool leads) {
    if (state == kNoClan) {
        Layout layout = tabLayout(Tab::kCreate, hasClan, leads);
        set(layout, {{kTabInfo, H}, {kTabInfoLit, H}, {kTabEdit, H}, {kTabEditLit, H}});
        return layout;
    }
    // An unknown state gives a layout of nothing but keep, so applying it changes nothing on
    // screen.
    if (state != kMember && state != kLeader && state != kOtherClan) {
        return Layout();
    }
    // The other three states share the information view and differ in its buttons. Another clan
    // can be joined from there just by a player who has none.
    Layout layout;
    sidePanel(layout, false);
    set(layout, {{kTabInfoLit, S}, {kTabInfo, H}, {kTabEdit, H}, {kTabEditLit, H}, {kTabCreate, H},
                 {kTabCreateLit, H}, {kTabListLit, H}, {kTabList, S}, {kCreateButton, H}, {kSaveButton, H}});
    layout.tabListX = kSecondTabX;
    if (state == kMember) {
        set(layout, {{kLeaveButton, S}});
    } else if (state == kOtherClan) {
        set(layout, {{kLeaveButton, H}, {kJoinButton, shownIf(!hasClan)}});
    } else {
        set(layout, {{kLeaveButton, S}, {kEditButton, shownIf(leads)}, {kJoinButton, H}});
    }
    return layout;
}

// Rank 2 is the leader's, the one onNotify gives the founder of a new clan.
const char* memberTitle(int rightcode) {
    static const char* const kTitles[] = {"帮众", "长老", "会长"};
    return rightcode >= 0 && rightcode <= 2 ? kTitles[rightcode] : "";
}

std::string clanRankBar(int rank) {
    return std::string("ui_alliance_") + ranking_rules::placeColour(rank);
}

}  // namespace alliance_rules
