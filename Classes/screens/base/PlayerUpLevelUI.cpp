/*
 * Shows one soldier kind's next level and starts its research. init builds the panel from the unit
 * selected in the player state, and a scheduled check enables the button only while the laboratory
 * is idle and a next level exists. A press looks everything up again before asking the player
 * state to start; success closes the dialog and redraws the laboratory beneath it.
 */
#include "screens/base/PlayerUpLevelUI.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/LabUI.h"
#include "screens/base/ScreenKit.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImgFont.h"

namespace {

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

bool laboratoryIdle() {
    return player().countSoldierUpgradeNums() == 0;
}

}  // namespace

PlayerUpLevelUI* PlayerUpLevelUI::create() {
    return engine::createInitialized<PlayerUpLevelUI>();
}

bool PlayerUpLevelUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    const int selected = player().m_infoSoldierId;
    panel.build(*this, selected, true, UIButton::bind(this, &PlayerUpLevelUI::menuCloseCallback));
    upButton = base_screens::at(
        addButton(base_screens::frameOf("ui_soldier_btn_up"), this, &PlayerUpLevelUI::upCallback, 0), 390, 20);
    priceLabel = base_screens::at(addImgFont(lumen::kSceneNormalFont, 20, 300, lumen::MapFont2::kAlignLeft, 10,
                                             UIImgFont::kNoCentring),
                                  390 + 60, 20 + 80);
    // Without a next level the label stays empty, and the button is disabled by the check below.
    if (priceLabel && panel.levels.next) {
        priceLabel->setString(lumen::formatText("%d", panel.levels.next->UpgradeCost));
        base_screens::paintPrice(priceLabel, player().m_myInfo.oil, panel.levels.next->UpgradeCost);
    }
    // Called once directly so the button is already right before the first scheduled call.
    followLaboratory(0);
    schedule("PlayerUpLevelUI::followLaboratory", [this](float dt) { followLaboratory(dt); });
    setPosition(base_screens::centredOrigin(SoldierPanel::kPanelWidth, panel.panelHeight));
    setMe_ModalForm();
    return true;
}

void PlayerUpLevelUI::followLaboratory(float) {
    if (upButton) {
        upButton->setEnabled(laboratoryIdle() && panel.levels.next);
    }
}

void PlayerUpLevelUI::upCallback(engine::Ref*) {
    if (!m_press.pass()) {
        return;
    }
    // The laboratory may have started or ended a research since the dialog opened.
    if (!laboratoryIdle()) {
        engine::logInfo("soldier upgrade: a research runs; nothing started");
        return;
    }
    // The target comes from the player's level at the moment of the press, not from the panel,
    // because a research may have ended since it was built.
    const int target = player().getMySoldierLevel(player().m_infoSoldierId) + 1;
    const fort::SoldierInfo* const next = fort::PersonMgr::getSingleton().getSoldierInfo(target);
    if (!next) {
        engine::logWarning("soldier upgrade: the unit table has no row %d; nothing started", target);
        return;
    }
    // A price above the storage limit can't be met by collecting more, so it gets a toast and not
    // the shortage box: a cost of 5000 with a limit of 4000 stops here.
    if (next->UpgradeCost > player().m_myInfo.maxOil) {
        base_screens::toast(base_screens::viewText("uplevel_error_oil"));
        return;
    }
    int missing = 0;
    // 1 means started; -4 means too little grain, with the shortfall in missing for the box to
    // show. With other results the dialog simply stays open.
    const int result = player().addUpgradeSoldier(target, missing);
    if (result == 1) {
        const engine::RefPtr<PlayerUpLevelUI> keep(this);  // the host removes this form
        closeNow();
        // The laboratory's own per-frame update leaves the rows and portrait alone while a
        // research runs, so the new state has to be drawn from here.
        if (GameWorld* const world = base_screens::host(); world && world->labUI) {
            world->labUI->refresh();
        }
    } else if (result == -4) {
        MsgUI_break::show(MsgUI_break::kNoOil, lumen::formatText("%d", missing), base_screens::host(),
                          MsgUI_break::kRetryResearch);
    }
}

void PlayerUpLevelUI::menuCloseCallback(engine::Ref*) {
    const engine::RefPtr<PlayerUpLevelUI> keep(this);
    closeNow();
}

void PlayerUpLevelUI::closeNow() {
    // Cleared before the host removes the form and even without a host, so no selection outlives
    // the dialog.
    player().m_infoSoldierId = 0;
    if (GameWorld* const world = base_screens::host()) {
        world->hidePlayerLevelUpUI();
    }
}
