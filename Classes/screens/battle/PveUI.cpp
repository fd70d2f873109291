/*
 * Offers the next stage of an attack track and a defence track and starts the one chosen. init
 * lays out the form, slides it in and calls showTracks, which gathers each track's stars with
 * trackStars and lets campaign_rules::nextStage pick an index. Those two indices are the state the
 * buttons rely on: att and def turn them back into stage ids and pass them to start. The close
 * button goes through closeFX, so the form slides out before the host hides it.
 */
#include "screens/battle/PveUI.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/MapMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/CampaignRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;

UIImgBMFont* text(UIForm& form, int size, int alignment, const std::string& shown, float x, float y) {
    UIImgBMFont* const label = at(form.addImgBMFont("", size, 200, alignment, 1), x, y);
    if (label) {
        label->setString(shown);
    }
    return label;
}

// Stars per stage of a track; -1 for a stage no table has. A defence stage
// is found in the campaign table under its own id, else in the defence table.
std::vector<int> trackStars(int firstId) {
    const fort::MapMgr& map = fort::MapMgr::getSingleton();
    const fort::DefenceStageMgr& defence = fort::DefenceStageMgr::getSingleton();
    std::vector<int> stars;
    for (int i = 0; i < campaign_rules::kStages; ++i) {
        const int id = firstId + i;
        // The campaign table is asked first. The defence table has its own numbering, the id less
        // kStageIdBase, and the guard keeps an id at or below the base from becoming a zero or
        // negative key.
        if (const fort::MapUIInfo* const stage = map.getNode(id)) {
            stars.push_back(stage->stars);
        } else if (const fort::DefenceStageInfo* const row =
                       id > fort::DefenceStageMgr::kStageIdBase
                           ? defence.getNode(id - fort::DefenceStageMgr::kStageIdBase)
                           : nullptr) {
            stars.push_back(row->stars);
        } else {
            // A missing stage still takes a place in the list, so that index i keeps standing for
            // stage firstId + i.
            stars.push_back(-1);
        }
    }
    return stars;
}

std::string titleOf(int next) {
    // Indices count from 0 and titles from 1, so index 0 reads 第1关; a track with no next stage
    // gets an empty title.
    return next == PveUI::kNone ? "" : lumen::formatText("第%d关", next + 1);
}

void start(int stageId) {
    // Without a host nothing is started, not even the attack. Hiding the form comes last, and
    // nothing of the form is used after it.
    if (GameWorld* const world = battle_screens::host()) {
        world->showChgScene(0);
        fort::LogicInfo::getSingleton().attackStage(stageId);
        world->hidePveUI();
    }
}

}  // namespace

PveUI* PveUI::create() {
    return engine::createInitialized<PveUI>();
}

bool PveUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    addLayout();
    const engine::Vec2 target = base_screens::centredOrigin(kPanelWidth, kPanelHeight);
    setPosition(target);
    showFX(target);
    setMe_ModalForm();
    // Needs the labels and buttons from addLayout, whose titles and attack rewards are
    // placeholders until this call.
    showTracks();
    return true;
}

void PveUI::addLayout() {
    at(addThreeImage2(frameOf("ui_pve_img_back"), 960, engine::Rect(43, 0, 1, 640), 0), 0, 0);
    at(addThreeImage2(frameOf("ui_pve_img_back2"), 373, engine::Rect(17, 0, 2, 602), 0), 58, 25);
    at(addThreeImage2(frameOf("ui_pve_img_back2"), 373, engine::Rect(17, 0, 2, 602), 0), 535, 25);
    at(addButton(frameOf("ui_btn_close"), this, &PveUI::menuCloseCallback, 0), 870, 540);
    at(addImage(frameOf("ui_pve_img_att"), 0), 72, 350);
    at(addImage(frameOf("ui_pve_img_def"), 0), 550, 350);
    for (const engine::Vec2 place : {engine::Vec2(128, 280), engine::Vec2(128, 228), engine::Vec2(612, 280),
                                     engine::Vec2(612, 228)}) {
        at(addImage(frameOf("ui_pve_img_back3"), 0), place.x, place.y);
    }
    at(addImage(frameOf("ui_icon_money"), 0), 110, 265);
    at(addImage(frameOf("ui_icon_oil"), 0), 110, 210);
    at(addImage(frameOf("ui_icon_exp"), 0), 605, 277);
    if (UIImage* const soul = at(addImage(frameOf("ui_main_img_hun"), 0), 605, 215)) {
        soul->setScale(0.8f);
    }
    attackButton = at(addButton(frameOf("ui_pve_btn_att"), this, &PveUI::att, 0), 125, 50);
    defenceButton = at(addButton(frameOf("ui_pve_btn_def"), this, &PveUI::def, 0), 610, 50);
    attackTitle = text(*this, 24, kCentre, "第一关", 145, 575);
    defenceTitle = text(*this, 24, kCentre, "第一关", 630, 575);
    attackGoldText = text(*this, 24, kLeft, "1000000", 185, 285);
    attackOilText = text(*this, 24, kLeft, "1000000", 185, 231);
    defenceRewardTexts[0] = text(*this, 24, kLeft, "10", 670, 285);
    defenceRewardTexts[1] = text(*this, 24, kLeft, "10", 670, 231);
}

void PveUI::showTracks() {
    // The list begins at stage 1, so the index is one less than the stage id. If nextStage returns
    // 7, the title reads 第8关, the reward comes from stage 8, and att starts stage 8.
    nextAttackStage = campaign_rules::nextStage(trackStars(1));
    nextDefenceStage = campaign_rules::nextStage(trackStars(campaign_rules::kFirstDefenceStage));
    if (attackTitle) {
        attackTitle->setString(titleOf(nextAttackStage));
    }
    if (defenceTitle) {
        defenceTitle->setString(titleOf(nextDefenceStage));
    }
    // Null both when the track has no next stage and when the table lacks the row; either way the
    // gold and oil texts are emptied rather than left with old figures.
    const fort::MapUIInfo* const stage =
        nextAttackStage == kNone ? nullptr : fort::MapMgr::getSingleton().getNode(nextAttackStage + 1);
    if (attackGoldText) {
        attackGoldText->setString(stage ? lumen::formatText("%d", stage->gold) : "");
    }
    if (attackOilText) {
        attackOilText->setString(stage ? lumen::formatText("%d", stage->oil) : "");
    }
    // A track with nothing left to play has nothing to start.
    if (attackButton) {
        attackButton->setEnabled(nextAttackStage != kNone);
    }
    if (defenceButton) {
        defenceButton->setEnabled(nextDefenceStage != kNone);
    }
}

void PveUI::att(engine::Ref*) {
    // The handler checks for itself, although the button is disabled in this case: kNone plus one
    // would otherwise start stage 0.
    if (nextAttackStage != kNone) {
        start(nextAttackStage + 1);
    }
}

void PveUI::def(engine::Ref*) {
    if (nextDefenceStage != kNone) {
        // Index 0 stands for kFirstDefenceStage itself, so the index is added without a further
        // one, unlike in att.
        start(nextDefenceStage + campaign_rules::kFirstDefenceStage);
    }
}

void PveUI::menuCloseCallback(engine::Ref*) {
    closeFX();
}

void PveUI::showFX(engine::Vec2 target) {
    // The slide starts one window width to the left of the screen's origin at the target's own
    // height, so it runs level: with a window 960 wide it begins at x = -960.
    dialog_slide::slideIn(*this, engine::Vec2(-battle_screens::windowWidth(), target.y), target);
}

void PveUI::closeFX() {
    // The form is hidden by the callback and not by the click. The callback holds this, so the
    // form has to exist until it has run.
    dialog_slide::slideOut(*this, engine::Vec2(-battle_screens::windowWidth(), position().y), [this] { close(); });
}

void PveUI::close() {
    if (GameWorld* const world = battle_screens::host()) {
        world->hidePveUI();
    }
}
