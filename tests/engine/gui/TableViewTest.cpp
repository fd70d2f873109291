/*
 * Feeds table views from a data source that counts the cells it makes and reuses, then scrolls,
 * reloads, updates and taps them. A table asks for a cell when its index comes into sight and
 * hands cells that leave back for reuse, so the lists of asked, recycled and built indices show
 * what each step cost. The numbers rest on cells of 50 points in a view of 120, which shows three
 * at a time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Menu.h"
#include "engine/gui/TableView.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"

namespace {

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;
using testing_support::TouchDriver;

// Cells of 50 points along the axis; counts what it made and reused.
class Rows : public engine::Ref, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    std::size_t cellCount(TableView&) override { return count; }
    Size cellSize(TableView&, std::size_t) override { return Size(50, 50); }
    TableViewCell* cellAt(TableView& table, std::size_t index) override {
        // Null when no cell is waiting to be reused; then a new one is made.
        TableViewCell* cell = table.dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        asked.push_back(index);
        // Runs for reused cells as well, which still carry the children of their last use.
        if (onCell) {
            onCell(*cell, index);
        }
        return cell;
    }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
    void cellWillRecycle(TableView&, TableViewCell& cell) override { recycled.push_back(cell.index()); }

    std::size_t count = 10;
    int made = 0;
    int reused = 0;
    std::vector<std::size_t> asked;
    std::vector<std::size_t> touched;
    std::vector<std::size_t> recycled;
    std::function<void(TableViewCell&, std::size_t)> onCell;
};

// Finds the indices that have a cell now, in rising order; cellAtIndex() gives null for those out
// of sight.
std::vector<std::size_t> built(const TableView& table) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < table.cellCount(); ++i) {
        if (table.cellAtIndex(i)) {
            out.push_back(i);
        }
    }
    return out;
}

class TableViews : public testing_support::StageTest {
protected:
    TableViews() { rows.retain(); }  // on the stack: keep the count above zero

    // A 120-point-long view at (100, 100).
    TableView* table(TableView::Direction direction, TableView::FillOrder order = TableView::FillOrder::BottomUp) {
        const Size size = direction == TableView::Direction::Horizontal ? Size(120, 50) : Size(50, 120);
        TableView* const view = TableView::create(&rows, size);
        view->setDirection(direction);
        view->setFillOrder(order);
        view->setDelegate(&rows);
        view->setPosition(100, 100);
        view->setTouchEnabled(true);
        stage().addChild(view);
        // Comes after the direction and fill order are set, so the cells are laid out by them.
        view->reloadData();
        return view;
    }

    Rows rows;
    TouchDriver finger;
};

TEST_F(TableViews, OnlyTheCellsInSightAreBuiltWhereTheirFillOrderPutsThem) {
    using D = TableView::Direction;
    using F = TableView::FillOrder;
    struct Case {
        std::string title;
        D direction;
        F order;
        std::vector<std::size_t> cells;
        Vec2 cell1Origin;
        Vec2 offset;
    };
    // Ten cells make 500 points. Top down, cell 1 ends 50 below the top, so its origin is 500 -
    // 100 = 400, and the table starts with its top in view at 120 - 500 = -380.
    const std::vector<Case> cases = {
        {"vertical, bottom up", D::Vertical, F::BottomUp, {0, 1, 2}, {0, 50}, {0, 0}},
        {"vertical, top down", D::Vertical, F::TopDown, {0, 1, 2}, {0, 400}, {0, -380}},
        {"horizontal", D::Horizontal, F::BottomUp, {0, 1, 2}, {50, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        TableView* const view = table(c.direction, c.order);
        EXPECT_EQ(built(*view), c.cells) << c.title;
        EXPECT_EQ(view->cellAtIndex(1)->position(), c.cell1Origin) << c.title;
        EXPECT_EQ(view->contentOffset(), c.offset) << c.title;
        // The next case puts its table at the same place, so this one has to go first.
        view->removeFromParent();
    }
}

TEST_F(TableViews, ScrollingRecyclesTheCellsThatLeaveAndReusesThem) {
    TableView* const view = table(TableView::Direction::Vertical);
    rows.asked.clear();
    view->setContentOffset(Vec2(0, -100));  // sight 100..220: cells 2 to 4
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{2, 3, 4}));
    // Cells 0 and 1 are given back before 3 and 4 are asked for, so both can be reused and no
    // fourth cell is made. Cell 2 stays in sight and isn't asked for again.
    EXPECT_EQ(rows.recycled, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rows.asked, (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(rows.made, 3);
    EXPECT_EQ(rows.reused, 2);

    view->setContentOffset(Vec2(0, -1000));  // clamped to the last cells
    // The offset stops at 120 - 500 = -380. The sight is then 380 to 500, which takes in the last
    // 20 points of cell 7.
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{7, 8, 9}));
    EXPECT_EQ(view->cellAtIndex(9)->index(), 9u);
    EXPECT_EQ(rows.made, 3);
}

TEST_F(TableViews, AReloadKeepsTheDistanceFromTheFirstCellWithinTheNewLength) {
    TableView* const view = table(TableView::Direction::Vertical, TableView::FillOrder::TopDown);
    view->setContentOffset(view->contentOffset() + Vec2(0, 100));  // two cells down from the top
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{2, 3, 4}));
    rows.count = 20;
    view->reloadData();
    // The length grows from 500 to 1000, and the offset goes from -280 to -780 to stay 100 points
    // from the top. Keeping the offset itself would show other cells.
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{2, 3, 4}));
    rows.count = 3;
    view->reloadData();
    // Three cells make 150 points, only 30 more than the view, so the distance of 100 shrinks to
    // 30 and all three are in sight.
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{0, 1, 2}));
    rows.count = 0;
    view->reloadData();
    EXPECT_TRUE(built(*view).empty());
}

TEST_F(TableViews, UpdatingACellRebuildsItOnlyWhenInSight) {
    TableView* const view = table(TableView::Direction::Vertical);
    rows.asked.clear();
    view->updateCellAtIndex(1);
    // Index 8 is out of sight and 99 is past the end; neither may reach the data source.
    view->updateCellAtIndex(8);
    view->updateCellAtIndex(99);
    EXPECT_EQ(rows.asked, (std::vector<std::size_t>{1}));
    EXPECT_EQ(built(*view), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(view->cellAtIndex(8), nullptr);
}

TEST_F(TableViews, ATapTouchesTheCellUnderTheFingerButADragDoesNot) {
    table(TableView::Direction::Vertical);
    finger.tap(Vec2(120, 175));  // 75 points up the view: cell 1
    finger.press(Vec2(120, 120));
    // The content is already at its bottom edge and can't follow, yet the move is past the
    // threshold, so the release is no tap.
    finger.moveByPixels(0, -30);
    finger.release();
    finger.tap(Vec2(120, 300));  // outside the view
    EXPECT_EQ(rows.touched, (std::vector<std::size_t>{1}));
}

TEST_F(TableViews, AButtonThatReloadsItsOwnTableInItsCallbackSurvivesIt) {
    TableView* view = nullptr;
    int presses = 0;
    rows.onCell = [&](TableViewCell& cell, std::size_t) {
        // A reused cell still has its old menu, which would otherwise pile up under the new one.
        cell.removeAllChildren();
        engine::Menu* const menu = engine::Menu::create();
        menu->setPosition(0, 0);
        engine::MenuItem* const button = engine::MenuItem::create([&](engine::MenuItem*) {
            ++presses;
            rows.count = 0;
            // Takes away the cell that holds this very button while its callback is running; the
            // drain then carries out the pending releases before the callback returns.
            view->reloadData();
            drain();
        });
        // With the anchor and the menu at the origin, the button covers the whole cell, so the tap
        // 20 points into cell 0 hits it.
        button->setAnchorPoint(Vec2());
        button->setContentSize(Size(50, 50));
        menu->addChild(button);
        cell.addChild(menu);
    };
    view = table(TableView::Direction::Vertical);
    finger.tap(Vec2(120, 120));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(built(*view).empty());
    rows.count = 10;
    view->reloadData();
    // The table must still work after being emptied from inside a callback: the cells are back,
    // each with a new button.
    finger.tap(Vec2(120, 120));
    EXPECT_EQ(presses, 2);
}

}  // namespace
