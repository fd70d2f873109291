/*
 * Supplies the table, the cell sizes and the slides that a list of the window builds on. A derived
 * list calls initTable first and placeAndSlideIn after it. The table is held weakly, so placing
 * and sliding do nothing once it is gone.
 */
#include "screens/reward/WindowList.h"

#include "screens/reward/RewardKit.h"
#include "shell/DialogSlide.h"
#include "ui/UIForm.h"

std::size_t WindowList::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size WindowList::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

bool WindowList::initTable(float width, float height, std::size_t rowCount) {
    if (!DialogList::init()) {
        return false;
    }
    // Must precede the table's load, which asks cellCount for the number of rows.
    rows.assign(rowCount, 0);
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height),
                                                                engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    if (UIForm* const holder = UIForm::create()) {
        holder->setAnchorPoint(engine::Vec2(0, 0));
        holder->setPosition(0, 0);
        addChild(holder);
    }
    return true;
}

void WindowList::placeAndSlideIn(float width, float height) {
    // For a window of 1136 x 640 and a list of 914 x 480 this gives (111, 50).
    const engine::Vec2 place((reward_screens::windowWidth() - width) / 2,
                             (reward_screens::windowHeight() - height) / 2 - 30);
    if (engine::TableView* const table = tableView.get()) {
        // Set before showFX, which starts from the table's current x; the slide therefore runs
        // straight down.
        table->setPosition(place);
    }
    showFX(place);
}

void WindowList::showFX(engine::Vec2 target) {
    if (engine::TableView* const table = tableView.get()) {
        dialog_slide::slideIn(*table, engine::Vec2(table->position().x, reward_screens::windowHeight()), target);
    }
}

void WindowList::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        // The list's own x, as the window's close moves it.
        dialog_slide::slideOut(*table, engine::Vec2(position().x, -reward_screens::windowHeight()), [] {});
    }
}
