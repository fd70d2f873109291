/*
 * Checks how a form builds its widgets and how taps reach them. A widget may hang under another
 * node, yet the form keeps the list of buttons and embedded layers, and taps must work wherever
 * the widget sits. The last test changes a table from within a tap on one of its own rows.
 */
#include <gtest/gtest.h>

#include "engine/gui/TextInput.h"
#include "ui/UIImage.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Vec2;
using ui_test::ListFixture;
using ui_test::Log;

class Builders : public ui_test::UiTest {};

TEST_F(Builders, WidgetsGoUnderTheirParentWhileTheFormKeepsTheRegistration) {
    UIForm* const dialog = form(true);
    engine::Node* const holder = engine::Node::create();
    dialog->addChild(holder);

    UIButton* const inHolder = dialog->addButton(holder, frame(40, 40), nullptr, 3);
    UIImage* const image = dialog->addImage(holder, frame(10, 10), -2);
    UIThreeImage2* const bar = dialog->addThreeImage2(frame(30, 10), 100, engine::Rect(10, 3, 10, 4), 5);
    EXPECT_EQ(inHolder->parent(), holder);
    EXPECT_EQ(inHolder->zOrder(), 3);
    ASSERT_EQ(dialog->buttons.size(), 1u);
    EXPECT_EQ(dialog->buttons[0].get(), inHolder);
    EXPECT_EQ(image->parent(), holder);
    EXPECT_EQ(image->zOrder(), -2);
    EXPECT_EQ(bar->parent(), dialog);
    EXPECT_EQ(bar->position(), Vec2());

    // Without a frame nothing is built, and the refused calls must leave both of the form's lists
    // as they were.
    EXPECT_EQ(dialog->addButton(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(dialog->addImage(nullptr, 0), nullptr);
    EXPECT_EQ(dialog->addInput(engine::Size(10, 10), nullptr), nullptr);
    EXPECT_EQ(dialog->buttons.size(), 1u);
    EXPECT_TRUE(dialog->embeddedLayers.empty());
}

TEST_F(Builders, ATextFieldUnderAParentFocusesOnATapWhileTheButtonsKeepWorking) {
    UIForm* const dialog = form(true);
    engine::Node* const holder = engine::Node::create();
    holder->setPosition(0, -100);
    dialog->addChild(holder);
    UIInput* const name = dialog->addInput(holder, engine::Size(200, 40), frame(12, 12));
    ASSERT_NE(name, nullptr);
    name->editBox->setMaxLength(6);
    EXPECT_EQ(name->editBox->returnKey(), engine::EditBox::ReturnKey::Done);
    ASSERT_EQ(dialog->embeddedLayers.size(), 1u);
    button(dialog, "ok", 0, 0);

    // The holder sits 100 lower, so this point is (100, 20) in it, the middle of a 200 by 40
    // field.
    finger.tap(onForm(dialog, 100, -80));
    EXPECT_TRUE(name->editBox->isEditing());
    engine::TextInput::instance().insertText("诸葛孔明字号卧龙");
    finger.tap(onForm(dialog, 10, 10));
    EXPECT_EQ(log, (Log{"ok"}));
    // Eight characters went in and six remain, so the limit counts characters, not their UTF-8
    // bytes.
    EXPECT_EQ(name->editBox->text(), "诸葛孔明字号");
}

TEST_F(Builders, AButtonThatReloadsItsOwnTableFromItsCallbackSurvivesIt) {
    UIForm* const screen = form(true);
    ListFixture list(screen, log, Vec2(-100, -100), 5);
    // The reload may drop the very button whose callback is still running.
    list.onRow = [&](std::size_t) {
        list.count = 2;
        list.table->reloadData();
        drain();  // what only the autorelease pool held is gone now
    };
    finger.tap(list.rowPoint(1));
    // Two rows remain, so row 1 still exists and must answer in the rebuilt table.
    finger.tap(list.rowPoint(1));
    EXPECT_EQ(log, (Log{"row 1", "row 1"}));
    EXPECT_EQ(list.table->cellCount(), 2u);
}

}  // namespace
