#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogList.h"

// A list of the achievement window: a vertical table of rows 914 x 106 in a
// view of the list's size, standing 30 below the window's middle; it slides
// in from the top edge as it opens and out to the bottom edge with the
// window. Its row model is a count of zero placeholders.
class WindowList : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 914;
    static constexpr float kCellHeight = 106;

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;

    // In from the top edge growing from half size; out to the bottom edge.
    void showFX(engine::Vec2 target);
    void closeFX();

    std::vector<int> rows;
    engine::WeakPtr<engine::TableView> tableView;

protected:
    // The layer, the rows, the table filled and the empty holder form; false
    // when the table could not be made.
    bool initTable(float width, float height, std::size_t rowCount);
    // Into its place, sliding in.
    void placeAndSlideIn(float width, float height);
};
