// The layer operations objects use to put their pictures on the map, the
// collected-amount animation, the tutorial pointer, toasts and the pause
// reminders.
#include <string>

#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/scene/BuildReminders.h"
#include "fort/msg/NoteHook.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/UserBuildingInfo.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/anim/AniObj_FlyingFont.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// Fixes the z order of what lies on the ground, world and effect layers, and puts sprites there or
// takes them off. The plain add and remove methods go through addTo and removeFrom, which quietly
// do nothing without a layer or a node. setAreaSpr and the two setGuideSpr methods also hold on to
// their sprite, so that the next call can replace it: one per cell, and a single pointer for the
// whole map.
constexpr int kTileZ = 1;
constexpr int kAreaZ = 2;
constexpr int kShadowZ = 3;
constexpr int kFlyingShadowZ = 5100;
constexpr int kParticleZ = 5201;
constexpr int kOverlayZ = 10201;

void addTo(engine::Node* layer, engine::Node* node, int z) {
    if (layer && node) {
        layer->addChild(node, z);
    }
}

// The parent test makes a second removal, or one aimed at the wrong layer, do nothing.
void removeFrom(engine::Node* layer, engine::Node* node) {
    if (layer && node && node->parent() == layer) {
        layer->removeChild(node, true);
    }
}

}  // namespace

void PlayerScene::addTile(engine::Sprite* sprite) {
    addTo(m_groundLayer.get(), sprite, kTileZ);
}

void PlayerScene::removeTile(engine::Sprite* sprite) {
    removeFrom(m_groundLayer.get(), sprite);
}

void PlayerScene::addShadow(engine::Sprite* sprite) {
    addTo(m_groundLayer.get(), sprite, kShadowZ);
}

void PlayerScene::addFlyingShadow(engine::Sprite* sprite) {
    addTo(m_worldLayer.get(), sprite, kFlyingShadowZ);
}

// The flag has to match the method that added the shadow: with the wrong one the parent test in
// removeFrom fails and the shadow stays on its layer.
void PlayerScene::removeShadow(engine::Sprite* sprite, bool flying) {
    removeFrom(flying ? static_cast<engine::Node*>(m_worldLayer.get()) : m_groundLayer.get(), sprite);
}

void PlayerScene::addParticle(engine::Node* sprite) {
    addTo(m_effectLayer.get(), sprite, kParticleZ);
}

void PlayerScene::removeParticle(engine::Node* sprite) {
    removeFrom(m_effectLayer.get(), sprite);
}

// Replaces the picture of one cell; cell (3, 2) lives at index 2 * kGridSize + 3. The old picture
// goes first, so a failed load leaves the cell empty. Without keep the new one fades over two
// seconds, but the fade does not clear its reference from the slot.
void PlayerScene::setAreaSpr(int x, int y, const std::string& image, bool keep) {
    if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize) {
        return;
    }
    constexpr float kFadeSeconds = 2.0f;
    engine::RefPtr<engine::Sprite>& slot = m_areaSprites[static_cast<std::size_t>(y * kGridSize + x)];
    if (slot) {
        removeFrom(m_groundLayer.get(), slot.get());
        slot.reset();
    }
    engine::Sprite* sprite = lumen::ImgMgr::getSingleton().loadImg(image);
    if (!sprite) {
        return;
    }
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(countSceneX(x, y), countSceneY(x, y));
    slot = sprite;
    addTo(m_groundLayer.get(), sprite, kAreaZ);
    if (!keep) {
        sprite->runAction(engine::FadeOut::create(kFadeSeconds));
    }
}

void PlayerScene::addGetResAni(float x, float y, int amount) {
    lumen::AniObj* object = lumen::AniObjMgr::getSingleton().newAniObj(m_worldLayer.get(), "addresfont", true,
                                                                      false, -1.0f, kOverlayZ, true, nullptr, false);
    auto* rising = dynamic_cast<lumen::AniObj_FlyingFont*>(object);
    if (!rising) {
        return;
    }
    rising->setString(std::to_string(amount));
    // The text is set before the width is read, since the width centres it: at x 200 a width of 60
    // starts the number at 170.
    rising->setPosition(engine::Vec2(x - rising->getWidth() / 2, y + 100));
    rising->start();
}

// The old pointer is cleared even when the new picture cannot be loaded. The sprite returned is
// also held in m_guideSprite; without a world layer or a picture the result is null.
engine::Sprite* PlayerScene::setGuideSpr(engine::Vec2 tile, const std::string& image) {
    clearGuideSpr();
    if (!m_worldLayer) {
        return nullptr;
    }
    engine::Sprite* sprite = lumen::ImgMgr::getSingleton().loadImg(image);
    if (!sprite) {
        return nullptr;
    }
    m_guideSprite = sprite;
    sprite->setPosition(static_cast<float>(static_cast<int>(countSceneX(tile.x, tile.y))),
                        static_cast<float>(static_cast<int>(countSceneY(tile.x, tile.y))));
    m_worldLayer->addChild(sprite, kOverlayZ);
    return sprite;
}

void PlayerScene::clearGuideSpr() {
    if (m_guideSprite) {
        m_guideSprite->removeFromParent(true);
        m_guideSprite.reset();
    }
}

void PlayerScene::setGuideSpr(Building* building, const std::string& image) {
    constexpr float kBob = 20.0f;
    constexpr float kBobSeconds = 0.3f;
    clearGuideSpr();
    // Tested after the clearing, so a null building simply removes the pointer.
    if (!building || !m_worldLayer) {
        return;
    }
    engine::Sprite* sprite = lumen::ImgMgr::getSingleton().loadImg(image);
    if (!sprite) {
        return;
    }
    m_guideSprite = sprite;
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    const engine::Vec2 centre = building->getCenterPt();
    sprite->setPosition(static_cast<float>(static_cast<int>(countSceneX(centre.x, centre.y))),
                        static_cast<float>(static_cast<int>(countSceneY(centre.x, centre.y)) + 42));
    m_worldLayer->addChild(sprite, kOverlayZ);
    // Up 20 in 0.3 seconds and down 20 again: the two moves cancel out, so repeating them for ever
    // does not carry the pointer away from the building.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBobSeconds, engine::Vec2(0, kBob)),
         engine::MoveBy::create(kBobSeconds, engine::Vec2(0, -kBob))})));
}

void PlayerScene::onProcPushMsg() {
    static const std::string kReminder = "您有建筑已经修建完成，快来看看吧！";
    constexpr int kWorking = 2;
    if (!reminders) {
        return;
    }
    for (const auto& building : m_buildings) {
        // Skips buildings with no hit points left, those without a record and those in state 2;
        // the rest hand their remaining seconds to the reminders.
        if (!building->isEmptyHP() && building->record && building->record->state != kWorking) {
            reminders->remindIn(building->remainSecs, kReminder);
        }
    }
}

void PlayerScene::addNote(const std::string& text) {
    showNote(text);
}

}  // namespace fort
