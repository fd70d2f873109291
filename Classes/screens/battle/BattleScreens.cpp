#include "screens/battle/BattleScreens.h"

#include "engine/director/Director.h"
#include "engine/gui/TableView.h"
#include "engine/gui/TableViewCell.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "shell/GameWorld.h"
#include "ui/UIForm.h"

namespace battle_screens {

engine::SpriteFrame* frameOf(const std::string& name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

float windowWidth() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().width));
}

float windowHeight() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().height));
}

GameWorld* host() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

const std::string& viewText(const char* key) {
    return lumen::ViewStringMgr::getSingleton().getValue(key);
}

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

ListCell makeListCell(engine::TableView& table, FormId owner, bool reuse) {
    ListCell made;
    made.cell = reuse ? table.dequeueCell() : nullptr;
    if (made.cell) {
        made.cell->removeAllChildren();
    } else {
        made.cell = engine::TableViewCell::create();
    }
    made.cell->setAnchorPoint(engine::Vec2(0, 0));
    made.form = UIForm::create();
    if (!made.form) {
        return made;
    }
    made.form->embeddedLayers.emplace_back(&table);
    made.form->passThrough = true;
    if (GameWorld* const world = host()) {
        made.form->ownerForm = world->form(owner);
    }
    made.form->setAnchorPoint(engine::Vec2(0, 0));
    made.form->setPosition(0, 0);
    made.cell->addChild(made.form);
    return made;
}

int kindOf(int unitId) {
    return unitId % 10000 / 100;
}

}  // namespace battle_screens
