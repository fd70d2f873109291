/*
 * Shared helpers through which the base's dialogs reach pictures, texts, the dialog host and list
 * tables. Most are thin, null-tolerant wrappers around the managers, so callers can pass on a
 * missing widget or host without checking. They hold no state of their own.
 */
#include "screens/base/ScreenKit.h"

#include "engine/director/Director.h"
#include "engine/gui/TableView.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "shell/GameWorld.h"
#include "shell/NotifyUI.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace base_screens {

engine::SpriteFrame* frameOf(const std::string& name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

engine::Size windowSize() {
    return engine::Director::instance().visibleSize();
}

// The difference is cut to a whole number before halving, which keeps pictures on whole points:
// 1137 - 960 is 177 and gives 88. A panel larger than the window gets a negative origin and
// overhangs both sides.
engine::Vec2 centredOrigin(float panelWidth, float panelHeight) {
    const engine::Size window = windowSize();
    return engine::Vec2(static_cast<float>(static_cast<int>(window.width - panelWidth) / 2),
                        static_cast<float>(static_cast<int>(window.height - panelHeight) / 2));
}

const std::string& viewText(const char* key) {
    return lumen::ViewStringMgr::getSingleton().getValue(key);
}

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

engine::TableView* addListTable(engine::Node& list, engine::TableViewDataSource& source,
                                engine::TableViewDelegate& delegate, engine::Size size,
                                engine::ScrollView::Direction direction) {
    engine::TableView* const table = engine::TableView::create(&source, size);
    if (table) {
        table->setDelegate(&delegate);
        table->setDirection(direction);
        list.addChild(table);
    }
    return table;
}

// A reused cell still carries the form of the entry it showed before, so its children are removed
// first. If no form can be made, the cell is returned without one, and the caller must check form
// before adding widgets.
ListCell listCell(engine::TableView& table, FormId owner, engine::Vec2 formAt, bool reuse) {
    ListCell made{reuse ? table.dequeueCell() : nullptr, nullptr};
    if (made.cell) {
        made.cell->removeAllChildren();
    } else {
        made.cell = engine::TableViewCell::create();
    }
    UIForm* const form = UIForm::create();
    if (!form) {
        return made;
    }
    form->embeddedLayers.emplace_back(&table);
    form->passThrough = true;
    if (GameWorld* const world = host()) {
        form->ownerForm = world->form(owner);
    }
    form->setAnchorPoint(engine::Vec2(0, 0));
    form->setPosition(formAt);
    // The cell holds the form from here on as its child; the returned pointer is just for filling
    // it.
    made.cell->addChild(form);
    made.form = form;
    return made;
}

// Looked up anew on each call, so callers shouldn't keep the pointer across frames.
GameWorld* host() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

void toast(const std::string& text) {
    GameWorld* const world = host();
    if (world && world->notifyUI) {
        world->notifyUI->addNote(text);
    }
}

// Checking max first avoids a division by zero. Then 50 of 200 gives 0.25, 300 of 200 is cut to 1
// and a negative value to 0.
float barFraction(std::int64_t value, std::int64_t max) {
    if (max <= 0) {
        return 0.0f;
    }
    const float fraction = static_cast<float>(value) / static_cast<float>(max);
    return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

void paintPrice(UIImgBMFont* text, int have, int price) {
    if (text) {
        text->setColor(have < price ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
    }
}

void paintPrice(UIImgFont* text, int have, int price) {
    if (text) {
        // Green and blue share one value: 0 for both leaves pure red, 255 gives white. Having
        // exactly the price counts as enough.
        const int green = have < price ? 0 : 255;
        text->setColor(255, green, green);
    }
}

}  // namespace base_screens
