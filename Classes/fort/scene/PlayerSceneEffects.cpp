// Scene effects and deaths: one-shot explosions and smoke, debris bursts,
// tombstones and ghosts, the screen shake, and the skill step. The effects
// the scene starts run on the effect manager's own action manager, which the
// scene's step advances, so a replay shows them in step with the battle.
#include <algorithm>

#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/scene/PlayerScene.h"
#include "fort/skill/SkillMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/anim/AniSprite.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// Starts the scene's short-lived visuals and records unit deaths. Named animations go through
// playOnce onto the effect layer, while debris and tombstones sit on the world layer and are
// listed in m_particleSystems and m_tombs so that clearScene can remove them. Ghosts remove
// themselves when their rise ends. Both death calls share recordDeath, which reports the loss to
// LogicInfo and frees the hero slot; killPerson then also takes the unit off the scene.
constexpr int kEffectZ = 5201;
constexpr float kBoomScale = 2.0f;
constexpr int kTombSize = 2;

// A one-shot effect on a layer at a scene point, dropped when it ends.
lumen::AniObj* playOnce(engine::Node* layer, const std::string& name, engine::Vec2 at) {
    lumen::AniObj* effect =
        lumen::AniObjMgr::getSingleton().newAniObj(layer, name, true, false, -1.0f, 0, true, nullptr, false);
    // The manager may return no effect, so callers must check the result before using it.
    if (effect) {
        effect->setPosition(at);
        effect->start();
    }
    return effect;
}

engine::Vec2 point(int x, int y) {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

void PlayerScene::addAniObj(const std::string& name, float x, float y) {
    playOnce(m_effectLayer.get(), name, engine::Vec2(x, y));
}

// The second argument has no effect; it is kept so that callers can go on passing it.
void PlayerScene::addBoomEx(const std::string& name, int /*ignored*/, int x, int y) {
    if (lumen::AniObj* boom = playOnce(m_effectLayer.get(), name, point(x, y))) {
        boom->setScale(kBoomScale);
    }
}

void PlayerScene::addCannonSmoke(int x, int y) {
    addBoomEx("boom003", 0, x, y);
}

void PlayerScene::addBuildingBoom(int x, int y) {
    if (m_worldLayer) {
        // The debris needs the world layer as its parent, so without one just the explosion below
        // plays.
        ParticleSystem* debris = ParticleSystem::create(m_destroyEmitter, m_effectLayer.get());
        debris->immediate = true;
        m_worldLayer->addChild(debris, kEffectZ);
        debris->setPosition(point(x, y));
        // A remainder of 0 gives 15 and one of 29 gives 44, so bursts differ in size.
        debris->emitter(PlainRand::shared().next() % 30 + 15);
        // Listed so that clearScene can clear and detach the system.
        m_particleSystems.emplace_back(debris);
    }
    playOnce(m_effectLayer.get(), "buildingboom002", point(x, y + 100));
}

void PlayerScene::addTomb(int x, int y) {
    // A tombstone needs a free area of 2 by 2 tiles, so it can't stand inside a building.
    if (!m_worldLayer || !canBuilding(x, y, kTombSize)) {
        return;
    }
    // One tombstone per tile: several deaths on the same spot would otherwise stack sprites.
    const bool taken = std::any_of(m_tombs.begin(), m_tombs.end(),
                                   [x, y](const _TombInfo& tomb) { return tomb.x == x && tomb.y == y; });
    engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame("tombstore");
    if (taken || !frame) {
        return;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    const float left = static_cast<float>(static_cast<int>(countSceneX(static_cast<float>(x), static_cast<float>(y))));
    const float bottom = static_cast<float>(static_cast<int>(countSceneY(static_cast<float>(x), static_cast<float>(y))));
    // Centres the sprite over a width of 56. A sprite 76 wide moves 10 to the left, and one 36
    // wide moves 10 to the right.
    sprite->setPosition(left - (sprite->contentSize().width - 56) / 2, bottom);
    // Depth grows with the tile sum, so (3, 5) gets 32 and is drawn over (2, 5) with 28.
    m_worldLayer->addChild(sprite, (x + y) * 4);
    m_tombs.push_back({sprite, x, y});
}

void PlayerScene::addGhost(int x, int y) {
    engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame("ghost");
    if (!frame || !m_effectLayer) {
        return;
    }
    engine::Sprite* ghost = engine::Sprite::createWithSpriteFrame(frame);
    // Set before any action starts, so that all three below run on the effect manager's clock and
    // follow the replay speed.
    ghost->setActionManager(lumen::AniObjMgr::getSingleton().speedUpManager());
    ghost->setPosition(point(x, y));
    addParticle(ghost);
    // Picks the side the ghost drifts to first.
    const float sway = PlainRand::shared().next() % 2 == 0 ? 1.0f : -1.0f;
    // Rise, fade and sway run side by side and each lasts 2 seconds. The rise also removes the
    // ghost at its end, when the fade has finished.
    ghost->runAction(engine::Sequence::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 100)),
                                              engine::CallFuncN::create([](engine::Node* node) {
                                                  node->removeFromParent(true);
                                              })));
    ghost->runAction(engine::FadeOut::create(2.0f));
    // The steps 10, -20 and 10 add up to 0, so the ghost ends above its starting point.
    ghost->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10 * sway, 0)),
                                              engine::MoveBy::create(1.0f, engine::Vec2(-20 * sway, 0)),
                                              engine::MoveBy::create(0.5f, engine::Vec2(10 * sway, 0))));
}

void PlayerScene::setUpDownAction1() {
    // During a pinch the fingers control the layer, and a shake would pull against them.
    if (!shakeEnabled || m_pinching || !m_worldLayer) {
        return;
    }
    if (m_shakeAction && !lumen::hasEnded(m_shakeAction.get())) {
        return;  // the previous shake is still moving
    }
    // Up 10 and back down 10 within a tenth of a second, so the layer returns to where it was. The
    // action is kept so that the test above can see it running and chgScaleMode can stop it.
    m_shakeAction = m_worldLayer->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.05f, engine::Vec2(0, 10)), engine::MoveBy::create(0.05f, engine::Vec2(0, -10))));
}

void PlayerScene::setUpDownAction() {}

// Releases the unit only if recordDeath found it on a side, so a unit the scene doesn't hold is
// left untouched.
void PlayerScene::killPerson(Person* unit) {
    if (recordDeath(unit)) {
        unit->releaseFromScene();
    }
}

// Records the death but leaves the unit on the scene.
void PlayerScene::deadPerson(Person* unit) {
    recordDeath(unit);
}

// Finds the unit's side by comparing pointers and reads the unit only after a match. The result
// tells whether it was found.
bool PlayerScene::recordDeath(Person* unit) {
    for (int side = 0; side < kSides; ++side) {
        const std::vector<engine::RefPtr<Person>>& units = getPersons(side);
        if (std::none_of(units.begin(), units.end(), [unit](const engine::RefPtr<Person>& u) { return u.get() == unit; })) {
            continue;
        }
        LogicInfo& state = LogicInfo::getSingleton();
        // Attackers and defenders are reported through separate calls, each with the unit's
        // warIndex; a side that is neither gets no report but still loses its hero slot.
        if (side == Person::kAttacker) {
            state.onAddCtrl_KillAtkSoldier(unit->warIndex);
        } else if (side == Person::kDefender) {
            state.onAddCtrl_KillDefSoldier(unit->warIndex);
        }
        // Cleared here, before killPerson releases the unit, so the slot doesn't keep pointing at
        // a unit that has left.
        forgetHeroSlot(unit);
        return true;
    }
    return false;
}

void PlayerScene::stepSkills(int ms) {
    SkillMgr::getSingleton().onIdle(ms);
}

}  // namespace fort
