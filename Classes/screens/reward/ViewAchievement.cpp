/*
 * Draws one line per achievement kind and handles its claims. The table asks cellAt for a line,
 * addLine builds it from the player's stars and the step those lead to, and a claim button is
 * remembered in claimButtons under its row. A press is accepted only from a remembered button; it
 * claims the kind and has that one line built again, which brings in the new state.
 */
#include "screens/reward/ViewAchievement.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/reward/AchievementRules.h"
#include "screens/reward/RewardKit.h"
#include "shell/DialogIds.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr float kTextX = 230;
constexpr float kNumbersX = 620;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// An award on its plate with the icon of what it pays, as the task list shows them.
void award(UIForm& form, const char* icon, float iconDrop, int amount, float x) {
    // The plate's height on the line; the icon and the amount are placed relative to it. An
    // iconDrop of 8 puts the gem icon at y 57.
    constexpr float kPlateY = 65;
    image(form, "ui_task_back2", x, kPlateY);
    image(form, icon, x + 76, kPlateY - iconDrop);
    text(form, lumen::formatText("%d", amount), 20, 100, kCentre, x - 8, kPlateY + 4);
}

}  // namespace

ViewAchievement* ViewAchievement::create(float width, float height) {
    return engine::createInitialized<ViewAchievement>(width, height);
}

bool ViewAchievement::init(float width, float height) {
    // Sized before the table is made, because addLine writes its row's slot without a bounds
    // check.
    claimButtons.assign(achievement_list::kRows, nullptr);
    if (!initTable(width, height, achievement_list::kRows)) {
        return false;
    }
    placeAndSlideIn(width, height);
    return true;
}

engine::TableViewCell* ViewAchievement::cellAt(engine::TableView& table, std::size_t index) {
    const base_screens::ListCell made = base_screens::listCell(table, FormId::AchievementUI, engine::Vec2(0, 0));
    if (made.form && index < rows.size()) {
        addLine(*made.form, static_cast<int>(index));
    }
    return made.cell;
}

// Forgets the button of a line that leaves the view, so menuBtnCallback no longer accepts a press
// from it.
void ViewAchievement::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    if (cell.index() < claimButtons.size()) {
        claimButtons[cell.index()] = nullptr;
    }
}

void ViewAchievement::addLine(UIForm& form, int row) {
    // Cleared first, since several paths below return without making a button and must not leave
    // the old one remembered.
    claimButtons[static_cast<std::size_t>(row)] = nullptr;
    const int kind = achievement_list::kindOfRow(row);
    const int stars = player().getAchievementStar(kind);
    image(form, "ui_achievement_starback", 0, 0);
    const std::string starFrame = achievement_list::starFrame(stars);
    if (!starFrame.empty()) {
        image(form, starFrame, 17, 21, 1);
    }
    // A kind whose step the table lacks keeps an empty line: the stars only.
    const fort::AchievementNode* const step =
        fort::AchievementInfo::getSingleton().getNode(achievement_list::shownStepId(kind, stars));
    if (!step) {
        return;
    }
    plainText(form, step->NAME, 28, 400, kLeft, kTextX, 60);
    const bool complete = achievement_list::isComplete(stars);
    // The description is escaped because text would read markup in it; the completed line comes
    // from the view texts and is passed on as it is.
    const std::string about = complete ? viewText("achievement_ok") : lumen::MapFont2::escapeMarkup(step->INFO);
    if (UIImgBMFont* const info = text(form, about, 20, 500, kLeft, kTextX, 20); info && info->getLabel()) {
        // Lets a description wrap without spaces to break at, as Chinese text needs.
        info->getLabel()->setLineBreakWithoutSpace(true);
    }
    if (complete) {
        return;
    }
    award(form, "ui_icon_exp", 0, step->EXP, kNumbersX - 8);
    award(form, "ui_icon_gem", 8, step->GEM, kNumbersX + 120);
    // The bar and the claim button share the same area of the line, so a kind that cannot be
    // claimed gets the bar and returns before the button is made.
    if (!player().canRequireAchievementAward(kind)) {
        panel(form, "ui_achievement_proback", 230, engine::Rect(13, 0, 1, 25), kNumbersX, 20);
        if (UIThreeImage2* const bar = panel(form, "ui_achievement_pro", 230, engine::Rect(11, 0, 1, 24), kNumbersX,
                                             20, 1)) {
            bar->chgProgress(player().getAchievementPro(kind));
        }
        panel(form, "ui_achievement_pro_l", 210, engine::Rect(5, 0, 1, 12), kNumbersX + 10, 30, 2);
        return;
    }
    if (UIButton* const claim =
            at(form.addButton(frameOf("ui_achievement_ok"), this, &ViewAchievement::menuBtnCallback, 1), kNumbersX + 40,
               3)) {
        // The kind travels with the button, not the row; menuBtnCallback reads it back and finds
        // the row from it.
        claim->setData(kind);
        claimButtons[static_cast<std::size_t>(row)] = claim;
    }
}

void ViewAchievement::menuBtnCallback(engine::Ref* sender) {
    const auto held = std::find_if(claimButtons.begin(), claimButtons.end(),
                                   [sender](const engine::WeakPtr<UIButton>& button) { return button.get() == sender; });
    // The null test is needed besides the search: empty slots hold null, so a null sender would
    // match the first of them.
    if (!sender || held == claimButtons.end()) {
        return;
    }
    // Copied out before the claim, because redrawing the line replaces the button it is read from.
    const int kind = achievement_list::claimedKind(held->get()->getData());
    if (kind < 0) {
        return;
    }
    player().requireAchievementAward(kind);
    if (engine::TableView* const table = tableView.get()) {
        table->updateCellAtIndex(static_cast<std::size_t>(achievement_list::rowOfKind(kind)));
    }
}

void ViewAchievement::refresh() {
    rows.assign(achievement_list::kRows, 0);
    // Emptied before reloadData, which has the lines built again and their buttons stored here.
    claimButtons.assign(achievement_list::kRows, nullptr);
    engine::TableView* const table = tableView.get();
    if (!table) {
        return;
    }
    table->reloadData();
    const int kind = achievement_list::lowestClaimableKind(
        [](int k) { return fort::LogicInfo::getSingleton().canRequireAchievementAward(k); });
    // Set after the reload so that it applies to the new rows, and without animation.
    table->setContentOffset(engine::Vec2(0, achievement_list::scrollOffsetFor(kind)), false);
}
