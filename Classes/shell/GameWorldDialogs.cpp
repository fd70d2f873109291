// The show and hide operations of the dialog host, one pair per dialog, with
// the row-specific steps of the dialog table.

#include "engine/base/Log.h"
#include "engine/gui/ScrollView.h"
#include "fort/building/Building.h"
#include "fort/clan/ClanMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "lumen/image/ImgMgr.h"
#include "screens/clan/AllianceUI.h"
#include "shell/GameWorld.h"

namespace {

// The catalogue opens scrolled where the tutorial points into it.
float shopScrollForTutorial() {
    // The offset is the x position of the list's content, so a negative value moves the content
    // left and brings later entries into view: -200 for the first two steps, -400 for the worker
    // hut. Zero tells showShop() to leave the list where it is.
    const fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    if (guide.isAt(fort::guide_steps::heroes::kTowerBuild.category) ||
        guide.isAt(fort::guide_steps::resources::kGoldStorageBuild.category)) {
        return -200;
    }
    if (guide.isAt(fort::guide_steps::closing::kWorkerHutBuild.category)) {
        return -400;
    }
    return 0;
}

}  // namespace

// ----- the home base ---------------------------------------------------------

void GameWorld::showMainUI() {
    // No HUD while the player still has the default name: the creation form instead.
    if (hasDefaultName()) {
        showCreateUI();
        return;
    }
    open(FormId::MainUI);
}

void GameWorld::hideMainUI() {
    // The HUD leaves the selection listeners and the notification hub in its
    // destructor, which this removal runs.
    if (isOpen(FormId::MainUI)) {
        // A bare close() on a HUD that is not open would still free its sheets and set map input;
        // the check avoids both.
        close(FormId::MainUI);
    }
}

void GameWorld::showNotifyUI() { open(FormId::NotifyUI); }
void GameWorld::hideNotifyUI() { close(FormId::NotifyUI); }

void GameWorld::showCreateUI() { open(FormId::CreateUI); }
void GameWorld::hideCreateUI() {
    // As a late step this runs after the form has been removed and map input has been set, so the
    // tutorial's own changes come last. It would also run if the form were not open, and would
    // then send the tutorial to its welcome step.
    close(FormId::CreateUI, {nullptr, [] { fort::GuideMgr::getSingleton().refresh(fort::guide_steps::opening::kWelcome); }});
}

void GameWorld::showGuideUI() {
    // Done outside open(), so the button is cleared even when the guide form is already up and
    // open() does nothing.
    fort::GuideMgr::getSingleton().setActiveBtn(nullptr);
    open(FormId::GuideUI);
}
void GameWorld::hideGuideUI() { close(FormId::GuideUI); }

// ----- message boxes and settings ----------------------------------------------

void GameWorld::showMsgUI_break() { open(FormId::MsgUI_break); }
void GameWorld::hideMsgUI_break() {
    // The creation form keeps the map still under it after its refusals.
    close(FormId::MsgUI_break, {nullptr, [this] {
              // This has to be a late step: close() applies the row's own map input just before
              // it, and would overwrite an Off set any earlier.
              if (createUI) {
                  applyMapInput(MapInput::Off);
              }
          }});
}
void GameWorld::showMsgUI_money() { open(FormId::MsgUI_money); }
void GameWorld::hideMsgUI_money() { close(FormId::MsgUI_money); }
void GameWorld::showMsgUI_info() { open(FormId::MsgUI_info); }
void GameWorld::hideMsgUI_info() { close(FormId::MsgUI_info); }
void GameWorld::showSettingUI() { open(FormId::SettingUI); }
void GameWorld::hideSettingUI() { close(FormId::SettingUI); }

// ----- building, army and shop screens -----------------------------------------

void GameWorld::showTypeShop() { open(FormId::TypeShop); }
void GameWorld::hideTypeShop() { close(FormId::TypeShop); }

void GameWorld::showShop(int category) {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    OpenSteps steps;
    steps.listArgs.shopCategory = category;
    // Categories count from 1 and the lists from 0: with six lists, category 1 reads index 0 and
    // category 6 reads index 5, while 0 and 7 fall through to the warning.
    if (category >= 1 && category <= static_cast<int>(state.m_shopLists.size())) {
        steps.listArgs.catalogue = state.m_shopLists[static_cast<std::size_t>(category - 1)];
    } else {
        // Only a warning: the shop is still opened, with the catalogue left at its default.
        engine::logWarning("shop category %d does not exist", category);
    }
    // The tab is set inside open(), not here, so a call made while the shop is already open leaves
    // the shown tab alone. It is in place before the form is made.
    steps.beforeCreate = [&state, category] { state.m_shopTab = category; };
    // The index is ignored because the catalogue is looked up by id. Capturing `this` and the
    // state by reference is fine, as the steps are used only within the open() call below.
    steps.afterList = [this](std::size_t) {
        const float offset = shopScrollForTutorial();
        DialogList* const catalogue = list(ListId::ViewShop);
        // The list may have failed to be made or may have no scroll view; the shop then opens
        // without the tutorial's scroll.
        if (offset != 0 && catalogue && catalogue->scrollView()) {
            // The false turns animation off, so the list is at its place from the first frame.
            catalogue->scrollView()->setContentOffset(engine::Vec2(offset, 0), false);
        }
    };
    open(FormId::Shop, steps);
}
void GameWorld::hideShop() { close(FormId::Shop); }

// Pairs without steps of their own, like this one, take their sheets, lists, z and map input from
// the table row alone.
void GameWorld::showInfoUI() { open(FormId::InfoUI); }
void GameWorld::hideInfoUI() { close(FormId::InfoUI); }
void GameWorld::showUpLevelUI() { open(FormId::UpLevelUI); }
void GameWorld::hideUpLevelUI() { close(FormId::UpLevelUI); }

// The barracks screen's queue and pending money are settled with the player
// state when it opens and closes, for the selected barracks.
void GameWorld::openBarrackRecord(bool opening) const {
    const fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    // A negative index marks a record that is no barracks. Nothing selected and a building without
    // a record are passed over the same way.
    if (!building || !building->record || building->record->barrackIndex < 0) {
        return;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (opening) {
        // The selection is read anew on each call, so opening and closing settle the same barracks
        // only as long as the selection does not change while the screen is up.
        state.onOpenBarrack(building->record->barrackIndex);
    } else {
        state.onCloseBarrack(building->record->barrackIndex);
    }
}

void GameWorld::showBarrackUI() {
    OpenSteps steps;
    // Runs before the form is made, so the form starts from settled figures. A second show while
    // the screen is open skips it, and the record is not opened twice.
    steps.beforeCreate = [this] { openBarrackRecord(true); };
    open(FormId::BarrackUI, steps);
}

void GameWorld::hideBarrackUI() {
    CloseSteps steps;
    // Settled first, while the screen and its lists still exist. The removal comes only after it.
    steps.early = [this] { openBarrackRecord(false); };
    steps.late = [] {
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        if (scene.curBuilding) {
            // The same building is selected again once the screen is gone and map input has been
            // set; without a selection there is nothing to do.
            scene.selectBuilding(scene.curBuilding);
        }
    };
    close(FormId::BarrackUI, steps);
}

void GameWorld::showSoldierUI() { open(FormId::SoldierUI); }
void GameWorld::hideSoldierUI() { close(FormId::SoldierUI); }
void GameWorld::showLabUI() { open(FormId::LabUI); }
void GameWorld::hideLabUI() { close(FormId::LabUI); }
// Mind the three similar names: this one opens PlayerUpLevelUI, showLevelUpUI() opens LevelUpUI
// and showUpLevelUI() opens UpLevelUI, each a separate dialog with its own slot.
void GameWorld::showPlayerLevelUpUI() { open(FormId::PlayerUpLevelUI); }
void GameWorld::hidePlayerLevelUpUI() { close(FormId::PlayerUpLevelUI); }

// ----- battle screens ----------------------------------------------------------

void GameWorld::showAttackUI() {
    OpenSteps steps;
    steps.afterList = [](std::size_t index) {
        if (index == 0) {
            // Loaded once the first list is in place and before any later list is made, apart from
            // the sheets the row loads at the start. Index 0 is reported even if that list failed,
            // so the sheet does not depend on it.
            lumen::ImgMgr::getSingleton().addSpriteFrames("attackmsg");
        }
    };
    open(FormId::AttackUI, steps);
}
void GameWorld::hideAttackUI() { close(FormId::AttackUI); }

void GameWorld::showFightUI() { open(FormId::FightUI); }
void GameWorld::hideFightUI() {
    // Not open: only map input comes back.
    if (!isOpen(FormId::FightUI)) {
        // Returning here skips close(), so the sheets in the fight row are not freed when there
        // was no fight screen, and map input goes on whatever the row says.
        applyMapInput(MapInput::On);
        return;
    }
    close(FormId::FightUI);
}

void GameWorld::showScoreUI() { open(FormId::ScoreUI); }
void GameWorld::hideScoreUI() { close(FormId::ScoreUI); }
void GameWorld::showReplayUI() { open(FormId::ReplayUI); }
void GameWorld::hideReplayUI() { close(FormId::ReplayUI); }
void GameWorld::showVisitUI() { open(FormId::VisitUI); }
void GameWorld::hideVisitUI() { close(FormId::VisitUI); }
void GameWorld::showMapUI() { open(FormId::MapUI); }
void GameWorld::hideMapUI() { close(FormId::MapUI); }
void GameWorld::showPveUI() { open(FormId::PveUI); }
void GameWorld::hidePveUI() { close(FormId::PveUI); }
void GameWorld::showZhanBaoUI() { open(FormId::ZhanBaoUI); }
void GameWorld::hideZhanBaoUI() { close(FormId::ZhanBaoUI); }

// ----- hero and card screens ---------------------------------------------------

// A hero window that closes may have changed the hero slots: the own heroes
// are placed again and the deploy list rebuilt before it goes.
void GameWorld::recountHeroes() const {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.onRefurbishTroophousingHero();
    state.refurbishFightSoldierInfo();
}

void GameWorld::showHeroUI2() { open(FormId::HeroUI2); }
// The recount is an early step and so also runs when the window is not open. The hero window and
// the hero list close the same way; the hero info window does not recount.
void GameWorld::hideHeroUI2() { close(FormId::HeroUI2, {[this] { recountHeroes(); }, nullptr}); }
void GameWorld::showHeroUI() { open(FormId::HeroUI); }
void GameWorld::hideHeroUI() { close(FormId::HeroUI, {[this] { recountHeroes(); }, nullptr}); }
void GameWorld::showHeroListUI() { open(FormId::HeroListUI); }
void GameWorld::hideHeroListUI() { close(FormId::HeroListUI, {[this] { recountHeroes(); }, nullptr}); }
void GameWorld::showHeroInfoUI() { open(FormId::HeroInfoUI); }
void GameWorld::hideHeroInfoUI() { close(FormId::HeroInfoUI); }
void GameWorld::showSkillCZUI() { open(FormId::SkillCZUI); }
void GameWorld::hideSkillCZUI() { close(FormId::SkillCZUI); }
void GameWorld::showSkillUpUI() { open(FormId::SkillUpUI); }
void GameWorld::hideSkillUpUI() { close(FormId::SkillUpUI); }
void GameWorld::showJingjieUI() { open(FormId::JingjieUI); }
void GameWorld::hideJingjieUI() { close(FormId::JingjieUI); }
void GameWorld::showLotteryUI() { open(FormId::LotteryUI); }
void GameWorld::hideLotteryUI() { close(FormId::LotteryUI); }

// ----- clan, chat and ranking screens ------------------------------------------

void GameWorld::showAllianceUI() {
    OpenSteps steps;
    steps.afterList = [](std::size_t index) {
        // Between the member list and the ranking list: the ranking is asked anew.
        if (index == 1) {
            // The index names the list just placed, so at 1 this runs before the list at index 2
            // is made. Emptying comes before the request, so that list cannot start with entries
            // from an earlier ranking.
            fort::ClanMgr::getSingleton().m_clanList.clear();
            fort::HttpClient::getSingleton().getAllianceRanking();
        }
    };
    steps.afterLists = [] {
        AllianceUI* const window = AllianceUI::getOpen();
        // Runs once, after the last list, so the refresh can reach them all. Only clan id 0 gets
        // it, and the window is checked first because getOpen() can give null.
        if (window && fort::ClanMgr::getSingleton().m_myClanId == 0) {
            window->init_refresh();
        }
    };
    open(FormId::AllianceUI, steps);
}
void GameWorld::hideAllianceUI() { close(FormId::AllianceUI); }
void GameWorld::showAllianceOtherUI() { open(FormId::AllianceOtherUI); }
void GameWorld::hideAllianceOtherUI() { close(FormId::AllianceOtherUI); }
void GameWorld::showChatUI() { open(FormId::ChatUI); }
void GameWorld::hideChatUI() { close(FormId::ChatUI); }
void GameWorld::showAssistUI() { open(FormId::AssistUI); }
void GameWorld::hideAssistUI() { close(FormId::AssistUI); }

void GameWorld::showRankingUI() {
    OpenSteps steps;
    // Asked for before the form is made, and only when it is not open yet: calling this twice in a
    // row with the screen up sends one request.
    steps.beforeCreate = [] { fort::LogicInfo::getSingleton().requestRank(); };
    open(FormId::RankingUI, steps);
}
void GameWorld::hideRankingUI() { close(FormId::RankingUI); }
void GameWorld::showClanUI() { open(FormId::ClanUI); }
void GameWorld::hideClanUI() { close(FormId::ClanUI); }

// ----- tutorial, tasks, achievements and events -------------------------------

void GameWorld::showAchievementUI() { open(FormId::AchievementUI); }
void GameWorld::hideAchievementUI() { close(FormId::AchievementUI); }
void GameWorld::showActivityUI() { open(FormId::ActivityUI); }
void GameWorld::hideActivityUI() { close(FormId::ActivityUI); }
// Not the player's level-up screen, which showPlayerLevelUpUI() opens under another id.
void GameWorld::showLevelUpUI() { open(FormId::LevelUpUI); }
void GameWorld::hideLevelUpUI() { close(FormId::LevelUpUI); }
void GameWorld::showCheckUI() { open(FormId::CheckUI); }
void GameWorld::hideCheckUI() { close(FormId::CheckUI); }
// The id and the slot are plain Neice, without the UI ending that the two operations carry.
void GameWorld::showNeiceUI() { open(FormId::Neice); }
void GameWorld::hideNeiceUI() { close(FormId::Neice); }
