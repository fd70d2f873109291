/*
 * Shows what the next level of the selected building brings and costs, and starts the upgrade.
 * init makes the fixed parts, and refreshInfo then fills them from the scene's curBuilding and the
 * building table, where the next level is the row at id + 1. Either a refusal or the unlocks are
 * shown, then price and time. The upgrade button calls the player state's upLevel and hides the
 * window whatever the result, while the close button slides it out first.
 */
#include "screens/base/UpLevelUI.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/BuildingStats.h"
#include "screens/base/ScreenKit.h"
#include "screens/base/UpgradeRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

// Building kinds as BuildingInfo::kind() gives them; only these two have unlocks to show.
constexpr int kTownhall = 201;
constexpr int kBarracks = 302;
const engine::Color3B kRed(255, 0, 0);

// Makes a text at its place and fills it. The result is null when the text could not be made, and
// the string is then skipped.
UIImgBMFont* addText(UIForm& form, const std::string& text, int size, int width, int alignment, float x, float y) {
    UIImgBMFont* const made = at(form.addImgBMFont("", size, width, alignment, 1), x, y);
    if (made) {
        made->setString(text);
    }
    return made;
}

}  // namespace

UpLevelUI* UpLevelUI::create() {
    return engine::createInitialized<UpLevelUI>();
}

bool UpLevelUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    panel.build(*this, UIButton::bind(this, &UpLevelUI::menuCloseCallback), true);
    if ((upButton = addButton(frameOf("info_upbtn"), this, &UpLevelUI::menuUpCallback, 10))) {
        // The x comes from the button's own width, so it can only be set once the button exists.
        upButton->setPosition((BuildingPanel::kPanelWidth - upButton->contentSize().width) / 2, 20);
    }
    if ((refusalText = at(addImgBMFont("", 30, 800, lumen::MapFont2::kAlignCenter, 10), 60, 160))) {
        refusalText->setColor(kRed);
    }
    refusalBack = at(addThreeImage2(frameOf("info_redback"), 867, engine::Rect(1, 0, 1, 50), 0), 45, 150);
    costText = at(addImgBMFont("", 22, 400, lumen::MapFont2::kAlignCenter, 10), 253, 60);
    costGoldIcon = at(addImage(frameOf("ui_icon_money"), 10), 520, 39);
    costGrainIcon = at(addImage(frameOf("ui_icon_oil"), 10), 520, 40);
    // Both icons start hidden, and showCost shows the one that fits the price. At the top level,
    // or with a price in another money, neither appears.
    base_screens::setShown(costGoldIcon, false);
    base_screens::setShown(costGrainIcon, false);
    panel.addRowTexts(*this);
    showFX(base_screens::centredOrigin(BuildingPanel::kPanelWidth, panel.panelHeight));
    setMe_ModalForm();
    // Comes last because it writes into the texts, icons and rows made above.
    refreshInfo();
    return true;
}

// Without a selected building the window keeps its empty parts. The row at id + 1 decides the
// rest: when there is none, the building is at its top level.
void UpLevelUI::refreshInfo() {
    const fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    if (!building) {
        return;
    }
    const fort::BuildingInfo& cur = building->getBuildingInfo();
    const fort::BuildingMgr& table = fort::BuildingMgr::getSingleton();
    // Asks for the next level's pictures before addArt below uses them.
    table.loadBuilddingRes(cur.id + 1);
    const fort::BuildingInfo* const next = table.getBuildingInfo(cur.id + 1);
    if (panel.title) {
        panel.title->setString(lumen::ViewStringMgr::getSingleton().format("info_title", cur.name, cur.level()));
    }
    // The next level's picture; a building at its top shows its own.
    panel.addArt(*this, next ? *next : cur);
    panel.clearRows();
    const fort::BuildingInfo* const top = building_stats::topLevelOf(cur.id);
    // When no top row is found, the current level is the scale for the statistic rows.
    const std::vector<building_stats::Row> rows = building_stats::upgradeRows(cur, next, top ? *top : cur);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        panel.showRow(static_cast<int>(i), rows[i]);
    }
    // At the top level there is nothing to buy: the button and price go, and refusal, unlocks,
    // cost and time are left out.
    if (!next) {
        base_screens::setShown(upButton, false);
        if (costText) {
            costText->setString("");
        }
        return;
    }
    // The refusal line and the unlock pictures share the same height in the window, 160, so only
    // one of them may be shown. Price and time follow in both cases.
    if (!showRefusal(*next)) {
        showUnlocks(cur, *next);
    }
    showCost(*next);
    showTime(*next);
}

// Returns true when the upgrade is refused, which tells refreshInfo to leave out the unlocks. The
// old line and its backing are cleared first, so an allowed upgrade shows neither.
bool UpLevelUI::showRefusal(const fort::BuildingInfo& next) {
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (refusalText) {
        refusalText->setString("");
    }
    base_screens::setShown(refusalBack, false);
    // Null means the upgrade is allowed; otherwise this is the key of the view string that gives
    // the reason. The rule weighs the town hall's level and the gold and grain capacities, not the
    // money in hand.
    const char* const refusal = upgrade_rules::refusalOf(state.m_buildNums[fort::BuildSlot::kTownhallLevel],
                                                         state.m_myInfo.maxGold, state.m_myInfo.maxOil, next);
    if (!refusal) {
        return false;
    }
    if (upButton) {
        upButton->setEnabled(false);
    }
    if (refusalText) {
        refusalText->setString(base_screens::viewText(refusal));
    }
    base_screens::setShown(refusalBack, true);
    return true;
}

// Only a town hall or a barracks adds anything here; other kinds leave the space empty.
void UpLevelUI::showUnlocks(const fort::BuildingInfo& cur, const fort::BuildingInfo& next) {
    if (cur.kind() == kTownhall) {
        addText(*this, base_screens::viewText("uplevel_unlocks_buildings"), 20, 400, lumen::MapFont2::kAlignLeft, 50,
                265);
        const std::vector<upgrade_rules::Unlock> unlocks = upgrade_rules::townhallUnlocks(cur.level(), next.level());
        for (std::size_t k = 0; k < unlocks.size(); ++k) {
            // Each unlock stands 110 to the right of the one before: the third has its picture at
            // x 320 and its count at 300.
            const float x = 110.0f * static_cast<float>(k);
            at(addImage(frameOf(unlocks[k].icon), 0), 100 + x, 160);
            addText(*this, lumen::formatText("X %d", unlocks[k].growth), 20, 100, lumen::MapFont2::kAlignRight, 80 + x,
                    163);
        }
    } else if (cur.kind() == kBarracks) {
        const int row = upgrade_rules::unlockedSoldierRow(next.level());
        // A negative row means this level unlocks no soldier. Rows count from 0 and pictures from
        // 1, so row 0 shows player2_1.
        if (row >= 0) {
            addText(*this, base_screens::viewText("uplevel_unlocks_warrior"), 20, 300, lumen::MapFont2::kAlignLeft, 200,
                    260);
            at(addImage(frameOf(lumen::formatText("player2_%d", row + 1)), 0), 430, 160);
        }
    }
}

// The number is written for any kind of money, but only gold and grain go on to the colouring and
// an icon.
void UpLevelUI::showCost(const fort::BuildingInfo& next) {
    if (costText) {
        costText->setString(lumen::formatText("%d", next.buildCost));
    }
    // The price's own money: what the upgrade charges.
    const int money = next.buildResource;
    if (money != fort::MoneyCode::Gold && money != fort::MoneyCode::Oil) {
        return;
    }
    // Compares with the player's amount of the same money the price is in, so a grain price is not
    // judged by the gold.
    base_screens::paintPrice(costText, fort::LogicInfo::getSingleton().getMoney(money), next.buildCost);
    base_screens::setShown(costGoldIcon, money == fort::MoneyCode::Gold);
    base_screens::setShown(costGrainIcon, money == fort::MoneyCode::Oil);
}

void UpLevelUI::showTime(const fort::BuildingInfo& next) {
    addText(*this, base_screens::viewText("uplevel_upgrade_time"), 20, 300, lumen::MapFont2::kAlignLeft, 70, 350);
    addText(*this, upgrade_rules::upgradeTime(next), 24, 200, lumen::MapFont2::kAlignCenter, 10, 320);
}

// A press that m_press does not pass is dropped here, before upLevel can run a second time.
void UpLevelUI::menuUpCallback(engine::Ref*) {
    if (!m_press.pass()) {
        return;
    }
    const engine::RefPtr<UpLevelUI> keep(this);  // the host removes this form
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    // An upgrade needs a selected building with a record. Without one the window just closes.
    if (building && building->record) {
        int missing = 0;
        const int result = fort::LogicInfo::getSingleton().upLevel(building, missing);
        // Results below 1 are refusals. upLevel receives missing by reference, and the box shows
        // it together with the result; kRetryUpgrade tells the box what it was about.
        if (result < 1) {
            MsgUI_break::show(result, lumen::formatText("%d", missing), base_screens::host(), MsgUI_break::kRetryUpgrade);
        }
        // A refused upgrade leaves the tutorial waiting for one that is done.
        namespace closing = fort::guide_steps::closing;
        if (result >= 1) {
            fort::GuideMgr::getSingleton().advance({{closing::kTownHallConfirm, closing::kWorkerHutBuild.text}});
        }
    }
    // Runs after success and refusal alike, and hides the window at once without the slide. The
    // message box was given the host, not this form, so it does not hang on the window.
    if (GameWorld* const world = base_screens::host()) {
        world->hideUpLevelUI();
    }
}

void UpLevelUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

void UpLevelUI::showFX(engine::Vec2 target) {
    // Starts one window height below the bottom edge at the target's own x: with a window 640 high
    // it rises from y -640.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, -base_screens::windowSize().height), target);
}

void UpLevelUI::closeFX() {
    // Leaves the way it came, straight down from where it stands. close is passed as the callback,
    // so the host is not asked to remove the form here.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -base_screens::windowSize().height), [this] { close(); });
}

void UpLevelUI::close() {
    if (GameWorld* const world = base_screens::host()) {
        world->hideUpLevelUI();
    }
}
