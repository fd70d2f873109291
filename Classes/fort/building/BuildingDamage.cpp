// Damage, destruction and loot of a building in a battle.
#include "fort/building/Building.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Action_HitShake.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/Building_Wall.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

// Matches the type number for which the factory makes a Building_Wall, so the cast to that class
// in chgHP is valid only behind this test.
constexpr int kWallType = 5;
constexpr float kShakeSeconds = 0.08f;
constexpr int kRuinsZ = 6;
constexpr int kBurstZ = 5201;

// The ruins frame of a footprint: 3 x 3-tile grain buildings have their own.
std::string ruinsFrameName(int id, int logicWidth) {
    // A tile is two cells wide, so a width of 6 is the 3 x 3-tile footprint with two variants.
    // Other sizes use the tile count alone: a width of 4 gives "destroy_2".
    if (logicWidth == 6) {
        const bool grain = building_id::isKind(id, building_id::kGrainField) ||
                           building_id::isKind(id, building_id::kGrainStorage);
        return grain ? "destroy_3_0" : "destroy_3_1";
    }
    char name[32];
    std::snprintf(name, sizeof name, "destroy_%d", logicWidth / 2);
    return name;
}

// Hit points stay within the building's own rules outside real fights: a
// hit without the kill flag never empties it there. A replay is the raid
// again (LogicInfo::m_replaying), so it fights for real too.
bool fightsForReal(const LogicInfo& state) {
    return state.m_gameMode == LogicInfo::kModeRaid || state.m_gameMode == LogicInfo::kModeStage ||
           state.m_gameMode == LogicInfo::kModeDefenceStage || state.m_gameMode == LogicInfo::kModeReplay;
}

}  // namespace

void Building::chgHP(int delta, bool showNumber, bool kill) {
    // A kill flag with a zero delta does nothing either. Stopping further damage on an emptied
    // building keeps the destruction branch below from running again for each later hit, while a
    // positive delta still gets through.
    if (delta == 0 || (isEmptyHP() && delta < 0) || building_id::neverDamaged(buildingId)) {
        return;
    }
    const int before = m_hp;
    BaseObj::chgHP(delta, showNumber, kill);
    LogicInfo& state = LogicInfo::getSingleton();
    if (!fightsForReal(state)) {
        // The floor is applied before the loot and destruction checks, so both see the corrected
        // value. With the kill flag the floor is 0, and the building can still fall.
        setHP(std::max(m_hp, kill ? 0 : 1));
    }
    // Hit points past 0 hold no loot: an overkill drops only what was left.
    const int after = std::max(m_hp, 0);
    const int maxHp = fixMaxHP();
    // From 30 points, a hit of 50 that leaves -20 counts as 0 here, so 30 points' worth of loot is
    // reported against the maximum. A repair raises the value and fails the middle test.
    if (building_id::dropsLoot(buildingId) && after < before && maxHp > 0) {
        LogicInfo::getSingleton().onDropOutRes(*this, before - after, maxHp);
    }
    // Runs for repairs as well as hits, and before the destruction check, so the last hit calls it
    // too.
    setBeAttackMode();
    if (isEmptyHP()) {
        LogicInfo::getSingleton().onDestroyBuilding(*this);
        showDestroy();
        if (m_scene) {
            m_scene->onRefurbishLogicMap(true);
            if (buildInfo->buildingType == kWallType) {
                // The logic position and the saved position differ once a building has been moved,
                // because savedX and savedY keep the place where the move began. The neighbours
                // two cells on, one tile away, are handled for both.
                m_scene->rebuildWall(m_logicX + 2, m_logicY);
                m_scene->rebuildWall(m_logicX, m_logicY + 2);
                m_scene->rebuildWall(savedX + 2, savedY);
                m_scene->rebuildWall(savedX, savedY + 2);
                m_scene->removeWall(static_cast<Building_Wall*>(this));
            }
            m_scene->onDestoryWall();
        }
    } else if (m_buildingHpBar && m_hp < maxHp) {
        // Outside a battle, or at full points, init leaves the bar hidden; the first change that
        // ends below the maximum brings it up.
        m_buildingHpBar->setVisible(true);
    }
    if (m_buildingHpBar) {
        // The cast comes before the division, so 150 of 200 gives 0.75 and not an integer 0. The
        // fraction is also updated on a bar that showDestroy has just hidden.
        m_buildingHpBar->setProgress(maxHp > 0 ? static_cast<float>(m_hp) / maxHp : 0.0f);
    }
}

// Stops what is still attached to the building, plays the blast at the middle of the footprint's
// bounding box, then lays ruins in place of the overlays. The object itself stays in the scene
// until releaseFromScene.
void Building::showDestroy() {
    releaseProjectile2();
    releaseEffectAnimations();
    clearAllBuff();
    engine::Vec2 p;
    countSceneTilePt(p, m_logicX, m_logicY);
    if (m_scene) {
        m_scene->addBuildingBoom(static_cast<int>(p.x + getWidth() / 2), static_cast<int>(p.y + getHeight() / 2));
    }
    // The ruins are made once and kept, so another call reuses the sprite and never stacks a
    // second one on the map.
    if (!m_ruins) {
        const std::string frameName = ruinsFrameName(buildingId, m_logicWidth);
        if (engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(frameName)) {
            m_ruins = engine::Sprite::createWithSpriteFrame(frame);
            m_ruins->setAnchorPoint({0, 0});
            if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
                world->addChild(m_ruins.get(), kRuinsZ);
            }
        } else {
            engine::logWarning("ruins frame \"%s\" is missing; none is shown", frameName.c_str());
        }
    }
    // These are hidden and not released; releaseFromScene still finds and removes them later.
    for (engine::Node* const node : {static_cast<engine::Node*>(m_fence.get()),
                                     static_cast<engine::Node*>(m_buildingHpBar.get()), m_nameLabel.get()}) {
        if (node) {
            node->setVisible(false);
        }
    }
    // A new ruins sprite has no position of its own yet. Laying out the current position again
    // puts it on the footprint's corner.
    setLogicPos(m_logicX, m_logicY);
}

void Building::setBeAttackAni(engine::Sprite* sprite, bool unused1, bool unused2) {
    (void)unused1;
    (void)unused2;
    if (!sprite) {
        return;
    }
    // The lift is a twentieth of half the footprint's height at 42 pixels per cell. A width of 6
    // cells gives 126 * 0.05 = 6.3 pixels, a width of 2 gives 2.1.
    const float lift = (m_logicWidth * 42 / 2) * 0.05f;
    m_hitAction =
        sprite->runAction(Action_HitShake::create(kShakeSeconds, sprite->position(), lift, sprite->scaleX()));
}

namespace {

// The burst of one loot kind, made on first use over the scene's emitter.
ParticleSystem* lootBurst(engine::RefPtr<ParticleSystem>& held, BuildingScene* scene, EmitterWorker* worker) {
    // Without a scene or an emitter nothing is made and the result stays null, which the callers
    // take as nothing to shoot. Once made, the burst is kept for later loot.
    if (!held && scene && worker) {
        held = ParticleSystem::create(*worker, scene->getEffectLayer());
        if (engine::Node* const world = scene->getWorldLayer(); world && held) {
            world->addChild(held.get(), kBurstZ);
        }
    }
    return held.get();
}

}  // namespace

// The burst is moved to the current centre on every call, since the kept object may date from an
// earlier position. The centre is cut to whole pixels.
void Building::shootGold(int count) {
    if (ParticleSystem* const burst = lootBurst(m_goldBurst, m_scene, m_scene ? m_scene->getGoldEmitter() : nullptr)) {
        const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
        burst->setPosition({std::trunc(centre.x), std::trunc(centre.y)});
        burst->emitter(count);
    }
}

void Building::shootOil(int count) {
    if (ParticleSystem* const burst = lootBurst(m_oilBurst, m_scene, m_scene ? m_scene->getOilEmitter() : nullptr)) {
        const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
        burst->setPosition({std::trunc(centre.x), std::trunc(centre.y)});
        burst->emitter(count);
    }
}

void Building::setAttackTargetAni() {
    // The marker is held weakly. While it lives, a further call only starts it again; once it is
    // gone, the next call makes a new one.
    if (!m_targetMarker && m_scene) {
        m_targetMarker = lumen::AniObjMgr::getSingleton().newAniObj(m_scene->getEffectLayer(), "attacktarget", false,
                                                                    false, -1.0f, 0, false, nullptr, false);
        if (lumen::AniObj* const marker = m_targetMarker.get()) {
            const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
            marker->setPosition({centre.x + 28, centre.y});
        }
    }
    if (lumen::AniObj* const marker = m_targetMarker.get()) {
        marker->start();
    }
}

// The hero hunter is tested first, so its target columns are ignored. For the rest, no air targets
// means 0 whatever the ground column says; air 1 with ground 0 gives 1, and both positive give 2.
int Building::countAttackMode() const {
    if (building_id::isKind(buildingId, building_id::kHeroHunter)) {
        return 3;
    }
    if (buildInfo->airTargets <= 0) {
        return 0;
    }
    return buildInfo->groundTargets <= 0 ? 1 : 2;
}

}  // namespace fort
