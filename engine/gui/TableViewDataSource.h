#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/gui/ScrollView.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view shows. cellAt builds (or, through TableView::dequeueCell,
// reuses) the cell for an index; the table places it.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::size_t cellCount(TableView& table) = 0;
    virtual Size cellSize(TableView& table, std::size_t index) = 0;
    virtual TableViewCell* cellAt(TableView& table, std::size_t index) = 0;
};

// What a table view tells about its cells.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on a cell (a touch that did not move the view).
    virtual void cellTouched(TableView& table, TableViewCell& cell) {
        (void)table;
        (void)cell;
    }
    // The cell leaves the view to wait for reuse.
    virtual void cellWillRecycle(TableView& table, TableViewCell& cell) {
        (void)table;
        (void)cell;
    }
};

}  // namespace engine
