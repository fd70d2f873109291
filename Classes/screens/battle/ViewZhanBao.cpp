/*
 * Shows a short vertical list whose rows look alike, and slides it in and out of the window.
 * init() fills the rows, creates the table with this object as its data source and delegate, loads
 * it, and then starts the slide. The table calls back into cellCount, cellSize and cellAt for its
 * contents.
 */
#include "screens/battle/ViewZhanBao.h"

#include "engine/base/Create.h"
#include "engine/gui/TableViewCell.h"
#include "screens/battle/BattleScreens.h"
#include "shell/DialogSlide.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

ViewZhanBao* ViewZhanBao::create(float width, float height) {
    return engine::createInitialized<ViewZhanBao>(width, height);
}

bool ViewZhanBao::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    // The number of entries sets the number of cells; cellAt does not look at the values. They are
    // filled before reloadData so that the table finds its rows.
    rows.assign(2, 0);
    engine::TableView* const table = battle_screens::addListTable(*this, *this, *this, engine::Size(width, height),
                                                                  engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Vec2 place((battle_screens::windowWidth() - width) / 2 + 90,
                             (battle_screens::windowHeight() - height) / 2);
    // Set before showFX, which takes the starting x from the table's current position. With x
    // already at the target, the list moves straight down.
    table->setPosition(place);
    showFX(place);
    return true;
}

std::size_t ViewZhanBao::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ViewZhanBao::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

// The index is ignored, so the rows get the same icon. The cell is returned even when no form came
// with it.
engine::TableViewCell* ViewZhanBao::cellAt(engine::TableView& table, std::size_t) {
    const battle_screens::ListCell made = battle_screens::listCell(table, FormId::ZhanBaoUI, engine::Vec2(0, 0), false);
    if (made.form) {
        if (UIImage* const icon = battle_screens::at(made.form->addImage(battle_screens::frameOf("ui_main_img_exp"), 0),
                                                     7, 0)) {
            icon->setScale(0.7f);
        }
    }
    return made.cell;
}

void ViewZhanBao::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        dialog_slide::slideIn(*table, engine::Vec2(table->position().x, battle_screens::windowHeight()), target);
    }
}

void ViewZhanBao::closeFX() {
    // The callback is empty: this method moves the list out but does not remove it or tell the
    // host.
    if (engine::TableView* const table = tableView.get()) {
        // The list's own x, as the report's close moves it.
        dialog_slide::slideOut(*table, engine::Vec2(position().x, -battle_screens::windowHeight()), [] {});
    }
}
