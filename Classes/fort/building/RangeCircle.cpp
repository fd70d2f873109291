/*
 * Shows a pulsing circle around a building. create loads it and hangs it in the world layer, place
 * centres it, and remove takes it out again. When the image is missing the sprite stays null and
 * the other methods do nothing.
 */
#include "fort/building/RangeCircle.h"

#include "engine/actions/RepeatForever.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingScene.h"
#include "fort/effect/FlashActions.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kCircleZ = 5;
constexpr float kPulseSeconds = 3.0f;
constexpr int kPulseFrom = 156;
constexpr int kPulseTo = 256;

}  // namespace

bool RangeCircle::create(Building& building, const char* image, float scale, bool visible) {
    m_sprite = lumen::ImgMgr::getSingleton().loadImg(image);
    if (!m_sprite) {
        return false;
    }
    // Set before runAction, so that the pulse starts on the building's manager.
    m_sprite->setActionManager(building.getActionManager());
    m_sprite->runAction(engine::RepeatForever::create(Action_LightFlash::create(kPulseSeconds, kPulseFrom, kPulseTo)));
    m_sprite->setScale(scale);
    m_sprite->setVisible(visible);
    if (BuildingScene* const scene = building.getScene()) {
        if (engine::Node* const world = scene->getWorldLayer()) {
            world->addChild(m_sprite.get(), kCircleZ);
        }
    }
    return true;
}

void RangeCircle::place(const Building& building, int x, int y, const engine::Sprite* tileSprite) {
    engine::Vec2 at;
    // When no tile point can be worked out, the circle stays where it was.
    if (!m_sprite || !building.countSceneTilePt(at, x, y)) {
        return;
    }
    // Half the tile picture leads from the tile point to the middle of the footprint: a picture of
    // 120 by 80 adds 60 and 40.
    if (tileSprite) {
        at.x += tileSprite->contentSize().width / 2;
        at.y += tileSprite->contentSize().height / 2;
    }
    m_sprite->setPosition(at);
}

void RangeCircle::setVisible(bool visible) {
    if (m_sprite) {
        m_sprite->setVisible(visible);
    }
}

void RangeCircle::remove() {
    // The circle may have no parent, because create keeps it even without a scene or world layer.
    if (m_sprite && m_sprite->parent()) {
        m_sprite->removeFromParent(true);
    }
    m_sprite.reset();
}

}  // namespace fort
