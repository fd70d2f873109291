/*
 * Checks the UTF-8 helpers on tables of good and broken strings, then drives edit boxes on a
 * stage. A box takes the keyboard by a tap or by beginEditing(); from then on text reaches it
 * through the one shared TextInput, and the listener records what the box reports. Because the log
 * is compared as a whole, a delegate call that is added, lost or out of order fails the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/EditBox.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Utf8Text.h"
#include "support/ScopedRenderState.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"

namespace {

using engine::EditBox;
using engine::Size;
using engine::TextInput;
using engine::Vec2;
using Log = std::vector<std::string>;

TEST(Utf8Text, PrefixesCountCharactersAndNeverCutASequence) {
    struct Case {
        std::string text;
        std::size_t maxChars;
        std::string prefix;
        std::size_t length;
    };
    // Bytes that form no valid sequence count for nothing and are left out of the prefix:
    // "\x80x\xFF" has length 1 and prefix "x". A limit above the length, such as 9 for two
    // characters, gives the whole text.
    const std::vector<Case> cases = {
        {"abc", 2, "ab", 3},
        {"中文字", 2, "中文", 3},
        {"a中", 1, "a", 2},
        {"😀a", 1, "😀", 2},
        {"名字", 9, "名字", 2},
        {"a\xE4\xB8", 5, "a", 1},         // a lead byte whose sequence runs past the end
        {"\x80x\xFF", 3, "x", 1},         // stray continuation and invalid bytes
        {"\xC0\xAF" "b", 2, "b", 1},      // an overlong form
        {"\xED\xA0\x80" "c", 2, "c", 1},  // a surrogate
        {"", 3, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8Prefix(c.text, c.maxChars), c.prefix) << c.text;
        EXPECT_EQ(engine::utf8Length(c.text), c.length) << c.text;
    }
    EXPECT_EQ(engine::utf8DropLast("ab中"), "ab");
    EXPECT_EQ(engine::utf8DropLast(""), "");
}

class EditBoxes : public testing_support::StageTest {
protected:
    struct Listener : engine::Ref, engine::EditBoxDelegate {
        void editingBegan(EditBox&) override { log.push_back("began"); }
        void textChanged(EditBox&, const std::string& text) override { log.push_back("text " + text); }
        void editingEnded(EditBox&) override { log.push_back("ended"); }
        void returnPressed(EditBox&) override { log.push_back("return"); }
        Log log;
    };

    // Boxes are 200 wide, so two of them at x 100 and 400 don't overlap and a tap can hit only
    // one.
    EditBox* box(float x) {
        EditBox* const made = EditBox::create(Size(200, 40), nullptr);
        made->setPosition(x, 100);
        made->setTouchEnabled(true);
        made->setDelegate(&listener);
        stage().addChild(made);
        return made;
    }

    // Declared first, so it is destroyed after the listener and the finger.
    testing_support::ScopedRenderState renderState;
    Listener listener;
    testing_support::TouchDriver finger;
};

TEST_F(EditBoxes, ATapGivesTheBoxTheKeyboardAndDoneEndsEditing) {
    EditBox* const name = box(100);
    EditBox* const other = box(400);
    TextInput& keyboard = TextInput::instance();
    // No box is editing yet, so this text must vanish; the log checked at the end starts with
    // "began".
    keyboard.insertText("ignored");
    finger.press(Vec2(150, 120));
    finger.move(Vec2(150, 300));  // lifted outside: no focus
    finger.release();
    EXPECT_FALSE(keyboard.isOpen());

    finger.tap(Vec2(150, 120));
    EXPECT_TRUE(name->isEditing());
    keyboard.insertText("张");
    keyboard.insertText("三");
    // Removes one whole character, all three bytes of it, and reports the text that is left.
    keyboard.deleteBackward();
    // Return is reported first and then ends editing, so "late" below finds no box to go to.
    keyboard.pressReturn();
    keyboard.insertText("late");
    EXPECT_EQ(name->text(), "张");
    EXPECT_EQ(other->text(), "");
    EXPECT_FALSE(keyboard.isOpen());
    EXPECT_EQ(listener.log, (Log{"began", "text 张", "text 张三", "text 张", "return", "ended"}));
}

TEST_F(EditBoxes, TheMaximumLengthCutsTypedAndSetTextsAtCharacters) {
    EditBox* const name = box(100);
    name->setMaxLength(4);
    name->setText("王小明的名字");
    EXPECT_EQ(name->text(), "王小明的");
    name->setText("ab");
    name->beginEditing();
    // "ab" leaves room for two of the four characters, so the first two of these three go in and
    // the third is dropped.
    TextInput::instance().insertText("中文字");
    EXPECT_EQ(name->text(), "ab中文");
    TextInput::instance().insertText("x");
    EXPECT_EQ(name->text(), "ab中文");
    // Lowering the limit cuts the text already in the box, not only what is typed later.
    name->setMaxLength(1);
    EXPECT_EQ(name->text(), "a");
}

TEST_F(EditBoxes, ThePlaceholderShowsWhileTheTextIsEmpty) {
    EditBox* const name = box(100);
    name->setPlaceholder("请输入名字");
    name->setPlaceholderColor(engine::Color3B(100, 100, 100));
    EXPECT_EQ(name->label()->string(), "请输入名字");
    EXPECT_EQ(name->label()->color(), engine::Color3B(100, 100, 100));
    name->setText("刘备");
    EXPECT_EQ(name->label()->string(), "刘备");
    // The placeholder colour goes away with the placeholder; the text has its own colour, white
    // unless set.
    EXPECT_EQ(name->label()->color(), engine::Color3B::white());
    EXPECT_GT(name->label()->contentSize().width, 0);
}

TEST_F(EditBoxes, ABoxLeavingTheStageGivesUpTheKeyboard) {
    EditBox* const name = box(100);
    name->beginEditing();
    name->removeFromParent();
    EXPECT_FALSE(TextInput::instance().isOpen());
    EXPECT_EQ(listener.log, (Log{"began", "ended"}));
}

}  // namespace
