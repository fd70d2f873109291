#pragma once

#include <array>
#include <cstddef>
#include <string>

// The rules of the clan window and its name dialog without a screen: the
// join-type texts and the two selectors, the founding's checks in their
// order, the name's length, which widget each tab and each state shows, the
// members' titles and the clan ranking's bars.
namespace alliance_rules {

constexpr int kJoinTypes = 3;
constexpr int kTrophyStep = 1000;
constexpr int kMaxTrophies = 10000;
constexpr int kEmblems = 30;
constexpr int kFoundingCost = 150000;
constexpr int kShortestName = 4;  // bytes

constexpr const char* kNamePlaceholder = "点击加号输入名称";
constexpr const char* kNameTooShort = "工会名称至少需要4个英文或者2个中文字符";
constexpr const char* kLeaveQuestion = "您确定要退出帮会么？";

// The window's state word.
enum State { kNoClan = 0, kMember = 1, kLeader = 2, kOtherClan = 3 };

// The text of a join type; null for a type outside 0 to 2 (the text shown stays).
const char* joinTypeText(int type);
// The arrows: the join type one down (0 becomes 2) or up (2 becomes 0); the
// minimum trophies 1000 down (below 0 becomes 10000) or up (above 10000 becomes 0).
int lowerJoinType(int type);
int raiseJoinType(int type);
int lowerTrophies(int trophies);
int raiseTrophies(int trophies);

// The checks of the create button, in their order: the placeholder still
// shown, a name of three bytes or fewer, a vault below 150000 gold, gold
// below 150000 (the gold-shortage box offers the rest for gems).
enum class Founding { kGoesAhead, kNoName, kBadName, kSmallVault, kTooLittleGold };
Founding foundingCheck(const std::string& name, int maxGold, int gold);
// The message-box text of a refusal; "" for kGoesAhead and kTooLittleGold.
const char* foundingRefusalText(Founding check);

// The name dialog's rule: at least four bytes.
bool nameLongEnough(const std::string& name);

// The window's state for the player: no clan, a member, or the leader.
State stateFor(int myClanId, int leader, int uid);

// What a layout does to one widget.
enum class Show { kKeep, kHide, kShow };

// The widgets the tabs and states show and hide.
enum Widget : std::size_t {
    kTabCreate,
    kTabCreateLit,
    kTabEdit,
    kTabEditLit,
    kTabInfo,
    kTabInfoLit,
    kTabList,
    kTabListLit,
    kSidePanel,
    kEditPanel,
    kInfoPanel,
    kRankPanel,
    kSelectors,  // the plus button and the four arrows
    kCreateButton,
    kSaveButton,
    kLeaveButton,
    kEditButton,
    kJoinButton,
    kFlagList,
    kMemberList,
    kRankingList,
    kWidgetCount
};

struct Layout {
    std::array<Show, kWidgetCount> widgets{};  // every one kKeep unless set
    // Where the clan-list tab's button stands: 225, or 430 on the edit tab;
    // 0 leaves it.
    float tabListX = 0;

    Show operator[](Widget widget) const { return widgets[widget]; }
};

enum class Tab { kCreate, kEdit, kInfo, kList };

constexpr float kFirstTabX = 20;
constexpr float kSecondTabX = 225;
constexpr float kThirdTabX = 430;

// A tab's layout: `hasClan` and `leads` are the player's after the tab has
// worked the state out again (the clan-list tab does).
Layout tabLayout(Tab tab, bool hasClan, bool leads);
// The layout of a state (the window's init_refresh): `hasClan` and `leads`
// as above.
Layout stateLayout(int state, bool hasClan, bool leads);

// A member's title by rank: "帮众", "长老", "会长"; "" for another rank.
const char* memberTitle(int rightcode);
// The bar of a clan-ranking row: "ui_alliance_" and the place's colour.
std::string clanRankBar(int rank);

}  // namespace alliance_rules
