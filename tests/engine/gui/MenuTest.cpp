/*
 * Builds menus of 100 x 40 items whose callbacks write to a shared log, then plays touch paths
 * over them and compares the log. The tests pin down which item a release activates, who wins when
 * items overlap, and that a callback may remove its own menu. The last test needs no touches: it
 * switches a sprite item between its states and looks at which image is visible.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Menu.h"
#include "engine/gui/MenuItemSprite.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;
using testing_support::TouchDriver;
using Log = std::vector<std::string>;

class Menus : public testing_support::StageTest {
protected:
    // A 100 x 40 item centred on (x, y) of the menu, which stands at the
    // centre of the 960 x 640 screen.
    MenuItem* item(Menu* menu, const std::string& name, float x, float y) {
        // The name is captured by value because the callback runs long after this call has
        // returned.
        MenuItem* const added = MenuItem::create([this, name](MenuItem*) { log.push_back(name); });
        added->setContentSize(Size(100, 40));
        added->setPosition(x, y);
        menu->addChild(added);
        return added;
    }
    // Turns menu coordinates into screen ones: (200, 0) becomes (680, 320), the centre of item
    // "b".
    static Vec2 screen(float x, float y) { return Vec2(480 + x, 320 + y); }

    Log log;
    TouchDriver finger;
};

TEST_F(Menus, TheItemUnderTheFingerAtTheReleaseIsActivated) {
    struct Case {
        std::string title;
        std::vector<Vec2> path;  // press, moves...; released at the last point
        Log expected;
    };
    // Item "a" reaches 50 to each side and 20 up and down, so (50, 20) is its very corner and
    // still counts. A press has to land on an item: one that starts beside them activates nothing,
    // even if the finger then slides onto "a".
    const std::vector<Case> cases = {
        {"tap", {screen(0, 0)}, {"a"}},
        {"edge of the frame counts", {screen(50, 20)}, {"a"}},
        {"slide off and release", {screen(0, 0), screen(0, 100)}, {}},
        {"slide onto another item", {screen(0, 0), screen(200, 0)}, {"b"}},
        {"slide off and back", {screen(0, 0), screen(0, 100), screen(10, 5)}, {"a"}},
        {"land beside the items", {screen(0, 100), screen(0, 0)}, {}},
        {"disabled item", {screen(-200, 0)}, {}},
        {"hidden item", {screen(0, -100)}, {}},
    };
    Menu* const menu = Menu::create();
    item(menu, "a", 0, 0);
    item(menu, "b", 200, 0);
    item(menu, "off", -200, 0)->setEnabled(false);
    item(menu, "hidden", 0, -100)->setVisible(false);
    stage().addChild(menu);
    for (const Case& c : cases) {
        log.clear();
        finger.press(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            finger.move(c.path[i]);
        }
        finger.release();
        EXPECT_EQ(log, c.expected) << c.title;
        // The menu must be ready for the next touch even when the last one activated nothing; the
        // cases share one menu.
        EXPECT_EQ(menu->state(), Menu::State::Waiting) << c.title;
    }
}

TEST_F(Menus, OverlappingItemsAreLookedUpFromTheFirstChild) {
    Menu* const menu = Menu::create();
    item(menu, "first", 0, 0);
    item(menu, "second", 20, 0);
    stage().addChild(menu);
    // The items cover x from -50 to 50 and from -30 to 70, so x = 10 lies in both.
    finger.tap(screen(10, 0));
    EXPECT_EQ(log, (Log{"first"}));
}

TEST_F(Menus, ACallbackMayTakeTheMenuOffTheStage) {
    Menu* const menu = Menu::create();
    MenuItem* const close = item(menu, "close", 0, 0);
    close->setCallback([&](MenuItem*) {
        log.push_back("close");
        // The menu is still handling the release at this point, so it and the item have to last
        // until the callback returns.
        menu->removeFromParent();
        drain();  // nothing else holds the menu or the item now
    });
    stage().addChild(menu);
    finger.tap(screen(0, 0));
    // With the menu gone, the second tap must add nothing to the log.
    finger.tap(screen(0, 0));
    EXPECT_EQ(log, (Log{"close"}));
}

TEST_F(Menus, ASpriteItemShowsTheImageOfItsState) {
    Node* const normal = Node::create();
    Node* const pressed = Node::create();
    Node* const disabled = Node::create();
    normal->setContentSize(Size(30, 20));
    auto* const sprite = engine::MenuItemSprite::create(normal, pressed, disabled);
    // The item takes its size from the normal image, the only one given a size here.
    EXPECT_EQ(sprite->contentSize(), Size(30, 20));
    const auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    sprite->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    sprite->unselected();
    sprite->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

}  // namespace
