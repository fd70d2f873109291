/*
 * Builds the one table that describes every dialog: its sheets, depth, scaling, map input, lists
 * and the functions that make it. buildTable first writes the rows as plain data through small
 * helpers, then attaches the factories by form id, and lets two outside functions add theirs. The
 * rows must stand in FormId order, because indexOf(id) is used as the position both while
 * factories are attached and in dialogRow. The finished table is built once, on first use, and is
 * read-only from then on.
 */
#include "shell/DialogTable.h"

#include <utility>

#include "engine/base/Log.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "shell/MsgUI_info.h"
#include "shell/MsgUI_money.h"
#include "shell/NotifyUI.h"
#include "shell/SettingUI.h"
// The building, army and shop screens.
#include "screens/base/BarrackUI.h"
#include "screens/base/InfoUI.h"
#include "screens/base/LabUI.h"
#include "screens/base/PlayerUpLevelUI.h"
#include "screens/base/Shop.h"
#include "screens/base/SoldierUI.h"
#include "screens/base/TypeShop.h"
#include "screens/base/UpLevelUI.h"
#include "screens/base/ViewBarrack.h"
#include "screens/base/ViewShop.h"
// The battle screens.
#include "screens/battle/AttackUI.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/MapUI.h"
#include "screens/battle/PveUI.h"
#include "screens/battle/ReplayUI.h"
#include "screens/battle/ScoreUI.h"
#include "screens/battle/ViewAttack.h"
#include "screens/battle/ViewAttackHero.h"
#include "screens/battle/ViewAttackMsg.h"
#include "screens/battle/ViewFight.h"
#include "screens/battle/ViewMap.h"
#include "screens/battle/ViewZhanBao.h"
#include "screens/battle/VisitUI.h"
#include "screens/battle/ZhanBaoUI.h"
// The hero and card screens.
#include "screens/hero/HeroInfoUI.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/JingjieUI.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillCZUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewCeFeng.h"
#include "screens/hero/ViewHeroList.h"
#include "screens/hero/ViewSkillUp.h"
// The tasks, achievements and events.
#include "screens/reward/AchievementUI.h"
#include "screens/reward/ActivityUI.h"
#include "screens/reward/LevelUpUI.h"
#include "screens/reward/Neice.h"
#include "screens/reward/ViewAchievement.h"
#include "screens/reward/ViewNeice.h"
#include "screens/reward/ViewNeice_xx.h"
#include "screens/reward/ViewTask.h"
// The first start and the tutorial.
#include "screens/guide/TutorialDialogs.h"
// The clan, chat and ranking screens.
#include "screens/clan/ClanDialogRows.h"

namespace {

// Gives every form the same plain function signature, so a row can hold a pointer to it whatever
// the class. The class must derive from UIForm and have a create without arguments.
template <class Form>
UIForm* makeForm() {
    return Form::create();
}

// ----- the building, army and shop screens' lists ------------------------------
DialogList* makeViewShop(const ListArgs& args) {
    // The shop list needs a category and a catalogue besides its size, so it cannot use
    // makeSizedList.
    return ViewShop::create(args.shopCategory, args.size.width, args.size.height, args.catalogue);
}

DialogList* makeViewBarrack(const ListArgs& args) {
    return ViewBarrack::create(args.size.width, args.size.height);
}

// ----- the battle screens' lists, made of their size alone ---------------------
template <class List>
DialogList* makeSizedList(const ListArgs& args) {
    // Serves any list whose create takes just width and height; the shop fields of the arguments
    // are ignored.
    return List::create(args.size.width, args.size.height);
}

using Sheets = std::vector<const char*>;
// The names below stand in for bare true and false in the rows, where several flags follow one
// another. Swapping two of them still compiles, so the order of row's parameters has to be kept
// with care.
constexpr bool kScaled = true;
constexpr bool kUnscaled = false;
constexpr bool kAtOrigin = true;
constexpr bool kOwnPlace = false;
constexpr bool kModal = true;
constexpr bool kNotModal = false;
// Short forms of the map input values: the first one in a row applies when the dialog opens, the
// second when it closes.
constexpr MapInput Keep = MapInput::Keep;
constexpr MapInput Off = MapInput::Off;
constexpr MapInput On = MapInput::On;

// A row whose close frees exactly the sheets its open loads.
DialogRow row(FormId id, const char* className, Sheets sheets, int z, bool scaled, bool atOrigin, MapInput onOpen,
              MapInput onClose, bool modal) {
    DialogRow made;
    made.id = id;
    made.className = className;
    // Copied before the next line moves the vector away; in the other order the freed sheets would
    // come out empty.
    made.freedSheets = sheets;
    made.sheets = std::move(sheets);
    made.z = z;
    made.scaled = scaled;
    made.atOrigin = atOrigin;
    made.onOpen = onOpen;
    made.onClose = onClose;
    made.modal = modal;
    return made;
}

// Adds the lists in the order given. That order matters later, because the factories are attached
// by position in this vector.
DialogRow withLists(DialogRow made, std::vector<ListRow> lists) {
    made.lists = std::move(lists);
    return made;
}

// Replaces what a close frees and leaves what an open loads untouched. AttackUI uses it to free
// one sheet more than its row loads, LotteryUI to keep "hero" loaded, and AllianceOtherUI to free
// nothing.
DialogRow freeing(DialogRow made, Sheets freed) {
    made.freedSheets = std::move(freed);
    return made;
}

// Names another dialog that uses the same sheets. Shop and TypeShop both load "shopui" and point
// at each other, so a change to one of the two rows usually belongs in the other as well.
DialogRow sharingWith(DialogRow made, FormId other) {
    made.sharesSheetsWith = other;
    return made;
}

// Leaves the factory and windowWidthLess at their defaults; buildTable sets them afterwards where
// needed.
ListRow list(ListId id, const char* className, float width, float height, int z, bool hidden = false) {
    ListRow made;
    made.id = id;
    made.className = className;
    made.size = engine::Size(width, height);
    made.z = z;
    made.hiddenAtOpen = hidden;
    return made;
}

// Passed as the last argument of list; leaving it out means the list is visible when the dialog
// opens.
constexpr bool kHidden = true;

// Works in two passes: the rows as data, then the factories. A new dialog needs a row at the place
// of its FormId and a factory in the second pass, and a new list needs its factory at the same
// index it has in the row.
std::vector<DialogRow> buildTable() {
    // clang-format off
    std::vector<DialogRow> rows = {
        row(FormId::MainUI, "MainUI", {}, 1, kUnscaled, kAtOrigin, Keep, Keep, kNotModal),
        sharingWith(row(FormId::TypeShop, "TypeShop", {"shopui"}, 1, kUnscaled, kOwnPlace, Off, On, kModal), FormId::Shop),
        withLists(row(FormId::BarrackUI, "BarrackUI", {}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewBarrack, "ViewBarrack", 890, 270, 1)}),
        // "attackmsg" is loaded between the first and the second list (GameWorld::showAttackUI).
        freeing(withLists(row(FormId::AttackUI, "AttackUI", {"attackui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                          {list(ListId::ViewAttack, "ViewAttack", 550, 400, 1),
                           list(ListId::ViewAttackMsg, "ViewAttackMsg", 630, 530, 1, kHidden),
                           list(ListId::ViewAttackHero, "ViewAttackHero", 530, 120, 1)}),
                {"attackui", "attackmsg"}),
        withLists(row(FormId::FightUI, "FightUI", {"attackui", "replay"}, 1, kUnscaled, kAtOrigin, Keep, On, kNotModal),
                  {list(ListId::ViewFight, "ViewFight", 0, 100, 1)}),
        row(FormId::InfoUI, "InfoUI", {"info2"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::UpLevelUI, "UpLevelUI", {"info2", "shopui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::MsgUI_break, "MsgUI_break", {"msg"}, 60, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::MsgUI_money, "MsgUI_money", {"msg"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::MsgUI_info, "MsgUI_info", {"msg"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::ScoreUI, "ScoreUI", {"score"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::ReplayUI, "ReplayUI", {"replay"}, 1, kUnscaled, kAtOrigin, Keep, Keep, kNotModal),
        withLists(row(FormId::AchievementUI, "AchievementUI", {"achievement"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewAchievement, "ViewAchievement", 913, 520, 1, kHidden),
                   list(ListId::ViewTask, "ViewTask", 913, 520, 1, kHidden)}),
        row(FormId::CreateUI, "CreateUI", {"create", "msg", "hero"}, 1, kUnscaled, kAtOrigin, Off, On, kNotModal),
        withLists(row(FormId::RankingUI, "RankingUI", {"ranking"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewRanking, "ViewRanking", 900, 430, 1)}),
        withLists(row(FormId::HeroUI, "HeroUI", {"soldierui", "hero"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewCard, "ViewCard", 910, 120, 1),
                   list(ListId::ViewCeFeng, "ViewCeFeng", 910, 250, 1, kHidden)}),
        withLists(row(FormId::HeroUI2, "HeroUI2", {"soldierui", "hero"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewCard, "ViewCard", 910, 120, 1),
                   list(ListId::ViewHeroList, "ViewHeroList", 910, 360, 1, kHidden)}),
        row(FormId::SoldierUI, "SoldierUI", {"soldierui", "hero"}, 1, kScaled, kOwnPlace, Off, Keep, kModal),
        row(FormId::PlayerUpLevelUI, "PlayerUpLevelUI", {"soldierui", "hero"}, 1, kScaled, kOwnPlace, Off, Keep, kModal),
        row(FormId::LabUI, "LabUI", {"labui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::VisitUI, "VisitUI", {"replay"}, 1, kScaled, kAtOrigin, Keep, Keep, kNotModal),
        row(FormId::GuideUI, "GuideUI", {}, 50, kScaled, kAtOrigin, Off, On, kModal),
        row(FormId::NotifyUI, "NotifyUI", {}, 10, kScaled, kAtOrigin, Keep, Keep, kNotModal),
        withLists(row(FormId::ZhanBaoUI, "ZhanBaoUI", {}, 10, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewZhanBao, "ViewZhanBao", 500, 220, 10)}),
        row(FormId::SkillCZUI, "SkillCZUI", {}, 10, kScaled, kOwnPlace, Keep, Keep, kModal),
        row(FormId::JingjieUI, "JingjieUI", {}, 10, kScaled, kOwnPlace, Keep, Keep, kModal),
        withLists(row(FormId::SkillUpUI, "SkillUpUI", {}, 10, kScaled, kOwnPlace, Keep, Keep, kModal),
                  {list(ListId::ViewSkillUp, "ViewSkillUp", 840, 120, 11)}),
        freeing(row(FormId::LotteryUI, "LotteryUI", {"hero", "lotteryui"}, 10, kScaled, kOwnPlace, Keep, Keep, kModal),
                {"lotteryui"}),
        withLists(row(FormId::AllianceUI, "AllianceUI", {"allianceui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewFlag, "ViewFlag", 630, 400, 10, kHidden),
                   list(ListId::ViewAllianceMember, "ViewAllianceMember", 630, 430, 10, kHidden),
                   list(ListId::ViewAllianceRanking, "ViewAllianceRanking", 900, 460, 10, kHidden)}),
        freeing(row(FormId::AllianceOtherUI, "AllianceOtherUI", {"allianceui"}, 1, kScaled, kOwnPlace, Off, Keep, kModal),
                {}),
        withLists(row(FormId::ChatUI, "ChatUI", {"chatui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewChat, "ViewChat", 900, 430, 10)}),
        row(FormId::AssistUI, "AssistUI", {}, 10, kScaled, kOwnPlace, Keep, On, kModal),
        withLists(row(FormId::MapUI, "MapUI", {"mapui"}, 10, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewMap, "ViewMap", 924, 546, 10)}),
        withLists(row(FormId::Neice, "Neice", {"neiceui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewNeice_qd, "ViewNeice_qd", 635, 425, 10),
                   list(ListId::ViewNeice_js, "ViewNeice_js", 635, 210, 10, kHidden),
                   list(ListId::ViewNeice_cj, "ViewNeice_cj", 635, 210, 10, kHidden),
                   list(ListId::ViewNeice_ry, "ViewNeice_ry", 635, 210, 10, kHidden),
                   list(ListId::ViewNeice_wj, "ViewNeice_wj", 635, 210, 10, kHidden),
                   list(ListId::ViewNeice_xx, "ViewNeice_xx", 635, 460, 10, kHidden)}),
        withLists(row(FormId::HeroListUI, "HeroListUI", {"soldierui", "hero"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewCeFeng, "ViewCeFeng", 910, 120, 1)}),
        row(FormId::PveUI, "PveUI", {"pveui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::HeroInfoUI, "HeroInfoUI", {}, 1, kScaled, kOwnPlace, Keep, Keep, kModal),
        withLists(row(FormId::ClanUI, "ClanUI", {"clanui"}, 1, kScaled, kOwnPlace, Off, On, kModal),
                  {list(ListId::ViewJoinClan, "ViewJoinClan", 900, 510, 10),
                   list(ListId::ViewSearchClan, "ViewSearchClan", 900, 410, 10, kHidden),
                   list(ListId::ViewClanInfo, "ViewClanInfo", 900, 410, 10, kHidden)}),
        row(FormId::SettingUI, "SettingUI", {}, 10, kScaled, kOwnPlace, Keep, On, kModal),
        row(FormId::LevelUpUI, "LevelUpUI", {}, 10, kScaled, kOwnPlace, Keep, On, kModal),
        row(FormId::ActivityUI, "ActivityUI", {"hero"}, 1, kScaled, kOwnPlace, Off, On, kModal),
        row(FormId::CheckUI, "CheckUI", {}, 10, kScaled, kOwnPlace, Off, On, kModal),
        sharingWith(withLists(row(FormId::Shop, "Shop", {"shopui"}, 1, kUnscaled, kOwnPlace, Keep, On, kModal),
                              {list(ListId::ViewShop, "ViewShop", 920, 460, 1)}),
                    FormId::TypeShop),
    };
    // clang-format on
    rows[indexOf(FormId::FightUI)].lists[0].windowWidthLess = 90;
    // The dialogs built so far.
    rows[indexOf(FormId::MainUI)].factory = &makeForm<MainUI>;
    // indexOf gives a position, not a search result, so a row out of order would hand this factory
    // to a different dialog.
    rows[indexOf(FormId::NotifyUI)].factory = &makeForm<NotifyUI>;
    // Its row has z 60, the highest in the table; GuideUI follows with 50. A message box therefore
    // stands above the tutorial dialog and all the others.
    rows[indexOf(FormId::MsgUI_break)].factory = &makeForm<MsgUI_break>;
    rows[indexOf(FormId::MsgUI_info)].factory = &makeForm<MsgUI_info>;
    rows[indexOf(FormId::MsgUI_money)].factory = &makeForm<MsgUI_money>;
    // The row keeps map input as it is on opening but switches it on when the dialog closes, as
    // the rows of LevelUpUI and AssistUI do.
    rows[indexOf(FormId::SettingUI)].factory = &makeForm<SettingUI>;
    // The building, army and shop screens.
    rows[indexOf(FormId::TypeShop)].factory = &makeForm<TypeShop>;
    rows[indexOf(FormId::Shop)].factory = &makeForm<Shop>;
    // The row has a single list, so index 0 is ViewShop.
    rows[indexOf(FormId::Shop)].lists[0].factory = &makeViewShop;
    rows[indexOf(FormId::InfoUI)].factory = &makeForm<InfoUI>;
    rows[indexOf(FormId::UpLevelUI)].factory = &makeForm<UpLevelUI>;
    rows[indexOf(FormId::LabUI)].factory = &makeForm<LabUI>;
    // This row and SoldierUI's switch map input off on opening and keep it as it is on closing, so
    // closing either does not bring the input back by itself.
    rows[indexOf(FormId::PlayerUpLevelUI)].factory = &makeForm<PlayerUpLevelUI>;
    rows[indexOf(FormId::SoldierUI)].factory = &makeForm<SoldierUI>;
    rows[indexOf(FormId::BarrackUI)].factory = &makeForm<BarrackUI>;
    // ViewBarrack gets its size of 890 x 270 from the row, through the arguments.
    rows[indexOf(FormId::BarrackUI)].lists[0].factory = &makeViewBarrack;
    // The battle screens.
    DialogRow& attack = rows[indexOf(FormId::AttackUI)];
    attack.factory = &makeForm<AttackUI>;
    // Indices 0, 1 and 2 follow the row: ViewAttack, ViewAttackMsg, ViewAttackHero. The list
    // factories all have the same type, so a mix-up would compile and make the wrong list in
    // another list's size.
    attack.lists[0].factory = &makeSizedList<ViewAttack>;
    // The one list of this dialog that is hidden at open.
    attack.lists[1].factory = &makeSizedList<ViewAttackMsg>;
    attack.lists[2].factory = &makeSizedList<ViewAttackHero>;
    rows[indexOf(FormId::FightUI)].factory = &makeForm<FightUI>;
    // The row gives this list a width of 0 and a height of 100; windowWidthLess, set to 90 above,
    // is what the row says about its width.
    rows[indexOf(FormId::FightUI)].lists[0].factory = &makeSizedList<ViewFight>;
    rows[indexOf(FormId::ScoreUI)].factory = &makeForm<ScoreUI>;
    rows[indexOf(FormId::ReplayUI)].factory = &makeForm<ReplayUI>;
    // VisitUI, ReplayUI and FightUI all load the "replay" sheet.
    rows[indexOf(FormId::VisitUI)].factory = &makeForm<VisitUI>;
    rows[indexOf(FormId::MapUI)].factory = &makeForm<MapUI>;
    // The list has the same depth as its form, 10 for both.
    rows[indexOf(FormId::MapUI)].lists[0].factory = &makeSizedList<ViewMap>;
    rows[indexOf(FormId::PveUI)].factory = &makeForm<PveUI>;
    rows[indexOf(FormId::ZhanBaoUI)].factory = &makeForm<ZhanBaoUI>;
    rows[indexOf(FormId::ZhanBaoUI)].lists[0].factory = &makeSizedList<ViewZhanBao>;
    // The hero and card screens.
    DialogRow& heroes = rows[indexOf(FormId::HeroUI2)];
    // HeroUI2 and HeroUI are separate rows with separate list entries, even though both begin with
    // ViewCard. Each row needs its own factories; setting one does nothing for the other.
    heroes.factory = &makeForm<HeroUI2>;
    heroes.lists[0].factory = &makeSizedList<ViewCard>;
    // Hidden at open, while ViewCard at index 0 is visible.
    heroes.lists[1].factory = &makeSizedList<ViewHeroList>;
    rows[indexOf(FormId::HeroInfoUI)].factory = &makeForm<HeroInfoUI>;
    rows[indexOf(FormId::HeroListUI)].factory = &makeForm<HeroListUI>;
    // The same class as the second list of HeroUI but in another form: 910 x 120 and visible here,
    // 910 x 250 and hidden there. The size comes from the row, so one factory serves both.
    rows[indexOf(FormId::HeroListUI)].lists[0].factory = &makeSizedList<ViewCeFeng>;
    DialogRow& olderHeroes = rows[indexOf(FormId::HeroUI)];
    olderHeroes.factory = &makeForm<HeroUI>;
    olderHeroes.lists[0].factory = &makeSizedList<ViewCard>;
    olderHeroes.lists[1].factory = &makeSizedList<ViewCeFeng>;
    rows[indexOf(FormId::JingjieUI)].factory = &makeForm<JingjieUI>;
    rows[indexOf(FormId::SkillCZUI)].factory = &makeForm<SkillCZUI>;
    rows[indexOf(FormId::SkillUpUI)].factory = &makeForm<SkillUpUI>;
    // This list has z 11 and its form z 10. The host adds lists beside their form, so the higher
    // value puts the list in front.
    rows[indexOf(FormId::SkillUpUI)].lists[0].factory = &makeSizedList<ViewSkillUp>;
    // Loads "hero" and "lotteryui" but frees only the second, so closing it leaves "hero" in
    // memory.
    rows[indexOf(FormId::LotteryUI)].factory = &makeForm<LotteryUI>;
    // The tasks, achievements and events.
    DialogRow& achievements = rows[indexOf(FormId::AchievementUI)];
    achievements.factory = &makeForm<AchievementUI>;
    // Both lists of this dialog are hidden at open and have the same size, 913 x 520.
    achievements.lists[0].factory = &makeSizedList<ViewAchievement>;
    achievements.lists[1].factory = &makeSizedList<ViewTask>;
    rows[indexOf(FormId::ActivityUI)].factory = &makeForm<ActivityUI>;
    rows[indexOf(FormId::LevelUpUI)].factory = &makeForm<LevelUpUI>;
    DialogRow& event = rows[indexOf(FormId::Neice)];
    event.factory = &makeForm<Neice>;
    // Six lists in the row's order: qd, js, cj, ry, wj, xx. Only the first is visible at open; the
    // next four are 635 x 210 and the last is 635 x 460.
    event.lists[0].factory = &makeSizedList<ViewNeice_qd>;
    event.lists[1].factory = &makeSizedList<ViewNeice_js>;
    event.lists[2].factory = &makeSizedList<ViewNeice_cj>;
    event.lists[3].factory = &makeSizedList<ViewNeice_ry>;
    event.lists[4].factory = &makeSizedList<ViewNeice_wj>;
    event.lists[5].factory = &makeSizedList<ViewNeice_xx>;
    // This call and the next receive the whole table by reference and must come after the rows
    // exist. CreateUI, RankingUI, GuideUI, AllianceUI, AllianceOtherUI, ChatUI, AssistUI, ClanUI
    // and CheckUI get no factory in the lines above.
    installTutorialDialogs(rows);
    addClanDialogFactories(rows);
    return rows;
}

}  // namespace

// The local static is built on the first call, and the language guarantees that this happens once
// even with several threads. Later calls return the same vector, so references to its rows stay
// valid while the program runs.
const std::vector<DialogRow>& dialogTable() {
    static const std::vector<DialogRow> rows = buildTable();
    return rows;
}

// Finds a row by position, without a search. The id must be one that has a row, since the index
// itself is not range checked.
const DialogRow& dialogRow(FormId id) {
    const std::vector<DialogRow>& rows = dialogTable();
    const DialogRow& found = rows[indexOf(id)];
    // Compares the id stored in the row with the one asked for, which catches a row inserted or
    // moved out of FormId order.
    ENGINE_CHECK(found.id == id, "the dialog table is in form id order");
    return found;
}
