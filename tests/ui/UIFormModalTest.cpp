/*
 * Checks which forms receive touches when some are modal. Modal forms sit on a shared stack: with
 * an empty stack ordinary forms take touches, otherwise only the top form does, along with forms
 * that name it as their owner. Tests push and clear forms, tap at points on them and read the log
 * of activated buttons. The later tests let forms die while others still refer to them, which must
 * leave neither a blocked stack nor a pointer to a dead object.
 */
#include <gtest/gtest.h>

#include "engine/gui/ScrollView.h"
#include "ui/UiTestKit.h"

namespace {

using ui_test::Log;

class ModalStack : public ui_test::UiTest {};

TEST_F(ModalStack, DecidesWhichFormsTakeTouches) {
    UIForm* const screen = form(true);
    UIForm* const cell = UIForm::create();
    // Lets the cell take touches while the screen is on top, although the cell itself is never
    // pushed.
    cell->ownerForm = screen;
    UIForm* const plain = UIForm::create();
    UIForm* const other = form(false);
    other->setMe_ModalForm();
    UIForm* const stray = UIForm::create();
    stray->isModal = true;  // marked modal, never pushed

    struct Expect {
        bool screen, cell, plain, other, stray;
    };
    const auto check = [&](const Expect& e, const char* when) {
        EXPECT_EQ(screen->isMe_ModalForm(), e.screen) << when;
        EXPECT_EQ(cell->isMe_ModalForm(), e.cell) << when;
        EXPECT_EQ(plain->isMe_ModalForm(), e.plain) << when;
        EXPECT_EQ(other->isMe_ModalForm(), e.other) << when;
        EXPECT_EQ(stray->isMe_ModalForm(), e.stray) << when;
    };
    check({false, false, false, true, false}, "another dialog on top");
    other->clearModalForm();
    check({true, true, false, false, false}, "the screen on top");
    // Each push adds an entry, even for a form already on the stack, so two clears are needed
    // before it is off.
    screen->setMe_ModalForm();
    screen->clearModalForm();
    check({true, true, false, false, false}, "pushed twice, cleared once");
    screen->clearModalForm();
    // With nothing on the stack, forms marked modal refuse touches and the others accept them. The
    // cell answers true here although its owner answers false.
    check({false, true, true, false, false}, "empty stack");
    other->clearModalForm();  // absent: nothing happens
    EXPECT_TRUE(UIForm::_getModalForm().empty());
}

TEST_F(ModalStack, AModalDialogSwallowsItsBackgroundAndBlocksTheFormsBelow) {
    UIForm* const below = form(false);
    button(below, "below", -50, -20);
    UIForm* const dialog = form(true);
    button(dialog, "ok", 100, 100);
    finger.tap(onForm(below, 0, 0));  // on the button below, on the dialog's background
    finger.tap(onForm(dialog, 110, 110));
    EXPECT_EQ(log, (Log{"ok"}));
    EXPECT_EQ(dialog->state(), UIForm::State::Waiting);

    // The dialog stays in the scene; leaving the stack is enough to let the same tap reach the
    // button below.
    dialog->clearModalForm();
    finger.tap(onForm(below, 0, 0));
    EXPECT_EQ(log, (Log{"ok", "below"}));
}

TEST_F(ModalStack, AFormUnderAHiddenParentTakesNoTouch) {
    engine::Node* const holder = engine::Node::create();
    stage().addChild(holder);
    UIForm* const inner = UIForm::create();
    holder->addChild(inner);
    button(inner, "inner", 0, 0);
    holder->setVisible(false);
    // Three taps hit the same point: under a hidden parent, on a disabled form, and with both
    // restored. Only the last may log.
    finger.tap(onForm(inner, 10, 10));
    holder->setVisible(true);
    inner->setEnabled(false);
    finger.tap(onForm(inner, 10, 10));
    inner->setEnabled(true);
    finger.tap(onForm(inner, 10, 10));
    EXPECT_EQ(log, (Log{"inner"}));
}

TEST_F(ModalStack, AFormDestroyedWhileOnTheStackTakesItselfOff) {
    UIForm* const below = form(false);
    button(below, "below", 0, 0);
    {
        UIForm* const dialog = form(true);
        dialog->removeFromParent();
        // Removal from the parent leaves the dialog alive until this call. If its destructor did
        // not take it off the stack, the form below would stay blocked by a dead entry.
        drain();  // the dialog dies without clearModalForm
    }
    EXPECT_TRUE(UIForm::_getModalForm().empty());
    finger.tap(onForm(below, 10, 10));
    EXPECT_EQ(log, (Log{"below"}));
}

}  // namespace

namespace {

TEST_F(ModalStack, PointersToFormsAndLayersThatHaveGoneReadEmpty) {
    UIForm* const cell = form(false);
    button(cell, "cell", 0, 0);
    {
        UIForm* const owner = UIForm::create();
        UIForm* const delegate = UIForm::create();
        engine::ScrollView* const layer = engine::ScrollView::create(engine::Size(400, 400));
        // On the stack the owner makes the cell modal through ownerForm. It is cleared again
        // below, so that the later press meets an empty stack.
        owner->setMe_ModalForm();
        cell->ownerForm = owner;
        cell->delegateLayer = delegate;
        cell->embeddedLayers.emplace_back(layer);
        EXPECT_TRUE(cell->isMe_ModalForm());
        owner->clearModalForm();
        // None of the three was added to a parent, and the cell's pointers do not keep them alive.
        drain();  // all three die
    }
    EXPECT_FALSE(cell->ownerForm);
    EXPECT_FALSE(cell->delegateLayer);
    finger.press(onForm(cell, 10, 10));
    finger.moveByPixels(1, 0);
    finger.release();
    EXPECT_EQ(log, (Log{"cell"}));
    // The dead layer still has its entry, marked as not having taken the touch, and the cell's own
    // button gets the tap.
    EXPECT_EQ(cell->tookTouch, (std::vector<bool>{false}));
}

}  // namespace
