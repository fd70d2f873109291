/*
 * Feeds a table view from a list of bag ids and redraws one cell or all of them. currentRows()
 * supplies the ids, cellAt() looks each card up afresh, and the subclass draws it in fillCell().
 */
#include "screens/hero/CardStrip.h"

#include <algorithm>

#include "fort/card/CardMgr.h"
#include "screens/hero/HeroScreens.h"
#include "shell/GameWorld.h"
#include "ui/UIForm.h"

bool CardStrip::initStrip(float width, float height, float dy) {
    if (!DialogList::init()) {
        return false;
    }
    // Set before the table loads, since cellCount() and cellAt() read it.
    rowBagIds = currentRows();
    engine::TableView* const table = base_screens::addListTable(*this, *this, *this, engine::Size(width, height));
    if (!table) {
        return false;
    }
    tableView = table;
    table->reloadData();
    const engine::Size window = base_screens::windowSize();
    // Halved as whole numbers: 337 spare units give an offset of 168, not 168.5.
    table->setPosition(static_cast<float>(static_cast<int>(window.width - width) / 2),
                       static_cast<float>(static_cast<int>(window.height - height) / 2) + dy);
    return true;
}

std::size_t CardStrip::cellCount(engine::TableView&) {
    return rowBagIds.size();
}

engine::Size CardStrip::cellSize(engine::TableView&, std::size_t) {
    return stripCellSize();
}

engine::TableViewCell* CardStrip::cellAt(engine::TableView& table, std::size_t index) {
    const base_screens::ListCell made = base_screens::listCell(table, owner(), engine::Vec2(0, 0));
    // Without a form, or for a row past the end, the cell goes back unfilled.
    if (!made.form || index >= rowBagIds.size()) {
        return made.cell;
    }
    if (delegatesTouches()) {
        if (GameWorld* const world = base_screens::host()) {
            // Looked up for each cell as it is built; the owner dialog has to be registered by
            // then.
            made.form->delegateLayer = world->form(owner());
        }
    }
    fillCell(*made.form, index, hero_screens::cards().getBagItem(rowBagIds[index]));
    return made.cell;
}

void CardStrip::refresh() {
    rowBagIds = currentRows();
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

void CardStrip::updata(int bagId) {
    const std::size_t row = rowOf(bagId);
    engine::TableView* const table = tableView.get();
    if (table && row < rowBagIds.size()) {
        table->updateCellAtIndex(row);
    }
}

// A missing id gives rowBagIds.size(), which updata() takes as no row.
std::size_t CardStrip::rowOf(int bagId) const {
    return static_cast<std::size_t>(std::find(rowBagIds.begin(), rowBagIds.end(), bagId) - rowBagIds.begin());
}

std::vector<int> CardStrip::heroCardRows() {
    std::vector<int> rows;
    for (const fort::BagItemInfo& card : hero_screens::cards().m_heroCards) {
        rows.push_back(card.bagid);
    }
    return rows;
}
