/*
 * Wraps one picture of a building and the selection actions running on it. The sprite is held
 * strongly, the flash and bounce weakly, so an action that has gone reads as null instead of
 * dangling. Calls on an empty picture do nothing, which lets a building go on when an image is
 * missing.
 */
#include "fort/building/BodySprite.h"

#include "engine/actions/Action.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/effect/FlashActions.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFlashSeconds = 3.0f;
constexpr int kFlashFrom = 128;
constexpr int kFlashTo = 256;

}  // namespace

BodySprite::BodySprite() = default;

BodySprite::~BodySprite() = default;

bool BodySprite::load(const std::string& imageName, engine::ActionManager* actions) {
    m_sprite = lumen::ImgMgr::getSingleton().loadImg(imageName);
    if (!m_sprite) {
        engine::logWarning("building picture \"%s\" is missing; it is left out", imageName.c_str());
        return false;
    }
    // Positions given later therefore mean the middle of the picture's bottom edge.
    m_sprite->setAnchorPoint({0.5f, 0});
    if (actions) {
        m_sprite->setActionManager(actions);
    }
    return true;
}

void BodySprite::adopt(engine::Sprite* sprite) {
    m_sprite = sprite;
    // The old handles belong to actions on the previous sprite and must not be stopped on this
    // one.
    m_flash.reset();
    m_bounce.reset();
}

void BodySprite::addTo(engine::Node* parent, int z) {
    if (parent && m_sprite) {
        parent->addChild(m_sprite.get(), z);
    }
}

void BodySprite::removeFromParent() {
    if (m_sprite && m_sprite->parent()) {
        m_sprite->removeFromParent(true);
    }
    drop();
}

void BodySprite::drop() {
    m_sprite.reset();
    m_flash.reset();
    m_bounce.reset();
}

void BodySprite::setPosition(engine::Vec2 point) {
    if (!m_sprite) {
        return;
    }
    if (engine::Action* const bounce = m_bounce.get()) {
        m_sprite->stopAction(bounce);
        // A bounce stopped midway leaves the picture at an in-between scale, so the scale from
        // before it is put back.
        m_sprite->setScale(m_restScale);
    }
    m_bounce.reset();
    m_sprite->setPosition(point);
}

void BodySprite::setVisible(bool visible) {
    if (m_sprite) {
        m_sprite->setVisible(visible);
    }
}

void BodySprite::reorder(int z) {
    if (m_sprite && m_sprite->parent()) {
        m_sprite->parent()->reorderChild(m_sprite.get(), z);
    }
}

void BodySprite::setSelected(bool selected, bool centred) {
    if (!m_sprite) {
        return;
    }
    // Stopping the old flash first keeps a second selection in a row from running two flashes on
    // one sprite.
    if (engine::Action* const flash = m_flash.get()) {
        m_sprite->stopAction(flash);
    }
    m_flash.reset();
    if (selected) {
        m_flash = m_sprite->runAction(
            engine::RepeatForever::create(Action_GrayFlash::create(kFlashSeconds, kFlashFrom, kFlashTo)));
        // Read only when no bounce is under way. If the resting scale is 1 and a bounce has
        // reached 1.1, reading it again would make 1.1 the scale that setPosition restores.
        if (!m_bounce.get()) {
            m_restScale = m_sprite->scaleX();
        }
        m_bounce = Building::setUpDownAction(m_sprite.get(), centred);
    } else {
        m_sprite->setColor(engine::Color3B::white());
    }
}

void BodySprite::shake(Building& building) {
    if (m_sprite) {
        building.setBeAttackAni(m_sprite.get(), true, true);
    }
}

float BodySprite::contentWidth() const {
    return m_sprite ? m_sprite->contentSize().width : 0.0f;
}

float BodySprite::contentHeight() const {
    return m_sprite ? m_sprite->contentSize().height : 0.0f;
}

}  // namespace fort
