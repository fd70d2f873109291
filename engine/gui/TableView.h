#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/TableViewCell.h"
#include "engine/gui/TableViewDataSource.h"
#include "engine/touch/WeakInterface.h"

namespace engine {

// A scroll view of cells in one row (horizontal) or one column (vertical),
// sized and made by a data source. The first reloadData builds the first
// cells (creation only asks for the count and the sizes); from then on only
// the cells in sight are built; cells
// that scroll away are handed back for reuse (dequeueCell). A vertical table
// puts cell 0 at the bottom by default (FillOrder::BottomUp); TopDown puts it
// at the top. After a reload the view keeps its distance from the edge where
// cell 0 lies (cell 0 is in sight after the first one).
//
// The data source and the delegate are not owned and read null once they die.
class TableView : public ScrollView {
public:
    TableView() = default;
    enum class FillOrder { BottomUp, TopDown };

    static TableView* create(TableViewDataSource* source, Size viewSize);
    using ScrollView::init;
    bool init(TableViewDataSource* source, Size viewSize);

    TableViewDataSource* dataSource() const { return m_source.get(); }
    void setDataSource(TableViewDataSource* source) { m_source = source; }
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate* delegate);

    // Both keep the view at the edge where cell 0 lies.
    void setDirection(Direction direction);
    FillOrder fillOrder() const { return m_fillOrder; }
    void setFillOrder(FillOrder order);

    // Asks the data source again for the count, the sizes and the cells in sight.
    void reloadData();
    // Rebuilds one cell when it is in sight.
    void updateCellAtIndex(std::size_t index);
    // The cell of the index when it is built; null otherwise.
    TableViewCell* cellAtIndex(std::size_t index) const;
    // A cell waiting for reuse (autoreleased), or null.
    TableViewCell* dequeueCell();

    std::size_t cellCount() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    // Where the cell of the index stands in the container.
    Vec2 cellOrigin(std::size_t index) const;
    // The count and the sizes from the data source, without touching the cells.
    void refreshInnerSize();

    void touchEnded(const Touch& touch) override;

protected:
    void offsetChanged() override;

private:
    bool isHorizontal() const { return direction() == Direction::Horizontal; }
    float totalLength() const { return m_starts.empty() ? 0.0f : m_starts.back(); }
    float distanceFromStart() const;
    Vec2 offsetForDistance(float distance) const;
    // Cells whose span meets [from, to) along the axis, measured from cell 0's edge.
    bool visibleRange(std::size_t& first, std::size_t& last) const;
    // The index of the cell under a container point, or kNoIndex.
    std::size_t indexAt(Vec2 containerPoint) const;
    void layoutCells();
    void buildCell(std::size_t index);
    void recycle(std::size_t index);
    void restart();

    WeakInterface<TableViewDataSource> m_source;
    WeakInterface<TableViewDelegate> m_delegate;
    FillOrder m_fillOrder = FillOrder::BottomUp;
    // m_starts[i]: distance of cell i's edge from cell 0's edge; the last entry is the total.
    std::vector<float> m_starts;
    std::map<std::size_t, RefPtr<TableViewCell>> m_built;
    std::deque<RefPtr<TableViewCell>> m_free;
    bool m_layingOut = false;
    // No cell is asked for before the first reload.
    bool m_loaded = false;
};

}  // namespace engine
