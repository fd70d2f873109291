/*
 * Shows the task chain as a table and turns presses on its buttons into a pointer at the goal or a
 * claim. refresh tests the current task and reloads the table, which has cellAt and addRow draw
 * rows from the task manager's state. A press goes through taskOf, which checks the button against
 * its row, and then to go or getAward. The two button vectors are indexed by row and shared by
 * drawing, recycling and pressing, so they must be sized before the table first loads.
 */
#include "screens/reward/ViewTask.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/reward/RewardKit.h"
#include "screens/reward/TaskListRules.h"
#include "shell/DialogIds.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr const char* kArrow = "ui_guide_arrow";
constexpr float kArrowStep = 10;
constexpr float kArrowSeconds = 0.3f;
constexpr int kArrowBounces = 3;

fort::TaskMgr& tasks() {
    return fort::TaskMgr::getSingleton();
}

// The icon's height in its award plate: the coins sit lowest, the gem highest.
float iconY(int moneyCode) {
    switch (moneyCode) {
        case 1: return 15;
        case 2: return 20;
        default: return 26;
    }
}

}  // namespace

ViewTask* ViewTask::create(float width, float height) {
    return engine::createInitialized<ViewTask>(width, height);
}

bool ViewTask::init(float width, float height) {
    // Sized before initTable, which already loads the table: addRow writes to these vectors by row
    // without testing their size.
    claimButtons.assign(task_list::kRows, nullptr);
    goButtons.assign(task_list::kRows, nullptr);
    // Opening the window tests the current task.
    tasks().refresh();
    if (!initTable(width, height, task_list::kRows)) {
        return false;
    }
    // initTable has filled the rows but set neither currentRow nor the scroll offset; this does
    // both.
    refresh();
    placeAndSlideIn(width, height);
    return true;
}

engine::TableViewCell* ViewTask::cellAt(engine::TableView& table, std::size_t index) {
    const base_screens::ListCell made = base_screens::listCell(table, FormId::AchievementUI, engine::Vec2(0, 0));
    if (made.form && index < rows.size()) {
        addRow(*made.form, static_cast<int>(index));
    }
    return made.cell;
}

void ViewTask::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    const std::size_t row = cell.index();
    // One size test covers both vectors, since init gives them the same length. Clearing the row
    // keeps a button in a recycled cell from still counting as that row's button.
    if (row < claimButtons.size()) {
        claimButtons[row] = nullptr;
        goButtons[row] = nullptr;
    }
}

void ViewTask::addRow(UIForm& form, int row) {
    const auto index = static_cast<std::size_t>(row);
    // Cleared first because the row may be redrawn with another mark: a row going from claim to
    // tick makes no button, and the old one must not stay listed.
    claimButtons[index] = nullptr;
    goButtons[index] = nullptr;
    panel(form, "ui_task_back1", static_cast<int>(kCellWidth), engine::Rect(4, 0, 1, 102), 0, 0);
    const int taskId = task_list::taskIdOfRow(row);
    // Buttons carry the short number: task id 10005 gives 5. taskOf turns it back into a row, and
    // getAward compares it with the current task's number.
    const int number = taskId - 10000;
    // A task the table lacks still has its row: its marks and buttons, no title.
    if (const fort::TaskInfo* const info = tasks().getNode(taskId)) {
        plainText(form, info->info, 28, 400, kLeft, 230, 30);
        for (const task_list::Award& award : task_list::awardsOf(*info)) {
            // Awards stand 128 apart by place: place 1 puts the plate at 776, the icon at 848 and
            // the amount at 768.
            const float k = 128.0f * static_cast<float>(award.place);
            image(form, "ui_task_back2", 648 + k, 34);
            image(form, moneyIcon(award.moneyCode), 720 + k, iconY(award.moneyCode));
            text(form, lumen::formatText("%d", award.amount), 20, 100, kCentre, 640 + k, 38);
        }
    }
    // Go and TickAndClaim are the marks that make a button and set currentRow. Their buttons share
    // the same spot, and a row gets at most one of them, so at most one of its two vector entries
    // is filled.
    switch (task_list::markOf(row, tasks().slotState(task_list::slotOfRow(row)), tasks().m_taskId)) {
        case task_list::Mark::Go:
            if (UIButton* const button = at(form.addButton(frameOf("ui_task_btn_go"), this, &ViewTask::pressGo, 1),
                                            15, 12)) {
                button->setData(number);
                goButtons[index] = button;
            }
            currentRow = row;
            break;
        case task_list::Mark::TickAndClaim:
            image(form, "ui_task_img_ok", 30, 30);
            if (UIButton* const button =
                    at(form.addButton(frameOf("ui_task_btn_get"), this, &ViewTask::pressAward, 1), 15, 12)) {
                button->setData(number);
                claimButtons[index] = button;
            }
            currentRow = row;
            break;
        case task_list::Mark::Tick:
            image(form, "ui_task_img_ok", 30, 30);
            break;
        case task_list::Mark::None:
            break;
    }
}

// The sender's position in the vector gives the row and its data gives the number; both must
// agree. A null sender has to be refused after the search because it would match an empty entry,
// whose button is null too; past that test the found entry is known to hold a button.
int ViewTask::taskOf(engine::Ref* sender, const std::vector<engine::WeakPtr<UIButton>>& buttons) const {
    const auto held = std::find_if(buttons.begin(), buttons.end(),
                                   [sender](const engine::WeakPtr<UIButton>& button) { return button.get() == sender; });
    if (!sender || held == buttons.end()) {
        return 0;
    }
    const int number = held->get()->getData();
    const int row = static_cast<int>(held - buttons.begin());
    return task_list::rowOfTask(number) == row ? number : 0;
}

void ViewTask::pressGo(engine::Ref* sender) {
    if (const int number = taskOf(sender, goButtons)) {
        go(number);
    }
}

void ViewTask::pressAward(engine::Ref* sender) {
    if (const int number = taskOf(sender, claimButtons)) {
        getAward(number);
    }
}

void ViewTask::go(int taskNumber) {
    // The window's close removes this list too.
    const engine::RefPtr<ViewTask> hold(this);
    GameWorld* const world = host();
    if (world) {
        world->hideAchievementUI();  // this list goes with it
    }
    const task_list::GoTarget target = task_list::goTargetOf(taskNumber);
    // Stays null without a world or HUD; bounceArrowOn then returns without drawing, so the press
    // does no more than close the window, if there is one.
    MainUI* const hud = world ? world->mainUI.get() : nullptr;
    switch (target.pointer) {
        case task_list::Pointer::Building:
            pointAtBuilding(target.kind);
            break;
        case task_list::Pointer::AttackButton:
            bounceArrowOn(hud ? hud->attackButton : nullptr, true);
            break;
        case task_list::Pointer::ShopButton:
            bounceArrowOn(hud ? hud->shopButton : nullptr, false);
            break;
        case task_list::Pointer::Nothing:
            break;
    }
}

void ViewTask::pointAtBuilding(int kind) {
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    fort::Building* const building = scene.findBuildingByType(kind);
    // Without a building of this kind the press ends here, with the selection and the view left as
    // they were.
    if (!building) {
        return;
    }
    scene.onBuildingSelect(false, nullptr);
    scene.setGuideSpr(building, kArrow);
    scene.centerOfBuilding(building);
}

void ViewTask::bounceArrowOn(UIButton* button, bool sideways) {
    engine::SpriteFrame* const frame = frameOf(kArrow);
    engine::Sprite* const arrow = button && frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!arrow) {
        return;
    }
    const engine::Size size = button->contentSize();
    const float arrowWidth = arrow->contentSize().width;
    engine::Vec2 step(0, kArrowStep);
    // In the sideways case the arrow is turned, so its width runs down from its position. Adding
    // that width before halving centres it: for a button 100 high and an arrow 40 wide, y is 70
    // and the arrow spans 70 to 30. The other case centres it across the button's top edge.
    if (sideways) {
        arrow->setPosition(size.width + 20, (size.height + arrowWidth) / 2);
        arrow->setRotation(90);
        step = engine::Vec2(kArrowStep, 0);
    } else {
        arrow->setPosition((size.width - arrowWidth) / 2, size.height);
    }
    button->addChild(arrow);
    // Each bounce moves out and back by the same step, so repeats do not drift. Three bounces of
    // 0.3 + 0.3 seconds last 1.8 seconds, after which the arrow is hidden.
    arrow->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(kArrowSeconds, step),
                                                        engine::MoveBy::create(kArrowSeconds, engine::Vec2(-step.x, -step.y))),
                               kArrowBounces),
        engine::CallFunc::create([arrow] { MainUI::hideArrow(nullptr, arrow); })));
}

void ViewTask::getAward(int taskNumber) {
    // Only the task the row was built for, while it is still the current one.
    if (taskNumber != fort::task_rules::taskNumber(tasks().m_taskId)) {
        engine::logWarning("task list: task %d is not the current task; nothing claimed", taskNumber);
        // The press came from an outdated row; redrawing replaces it with the present state.
        refresh();
        return;
    }
    // Claim first, then test the task that is current afterwards, so that the HUD and the list see
    // its state. The list is reached through the world, so none is redrawn when the world holds
    // none.
    tasks().getAward();
    tasks().refresh();
    GameWorld* const world = host();
    if (world && world->viewTask) {
        world->viewTask->refresh();
    }
    // After the last task the chain has told the HUD it is over.
    if (world && world->mainUI && tasks().m_taskId <= fort::task_rules::kLastTaskId) {
        world->mainUI->showQuickTask(true);
    }
}

void ViewTask::refresh() {
    tasks().refresh();
    engine::TableView* const table = tableView.get();
    if (!table) {
        return;
    }
    table->reloadData();
    // Set after the reload because addRow also writes currentRow while drawing. Task 10002 gives
    // 5, the lower bound, and 10012 gives 12; an id beyond the last row gives kRows. The scroll
    // offset uses the unclamped id.
    currentRow = std::clamp(tasks().m_taskId % 10000, 5, task_list::kRows);
    table->setContentOffset(engine::Vec2(0, task_list::scrollOffsetFor(tasks().m_taskId)), false);
}
