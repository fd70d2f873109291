#include <gtest/gtest.h>

#include "ui/UIImage.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Vec2;
using ui_test::ListFixture;
using ui_test::Log;

// A screen form with a three-row list of dragged rows on its left and two
// buttons on its right: "slot", a drop target, and "plain", which is not.
class DragDrop : public ui_test::UiTest {
protected:
    DragDrop() : screen(form(true)), list(screen, log, Vec2(-300, -100), 3) {
        list.dragSource = true;
        list.delegateToScreen = true;
        list.table->reloadData();
        slot = button(screen, "slot", 100, 0);
        slot->dropTarget = true;
        slot->setDataFunc([this] { dropped.push_back(slot->getData()); });
        plain = button(screen, "plain", 100, 100);
        plain->setDataFunc([this] { dropped.push_back(-1); });
    }

    // Presses row 2, moves a little on it (the ghost appears), then goes to the point.
    void dragRowTo(Vec2 point) {
        finger.press(list.rowPoint(2));
        finger.moveByPixels(2, 0);
        finger.move(point);
    }

    UIForm* screen;
    ListFixture list;
    UIButton* slot = nullptr;
    UIButton* plain = nullptr;
    std::vector<int> dropped;
};

TEST_F(DragDrop, ARowDraggedOntoADropButtonHandsItTheRowsData) {
    dragRowTo(onForm(screen, 150, 20));
    UIImage* const ghost = screen->dragGhost.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->parent(), screen);
    EXPECT_FLOAT_EQ(ghost->scale(), 1.4f);
    EXPECT_EQ(ghost->getSprite()->opacity(), 200);
    EXPECT_EQ(screen->dragTag, 2);
    // The ghost is centred under the finger, in the screen form's
    // coordinates, on every move that keeps the selection.
    finger.moveByPixels(1, 0);
    EXPECT_EQ(ghost->position(), Vec2(151 - 100, 20 - 25));
    EXPECT_TRUE(slot->isSelected());
    finger.release();
    EXPECT_EQ(dropped, (std::vector<int>{2}));
    EXPECT_EQ(slot->getData(), 2);
    EXPECT_FALSE(screen->dragGhost);
    EXPECT_EQ(ghost->referenceCount(), 1u);  // only the autorelease pool still holds it
    EXPECT_EQ(log, (Log{"slot"}));
}

TEST_F(DragDrop, ADropElsewhereDropsNothingAndTheGhostGoes) {
    struct Case {
        const char* title;
        Vec2 point;
        Log activated;
    };
    const Case cases[] = {
        {"on a button that takes no drops", onForm(screen, 150, 120), {"plain"}},
        {"on the background", onForm(screen, 300, -200), {}},
    };
    for (const Case& c : cases) {
        log.clear();
        dragRowTo(c.point);
        EXPECT_TRUE(screen->dragGhost) << c.title;
        finger.release();
        EXPECT_TRUE(dropped.empty()) << c.title;
        EXPECT_FALSE(screen->dragGhost) << c.title;
        EXPECT_EQ(log, c.activated) << c.title;
    }
}

TEST_F(DragDrop, ARowThatIsNotADragSourceShowsNoGhostAndACancelDropsNothing) {
    list.dragSource = false;
    list.table->reloadData();
    dragRowTo(onForm(screen, 150, 20));
    EXPECT_FALSE(screen->dragGhost);
    finger.cancel();

    list.dragSource = true;
    list.table->reloadData();
    dragRowTo(onForm(screen, 150, 20));
    EXPECT_TRUE(screen->dragGhost);
    finger.cancel();
    EXPECT_FALSE(screen->dragGhost);
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(log.empty());
}

}  // namespace
