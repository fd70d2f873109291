#pragma once

#include <array>
#include <functional>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Layer.h"
#include "engine/touch/KeyDispatcher.h"
#include "shell/DialogIds.h"
#include "shell/DialogList.h"
#include "shell/DialogSlot.h"
#include "shell/DialogTable.h"
#include "ui/UIForm.h"

// The dialogs and lists the host holds; each reader includes the one it uses.
class AchievementUI;
class ActivityUI;
class AllianceOtherUI;
class AllianceUI;
class AssistUI;
class AttackUI;
class BarrackUI;
class BuildUI;
class ChatUI;
class CheckUI;
class ChgScene;
class ClanUI;
class CreateUI;
class FightUI;
class GuideUI;
class HeroInfoUI;
class HeroListUI;
class HeroUI;
class HeroUI2;
class InfoUI;
class JingjieUI;
class LabUI;
class LevelUpUI;
class LotteryUI;
class MainUI;
class MapUI;
class MsgUI_break;
class MsgUI_info;
class MsgUI_money;
class Neice;
class NotifyUI;
class PlayerUpLevelUI;
class PveUI;
class RankingUI;
class ReplayUI;
class ScoreUI;
class SettingUI;
class Shop;
class SkillCZUI;
class SkillUpUI;
class SoldierUI;
class TypeShop;
class UpLevelUI;
class ViewAchievement;
class ViewAllianceMember;
class ViewAllianceRanking;
class ViewAttack;
class ViewAttackHero;
class ViewAttackMsg;
class ViewBarrack;
class ViewCard;
class ViewCeFeng;
class ViewChat;
class ViewClanInfo;
class ViewFight;
class ViewFlag;
class ViewHeroList;
class ViewJoinClan;
class ViewMap;
class ViewNeice_cj;
class ViewNeice_js;
class ViewNeice_qd;
class ViewNeice_ry;
class ViewNeice_wj;
class ViewNeice_xx;
class ViewRanking;
class ViewSearchClan;
class ViewShop;
class ViewSkillUp;
class ViewTask;
class ViewZhanBao;
class VisitUI;
class ZhanBaoUI;

template <class T>
using FormSlot = DialogSlot<T, UIForm>;
template <class T>
using ListSlot = DialogSlot<T, DialogList>;

// The dialog host of the main scene: an engine layer above the map touch
// layer, and the only place where the scene's dialogs open and close. It has
// one show and one hide operation per dialog and one slot per dialog form and
// per list view; a slot reads its dialog exactly while the dialog is open, so
// at most one of each exists and any screen reaches an open dialog through
// the host (the map scene's `gameWorld`).
//
// Open (a show operation), with the row's settings from the dialog table:
//  1. nothing when the dialog is open already;
//  2. the row's early steps;
//  3. its sheets are loaded;
//  4. the form is made and put into its slot at once (list inits reach their
//     form through the slot);
//  5. placed at (0, 0) and scaled by uiScale where the row says so, added at
//     the row's z;
//  6. each list is made into its slot, its scroll view joins the form's
//     embedded layers, it is added at its z, scaled, and hidden where the row
//     says so;
//  7. map input as the row says.
// Close (a hide operation): the row's early steps; the form leaves the modal
// stack; form and lists are removed (with clean-up) and their slots emptied;
// the row's sheets are freed; map input as the row says; the row's late
// steps. A close of a dialog that is not open still frees the sheets and sets
// map input.
//
// A dialog whose class does not exist yet (its row has no factory) opens
// nothing and logs one line; a factory that fails leaves the slot empty.
// Main thread only.
class GameWorld : public engine::Layer, public engine::KeyHandler {
public:
    // Two-phase creation: null (and nothing kept) when init fails.
    static GameWorld* create();
    // Builds the main scene (the map touch layer, then the host above it) and
    // runs it, replacing the running scene when there is one.
    static void show();

    // The main scene's host; null while there is none (during the boot,
    // before the main scene's init, after its end).
    static GameWorld* current();
    // The operation on the current host; nothing while there is none.
    template <typename... Params, typename... Args>
    static void onCurrent(void (GameWorld::*operation)(Params...), Args&&... args) {
        if (GameWorld* const host = current()) {
            (host->*operation)(std::forward<Args>(args)...);
        }
    }

    ~GameWorld() override;
    // Keys on; the HUD (or the creation form), the toast list and the
    // build-confirm form; the host into the map scene; the tutorial resumed.
    bool init() override;

    // ----- one show and one hide operation per dialog ----------------------
    void showMainUI();
    void hideMainUI();
    void showNotifyUI();
    void hideNotifyUI();
    void showCreateUI();
    void hideCreateUI();
    void showGuideUI();
    void hideGuideUI();
    void showMsgUI_break();
    void hideMsgUI_break();
    void showMsgUI_money();
    void hideMsgUI_money();
    void showMsgUI_info();
    void hideMsgUI_info();
    void showSettingUI();
    void hideSettingUI();
    void showTypeShop();
    void hideTypeShop();
    void showShop(int category);  // 1 to 6
    void hideShop();
    void showInfoUI();
    void hideInfoUI();
    void showUpLevelUI();
    void hideUpLevelUI();
    void showBarrackUI();
    void hideBarrackUI();
    void showSoldierUI();
    void hideSoldierUI();
    void showLabUI();
    void hideLabUI();
    void showPlayerLevelUpUI();
    void hidePlayerLevelUpUI();
    void showAttackUI();
    void hideAttackUI();
    void showFightUI();
    void hideFightUI();
    void showScoreUI();
    void hideScoreUI();
    void showReplayUI();
    void hideReplayUI();
    void showVisitUI();
    void hideVisitUI();
    void showMapUI();
    void hideMapUI();
    void showPveUI();
    void hidePveUI();
    void showZhanBaoUI();
    void hideZhanBaoUI();
    void showHeroUI2();
    void hideHeroUI2();
    void showHeroUI();
    void hideHeroUI();
    void showHeroListUI();
    void hideHeroListUI();
    void showHeroInfoUI();
    void hideHeroInfoUI();
    void showSkillCZUI();
    void hideSkillCZUI();
    void showSkillUpUI();
    void hideSkillUpUI();
    void showJingjieUI();
    void hideJingjieUI();
    void showLotteryUI();
    void hideLotteryUI();
    void showAllianceUI();
    void hideAllianceUI();
    void showAllianceOtherUI();
    void hideAllianceOtherUI();
    void showChatUI();
    void hideChatUI();
    void showAssistUI();
    void hideAssistUI();
    void showRankingUI();
    void hideRankingUI();
    void showClanUI();
    void hideClanUI();
    void showAchievementUI();
    void hideAchievementUI();
    void showActivityUI();
    void hideActivityUI();
    void showLevelUpUI();
    void hideLevelUpUI();
    void showCheckUI();
    void hideCheckUI();
    void showNeiceUI();
    void hideNeiceUI();

    // ----- the scene-change splash -----------------------------------------
    // 0 outbound (leaving the home base), 1 homebound.
    void showChgScene(int mode);
    void hideChgScene();
    // The splash's server-message listener was released: the host lets go of it.
    void onReleaseChgScene();

    // ----- keys ------------------------------------------------------------
    // Back opens the quit confirmation (message type 100), unless a message
    // box is open already; Menu does nothing.
    bool keyPressed(engine::Key key) override;
    void keyBackClicked();
    void keyMenuClicked() {}

    // ----- by id -------------------------------------------------------------
    bool isOpen(FormId id) const { return form(id) != nullptr; }
    UIForm* form(FormId id) const { return m_forms[indexOf(id)].get(); }
    DialogList* list(ListId id) const { return m_lists[indexOf(id)].get(); }

    // For tests: when set, they make every form and list in place of the
    // rows' factories; null is a factory that failed.
    std::function<UIForm*(FormId)> formFactoryOverride;
    std::function<DialogList*(ListId, const ListArgs&)> listFactoryOverride;

private:
    std::array<engine::WeakPtr<UIForm>, kFormCount> m_forms;
    std::array<engine::WeakPtr<DialogList>, kListCount> m_lists;
    engine::RefPtr<UIForm> m_chgScene;  // the one counted reference the host holds
    engine::WeakPtr<UIForm> m_chgSceneCell;
    engine::WeakPtr<UIForm> m_buildUICell;

public:
    // ----- the slots, in the order of the dialog table -----------------------
    FormSlot<MainUI> mainUI{m_forms[indexOf(FormId::MainUI)]};
    FormSlot<TypeShop> typeShop{m_forms[indexOf(FormId::TypeShop)]};
    FormSlot<BarrackUI> barrackUI{m_forms[indexOf(FormId::BarrackUI)]};
    FormSlot<AttackUI> attackUI{m_forms[indexOf(FormId::AttackUI)]};
    FormSlot<FightUI> fightUI{m_forms[indexOf(FormId::FightUI)]};
    FormSlot<InfoUI> infoUI{m_forms[indexOf(FormId::InfoUI)]};
    FormSlot<UpLevelUI> upLevelUI{m_forms[indexOf(FormId::UpLevelUI)]};
    FormSlot<MsgUI_break> msgUI_break{m_forms[indexOf(FormId::MsgUI_break)]};
    FormSlot<MsgUI_money> msgUI_money{m_forms[indexOf(FormId::MsgUI_money)]};
    FormSlot<MsgUI_info> msgUI_info{m_forms[indexOf(FormId::MsgUI_info)]};
    FormSlot<ScoreUI> scoreUI{m_forms[indexOf(FormId::ScoreUI)]};
    FormSlot<ReplayUI> replayUI{m_forms[indexOf(FormId::ReplayUI)]};
    FormSlot<AchievementUI> achievementUI{m_forms[indexOf(FormId::AchievementUI)]};
    FormSlot<CreateUI> createUI{m_forms[indexOf(FormId::CreateUI)]};
    FormSlot<RankingUI> rankingUI{m_forms[indexOf(FormId::RankingUI)]};
    FormSlot<HeroUI> heroUI{m_forms[indexOf(FormId::HeroUI)]};
    FormSlot<HeroUI2> heroUI2{m_forms[indexOf(FormId::HeroUI2)]};
    FormSlot<SoldierUI> soldierUI{m_forms[indexOf(FormId::SoldierUI)]};
    FormSlot<PlayerUpLevelUI> playerUpLevelUI{m_forms[indexOf(FormId::PlayerUpLevelUI)]};
    FormSlot<LabUI> labUI{m_forms[indexOf(FormId::LabUI)]};
    FormSlot<VisitUI> visitUI{m_forms[indexOf(FormId::VisitUI)]};
    FormSlot<GuideUI> guideUI{m_forms[indexOf(FormId::GuideUI)]};
    FormSlot<NotifyUI> notifyUI{m_forms[indexOf(FormId::NotifyUI)]};
    FormSlot<ZhanBaoUI> zhanBaoUI{m_forms[indexOf(FormId::ZhanBaoUI)]};
    FormSlot<SkillCZUI> skillCZUI{m_forms[indexOf(FormId::SkillCZUI)]};
    FormSlot<JingjieUI> jingjieUI{m_forms[indexOf(FormId::JingjieUI)]};
    FormSlot<SkillUpUI> skillUpUI{m_forms[indexOf(FormId::SkillUpUI)]};
    FormSlot<LotteryUI> lotteryUI{m_forms[indexOf(FormId::LotteryUI)]};
    FormSlot<AllianceUI> allianceUI{m_forms[indexOf(FormId::AllianceUI)]};
    FormSlot<AllianceOtherUI> allianceOtherUI{m_forms[indexOf(FormId::AllianceOtherUI)]};
    FormSlot<ChatUI> chatUI{m_forms[indexOf(FormId::ChatUI)]};
    FormSlot<AssistUI> assistUI{m_forms[indexOf(FormId::AssistUI)]};
    FormSlot<MapUI> mapUI{m_forms[indexOf(FormId::MapUI)]};
    FormSlot<Neice> neice{m_forms[indexOf(FormId::Neice)]};
    FormSlot<HeroListUI> heroListUI{m_forms[indexOf(FormId::HeroListUI)]};
    FormSlot<PveUI> pveUI{m_forms[indexOf(FormId::PveUI)]};
    FormSlot<HeroInfoUI> heroInfoUI{m_forms[indexOf(FormId::HeroInfoUI)]};
    FormSlot<ClanUI> clanUI{m_forms[indexOf(FormId::ClanUI)]};
    FormSlot<SettingUI> settingUI{m_forms[indexOf(FormId::SettingUI)]};
    FormSlot<LevelUpUI> levelUpUI{m_forms[indexOf(FormId::LevelUpUI)]};
    FormSlot<ActivityUI> activityUI{m_forms[indexOf(FormId::ActivityUI)]};
    FormSlot<CheckUI> checkUI{m_forms[indexOf(FormId::CheckUI)]};
    FormSlot<Shop> shop{m_forms[indexOf(FormId::Shop)]};

    ListSlot<ViewShop> viewShop{m_lists[indexOf(ListId::ViewShop)]};
    ListSlot<ViewAttackMsg> viewAttackMsg{m_lists[indexOf(ListId::ViewAttackMsg)]};
    ListSlot<ViewAchievement> viewAchievement{m_lists[indexOf(ListId::ViewAchievement)]};
    ListSlot<ViewRanking> viewRanking{m_lists[indexOf(ListId::ViewRanking)]};
    ListSlot<ViewBarrack> viewBarrack{m_lists[indexOf(ListId::ViewBarrack)]};
    ListSlot<ViewAttack> viewAttack{m_lists[indexOf(ListId::ViewAttack)]};
    ListSlot<ViewZhanBao> viewZhanBao{m_lists[indexOf(ListId::ViewZhanBao)]};
    ListSlot<ViewTask> viewTask{m_lists[indexOf(ListId::ViewTask)]};
    ListSlot<ViewCard> viewCard{m_lists[indexOf(ListId::ViewCard)]};
    ListSlot<ViewCeFeng> viewCeFeng{m_lists[indexOf(ListId::ViewCeFeng)]};
    ListSlot<ViewSkillUp> viewSkillUp{m_lists[indexOf(ListId::ViewSkillUp)]};
    ListSlot<ViewFlag> viewFlag{m_lists[indexOf(ListId::ViewFlag)]};
    ListSlot<ViewAllianceMember> viewAllianceMember{m_lists[indexOf(ListId::ViewAllianceMember)]};
    ListSlot<ViewAllianceRanking> viewAllianceRanking{m_lists[indexOf(ListId::ViewAllianceRanking)]};
    ListSlot<ViewChat> viewChat{m_lists[indexOf(ListId::ViewChat)]};
    ListSlot<ViewMap> viewMap{m_lists[indexOf(ListId::ViewMap)]};
    ListSlot<ViewFight> viewFight{m_lists[indexOf(ListId::ViewFight)]};
    ListSlot<ViewNeice_qd> viewNeice_qd{m_lists[indexOf(ListId::ViewNeice_qd)]};
    ListSlot<ViewNeice_js> viewNeice_js{m_lists[indexOf(ListId::ViewNeice_js)]};
    ListSlot<ViewNeice_cj> viewNeice_cj{m_lists[indexOf(ListId::ViewNeice_cj)]};
    ListSlot<ViewNeice_ry> viewNeice_ry{m_lists[indexOf(ListId::ViewNeice_ry)]};
    ListSlot<ViewNeice_wj> viewNeice_wj{m_lists[indexOf(ListId::ViewNeice_wj)]};
    ListSlot<ViewNeice_xx> viewNeice_xx{m_lists[indexOf(ListId::ViewNeice_xx)]};
    ListSlot<ViewAttackHero> viewAttackHero{m_lists[indexOf(ListId::ViewAttackHero)]};
    ListSlot<ViewHeroList> viewHeroList{m_lists[indexOf(ListId::ViewHeroList)]};
    ListSlot<ViewJoinClan> viewJoinClan{m_lists[indexOf(ListId::ViewJoinClan)]};
    ListSlot<ViewSearchClan> viewSearchClan{m_lists[indexOf(ListId::ViewSearchClan)]};
    ListSlot<ViewClanInfo> viewClanInfo{m_lists[indexOf(ListId::ViewClanInfo)]};

    // The scene-change splash (held by a counted reference while open) and
    // the build-confirm form (made by init, lives as long as the host).
    FormSlot<ChgScene> chgScene{m_chgSceneCell};
    FormSlot<BuildUI> buildUI{m_buildUICell};

private:
    // Row-specific steps of the open and close protocols.
    struct OpenSteps {
        std::function<void()> beforeCreate;       // after the sheets, before the form
        std::function<void(std::size_t)> afterList;  // after list i is in place
        std::function<void()> afterLists;         // before map input
        ListArgs listArgs;
    };
    struct CloseSteps {
        std::function<void()> early;  // before the modal clean-up
        std::function<void()> late;   // after map input
    };

    // Both return whether the dialog was opened or closed.
    bool open(FormId id, const OpenSteps& steps);
    bool open(FormId id) { return open(id, OpenSteps{}); }
    void close(FormId id, const CloseSteps& steps);
    void close(FormId id) { close(id, CloseSteps{}); }

    UIForm* makeForm(const DialogRow& row);
    DialogList* makeList(const ListRow& row, const ListArgs& args);
    void addList(UIForm& form, const ListRow& row, const ListArgs& args);
    void removeDialog(FormId id);
    void freeSheets(const DialogRow& row) const;
    void applyMapInput(MapInput input) const;
    bool hasDefaultName() const;
    void makeBuildUI();
    void openBarrackRecord(bool opening) const;
    void recountHeroes() const;
    bool m_keysOn = false;
};
