#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/clan/ClanScreens.h"
#include "shell/DialogIds.h"
#include "shell/DialogList.h"

class UIButton;

// The base of the clan, chat and ranking screens' lists: a table of cells of
// one size, one per entry of the row model (`rows`: the ids of the entries
// the list last loaded, or zeros where a list shows no ids), and the button
// of each row that has one, by row, cleared when its cell is recycled.
class ClanList : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    std::vector<int> rows;
    std::vector<engine::WeakPtr<UIButton>> rowButtons;  // by row; null where none is built
    engine::WeakPtr<engine::TableView> tableView;

protected:
    explicit ClanList(engine::Size cell) : m_cell(cell) {}

    // The table of the size, scrolling along the direction (a vertical one
    // with its first row on top when asked), standing at the window's centre
    // moved by (dx, dy); false when it cannot be made. Nothing is loaded yet.
    bool makeTable(engine::Size size, engine::ScrollView::Direction direction, bool firstOnTop, float dx, float dy);
    // Loads these rows.
    void load(std::vector<int> ids);
    // A cell for a row, its form belonging to the owner dialog, which also
    // hears the ends of its touches when `delegate` is set.
    clan_screens::ListCell cellFor(engine::TableView& table, FormId owner, bool delegate) const;
    // The row a button of rowButtons stands for; rows.size() when none.
    std::size_t rowOf(const engine::Ref* button) const;
    void keepButton(std::size_t row, UIButton* button);
    // The empty form some lists keep over their table.
    void addHolder();

    // The slides of the table: in from x = `fromX` (after a 0.8 s pause
    // when asked), out to x, shrinking when asked.
    void slideIn(float fromX, engine::Vec2 target, bool afterPause) const;
    void slideOut(float toX, bool shrink) const;

private:
    const engine::Size m_cell;
};
