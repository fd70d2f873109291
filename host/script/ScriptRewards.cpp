// Rewards: the beginner task list, the achievement window, the activity
// board and the level-up popup, opened by the HUD's buttons and used by
// their own buttons as a player would (the task list through the growth-task
// tab's operation, which no button offers in play). Each command closes the
// other reward screen first; none runs while the level-up popup waits for
// its claim. Commands that ask the server wait (up to kAnswerSeconds) for
// its answer.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/gui/TableView.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskInfo.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"
#include "fort/util/Utils.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptScreenKit.h"
#include "screens/reward/AchievementRules.h"
#include "screens/reward/AchievementUI.h"
#include "screens/reward/ActivityUI.h"
#include "screens/reward/LevelUpUI.h"
#include "screens/reward/TaskListRules.h"
#include "screens/reward/ViewAchievement.h"
#include "screens/reward/ViewTask.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"

namespace host::script {

namespace {

using fort::LogicInfo;

constexpr int kFramesPerSecond = 60;
constexpr int kAnswerSeconds = 15;
// Long enough for a window's slide to settle.
constexpr int kSlideFrames = 40;

std::string text(int number) {
    return std::to_string(number);
}

// Null while there is no game world; readyHud and levelUp test for that before they use it.
GameWorld* dialogHost() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

// Asks before running a frame, so a condition already met costs no time. It runs up to 15 * 60 =
// 900 frames, and the last question after the loop catches what the final frame brought. False
// means either that the time ran out or that the game ended.
bool waitUntil(ScriptContext& context, const std::function<bool()>& done) {
    for (int frame = 0; frame < kAnswerSeconds * kFramesPerSecond; ++frame) {
        if (done()) {
            return true;
        }
        if (!context.runFrames(1)) {
            return false;
        }
    }
    return done();
}

// A press on a button, as the end of a tap on it runs it.
bool pressButton(UIButton* button) {
    // This refusal is how the claim commands learn that there is nothing to claim: the state of
    // the screen's own button decides. Null is refused too, so callers may pass a button that was
    // not built. The tests come first because activate is called directly, with no touch to be
    // turned away.
    if (!button || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    button->activate();
    return true;
}

// The HUD, with no reward screen open but the one named; why not, else.
bool readyHud(GameWorld*& world, MainUI*& hud, FormId keep, CommandResult& why) {
    // world and hud are written before anything is checked, so callers use them after true alone;
    // both are then set.
    world = dialogHost();
    hud = world ? world->mainUI.get() : nullptr;
    if (!hud) {
        why = CommandResult::fail("the home base's HUD is not up");
        return false;
    }
    // Asked before any screen is hidden, so a command refused for the popup leaves the open
    // screens as they were.
    if (world->levelUpUI) {
        why = CommandResult::fail("the level-up popup waits for its claim (levelup)");
        return false;
    }
    // keep spares a screen that is already open but opens none; that is left to the caller.
    if (keep != FormId::AchievementUI && world->achievementUI) {
        world->hideAchievementUI();
    }
    if (keep != FormId::ActivityUI && world->activityUI) {
        world->hideActivityUI();
    }
    return true;
}

// ----- the task list ---------------------------------------------------------

bool openTaskList(ScriptContext& context, ViewTask*& list, CommandResult& why) {
    GameWorld* world = nullptr;
    MainUI* hud = nullptr;
    // The task list is a tab of the achievement window, which is why that window is the one kept.
    if (!readyHud(world, hud, FormId::AchievementUI, why)) {
        return false;
    }
    if (!world->achievementUI) {
        hud->openAchievementUI(hud->taskButton);
    }
    // The window is tested again, as the button's call may not have opened it. Tab 0 is the
    // achievements' side; showCZRW turns to the tasks.
    if (world->achievementUI && world->achievementUI->taskTabActive == 0) {
        world->achievementUI->showCZRW(nullptr);
    }
    // When the game ends during the slide, why stays as it was constructed, and the command
    // returns that instead of a failure.
    if (!context.runFrames(kSlideFrames)) {
        return false;
    }
    // Taken after the frames have run, since the view can change during them. It is a bare pointer
    // into the world's view, to be used before more frames run.
    list = world->viewTask.get();
    if (!list) {
        why = CommandResult::fail(screens::notOpened("the task list"));
        return false;
    }
    return true;
}

// Task number 0 stands for an id outside the chain, and the id then tells which side: past
// kLastTaskId every task is done, otherwise none has begun. A current task whose row is missing is
// shown with an empty name.
std::string taskText() {
    const fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    const int number = fort::task_rules::taskNumber(tasks.m_taskId);
    if (number == 0) {
        return tasks.m_taskId > fort::task_rules::kLastTaskId ? "every task is done" : "no task is current";
    }
    const fort::TaskInfo* const row = tasks.getNode(tasks.m_taskId);
    return "task " + text(number) + " of " + text(fort::task_rules::kTaskCount) + " \"" + (row ? row->info : "") +
           "\", " + (tasks.m_taskState == fort::TaskInfo::kCompleted ? "completed" : "in progress");
}

CommandResult tasks(ScriptContext& context, const Args&) {
    ViewTask* list = nullptr;
    CommandResult why;
    if (!openTaskList(context, list, why)) {
        return why;  // done when the game ended meanwhile
    }
    context.print(taskText());
    return CommandResult::ok();
}

CommandResult claimTask(ScriptContext& context, const Args&) {
    ViewTask* list = nullptr;
    CommandResult why;
    if (!openTaskList(context, list, why)) {
        return why;  // done when the game ended meanwhile
    }
    fort::TaskMgr& chain = fort::TaskMgr::getSingleton();
    // The number is kept from before the press, for the chain may move on with the claim. The line
    // printed at the end names the old task by it and asks taskText anew for the current one.
    const int number = fort::task_rules::taskNumber(chain.m_taskId);
    const int row = task_list::rowOfTask(number);
    // A row below 0 means the task has no line. It becomes a null button, which pressButton
    // refuses, so the list is not indexed with a negative number.
    UIButton* const claim = row >= 0 ? list->claimButtons[static_cast<std::size_t>(row)].get() : nullptr;
    if (!pressButton(claim)) {
        return CommandResult::fail("no task to claim: " + taskText());
    }
    context.print("claimed task " + text(number) + "; now " + taskText());
    return CommandResult::ok();
}

// ----- the achievement window ------------------------------------------------

bool openAchievements(ScriptContext& context, ViewAchievement*& list, CommandResult& why) {
    GameWorld* world = nullptr;
    MainUI* hud = nullptr;
    if (!readyHud(world, hud, FormId::AchievementUI, why)) {
        return false;
    }
    // A window standing on the task tab is closed, so that the code below opens it anew and waits
    // for the list as on a first opening.
    if (world->achievementUI && world->achievementUI->taskTabActive != 0) {
        world->hideAchievementUI();
    }
    // The wait belongs to a fresh opening; a window already on this tab goes straight to the slide
    // frames. The view's existence is not enough for the wait, it must also be visible.
    if (!world->achievementUI) {
        hud->openAchievementUI(hud->taskButton);
        // The list shows once the server's counters are there.
        if (!waitUntil(context, [world] { return world->viewAchievement && world->viewAchievement->isVisible(); })) {
            why = CommandResult::fail("no achievement counters came from the server");
            return false;
        }
    }
    if (!context.runFrames(kSlideFrames)) {
        return false;
    }
    list = world->viewAchievement.get();
    if (!list) {
        why = CommandResult::fail(screens::notOpened("the achievement window"));
        return false;
    }
    return true;
}

// Gives a line such as "3 NAME: 120, 2 stars, a star to claim". Exactly one star takes the
// singular, so none reads "0 stars".
std::string achievementText(int kind) {
    const LogicInfo& state = LogicInfo::getSingleton();
    return text(kind) + " " + fort::getAchievementString(kind) + ": " + text(state.getAchievementVal(kind)) + ", " +
           text(state.getAchievementStar(kind)) + (state.getAchievementStar(kind) == 1 ? " star" : " stars") +
           (state.canRequireAchievementAward(kind) ? ", a star to claim" : "");
}

CommandResult achievements(ScriptContext& context, const Args&) {
    ViewAchievement* list = nullptr;
    CommandResult why;
    if (!openAchievements(context, list, why)) {
        return why;  // done when the game ended meanwhile
    }
    // Goes by kind, not by the order of the lines on screen; rowOfKind translates between the two
    // where a row is needed.
    for (int kind = 0; kind < achievement_list::kRows; ++kind) {
        context.print(achievementText(kind));
    }
    return CommandResult::ok();
}

// Scrolls the list until the kind's line is built.
void bringIntoView(ViewAchievement& list, int kind) {
    engine::TableView* const table = list.tableView.get();
    const int row = achievement_list::rowOfKind(kind);
    // A cell that exists means the line is built, and the list is left where it stands.
    if (!table || row < 0 || table->cellAtIndex(static_cast<std::size_t>(row))) {
        return;
    }
    const engine::Vec2 origin = table->cellOrigin(static_cast<std::size_t>(row));
    // The content moves against the cell's position: a cell at y 300 needs the offset -300. The
    // caller reads the row's button right after this, with no frame between, so the scroll has to
    // take effect at once.
    table->setContentOffset(engine::Vec2(0, -origin.y), false);
}

CommandResult claimAchievement(ScriptContext& context, const Args& args) {
    int kind = 0;
    // Checked before the window is opened, so a bad KIND changes nothing on screen. It also makes
    // sure that the row taken below is not negative.
    if (!readInt(args[0], kind) || achievement_list::rowOfKind(kind) < 0) {
        return CommandResult::fail("KIND is an achievement kind with a line, 0 to 15");
    }
    ViewAchievement* list = nullptr;
    CommandResult why;
    if (!openAchievements(context, list, why)) {
        return why;  // done when the game ended meanwhile
    }
    // Has to come before the button is read, as a line out of view may not have been built yet.
    bringIntoView(*list, kind);
    const auto row = static_cast<std::size_t>(achievement_list::rowOfKind(kind));
    if (!pressButton(list->claimButtons[row].get())) {
        return CommandResult::fail("no star to claim: " + achievementText(kind));
    }
    context.print("claimed a star of " + achievementText(kind));
    return CommandResult::ok();
}

// ----- the activity board ----------------------------------------------------

bool openBoard(ScriptContext& context, ActivityUI*& board, CommandResult& why) {
    GameWorld* world = nullptr;
    MainUI* hud = nullptr;
    if (!readyHud(world, hud, FormId::ActivityUI, why)) {
        return false;
    }
    if (!world->activityUI) {
        hud->menuActivityCallback(hud->activityButton);
    }
    // One frame here, against the kSlideFrames given to the other two screens.
    if (!context.runFrames(1)) {
        return false;
    }
    board = world->activityUI.get();
    if (!board) {
        why = CommandResult::fail(screens::notOpened("the activity board"));
        return false;
    }
    return true;
}

// Empty text when the label or its inner label is missing, so a line not fully built can still be
// printed.
std::string shown(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "";
}

CommandResult activity(ScriptContext& context, const Args&) {
    ActivityUI* board = nullptr;
    CommandResult why;
    if (!openBoard(context, board, why)) {
        return why;  // done when the game ended meanwhile
    }
    const fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    for (std::size_t i = 0; i < board->lineButtons.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        context.print("line " + text(line) + " " + shown(board->lineNameTexts[i]) + ": stage " +
                      text(activities.getStage(1, line)) + ", " + shown(board->linePercentTexts[i]));
    }
    return CommandResult::ok();
}

CommandResult claimActivity(ScriptContext& context, const Args& args) {
    int line = 0;
    // The lower bound can be checked at once; the upper one has to wait for the open board, which
    // knows how many lines it has.
    if (!readInt(args[0], line) || line < 1) {
        return CommandResult::fail("N is a line of the activity board, from 1");
    }
    ActivityUI* board = nullptr;
    CommandResult why;
    if (!openBoard(context, board, why)) {
        return why;  // done when the game ended meanwhile
    }
    if (line > static_cast<int>(board->lineButtons.size())) {
        return CommandResult::fail("the board has " + text(static_cast<int>(board->lineButtons.size())) + " lines");
    }
    // The board has one claim button, serving the selected line, so the line must be selected
    // before the claim is pressed.
    if (board->selectedLine != line) {
        pressButton(board->lineButtons[static_cast<std::size_t>(line - 1)]);
    }
    // Read before the press, since the claim may move the line on to its next stage and the
    // message names the one claimed.
    const int stage = fort::ActivityMgr::getSingleton().getStage(1, line);
    if (!pressButton(board->claimButton)) {
        return CommandResult::fail("line " + text(line) + " has nothing to claim at stage " + text(stage));
    }
    context.print("claimed stage " + text(stage) + " of line " + text(line));
    return CommandResult::ok();
}

// ----- the level-up popup ----------------------------------------------------

CommandResult levelUp(ScriptContext& context, const Args&) {
    // Goes to the world directly and not through readyHud, which refuses while this very popup is
    // open.
    GameWorld* const world = dialogHost();
    LevelUpUI* const popup = world ? world->levelUpUI.get() : nullptr;
    if (!popup) {
        return CommandResult::fail("no level-up reward is offered");
    }
    // Copied before the press: claiming may close the popup, and the pointer is not used after
    // that.
    const int level = popup->shownLevel;
    UIButton* claim = nullptr;
    for (const engine::WeakPtr<UIButton>& button : popup->buttons) {
        // Keeps the first button that still exists: with a gone first entry and then A and B,
        // claim is A. If all are gone it stays null and pressButton refuses it.
        claim = claim ? claim : button.get();
    }
    if (!pressButton(claim)) {
        return CommandResult::fail("the level-up popup has no claim button");
    }
    context.print("claimed the reward of level " + text(level));
    return CommandResult::ok();
}

}  // namespace

// The commands may come in any order, as those for the three screens open what they need
// themselves. The two with a count of 1 read args[0] unchecked and rely on that count.
void addRewardCommands(CommandTable& table) {
    table.add("tasks", 0, "tasks", tasks);
    table.add("claimtask", 0, "claimtask", claimTask);
    table.add("achievements", 0, "achievements", achievements);
    table.add("claimachievement", 1, "claimachievement KIND", claimAchievement);
    table.add("activity", 0, "activity", activity);
    table.add("claimactivity", 1, "claimactivity N", claimActivity);
    table.add("levelup", 0, "levelup", levelUp);
}

}  // namespace host::script
