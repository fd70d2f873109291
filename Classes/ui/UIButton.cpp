/*
 * Builds a button's normal and pressed images from one sprite frame and runs its press feedback
 * and click. A press goes through selected, which starts the bounce, and a click through activate,
 * which runs the callback and then plays the sound. Both first ask the guide whether this button
 * is blocked. The pressed image and pressAction belong together, so replacing the images also
 * drops the action.
 */
#include "ui/UIButton.h"

#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/guide/GuideMgr.h"
#include "fort/sound/SoundMgr.h"

namespace {

const engine::Color3B kGrey(128, 128, 128);
constexpr float kBounceStepSeconds = 0.08f;
constexpr float kBounceScale = 0.9f;

const char* const kClickSound = "btn.mp3";

}  // namespace

UIButton* UIButton::create(engine::SpriteFrame* frame, Callback callback) {
    return engine::createInitialized<UIButton>(frame, std::move(callback));
}

bool UIButton::init(engine::SpriteFrame* shown, Callback callback) {
    if (!shown) {
        engine::logWarning("UIButton: no sprite frame");
        return false;
    }
    if (!engine::MenuItem::init(nullptr)) {
        return false;
    }
    // An empty callback is not wrapped, since the wrapper would count as set and throw when
    // called.
    if (callback) {
        setCallback([callback](engine::MenuItem* sender) { callback(sender); });
    }
    makeImages(shown, true);
    setAnchorPoint(engine::Vec2());
    return true;
}

void UIButton::makeImages(engine::SpriteFrame* shown, bool greyPressed) {
    engine::Sprite* const normal = engine::Sprite::createWithSpriteFrame(shown);
    engine::Sprite* const pressed = engine::Sprite::createWithSpriteFrame(shown);
    if (!normal || !pressed) {
        // Both sprites are made before anything changes, so a failure keeps the current frame and
        // images.
        return;
    }
    frame = shown;
    for (engine::Sprite* image : {normal, pressed}) {
        image->setAnchorPoint(engine::Vec2());
    }
    if (greyPressed) {
        pressed->setColor(kGrey);
    }
    // The old images go with their bounce.
    pressAction.reset();
    setNormalImage(normal);
    setSelectedImage(pressed);
}

bool UIButton::isBouncing() const {
    // A bounce stopped early (its button left the stage with clean-up) is over too.
    return pressAction && !pressAction->isDone() && pressAction->target();
}

void UIButton::selected() {
    if (fort::GuideMgr::getSingleton().blocks(this)) {
        return;
    }
    engine::MenuItemSprite::selected();
    if (pressAction && !isBouncing()) {
        pressAction.reset();
    }
    // No second bounce starts while one runs, because startBounce takes the image's current
    // position as its resting place and would leave it shifted.
    if (pressAction || !selectedImage()) {
        return;
    }
    startBounce();
}

void UIButton::startBounce() {
    engine::Node* const image = selectedImage();
    const engine::Vec2 p = image->position();
    const engine::Size size = image->contentSize();
    // The image scales about its lower left corner, so it also moves by half of the lost size to
    // shrink around its centre. An image of 100 by 40 moves by (5, 2). The 0.1 here has to match 1
    // - kBounceScale.
    const engine::Vec2 shrunk(p.x + size.width * 0.1f / 2, p.y + size.height * 0.1f / 2);
    engine::Action* const move = engine::Sequence::create(engine::MoveTo::create(kBounceStepSeconds, shrunk),
                                                          engine::MoveTo::create(kBounceStepSeconds, p));
    engine::Action* const scale = engine::Sequence::create(engine::ScaleTo::create(kBounceStepSeconds, kBounceScale),
                                                           engine::ScaleTo::create(kBounceStepSeconds, 1.0f));
    image->runAction(move);
    image->runAction(scale);
    // The move stands for the whole bounce, as both sequences last two steps of 0.08 seconds.
    pressAction = move;
}

void UIButton::activate() {
    if (const engine::ScrollView* const view = scrollView.get(); view && view->isDragging()) {
        return;
    }
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    if (guide.blocks(this)) {
        return;
    }
    // The callback may drop the last other reference to this button, for example by closing its
    // dialog.
    const engine::RefPtr<UIButton> hold(this);
    // Cleared before the callback runs, so a button that the callback makes active stays so.
    guide.setActiveBtn(nullptr);
    engine::MenuItemSprite::activate();
    fort::SoundMgr::getSingleton().playEffect(kClickSound);
}

void UIButton::setEnabled(bool enabled) {
    engine::MenuItemSprite::setEnabled(enabled);
    if (engine::Node* const normal = normalImage()) {
        // Either case overwrites a tint given through setColor.
        normal->setColor(enabled ? engine::Color3B::white() : kGrey);
    }
}

void UIButton::setColor(engine::Color3B color) {
    if (engine::Node* const normal = normalImage()) {
        normal->setColor(color);
    }
}

void UIButton::reload(engine::SpriteFrame* shown) {
    if (!shown) {
        engine::logWarning("UIButton: reload without a sprite frame");
        return;
    }
    makeImages(shown, false);
}

void UIButton::callDropHandler() {
    if (!dropHandler) {
        return;
    }
    const engine::RefPtr<UIButton> hold(this);
    // The handler may replace dropHandler while it runs, so a copy is called.
    const DropHandler handler = dropHandler;
    handler();
}
