// The tutorial's hands: `guide` taps where its pointer points (the arrow's
// button, the building under the map's pointer, the deploy card, the held
// tile, the speech box's OK, or the return button of the screen it waits to
// see left), and `checkin` takes today's gift from the check-in, each as a
// finger would, through the screens.
#include <algorithm>
#include <string>

#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/guide/GuideScreens.h"
#include "fort/guide/GuideSteps.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "lumen/world/WorldSceneNode.h"
#include "screens/battle/ScoreUI.h"
#include "screens/battle/ViewFight.h"
#include "screens/guide/CheckUI.h"
#include "screens/guide/GuideUI.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"

namespace host::script {

namespace {

using fort::guide_steps::Kind;

constexpr int kFramesPerSecond = 60;
constexpr int kLongestHoldFrames = 15 * kFramesPerSecond;

fort::GuideMgr& tutorial() {
    return fort::GuideMgr::getSingleton();
}

void tapAt(ScriptContext& context, engine::Vec2 point) {
    context.driver.touchDown(point);
    context.driver.touchUp(point);
}

// A button's centre, as a finger finds it on the screen.
CommandResult tapButton(ScriptContext& context, UIButton* button, const std::string& what) {
    if (!button || !button->isRunning() || !button->isVisibleInTree()) {
        return CommandResult::fail(what + " is not on the screen");
    }
    const engine::Size size = button->contentSize();
    tapAt(context, button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    return CommandResult::ok();
}

// The screen point of a map tile.
bool screenOfTile(engine::Vec2 tile, engine::Vec2& point) {
    const lumen::WorldSceneNode* const world = fort::PlayerScene::getSingleton().worldLayer();
    if (!world) {
        return false;
    }
    point = world->convertToWorldSpace(engine::Vec2(fort::PlayerScene::countSceneX(tile.x, tile.y),
                                                    fort::PlayerScene::countSceneY(tile.x, tile.y)));
    return true;
}

std::string pairText() {
    return "(" + std::to_string(tutorial().step) + ", " + std::to_string(tutorial().subStep) + ")";
}

// A building still selected from before is let go by the first tap and
// taken by the second, as a finger does it.
CommandResult tapBuilding(ScriptContext& context, int id) {
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    fort::Building* const building = scene.findBuilding(id);
    engine::Vec2 point;
    if (!building || !screenOfTile(building->getCenterPt(), point)) {
        return CommandResult::fail("the tutorial points at building " + std::to_string(id) + ", which is not on the map");
    }
    const bool selected = scene.curBuilding == building;
    tapAt(context, point);
    if (selected) {
        if (!context.runFrames(1)) {
            return CommandResult::fail("the game ended");
        }
        tapAt(context, point);
    }
    return CommandResult::ok();
}

// The card the arrow stands over (the tutorial's card, or the last one before it).
CommandResult tapDeployCard(ScriptContext& context, int index) {
    fort::GuideScreens* const screens = tutorial().screens();
    engine::Vec2 card;
    while (screens && index >= 0 && !screens->deployCard(index, card)) {
        --index;
    }
    if (!screens || index < 0) {
        return CommandResult::fail("the deploy bar has no card");
    }
    tapAt(context, card + engine::Vec2(ViewFight::kCellWidth / 2, ViewFight::kCellHeight / 2));
    return CommandResult::ok();
}

// Held on the tile until every unit is out (the tutorial then moves on).
CommandResult holdOnTile(ScriptContext& context, const fort::guide_steps::Row& row) {
    engine::Vec2 point;
    if (!screenOfTile(engine::Vec2(static_cast<float>(row.tileX), static_cast<float>(row.tileY)), point)) {
        return CommandResult::fail("no map to hold on");
    }
    context.driver.touchDown(point);
    for (int frame = 0; frame < kLongestHoldFrames && tutorial().isEquVal(row.step, row.subStep); ++frame) {
        if (!context.runFrames(1)) {
            return CommandResult::fail("the game ended");
        }
    }
    context.driver.touchUp(point);
    return CommandResult::ok();
}

// The screen the tutorial waits to see left: its first button shown.
UIButton* returnButton(const UIForm& screen) {
    for (const engine::WeakPtr<UIButton>& button : screen.buttons) {
        if (button && button->isVisibleInTree()) {
            return button.get();
        }
    }
    return nullptr;
}

CommandResult guide(ScriptContext& context, const Args&) {
    GameWorld* const host = GameWorld::current();
    if (!host) {
        return CommandResult::fail("there is no main scene yet");
    }
    if (host->createUI) {
        return CommandResult::fail("the creation form waits for a name");
    }
    if (host->msgUI_break) {
        return CommandResult::fail("a message box is open");
    }
    if (auto* const box = dynamic_cast<GuideUI*>(host->form(FormId::GuideUI))) {
        return tapButton(context, box->okButton, "the speech box's OK");
    }
    if (auto* const result = dynamic_cast<ScoreUI*>(host->form(FormId::ScoreUI))) {
        return tapButton(context, returnButton(*result), "the battle result's return button");
    }
    fort::GuideMgr& guideMgr = tutorial();
    if (guideMgr.isFinished()) {
        return CommandResult::fail(host->checkUI ? "the tutorial is finished; the check-in waits (checkin)"
                                                 : "the tutorial is finished");
    }
    const fort::guide_steps::Row* const row = fort::guide_steps::find(guideMgr.step, guideMgr.subStep);
    if (guideMgr.lockedToPlaceholder() && guideMgr.pointedBuilding() != 0) {
        return tapBuilding(context, guideMgr.pointedBuilding());
    }
    if (row && row->kind == Kind::Deploy) {
        return tapDeployCard(context, row->index);
    }
    if (row && row->kind == Kind::Hold) {
        return holdOnTile(context, *row);
    }
    if (UIButton* const pointed = guideMgr.activeBtn(); pointed && !guideMgr.lockedToPlaceholder()) {
        return tapButton(context, pointed, "the button the tutorial points at");
    }
    // A button to press again: its first press lifted the lock, the arrow stayed.
    if (UIButton* const again = guideMgr.pointedButton(); again && !guideMgr.isLocked()) {
        return tapButton(context, again, "the button the tutorial points at");
    }
    if (fort::LogicInfo::getSingleton().isAttackMode()) {
        return CommandResult::fail("nothing to tap at " + pairText() + ": the battle goes on to its end");
    }
    return CommandResult::fail("nothing to tap at " + pairText() + ": the tutorial points at nothing on the screen");
}

CommandResult checkin(ScriptContext& context, const Args&) {
    const GameWorld* const host = GameWorld::current();
    auto* const dialog = host ? dynamic_cast<CheckUI*>(host->form(FormId::CheckUI)) : nullptr;
    if (!dialog) {
        return CommandResult::fail("the check-in is not open");
    }
    const std::size_t today = static_cast<std::size_t>(std::clamp(dialog->today, 0, fort::check_in::kDays - 1));
    return tapButton(context, dialog->dayButtons[today], "today's gift");
}

}  // namespace

void addGuideCommands(CommandTable& table) {
    table.add("guide", 0, "guide", guide);
    table.add("checkin", 0, "checkin", checkin);
}

}  // namespace host::script
