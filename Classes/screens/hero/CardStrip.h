#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogIds.h"
#include "shell/DialogList.h"

class UIForm;

namespace fort {
struct BagItemInfo;
}

// A horizontal list of own cards, one cell per row: the base of the hero
// window's card strip, the appointment strip, the skill upgrade's material
// strip and the hero-tower list. Its rows are bag ids fixed at its last
// refresh; a cell finds its card by its row's bag id when it is built, so a
// list re-sorted under the strip never shows (or hands out) another card in
// a cell, and a card that has left the bag draws an empty cell.
class CardStrip : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    engine::ScrollView* scrollView() const override { return tableView.get(); }

    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // The rows again from the cards as they are now, and every cell.
    void refresh();
    // Draws again the cell of the card with that bag id; nothing when no row shows it.
    void updata(int bagId);

    // The row of a bag id, or the row count when none holds it.
    std::size_t rowOf(int bagId) const;

    engine::WeakPtr<engine::TableView> tableView;
    std::vector<int> rowBagIds;

protected:
    // The table of the size, placed centred in the window and moved by dy.
    bool initStrip(float width, float height, float dy);
    // The rows as the cards are now.
    virtual std::vector<int> currentRows() const = 0;
    // The dialog the cells belong to.
    virtual FormId owner() const = 0;
    // The cell's widgets for the row's card, found in the own bag (null when
    // it has left).
    virtual void fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo* card) = 0;
    virtual engine::Size stripCellSize() const { return engine::Size(105, 120); }
    // The cell form also hands the ends of its touches to the owner dialog
    // (dragging a card out of the strip).
    virtual bool delegatesTouches() const { return false; }

    // The bag ids of the own hero cards in list order.
    static std::vector<int> heroCardRows();
};
