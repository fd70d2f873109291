/*
 * Keeps cells built only for the stretch of the table in view. The data source's sizes become
 * running sums in m_starts, and binary searches on them turn the scroll distance into a range of
 * indexes. Each offset change leads through offsetChanged to layoutCells, which recycles cells out
 * of range into m_free and asks the source for the ones lacking, once reloadData has set m_loaded.
 * Positions are worked out as a distance from cell 0's edge and converted to offsets for the
 * direction and fill order.
 */
#include "engine/gui/TableView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/touch/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    return createInitialized<TableView>(source, viewSize);
}

bool TableView::init(TableViewDataSource* source, Size viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) {
        return false;
    }
    m_source = source;
    setDirection(Direction::Vertical);
    return true;
}

void TableView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    restart();
}

void TableView::setFillOrder(FillOrder order) {
    m_fillOrder = order;
    restart();
}

// Built cells are recycled first because layoutCells does not move a cell that stays in range, and
// its old position fits the old layout. Before the first reload this only updates sizes and
// offset.
void TableView::restart() {
    while (!m_built.empty()) {
        recycle(m_built.begin()->first);
    }
    refreshInnerSize();
    setContentOffset(offsetForDistance(0));
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_delegate = delegate;
    setScrollDelegate(delegate);
}

// Lengths 40, 60 and 50 give m_starts 0, 40, 100, 150. A negative length counts as 0, which keeps
// the sums ascending as the binary searches require. Built cells keep their old positions, so a
// changed layout needs reloadData.
void TableView::refreshInnerSize() {
    m_starts.assign(1, 0.0f);
    TableViewDataSource* const source = m_source.get();
    if (source) {
        const std::size_t count = source->cellCount(*this);
        m_starts.reserve(count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const Size size = source->cellSize(*this, i);
            const float length = std::max(0.0f, isHorizontal() ? size.width : size.height);
            m_starts.push_back(m_starts.back() + length);
        }
    }
    const Size view = viewSize();
    setInnerSize(isHorizontal() ? Size(totalLength(), view.height) : Size(view.width, totalLength()));
}

// The inverse of offsetForDistance. Top down, with a view of 100 over content of 300, the offset
// -150 gives -150 + 300 - 100 = 50.
float TableView::distanceFromStart() const {
    const Vec2 offset = contentOffset();
    if (isHorizontal()) {
        return -offset.x;
    }
    if (m_fillOrder == FillOrder::BottomUp) {
        return -offset.y;
    }
    return offset.y + innerSize().height - viewSize().height;
}

Vec2 TableView::offsetForDistance(float distance) const {
    if (isHorizontal()) {
        return {-distance, 0.0f};
    }
    if (m_fillOrder == FillOrder::BottomUp) {
        return {0.0f, -distance};
    }
    return {0.0f, viewSize().height - innerSize().height + distance};
}

Vec2 TableView::cellOrigin(std::size_t index) const {
    if (index >= cellCount()) {
        return {};
    }
    if (isHorizontal()) {
        return {m_starts[index], 0.0f};
    }
    if (m_fillOrder == FillOrder::BottomUp) {
        return {0.0f, m_starts[index]};
    }
    // The container's y grows upwards, so a cell's origin is its far edge: with lengths 40, 60 and
    // 50, cell 0 stands at 150 - 40 = 110.
    return {0.0f, totalLength() - m_starts[index + 1]};
}

// With m_starts 0, 40, 100, 150 and a view of 60 at distance 40, the span is [40, 100). The first
// end above 40 is 100, so first is 1; the first start not below 100 is cell 2's, so last is 1.
// Returns false, with nothing to show, for an empty table or an empty span.
bool TableView::visibleRange(std::size_t& first, std::size_t& last) const {
    const std::size_t count = cellCount();
    if (count == 0) {
        return false;
    }
    const float from = std::max(0.0f, distanceFromStart());
    const float to = from + (isHorizontal() ? viewSize().width : viewSize().height);
    // Cells whose span [start, end) meets [from, to).
    const auto firstEnd = std::upper_bound(m_starts.begin() + 1, m_starts.end(), from);
    const auto lastStart = std::lower_bound(m_starts.begin(), m_starts.end() - 1, to);
    if (firstEnd == m_starts.end() || lastStart == m_starts.begin()) {
        return false;
    }
    first = static_cast<std::size_t>(firstEnd - m_starts.begin()) - 1;
    last = static_cast<std::size_t>(lastStart - m_starts.begin()) - 1;
    return first <= last;
}

// Looks only along the scrolling axis. Top down with a total of 150, y = 120 lies 30 from the
// start, which is in a first cell of length 40.
std::size_t TableView::indexAt(Vec2 containerPoint) const {
    float along = containerPoint.x;
    if (!isHorizontal()) {
        along = m_fillOrder == FillOrder::BottomUp ? containerPoint.y : totalLength() - containerPoint.y;
    }
    if (cellCount() == 0 || along < 0 || along >= totalLength()) {
        return TableViewCell::kNoIndex;
    }
    const auto end = std::upper_bound(m_starts.begin() + 1, m_starts.end(), along);
    return static_cast<std::size_t>(end - m_starts.begin()) - 1;
}

// The distance is read before the sizes change and turned back into an offset after it. Setting
// m_loaded first lets the layout that setContentOffset triggers build cells.
void TableView::reloadData() {
    m_loaded = true;
    const float distance = distanceFromStart();
    // Takes the first entry afresh each time, because recycle erases it and calls the delegate,
    // which may change the map.
    while (!m_built.empty()) {
        recycle(m_built.begin()->first);
    }
    refreshInnerSize();
    setContentOffset(offsetForDistance(distance));
}

void TableView::updateCellAtIndex(std::size_t index) {
    if (!m_loaded || index >= cellCount()) {
        return;
    }
    // The callbacks below may release the table; this reference keeps it alive until the method
    // returns.
    const RefPtr<TableView> hold(this);
    if (m_built.count(index) != 0) {
        recycle(index);
    }
    std::size_t first = 0;
    std::size_t last = 0;
    if (visibleRange(first, last) && index >= first && index <= last) {
        buildCell(index);
    }
}

TableViewCell* TableView::cellAtIndex(std::size_t index) const {
    const auto found = m_built.find(index);
    return found == m_built.end() ? nullptr : found->second.get();
}

// Hands out the cell that has waited longest.
TableViewCell* TableView::dequeueCell() {
    if (m_free.empty()) {
        return nullptr;
    }
    TableViewCell* const cell = m_free.front().get();
    // Retained before the list lets go of it, then autoreleased, so the cell outlives pop_front
    // and the caller owns no reference.
    cell->retain();
    m_free.pop_front();
    cell->autorelease();
    return cell;
}

void TableView::offsetChanged() {
    // Cells are laid out before the delegate hears of the move, so it finds the new ones in place.
    layoutCells();
    ScrollView::offsetChanged();
}

void TableView::layoutCells() {
    // The source or the delegate may change the offset from inside a callback; the nested call
    // returns here instead of altering the pass under way.
    if (m_layingOut || !m_loaded) {
        return;
    }
    const RefPtr<TableView> hold(this);
    m_layingOut = true;
    std::size_t first = 0;
    std::size_t last = 0;
    const bool any = visibleRange(first, last);
    // Collected first, because recycle erases from m_built and would invalidate the loop's
    // iterator.
    std::vector<std::size_t> away;
    for (const auto& [index, cell] : m_built) {
        if (!any || index < first || index > last) {
            away.push_back(index);
        }
    }
    for (const std::size_t index : away) {
        recycle(index);
    }
    if (any) {
        // The count is read again each round, since a callback may have reloaded the table with
        // fewer cells.
        for (std::size_t index = first; index <= last && index < cellCount(); ++index) {
            if (m_built.count(index) == 0) {
                buildCell(index);
            }
        }
    }
    m_layingOut = false;
}

void TableView::buildCell(std::size_t index) {
    TableViewDataSource* const source = m_source.get();
    if (!source) {
        return;
    }
    const RefPtr<Ref> holdSource(m_source.ref());
    const RefPtr<TableViewCell> cell(source->cellAt(*this, index));
    if (!cell) {
        // The index stays unbuilt, so a later layout pass that has it in range asks again.
        logWarning("table view: no cell for index %zu", index);
        return;
    }
    // A source may return a cell that is already built for another index. Its old entry goes, so
    // that one cell never stands under two indexes.
    for (auto it = m_built.begin(); it != m_built.end(); ++it) {
        if (it->second.get() == cell.get() && it->first != index) {
            m_built.erase(it);
            break;
        }
    }
    cell->setIndex(index);
    cell->setAnchorPoint(Vec2());
    cell->setPosition(cellOrigin(index));
    if (cell->parent() != container()) {
        if (cell->parent()) {
            cell->removeFromParent(false);
        }
        container()->addChild(cell.get());
    }
    m_built[index] = cell;
}

void TableView::recycle(std::size_t index) {
    const auto found = m_built.find(index);
    if (found == m_built.end()) {
        return;
    }
    // Held locally and erased before the delegate is called, so a nested call does not find the
    // cell again. The delegate still sees its index, which reset clears afterwards.
    const RefPtr<TableViewCell> cell = found->second;
    m_built.erase(found);
    if (TableViewDelegate* const delegate = m_delegate.get()) {
        const RefPtr<Ref> hold(m_delegate.ref());
        delegate->cellWillRecycle(*this, *cell);
    }
    // Without clean-up: a reused cell keeps its timers and actions.
    if (cell->parent()) {
        cell->removeFromParent(false);
    }
    cell->reset();
    m_free.push_back(cell);
}

void TableView::touchEnded(const Touch& touch) {
    // Read before the base class ends the touch and clears the tracking. If the view is still
    // dragging afterwards, the ended touch was not the tracked one and is no tap.
    const bool tap = isDragging() && !isTouchMoved();
    ScrollView::touchEnded(touch);
    if (!tap || isDragging() || !viewRectInWorld().contains(touch.location())) {
        return;
    }
    const RefPtr<TableView> hold(this);
    const std::size_t index = indexAt(container()->convertToNodeSpace(touch.location()));
    // For kNoIndex this is null, so a tap beyond the last cell reports nothing.
    const RefPtr<TableViewCell> cell(cellAtIndex(index));
    TableViewDelegate* const delegate = m_delegate.get();
    if (cell && delegate) {
        const RefPtr<Ref> holdDelegate(m_delegate.ref());
        delegate->cellTouched(*this, *cell);
    }
}

}  // namespace engine
