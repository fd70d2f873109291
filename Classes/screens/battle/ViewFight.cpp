/*
 * Runs the bar of units shown during a battle. init picks one of two modes: a defence stage's
 * attackers, which can only be looked at, or the player's army, where a touch chooses the unit to
 * deploy. rows, countLabels and highlights share one length and one index, the table row.
 * selectRow and refresh move selIndex and pass the chosen unit id to LogicInfo through
 * setSoldier2Fight. Labels and highlights are held weakly, since the table recycles its cells;
 * cellAt fills them in and cellWillRecycle drops them.
 */
#include "screens/battle/ViewFight.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleScreens.h"
#include "shell/DialogSlide.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

const std::vector<fort::FightSoldierInfo>& army() {
    return player().m_fightSoldiers;
}

// A soldier's card picture, or the first hero's when the kind has none.
engine::SpriteFrame* soldierPortrait(int kind) {
    // Heroes have their own portrait lookup; this one serves soldier kinds, and the hero picture
    // merely fills the gap.
    if (engine::SpriteFrame* const own = frameOf(lumen::formatText("player2_%d", kind))) {
        return own;
    }
    return frameOf("hero2_1");
}

// Shared by soldier counts and hero levels, which differ in size and text but sit in the same
// corner of the card.
UIImgBMFont* countText(UIForm& form, int size, const std::string& text) {
    UIImgBMFont* const label = form.addImgBMFont("", size, 300, kLeft, 1);
    if (label) {
        label->setString(text);
        label->setPosition(8, 5);
    }
    return label;
}

// The tutorial's deploy steps point at the bar first.
void advanceTutorial() {
    namespace steps = fort::guide_steps;
    fort::GuideMgr::getSingleton().advance({{steps::campaign::kFirstBattle.deploy, steps::campaign::kFirstBattle.hold},
                                            {steps::campaign::kSecondBattle.deploy, steps::campaign::kSecondBattle.hold},
                                            {steps::raid::kBattle.deploy, steps::raid::kBattle.hold}});
}

}  // namespace

ViewFight* ViewFight::create(float width, float height) {
    return engine::createInitialized<ViewFight>(width, height);
}

bool ViewFight::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    // The bar's own choice and the unit id in LogicInfo are cleared together, so no unit from an
    // earlier battle stays chosen.
    selIndex = troop_bar::kNone;
    fort::LogicInfo& state = player();
    state.setSoldier2Fight(0);
    m_defence = state.isAttackStageDef();
    std::size_t count = army().size();
    if (m_defence) {
        // Defence stage ids are offset by kStageIdBase: were the base 1000, stage 1003 would read
        // table row 3.
        const int rowId = state.m_stageId - fort::DefenceStageMgr::kStageIdBase;
        const fort::DefenceStageInfo* const stage = fort::DefenceStageMgr::getSingleton().getNode(rowId);
        if (stage) {
            m_stage = troop_bar::defenceRows(*stage);
        } else {
            engine::logWarning("troop bar: the defence-stage table has no row %d; the bar stays empty", rowId);
        }
        count = m_stage.size();
    }
    // The three lists get their final length before the reload because the card builders write
    // into them by row. The length is not changed again while the bar lives.
    rows.assign(count, 0);
    countLabels.assign(count, {});
    highlights.assign(count, {});
    engine::TableView* const table = battle_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    table->setPosition((battle_screens::windowWidth() - width) / 2, 15);
    return true;
}

std::size_t ViewFight::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ViewFight::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewFight::cellAt(engine::TableView& table, std::size_t index) {
    const battle_screens::ListCell made = battle_screens::listCell(table, FormId::FightUI, engine::Vec2(0, 0));
    // cellTouched and cellWillRecycle learn their row from this index, so it has to be set on
    // reused cells as well.
    made.cell->setIndex(index);
    if (!made.form || index >= rows.size()) {
        return made.cell;
    }
    if (m_defence) {
        addDefenceCard(*made.form, index);
    } else {
        addArmyCard(*made.form, index);
    }
    return made.cell;
}

void ViewFight::addDefenceCard(UIForm& form, std::size_t row) {
    if (row < m_stage.heroes.size()) {
        const int kind = battle_screens::kindOf(m_stage.heroes[row].id);
        if (engine::SpriteFrame* const card = frameOf(lumen::formatText("heroicon_%d", kind))) {
            at(form.addImage(card, 0), 0, 0);
        }
        at(form.addImage(battle_screens::heroPortrait(kind), 0), 0, 0);
        return;
    }
    // Soldier rows follow the hero rows: with 2 heroes, row 3 is soldiers[1]. The index stays in
    // range because the row count in this mode is m_stage.size().
    const fort::FightSoldierInfo& soldiers = m_stage.soldiers[row - m_stage.heroes.size()];
    at(form.addImage(soldierPortrait(battle_screens::kindOf(soldiers.id)), 0), 0, 0);
    countLabels[row] = countText(form, 22, lumen::formatText("x%d", soldiers.count));
}

void ViewFight::addArmyCard(UIForm& form, std::size_t row) {
    // The row count dates from init while the army is read live, so a shorter army leaves the
    // surplus rows blank.
    if (row >= army().size()) {
        return;
    }
    const fort::FightSoldierInfo& entry = army()[row];
    const int kind = battle_screens::kindOf(entry.id);
    UIImage* portrait = nullptr;
    if (fort::LogicInfo::isHero(entry.id)) {
        if (engine::SpriteFrame* const card = battle_screens::heroCardFrame(entry.id)) {
            at(form.addImage(card, 0), 0, 0);
        }
        portrait = at(form.addImage(battle_screens::heroPortrait(kind), 0), 0, 0);
        // A hero's label shows its level, not a count.
        countLabels[row] = countText(form, 18, lumen::formatText("%d级", attack_rules::heroLevel(entry.id)));
    } else {
        portrait = at(form.addImage(soldierPortrait(kind), 0), 0, 0);
        const int stars = attack_rules::levelStars(player().getMySoldierLevel(entry.id));
        for (int m = 0; m < stars; ++m) {
            at(form.addImage(frameOf("ui_main_img_star_small"), 0), 4 + 10.0f * static_cast<float>(m), 30);
        }
        countLabels[row] = countText(form, 22, lumen::formatText("x%d", entry.count));
    }
    // A used-up unit keeps its card but turns grey.
    if (portrait && entry.count == 0) {
        portrait->setColor(128, 128, 128);
    }
    UIImage* const highlight = at(form.addImage(frameOf("fight_select"), 0), 0, 0);
    if (highlight) {
        // Visibility is taken from selIndex each time the card is built, so the chosen row is lit
        // again after scrolling out and back.
        highlight->setVisible(static_cast<int>(row) == selIndex);
    }
    highlights[row] = highlight;
}

void ViewFight::cellTouched(engine::TableView&, engine::TableViewCell& cell) {
    selectRow(static_cast<int>(cell.index()));
}

void ViewFight::selectRow(int row) {
    if (m_defence || row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    // The old highlight goes out before the new one is lit, so touching the chosen row again
    // leaves it lit. The pointer is null when that row's cell has been recycled; there is then
    // nothing to switch off.
    if (selIndex >= 0 && selIndex < static_cast<int>(highlights.size())) {
        if (UIImage* const old = highlights[static_cast<std::size_t>(selIndex)].get()) {
            old->setVisible(false);
        }
    }
    selIndex = row;
    if (UIImage* const lit = highlights[static_cast<std::size_t>(row)].get()) {
        lit->setVisible(true);
    }
    // A used-up row can be lit, but it neither changes the unit id in LogicInfo nor advances the
    // tutorial.
    if (row < static_cast<int>(army().size()) && army()[static_cast<std::size_t>(row)].count != 0) {
        player().setSoldier2Fight(army()[static_cast<std::size_t>(row)].id);
        advanceTutorial();
    }
}

void ViewFight::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        // The slide is purely sideways: it starts at the right edge of the window at the table's
        // present height, and closeFX leaves the same way.
        dialog_slide::slideIn(*table, engine::Vec2(battle_screens::windowWidth(), table->position().y), target);
    }
}

void ViewFight::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        dialog_slide::slideOut(*table, engine::Vec2(battle_screens::windowWidth(), table->position().y));
    }
}

void ViewFight::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    const std::size_t row = cell.index();
    if (row < rows.size()) {
        // The pictures belong to the cell being recycled, so the references are dropped before
        // selectRow can reach for them.
        highlights[row].reset();
        countLabels[row].reset();
    }
}

// Brings the choice and the visible cards in line with the army's current counts. A defence
// stage's rows are fixed at init, so that mode has nothing to update.
void ViewFight::refresh() {
    if (m_defence) {
        return;
    }
    const int before = selIndex;
    selIndex = troop_bar::selectionAfterDeploy(selIndex, army());
    // The unit id is passed on when the choice moved or stands at row 0. With counts 4, 0, 0 a
    // choice of 2 falls back to 0 and is passed on; a choice of 1 that still has units is left
    // alone.
    const bool chooses = selIndex != troop_bar::kNone && (selIndex != before || selIndex == 0);
    if (chooses && selIndex < static_cast<int>(army().size()) &&
        army()[static_cast<std::size_t>(selIndex)].count > 0) {
        player().setSoldier2Fight(army()[static_cast<std::size_t>(selIndex)].id);
    }
    engine::TableView* const table = tableView.get();
    if (!table) {
        return;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows without a cell are off screen and are skipped; cellAt draws them from the current
        // army when they scroll in.
        if (table->cellAtIndex(row)) {
            table->updateCellAtIndex(row);
        }
    }
}
