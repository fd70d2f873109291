/*
 * Builds a table of soldier cells and turns taps on them into queue entries of the building
 * currently selected in the scene. Building a cell stores its two buttons by row in weak arrays,
 * recycling it empties them, and a tap is traced back to its row by finding the sender there.
 * Queuing a soldier afterwards only disables buttons; enabling one again takes a rebuilt cell,
 * which is what refresh() does. The listReady flag keeps the first load from moving the tutorial.
 */
#include "screens/base/ViewBarrack.h"

#include <algorithm>

#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/ScreenKit.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIMgr.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr int kTrainingTutorialGrain = 24;  // the tutorial's army is complete at this grain or less
// Compared with "greater than", so the army counts as complete from 20 housing space on.
constexpr int kArmyForTutorial = 19;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Row 0 asks for unit 10101 and row 6 for 10701; the answer is the id at the player's own level,
// whose last two digits cellAt() draws as stars.
int unitOfRow(std::size_t row) {
    return player().getMySoldierLevel(10101 + 100 * static_cast<int>(row));
}

// Read afresh at each use and may be null, so callers test it.
fort::Building* barracks() {
    return fort::PlayerScene::getSingleton().curBuilding;
}

const fort::BarrackInfo* queueOf(const fort::Building* building) {
    return building ? building->getBarrackInfo() : nullptr;
}

// The tutorial's training steps move on once the army is there, else show again.
void moveTrainingTutorial(bool done) {
    namespace steps = fort::guide_steps;
    // Each step either moves to its finish or to itself, which is how an unfinished training step
    // is shown again.
    const auto from = [done](const steps::Training& training) {
        return steps::Move{training.soldierRow, done ? training.finish : training.soldierRow};
    };
    fort::GuideMgr::getSingleton().advance(
        {from(steps::opening::kFirstTraining), from(steps::campaign::kSecondTraining), from(steps::raid::kThirdTraining)});
}

}  // namespace

ViewBarrack* ViewBarrack::create(float width, float height) {
    return engine::createInitialized<ViewBarrack>(width, height);
}

bool ViewBarrack::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    // The flag must be down before reloadData(), because cellAt() reads it; cells built by this
    // load leave the tutorial alone.
    listReady = false;
    table->reloadData();
    listReady = true;
    const engine::Size window = base_screens::windowSize();
    // Centred in the window, then raised by 15.
    const engine::Vec2 place((window.width - width) / 2, (window.height - height) / 2 + 15);
    table->setPosition(place);
    showFX(place);
    return true;
}

std::size_t ViewBarrack::cellCount(engine::TableView&) {
    return barrack_rules::kSoldierRows;
}

engine::Size ViewBarrack::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewBarrack::cellAt(engine::TableView& table, std::size_t index) {
    const auto [cell, form] = base_screens::listCell(table, FormId::BarrackUI, engine::Vec2(0, 0));
    // The cell is returned even without a form, so the table still gets something to show.
    if (!form || index >= soldierButtons.size()) {
        return cell;
    }

    UIButton* const soldier = form->addButton(frameOf(lumen::formatText("player1_%d", static_cast<int>(index) + 1)),
                                              this, &ViewBarrack::addPlayerToQueue, 0);
    if (at(soldier, 10, 10)) {
        soldier->setAnchorPoint(engine::Vec2(0, 0));
        soldier->autoRepeat = true;
    }
    // Stored before the early returns below, so a disabled kind keeps its row and its info button
    // still works.
    soldierButtons[index] = soldier;
    infoButtons[index] = at(form->addButton(frameOf("ui_main_img_info"), this, &ViewBarrack::showInfo, 0), 120, 200);

    const int unitId = unitOfRow(index);
    const fort::SoldierInfo* const unit = fort::PersonMgr::getSingleton().getSoldierInfo(unitId);
    const fort::Building* const building = barracks();
    if (!unit) {
        // Cells are rebuilt as they scroll into view; the flag for the row keeps the warning from
        // repeating.
        if (!m_logged[index]) {
            engine::logWarning("barracks: the unit table has no row %d; that soldier cannot be trained", unitId);
            m_logged[index] = true;
        }
        if (soldier) {
            soldier->setEnabled(false);
        }
        return cell;
    }
    // The last two digits of the building id are the level: an id ending in 04 gives 4. Without a
    // building the level is 0, so a kind needing level 1 shows its requirement.
    const int level = building ? building->buildingId % 100 : 0;
    if (level < unit->BarrackLevel) {
        if (soldier) {
            soldier->setEnabled(false);
        }
        if (UIImgBMFont* const need = at(form->addImgBMFont("", 24, 200, lumen::MapFont2::kAlignLeft, 1), 18, 170)) {
            need->setString(lumen::ViewStringMgr::getSingleton().format("barrack_level", unit->BarrackLevel));
        }
        return cell;
    }
    const fort::BarrackInfo* const queue = queueOf(building);
    // With 18 queued of 20, a soldier of 2 still fits, since 20 is not above 20, but one of 5
    // makes 23 and is disabled.
    if (soldier && queue && barrack_rules::summarise(*queue).queuedSpace + unit->HousingSpace > queue->capacity) {
        soldier->setEnabled(false);
    }
    at(form->addImage(frameOf("barrack_oil"), 0), 115, 23);
    if (UIImgFont* const cost = at(form->addImgFont(lumen::kSceneNormalFont, 20, 100, lumen::MapFont2::kAlignRight, 0,
                                                    UIImgFont::kNoCentring),
                                   -18, 27)) {
        cost->setString(lumen::formatText("%d", unit->TrainingCost));
        base_screens::paintPrice(cost, player().getMoney(unit->TrainingResource), unit->TrainingCost);
    }
    // A unit at level 3 gets three stars, at x 18, 43 and 68.
    for (int j = 0; j < unitId % 100; ++j) {
        at(form->addImage(frameOf("barrack_star"), 0), 18 + 25.0f * static_cast<float>(j), 70);
    }
    GameWorld* const world = base_screens::host();
    // Runs only for cells built after the first load and once the host knows its barracks list.
    // Grain alone decides here, whereas a purchase also looks at housing.
    if (listReady && world && world->viewBarrack) {
        moveTrainingTutorial(player().m_myInfo.oil <= kTrainingTutorialGrain);
    }
    return cell;
}

// Empties the row's slots so that rowOf() no longer finds buttons of a cell that has left the
// view.
void ViewBarrack::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    if (cell.index() < soldierButtons.size()) {
        soldierButtons[cell.index()].reset();
        infoButtons[cell.index()].reset();
    }
}

void ViewBarrack::refresh() {
    engine::TableView* const table = tableView.get();
    for (std::size_t row = 0; table && row < soldierButtons.size(); ++row) {
        // Rows without a built cell are passed over; cellAt() will read the current state when
        // they come into view.
        if (table->cellAtIndex(row)) {
            table->updateCellAtIndex(row);
        }
    }
}

// Gives the array's size when the sender is not found, so callers must test the result before
// indexing with it.
std::size_t ViewBarrack::rowOf(const std::array<engine::WeakPtr<UIButton>, barrack_rules::kSoldierRows>& buttons,
                               const engine::Ref* sender) {
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [sender](const engine::WeakPtr<UIButton>& button) { return button.get() == sender; });
    return static_cast<std::size_t>(found - buttons.begin());
}

void ViewBarrack::addPlayerToQueue(engine::Ref* sender) {
    const engine::TableView* const table = tableView.get();
    if (table && table->isTouchMoved() && UIMgr::getSingleton().dragFlag) {
        return;  // the touch scrolled the list
    }
    const std::size_t row = rowOf(soldierButtons, sender);
    const fort::Building* const building = barracks();
    // A building without a record or with a negative barrack index has no queue to add to, so the
    // tap is dropped.
    if (row >= soldierButtons.size() || !building || !building->record || building->record->barrackIndex < 0) {
        return;
    }
    // Only -4 stops here, with the toast about missing grain; other results carry on to the
    // tutorial and the queue check.
    if (player().addSoldier2Barrack(building->record->barrackIndex, unitOfRow(row)) == -4) {
        base_screens::toast(base_screens::viewText("barrack_nooil"));
        fort::GuideMgr::getSingleton().setActiveBtn(nullptr);
        return;
    }
    // Either condition finishes the step: 20 housing used is enough even with plenty of grain
    // left, and so is grain at 24 or below.
    moveTrainingTutorial(player().m_housingUsed > kArmyForTutorial ||
                         player().m_myInfo.oil <= kTrainingTutorialGrain);
    disableWhatDoesNotFit();
}

// Works on the existing buttons instead of rebuilding cells, so the button being held stays alive
// while it repeats. Rows out of view have empty slots and are skipped.
void ViewBarrack::disableWhatDoesNotFit() {
    const fort::BarrackInfo* const queue = queueOf(barracks());
    if (!queue) {
        return;
    }
    const int queued = barrack_rules::summarise(*queue).queuedSpace;
    for (std::size_t row = 0; row < soldierButtons.size(); ++row) {
        UIButton* const button = soldierButtons[row].get();
        const fort::SoldierInfo* const unit = fort::PersonMgr::getSingleton().getSoldierInfo(unitOfRow(row));
        if (button && unit && queued + unit->HousingSpace > queue->capacity) {
            button->setEnabled(false);
        }
    }
}

void ViewBarrack::showInfo(engine::Ref* sender) {
    // An id above 0 means an information dialog is already asked for, so further taps are ignored.
    if (player().m_infoSoldierId > 0) {
        return;
    }
    const std::size_t row = rowOf(infoButtons, sender);
    if (row >= infoButtons.size()) {
        return;
    }
    // Must be set before showSoldierUI(), which receives no argument naming the soldier.
    player().m_infoSoldierId = unitOfRow(row);
    if (GameWorld* const world = base_screens::host()) {
        world->showSoldierUI();
    }
}

void ViewBarrack::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        // Starts at the window's right edge at the target's height, so the movement is purely
        // horizontal.
        dialog_slide::slideIn(*table, engine::Vec2(base_screens::windowSize().width, target.y), target);
    }
}

void ViewBarrack::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        // The move and the shrinking to half size run together over the same time. The list is
        // only animated here, not removed.
        table->runAction(engine::EaseBackIn::create(engine::MoveTo::create(
            dialog_slide::kSeconds, engine::Vec2(base_screens::windowSize().width, table->position().y))));
        table->runAction(engine::ScaleTo::create(dialog_slide::kSeconds, 0.5f));
    }
}
