#include "fort/building/Building_Cannon.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/CannonAim.h"
#include "fort/effect/ProjectileShot.h"
#include "fort/object/SceneGrid.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniSprite.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kBarrelZ = 11;
constexpr float kRecoilFrameSeconds = 0.08f;
constexpr int kHeroHunterType = 109;
constexpr int kHeroDamageFactor = 4;
constexpr int kHeroFirstClass = 3;
constexpr int kIdleTurnBaseMs = 1000;
constexpr int kIdleTurnSpreadMs = 5000;

engine::SpriteFrame* barrelFrame(const std::string& picture, int number) {
    char name[128];
    std::snprintf(name, sizeof name, "%s_2_%d", picture.c_str(), number);
    engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame(name);
    if (!frame) {
        engine::logWarning("cannon barrel frame %s is missing; it is left out", name);
    }
    return frame;
}

ProjectileShot ball(float damage) {
    ProjectileShot shot;
    shot.name = "bomb001";
    shot.frames = 1;
    shot.arcFactor = 0.1f;
    shot.speed = 1500;
    shot.damage = damage;
    shot.forceStraight = true;
    shot.startDelay = 0.5f;
    return shot;
}

ProjectileShot heroShell(float damage) {
    ProjectileShot shot;
    shot.name = "bomb006";
    shot.frames = 5;
    shot.arcFactor = 0.1f;
    shot.boomName = "boom006";
    shot.boomFrames = 8;
    shot.speed = 1500;
    shot.damage = damage;
    return shot;
}

int truncated(float value) {
    return static_cast<int>(value);
}

}  // namespace

Building_Cannon::Building_Cannon(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kCannon;
}

bool Building_Cannon::huntsHeroes() const {
    return buildingId / 100 == kHeroHunterType;
}

void Building_Cannon::init(int id, int x, int y) {
    const std::string& picture = buildInfo->resName;
    const int n = buildInfo->cannonFrameNums;
    for (int set = 0; set < kImageSets; ++set) {
        // The firing picture twice, the turn of the barrel, back to rest.
        std::vector<engine::SpriteFrame*> frames;
        for (const int k : {0, 0}) {
            frames.push_back(barrelFrame(picture, set * n + k));
        }
        for (int k = 1; k < n; ++k) {
            frames.push_back(barrelFrame(picture, set * n + k));
        }
        frames.push_back(barrelFrame(picture, set * n + 1));
        std::vector<engine::SpriteFrame*> found;
        for (engine::SpriteFrame* frame : frames) {
            if (frame) {
                found.push_back(frame);
            }
        }
        m_dirFrames[static_cast<std::size_t>(set)] = barrelFrame(picture, set * n + 1);
        m_dirAnimates[static_cast<std::size_t>(set)] =
            engine::Animate::create(engine::Animation::create(found, kRecoilFrameSeconds));
    }
    engine::Sprite* const barrel = engine::Sprite::create();
    barrel->setAnchorPoint({0.5f, 0});
    barrel->setActionManager(getActionManager());
    if (m_dirFrames[0]) {
        barrel->setSpriteFrame(m_dirFrames[0].get());
    }
    m_barrel.adopt(barrel);
    if (m_scene) {
        m_barrel.addTo(m_scene->getWorldLayer(), kBarrelZ);
    }
    Building_Attack::init(id, x, y);
    chgDirEx(PlainRand::shared().next() % 8);
}

void Building_Cannon::chgDirEx(int newDir) {
    if (newDir == dir) {
        return;
    }
    dir = newDir;
    cannon_aim::Look look;
    engine::Sprite* const barrel = m_barrel.get();
    if (!barrel || !cannon_aim::lookOf(dir, look)) {
        return;
    }
    barrel->setFlipX(look.mirrored);
    if (engine::SpriteFrame* const frame = m_dirFrames[static_cast<std::size_t>(look.imageSet)].get()) {
        barrel->setSpriteFrame(frame);
    }
}

int Building_Cannon::countDirExWithScreenPos(int x0, int y0, int x1, int y1) const {
    return cannon_aim::directionTowards(dir, x0, y0, x1, y1);
}

int Building_Cannon::countDirExWithLogicPos(int x0, int y0, int x1, int y1) const {
    const int dx = truncated(countSceneX(x1, y1)) - truncated(countSceneX(x0, y0));
    const int dy = truncated(countSceneY(x1, y1)) - truncated(countSceneY(x0, y0));
    return cannon_aim::coarseDirection(dir, dx, dy);
}

void Building_Cannon::countForward(engine::Vec2& out, int direction, int /*unused*/) const {
    out = cannon_aim::muzzleOffset(direction);
}

void Building_Cannon::shoot() {
    if (m_recoil && !lumen::hasEnded(m_recoil.get())) {
        return;
    }
    m_recoil.reset();
    cannon_aim::Look look;
    engine::Sprite* const barrel = m_barrel.get();
    if (!barrel || !cannon_aim::lookOf(dir, look)) {
        return;
    }
    if (engine::Action* const recoil = m_dirAnimates[static_cast<std::size_t>(look.imageSet)].get()) {
        m_recoil = barrel->runAction(recoil->clone());
    }
}

void Building_Cannon::onProc(int ms) {
    Building::onProc(ms);
    if (isComa()) {
        return;
    }
    if (!LogicInfo::getSingleton().isAttackMode()) {
        turnIdly(ms);
        return;
    }
    if (!mayFight()) {
        return;
    }
    if (target && !canAttack(target.get())) {
        target.reset();
    }
    if (huntsHeroes() && target && !target->isHero()) {
        Person* const hero = searchTarget(kHeroFirstClass);
        if (hero && hero->isHero()) {
            target = hero;
        }
    }
    if (!target) {
        target = searchTarget(countAttackMode());
    }
    if (!target) {
        return;
    }
    if (attackMs >= buildInfo->attackSpeed) {
        fire();
        attackMs = 0;
    }
    attackMs += ms;
}

void Building_Cannon::fire() {
    Person* const aimed = target.get();
    const engine::Vec2 from = countScenePt(m_centerPt.x, m_centerPt.y);
    const engine::Vec2 to = countScenePt(static_cast<float>(aimed->getLogicX()), static_cast<float>(aimed->getLogicY()));
    chgDirEx(countDirExWithScreenPos(truncated(from.x), truncated(from.y), truncated(to.x), truncated(to.y)));
    shoot();
    engine::Vec2 p;
    countSceneBuildingPt(p, m_logicX, m_logicY);
    engine::Vec2 muzzle;
    countForward(muzzle, dir, 40);
    int damage = oneShotDamage();
    if (huntsHeroes() && aimed->isHero()) {
        damage *= kHeroDamageFactor;
    }
    const float lift = huntsHeroes() ? 250.0f : 180.0f;
    const int x = truncated(p.x + m_look.body.contentWidth() / 2 + muzzle.x);
    const int y = truncated(p.y + lift + muzzle.y);
    if (m_scene) {
        const float shotDamage = static_cast<float>(damage);
        m_scene->addProjectile2(huntsHeroes() ? heroShell(shotDamage) : ball(shotDamage), x, y, aimed);
    }
    SoundMgr::getSingleton().playEffect("atk003.mp3");
}

void Building_Cannon::turnIdly(int ms) {
    idleTurnMs -= ms;
    if (idleTurnMs > 0) {
        return;
    }
    PlainRand& random = PlainRand::shared();
    chgDirEx(cannon_aim::turned(dir, random.next() % 2 == 0 ? 1 : -1));
    idleTurnMs = random.next() % kIdleTurnSpreadMs + kIdleTurnBaseMs;
}

void Building_Cannon::setLogicPos(int x, int y) {
    Building_Attack::setLogicPos(x, y);
    m_barrel.setVisible(!m_preBuildingShown && !isEmptyHP());
    engine::Vec2 p;
    countSceneBuildingPt(p, x, y);
    p.x += m_barrel.contentWidth() / 2;
    m_barrel.setPosition(p);
}

void Building_Cannon::reorder(int z) {
    Building_Attack::reorder(z);
    m_barrel.reorder(z + 1);
}

void Building_Cannon::chgSelMode(bool selected) {
    Building_Attack::chgSelMode(selected);
    m_barrel.setSelected(selected, true);
}

void Building_Cannon::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_barrel.setVisible(true);
    }
    Building_Attack::onBuildingEnd();
}

void Building_Cannon::releaseFromScene() {
    m_barrel.removeFromParent();
    m_recoil.reset();
    for (std::size_t set = 0; set < kImageSets; ++set) {
        m_dirFrames[set].reset();
        m_dirAnimates[set].reset();
    }
    Building_Attack::releaseFromScene();
}

}  // namespace fort
