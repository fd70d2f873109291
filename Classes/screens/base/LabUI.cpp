/*
 * Builds the laboratory dialog once and then keeps it in step with the player state. init creates
 * the widgets, refresh writes the running research and the rows, and a scheduled refreshTime runs
 * each frame: a full redraw while idle, just the countdown and its price while a research runs.
 * The upgrade buttons put the chosen unit into the player state, where the upgrade dialog picks it
 * up. Widgets can be null when their picture is missing, so each use checks first.
 */
#include "screens/base/LabUI.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"
#include "fort/unit/UnitIds.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr float kPanelWidth = 960;
constexpr const char* kNoneDrilling = "当前无士兵在操练";
const engine::Vec2 kRunningAt(150, 395);

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

bool researching() {
    return player().countSoldierUpgradeNums() > 0;
}

// The kind (1 to 10) of the running research, or 0 when none runs or its
// unit is no soldier.
int runningKind() {
    const int unit = player().getCurUpgradeSoldier();
    namespace ids = fort::unit_id;
    const int type = unit > 0 ? ids::typeOf(unit) : 0;
    // Ten consecutive types count as soldiers, the first one and the nine after it; a unit outside
    // that range yields 0 and is treated as having no portrait.
    constexpr int kLastSoldierType = ids::kFirstSoldierType + 9;
    return type >= ids::kFirstSoldierType && type <= kLastSoldierType ? ids::pictureNumber(unit) : 0;
}

UIImgBMFont* text(UIForm& form, int size, int width, int alignment, float x, float y) {
    return at(form.addImgBMFont("", size, width, alignment, 1), x, y);
}

void write(UIImgBMFont* label, const std::string& shown) {
    if (label) {
        label->setString(shown);
    }
}

}  // namespace

LabUI* LabUI::create() {
    return engine::createInitialized<LabUI>();
}

bool LabUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    UIThreeImage2* const panel =
        at(addThreeImage2(frameOf("ui_lab_back"), static_cast<int>(kPanelWidth), engine::Rect(33, 0, 20, 640), 0), 0, 0);
    // The close button and the centring below need a size even when the panel picture is missing,
    // so the design size stands in.
    const float panelWidth = panel ? static_cast<float>(panel->getWidth()) : kPanelWidth;
    const float panelHeight = panel ? static_cast<float>(panel->getHeight()) : 640;
    if (UIButton* const close = addButton(frameOf("ui_btn_close"), this, &LabUI::menuCloseCallback, 0)) {
        close->setPosition(panelWidth - 20 - close->contentSize().width, panelHeight - 10 - close->contentSize().height);
    }
    at(addImage(frameOf("ui_lab_title"), 0), 400, base_screens::windowSize().height - 80);
    at(addImage(frameOf("ui_lab_img_timeback"), 0), 170, 430);
    statusLabel = text(*this, 24, 300, lumen::MapFont2::kAlignLeft, 330, 470);
    quickButton = at(addButton(frameOf("ui_lab_btn_quick"), this, &LabUI::pressQuickBtn, 0), 650, 400);
    priceLabel = text(*this, 22, 120, lumen::MapFont2::kAlignCenter, 650, 450);
    write(priceLabel, "1000");
    const int kind = runningKind();
    // With no research, kind 1 serves as a picture to create the widget with; the refresh below
    // hides it, and a later one reloads it with the right kind.
    runningIcon = at(addImage(frameOf(lumen::formatText("player3_%d", kind > 0 ? kind : 1)), 0), kRunningAt.x,
                     kRunningAt.y);
    write(statusLabel, kNoneDrilling);
    for (int row = 0; row < lab_rules::kRows; ++row) {
        addRow(row);
        // Logged here, once per opening, because the rows are redrawn in every idle frame and
        // would flood the log. The flag doesn't depend on a running research, hence the plain
        // false.
        if (lab_rules::rowState(row, player().m_labLevel, false).unavailable) {
            engine::logWarning("laboratory: soldier row %d has no unit-table row for the player's level; unavailable",
                               row);
        }
    }
    refresh();
    setPosition(base_screens::centredOrigin(panelWidth, panelHeight));
    schedule("LabUI::refreshTime", [this](float dt) { refreshTime(dt); });
    setMe_ModalForm();
    return true;
}

// Five kinds stand in a line and the rest go below: row 6 is column 1 of the second line, so dx is
// 160 and dy is -180. The widgets are stored under the row's index, which upgrade later uses to
// find the row from the button.
void LabUI::addRow(int row) {
    const float dx = 160.0f * static_cast<float>(row % 5);
    const float dy = -180.0f * static_cast<float>(row / 5);
    const std::size_t i = static_cast<std::size_t>(row);
    at(addImage(frameOf(lumen::formatText("player3_%d", row + 1)), 0), 80 + dx, 235 + dy);
    at(addImage(frameOf("ui_main_hero_levelback"), 0), 100 + dx, 330 + dy);
    at(addImage(frameOf("ui_lab_img_numback"), 0), 90 + dx, 205 + dy);
    at(addImage(frameOf("ui_main_task_oil"), 0), 80 + dx, 203 + dy);
    costLabels[i] = text(*this, 18, 200, lumen::MapFont2::kAlignCenter, 65 + dx, 210 + dy);
    levelLabels[i] = text(*this, 18, 50, lumen::MapFont2::kAlignCenter, 94 + dx, 338 + dy);
    upButtons[i] = at(addButton(frameOf("ui_lab_btn_up"), this, &LabUI::upgrade, 0), 90 + dx, 260 + dy);
    rowNotes[i] = text(*this, 20, 200, lumen::MapFont2::kAlignRight, 20 + dx, 305 + dy);
}

void LabUI::refresh() {
    const int kind = runningKind();
    // Two cases share the hidden widgets: nothing runs, which shows the note, or something runs
    // whose unit is no soldier, which leaves the status empty.
    if (!researching() || kind == 0) {
        base_screens::setShown(quickButton, false);
        base_screens::setShown(priceLabel, false);
        base_screens::setShown(runningIcon, false);
        write(statusLabel, researching() ? "" : kNoneDrilling);
    } else {
        if (runningIcon) {
            runningIcon->reload(frameOf(lumen::formatText("player3_%d", kind)));
            runningIcon->setPosition(kRunningAt);
        }
        base_screens::setShown(quickButton, true);
        base_screens::setShown(priceLabel, true);
        base_screens::setShown(runningIcon, true);
        // Cleared here because the next refreshTime writes the remaining time.
        write(statusLabel, "");
    }
    refreshRows();
}

void LabUI::refreshRows() {
    const bool running = researching();
    for (int row = 0; row < lab_rules::kRows; ++row) {
        const std::size_t i = static_cast<std::size_t>(row);
        const lab_rules::RowState shown = lab_rules::rowState(row, player().m_labLevel, running);
        write(costLabels[i], shown.cost);
        // At the last level the price is 0, so the text there stays white for a balance of zero or
        // more.
        base_screens::paintPrice(costLabels[i], player().m_myInfo.oil, shown.price);
        write(levelLabels[i], shown.level);
        write(rowNotes[i], shown.note);
        if (UIButton* const button = upButtons[i]) {
            button->setVisible(shown.buttonShown);
            button->setEnabled(shown.buttonEnabled);
        }
    }
}

// Negative times count as 0, so entries of 120, -5 and 60 give 180. The sum is kept in 64 bits and
// capped at the largest int, so long entries can't overflow it. The loop is bound by both the
// count and the array's size.
int LabUI::runningSeconds() {
    const fort::SoldierUpgradeInfo& lab = player().m_lab;
    long long total = 0;
    for (int i = 0; i < lab.count && i < fort::SoldierUpgradeInfo::kMaxEntries; ++i) {
        total += std::max(lab.times[static_cast<std::size_t>(i)], 0);
    }
    return static_cast<int>(std::min<long long>(total, 0x7fffffff));
}

// While idle, this redraws everything, which also clears the countdown in the frame after a
// research ends. Once a research runs it no longer touches the rows or the portrait, so whoever
// starts one has to call refresh itself, as the upgrade dialog does.
void LabUI::refreshTime(float) {
    if (!researching()) {
        refresh();
        return;
    }
    if (runningKind() == 0) {
        return;
    }
    const int seconds = runningSeconds();
    write(statusLabel, lumen::formatText("剩余操练时间:\n%s", lab_rules::researchTime(seconds)));
    // The price follows the same sum as the countdown, so the two texts agree in every frame.
    write(priceLabel, lumen::formatText("%d", fort::gemsForSeconds(seconds)));
}

void LabUI::upgrade(engine::Ref* sender) {
    if (researching()) {
        return;
    }
    // The sender is matched by pointer against the stored buttons; its place in the array is the
    // row.
    const auto found = std::find(upButtons.begin(), upButtons.end(), sender);
    if (found == upButtons.end()) {
        return;
    }
    const int row = static_cast<int>(found - upButtons.begin());
    // Must be set before the dialog opens, since that dialog's init reads the selected unit to
    // build its panel.
    player().m_infoSoldierId = player().getMySoldierLevel(10101 + 100 * row);
    if (GameWorld* const world = base_screens::host()) {
        world->showPlayerLevelUpUI();
    }
}

void LabUI::pressQuickBtn(engine::Ref*) {
    if (!m_press.pass()) {
        return;
    }
    // A positive result opens the gem-shortage box. The redraw below follows in either case, so a
    // finished research disappears at once.
    if (player().fastSoldierUpgrade() > 0) {
        MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
    }
    refresh();
}

void LabUI::menuCloseCallback(engine::Ref*) {
    if (GameWorld* const world = base_screens::host()) {
        world->hideLabUI();
    }
}
