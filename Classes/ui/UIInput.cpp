#include "ui/UIInput.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Scale9Sprite.h"

UIInput* UIInput::create(engine::Size size, engine::SpriteFrame* frame) {
    return engine::createInitialized<UIInput>(size, frame);
}

bool UIInput::init(engine::Size size, engine::SpriteFrame* frame) {
    if (!frame) {
        engine::logWarning("UIInput: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    setAnchorPoint(engine::Vec2());
    engine::Scale9Sprite* const background = engine::Scale9Sprite::create(frame, engine::Rect());
    editBox = background ? engine::EditBox::create(size, background) : nullptr;
    if (!editBox) {
        return false;
    }
    editBox->setAnchorPoint(engine::Vec2());
    editBox->setPosition(engine::Vec2());
    editBox->setReturnKey(engine::EditBox::ReturnKey::Done);
    addChild(editBox);
    return true;
}
