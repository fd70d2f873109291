/*
 * Shows the player's soldiers as a table of two-high columns that slides in when it is built. init
 * refreshes the army in LogicInfo, lets attack_rules split it into columns and keeps the result in
 * m_columns. The table then pulls its content through cellCount, cellSize and cellAt, so m_columns
 * and columnCount must be filled before reloadData.
 */
#include "screens/battle/ViewAttack.h"

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleScreens.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

// The two soldiers of a column, the first above.
constexpr float kSoldierX = 10;
constexpr float kSoldierY[] = {260, 150};

// Draws the picture, then the count, then the level stars, with offsets taken from the soldier's
// own corner. For x = 10 the stars land at 14, 24, 34 and so on.
void addSoldier(UIForm& form, const fort::FightSoldierInfo& soldier, float x, float y) {
    at(form.addImage(frameOf(lumen::formatText("player2_%d", battle_screens::kindOf(soldier.id))), 0), x, y);
    if (UIImgFont* const count =
            form.addImgFont(&form, lumen::kSceneNormalFont, 22, 100, lumen::MapFont2::kAlignLeft, 0)) {
        count->setString(lumen::formatText("%d", soldier.count));
        count->setPosition(x + 8, y + 5);
    }
    // A hero stops here: the stars below come from the soldier level.
    if (fort::LogicInfo::isHero(soldier.id)) {
        return;
    }
    const int stars = attack_rules::levelStars(fort::LogicInfo::getSingleton().getMySoldierLevel(soldier.id));
    for (int j = 0; j < stars; ++j) {
        at(form.addImage(frameOf("ui_main_img_star_small"), 0), x + 4 + 10.0f * static_cast<float>(j), y + 30);
    }
}

}  // namespace

ViewAttack* ViewAttack::create(float width, float height) {
    return engine::createInitialized<ViewAttack>(width, height);
}

bool ViewAttack::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // The refresh must come before the split, or the columns would show the army as it was before
    // it.
    state.refurbishFightSoldierInfo();
    m_columns = attack_rules::soldierColumns(state.m_fightSoldiers);
    columnCount = m_columns.size();
    engine::TableView* const table = battle_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    // A 600 wide table in a 960 wide window rests at x = 180 + 140 = 320.
    const engine::Vec2 place((battle_screens::windowWidth() - width) / 2 + 140,
                             (battle_screens::windowHeight() - height) / 2 - 230);
    table->setPosition(place);
    showFX(place);
    return true;
}

std::size_t ViewAttack::cellCount(engine::TableView&) {
    return columnCount;
}

engine::Size ViewAttack::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewAttack::cellAt(engine::TableView& table, std::size_t index) {
    const battle_screens::ListCell made = battle_screens::listCell(table, FormId::AttackUI, engine::Vec2(0, 0), false);
    if (!made.form || index >= m_columns.size()) {
        return made.cell;
    }
    const std::vector<fort::FightSoldierInfo>& column = m_columns[index];
    // kSoldierY has two entries, so the limit of 2 keeps the index inside it whatever the column's
    // length.
    for (std::size_t i = 0; i < column.size() && i < 2; ++i) {
        addSoldier(*made.form, column[i], kSoldierX, kSoldierY[i]);
    }
    return made.cell;
}

void ViewAttack::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        // In a 960 wide window the slide starts at x = -820; closeFX heads for the same x.
        battle_screens::slideInFrom(*table, 140 - battle_screens::windowWidth(), target);
    }
}

void ViewAttack::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        battle_screens::slideOutTo(*table, 140 - battle_screens::windowWidth());
    }
}
