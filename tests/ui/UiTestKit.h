#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gui/TableView.h"
#include "engine/textures/SpriteFrame.h"
#include "support/StageTest.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"

namespace ui_test {

using Log = std::vector<std::string>;

// A stage with the kit's shared state (modal stack, drag flag, tutorial
// lock) emptied before and after every test.
// A frame of the size without a picture: sizes are real, drawing shows a placeholder.
engine::SpriteFrame* blankFrame(float width, float height, const std::string& name = "frame.png");

class UiTest : public testing_support::StageTest {
protected:
    UiTest();
    ~UiTest() override;

    static engine::SpriteFrame* frame(float width, float height, const std::string& name = "frame.png") {
        return blankFrame(width, height, name);
    }
    // A form at the origin of the screen, on stage.
    UIForm* form(bool modal);
    // A button at (x, y) of the form that logs its name when it activates.
    UIButton* button(UIForm* owner, const std::string& name, float x, float y, float width = 100, float height = 40);
    // A form stands at the centre of the 960 x 640 screen.
    static engine::Vec2 onForm(const UIForm* owner, float x, float y);

    Log log;
    testing_support::TouchDriver finger;
};

// A list of `count` rows of 200 x 50, each a cell form holding one button
// over the whole row with the row index as its data, shown by a screen form
// through an embedded table view of 200 x 150.
class ListFixture : public engine::Ref, public engine::TableViewDataSource {
public:
    ListFixture(UIForm* screen, Log& log, engine::Vec2 at, std::size_t count);

    std::size_t cellCount(engine::TableView&) override { return count; }
    engine::Size cellSize(engine::TableView&, std::size_t) override { return engine::Size(200, 50); }
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    UIButton* rowButton(std::size_t index) const;
    // The world point at the middle of a row's button when the list has not scrolled.
    engine::Vec2 rowPoint(std::size_t index) const;

    engine::TableView* table = nullptr;
    std::size_t count;
    bool dragSource = false;
    bool autoRepeat = false;
    bool delegateToScreen = false;
    // Called when a row's button is pressed, after it logs "row N".
    std::function<void(std::size_t)> onRow;

private:
    UIForm* m_screen;
    Log& m_log;
};

}  // namespace ui_test
