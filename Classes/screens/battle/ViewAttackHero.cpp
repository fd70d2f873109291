/*
 * Shows the heroes of the player's army as a table of cards that slides in when it is built. init
 * resets the unit to deploy, refreshes the army in LogicInfo and keeps the heroes picked by
 * attack_rules in m_heroes. cellAt draws from that list and not from the live army, so a later
 * change to the army does not move the rows. The list and heroCount must be set before reloadData,
 * which makes the table ask for them.
 */
#include "screens/battle/ViewAttackHero.h"

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleScreens.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

using battle_screens::at;

ViewAttackHero* ViewAttackHero::create(float width, float height) {
    return engine::createInitialized<ViewAttackHero>(width, height);
}

bool ViewAttackHero::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.setSoldier2Fight(0);
    // m_fightSoldiers is read right after this, so the heroes are picked from the refreshed army.
    state.refurbishFightSoldierInfo();
    m_heroes = attack_rules::heroes(state.m_fightSoldiers);
    heroCount = m_heroes.size();
    engine::TableView* const table = battle_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Vec2 place((battle_screens::windowWidth() - width) / 2 + 140,
                             (battle_screens::windowHeight() - height) / 2 + 90);
    table->setPosition(place);
    showFX(place);
    return true;
}

std::size_t ViewAttackHero::cellCount(engine::TableView&) {
    return heroCount;
}

engine::Size ViewAttackHero::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewAttackHero::cellAt(engine::TableView& table, std::size_t index) {
    const battle_screens::ListCell made = battle_screens::listCell(table, FormId::AttackUI, engine::Vec2(0, 0));
    // An index past the list still returns its cell, just without a card.
    if (!made.form || index >= m_heroes.size()) {
        return made.cell;
    }
    const int unitId = m_heroes[index].id;
    // The card behind the portrait is optional: without a frame the portrait and level are still
    // drawn.
    if (engine::SpriteFrame* const card = battle_screens::heroCardFrame(unitId)) {
        at(made.form->addImage(card, 0), 0, 0);
    }
    UIImage* const portrait =
        at(made.form->addImage(battle_screens::heroPortrait(battle_screens::kindOf(unitId)), 0), 0, 0);
    // The level text follows the portrait's x; with no portrait it falls back to 0, which puts the
    // text at x = 8.
    const float portraitX = portrait ? portrait->position().x : 0;
    if (UIImgBMFont* const level = made.form->addImgBMFont("", 22, 300, lumen::MapFont2::kAlignLeft, 0)) {
        level->setString(lumen::formatText("%d级", attack_rules::heroLevel(unitId)));
        level->setPosition(portraitX + 8, 5);
    }
    return made.cell;
}

void ViewAttackHero::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        battle_screens::slideInFrom(*table, 140 - battle_screens::windowWidth(), target);
    }
}

void ViewAttackHero::closeFX() {
    // The table is held weakly, so once it is gone there is nothing to slide.
    if (engine::TableView* const table = tableView.get()) {
        battle_screens::slideOutTo(*table, 140 - battle_screens::windowWidth());
    }
}
