/*
 * Builds the forms, buttons and scrolling lists that UI tests press, and records the presses by
 * name in the test's log. The fixture's constructor and destructor both reset the modal stack, the
 * drag flag and the active tutorial button, which outlive a single test. A ListFixture is the data
 * source of its own table: the table asks it for cells, and it gives each one a row form whose
 * button logs "row N" and then calls onRow if set.
 */
#include "ui/UiTestKit.h"

#include "fort/guide/GuideMgr.h"
#include "ui/UIMgr.h"

namespace ui_test {

namespace {

void resetKit() {
    UIForm::clearAllModalForm();
    UIMgr::getSingleton().dragFlag = false;
    fort::GuideMgr::getSingleton().setActiveBtn(nullptr);
}

}  // namespace

UiTest::UiTest() {
    resetKit();
}

UiTest::~UiTest() {
    resetKit();
}

engine::SpriteFrame* blankFrame(float width, float height, const std::string& name) {
    engine::SpriteFrame* const made = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, width, height));
    made->setName(name);
    return made;
}

UIForm* UiTest::form(bool modal) {
    UIForm* const made = UIForm::create();
    if (modal) {
        made->setMe_ModalForm();
    }
    stage().addChild(made);
    return made;
}

UIButton* UiTest::button(UIForm* owner, const std::string& name, float x, float y, float width, float height) {
    UIButton* const made = owner->addButton(
        frame(width, height), [this, name](engine::Ref*) { log.push_back(name); }, 0);
    made->setPosition(x, y);
    return made;
}

engine::Vec2 UiTest::onForm(const UIForm* owner, float x, float y) {
    return owner->convertToWorldSpace(engine::Vec2(x, y));
}

ListFixture::ListFixture(UIForm* screen, Log& log, engine::Vec2 at, std::size_t rows)
    : count(rows), m_screen(screen), m_log(log) {
    retain();  // lives on the stack of the test
    table = engine::TableView::create(this, engine::Size(200, 150));
    table->setFillOrder(engine::TableView::FillOrder::TopDown);
    table->setPosition(at);
    screen->addChild(table);
    screen->embeddedLayers.emplace_back(table);
    // cellAt reads the table member, so it has to be assigned before the rows are loaded.
    table->reloadData();
}

engine::TableViewCell* ListFixture::cellAt(engine::TableView& view, std::size_t index) {
    engine::TableViewCell* cell = view.dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
    }
    // A reused cell still holds the row of its former index, and rowButton looks only at the first
    // child.
    cell->removeAllChildren();
    UIForm* const row = UIForm::create();
    row->setPosition(0, 0);
    row->embeddedLayers.emplace_back(table);
    row->passThrough = true;
    row->ownerForm = m_screen;
    // Flags are copied while a row is built, so changing one later needs a reload; onRow is read
    // at the press.
    if (delegateToScreen) {
        row->delegateLayer = m_screen;
    }
    const std::string name = "row " + std::to_string(index);
    UIButton* const pressed = row->addButton(
        blankFrame(200, 50, "row.png"),
        [this, name, index](engine::Ref*) {
            m_log.push_back(name);
            if (onRow) {
                onRow(index);
            }
        },
        0);
    pressed->setData(static_cast<std::int32_t>(index));
    pressed->dragSource = dragSource;
    pressed->autoRepeat = autoRepeat;
    cell->addChild(row);
    return cell;
}

UIButton* ListFixture::rowButton(std::size_t index) const {
    engine::TableViewCell* const cell = table->cellAtIndex(index);
    if (!cell || cell->children().empty()) {
        return nullptr;
    }
    auto* const row = static_cast<UIForm*>(cell->children().front());
    return row->buttons.empty() ? nullptr : row->buttons.front().get();
}

engine::Vec2 ListFixture::rowPoint(std::size_t index) const {
    const engine::Vec2 origin = table->convertToWorldSpace(engine::Vec2());
    // With y upwards, rows 0, 1 and 2 are centred at 125, 75 and 25.
    return origin + engine::Vec2(100, 150 - 50 * static_cast<float>(index) - 25);
}

}  // namespace ui_test
