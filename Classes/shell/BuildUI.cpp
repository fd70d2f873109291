/*
 * Runs the confirm and cancel buttons for a building that is being placed. init makes both buttons
 * hidden and hands them to PlayerScene; the callbacks later read the building back from
 * PlayerScene's curBuilding, so the form keeps no building of its own. Confirm asks LogicInfo to
 * build, then either opens a message box on refusal or moves the tutorial on. Cancel goes to
 * LogicInfo too, once the tutorial is far enough along.
 */
#include "shell/BuildUI.h"

#include <utility>

#include "engine/base/Create.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "shell/MsgUI_break.h"

namespace {

// The comparison with this is strict: at step 15 cancel still does nothing, at step 16 it works.
constexpr int kCancelAfterStep = 15;

// Returns null when the form makes no button, and init stores that null as it is.
UIButton* hiddenButton(BuildUI& form, const char* frameName, void (BuildUI::*handler)(engine::Ref*), float x) {
    UIButton* const made = form.addButton(lumen::ImgMgr::getSingleton().getFrame(frameName), &form, handler, 0);
    if (made) {
        made->setPosition(x, 0);
        made->setVisible(false);
    }
    return made;
}

}  // namespace

BuildUI* BuildUI::create() {
    return engine::createInitialized<BuildUI>();
}

BuildUI::~BuildUI() {
    // Undoes the registration from init, so the manager is not left with a pointer to a destroyed
    // form.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool BuildUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    okButton = hiddenButton(*this, "ui_btn_okbuilding", &BuildUI::menuOKCallback, 150);
    scene.buildOkButton = okButton;
    scene.buildCancelButton = hiddenButton(*this, "ui_btn_cancelbuilding", &BuildUI::menuCancelCallback, -150);
    return true;
}

bool BuildUI::onNotify(int) {
    return true;
}

void BuildUI::menuOKCallback(engine::Ref*) {
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    if (!building) {
        return;
    }
    int shortfall = 0;
    const int result = fort::LogicInfo::getSingleton().buildBuilding(building, shortfall);
    // A result below 1 is a refusal, and the same number serves as the type of the message box.
    // The shortfall becomes the box's text, so 250 shows as "250".
    if (result < 1) {
        MsgUI_break::show(result, lumen::formatText("%d", shortfall), nullptr, MsgUI_break::kRetryBuild);
        return;
    }
    namespace steps = fort::guide_steps;
    namespace resources = steps::resources;
    // Reached only after a successful build, so a refused one leaves the tutorial where it is.
    // Each pair holds a confirm step and the step that follows it.
    fort::GuideMgr::getSingleton().advance({
        {steps::opening::kBarracksBuild.confirm, steps::opening::kBarracksFinish.speedUp},
        {steps::heroes::kTowerBuild.confirm, steps::heroes::kSlotsText},
        {resources::kGoldMineBuild.confirm, resources::kGoldMineFinish.speedUp},
        {resources::kGoldStorageBuild.confirm, resources::kGoldStorageFinish.speedUp},
        {resources::kGrainFieldBuild.confirm, resources::kGrainFieldFinish.speedUp},
        {resources::kGrainStorageBuild.confirm, resources::kGrainStorageFinish.speedUp},
        {steps::closing::kWorkerHutBuild.confirm, steps::closing::kCannonBuild.text},
        {steps::closing::kCannonBuild.confirm, steps::closing::kFarewell},
    });
}

void BuildUI::menuCancelCallback(engine::Ref*) {
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    if (building && fort::GuideMgr::getSingleton().step > kCancelAfterStep) {
        fort::LogicInfo::getSingleton().cancelFirstBuinding(building);
    }
}
