/*
 * Keeps three things in step for the derived lists: the row model, the buttons by row and the
 * table. A derived list calls makeTable first and then load, and builds its cells with cellFor,
 * registering a row's button through keepButton. A later tap is traced back to its row with rowOf.
 */
#include "screens/clan/ClanList.h"

#include <utility>

#include "engine/gui/TableViewCell.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"

std::size_t ClanList::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ClanList::cellSize(engine::TableView&, std::size_t) {
    return m_cell;
}

void ClanList::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    // The index is checked because a load may have left fewer rows than the recycled cell's index.
    if (cell.index() < rowButtons.size()) {
        rowButtons[cell.index()] = nullptr;
    }
}

bool ClanList::makeTable(engine::Size size, engine::ScrollView::Direction direction, bool firstOnTop, float dx,
                         float dy) {
    engine::TableView* const table = clan_screens::addListTable(*this, *this, *this, size, direction);
    if (!table) {
        return false;
    }
    if (firstOnTop) {
        table->setFillOrder(engine::TableView::FillOrder::TopDown);
    }
    tableView = table;
    const engine::Size window = clan_screens::windowSize();
    // Halving as an integer keeps the table on whole units: a window of 960 and a table of 901
    // leave 59, giving 29 and not 29.5.
    table->setPosition(static_cast<float>(static_cast<int>(window.width - size.width) / 2) + dx,
                       static_cast<float>(static_cast<int>(window.height - size.height) / 2) + dy);
    return true;
}

void ClanList::load(std::vector<int> ids) {
    rows = std::move(ids);
    // Sized before reloadData, since cells built by the reload register their buttons and
    // keepButton drops rows outside this vector.
    rowButtons.assign(rows.size(), nullptr);
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

clan_screens::ListCell ClanList::cellFor(engine::TableView& table, FormId owner, bool delegate) const {
    const clan_screens::ListCell made = clan_screens::listCell(table, owner, engine::Vec2(0, 0));
    GameWorld* const world = clan_screens::host();
    if (made.form && delegate && world) {
        made.form->delegateLayer = world->form(owner);
    }
    return made;
}

// With five rows and no match the result is 5, one past the last row, which clan_lists::entryOfRow
// answers with null. Callers must check before indexing.
std::size_t ClanList::rowOf(const engine::Ref* button) const {
    std::size_t row = 0;
    while (row < rowButtons.size() && rowButtons[row].get() != button) {
        ++row;
    }
    return row < rowButtons.size() ? row : rows.size();
}

void ClanList::keepButton(std::size_t row, UIButton* button) {
    if (row < rowButtons.size()) {
        rowButtons[row] = button;
    }
}

void ClanList::addHolder() {
    if (UIForm* const holder = UIForm::create()) {
        holder->setAnchorPoint(engine::Vec2(0, 0));
        holder->setPosition(0, 0);
        addChild(holder);
    }
}

void ClanList::slideIn(float fromX, engine::Vec2 target, bool afterPause) const {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideIn(*table, fromX, target, afterPause);
    }
}

void ClanList::slideOut(float toX, bool shrink) const {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideOut(*table, toX, shrink);
    }
}
