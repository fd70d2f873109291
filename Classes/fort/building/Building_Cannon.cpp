/*
 * Aims and fires a barrel that is drawn from seven image sets. Loading prepares a resting frame
 * and a recoil action for each set; the current direction then selects the set, the mirroring and
 * the muzzle point. In a battle each tick settles the target before the firing cadence runs, and a
 * due shot turns the barrel, recoils and launches from the muzzle. Outside battles a countdown
 * turns the barrel one step at random.
 */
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
#include "fort/building/DefenceShots.h"
#include "fort/object/SceneGrid.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniSprite.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kRecoilFrameSeconds = 0.08f;
constexpr int kHeroDamageFactor = 4;
constexpr int kHeroFirstClass = 3;
constexpr int kIdleTurnBaseMs = 1000;
constexpr int kIdleTurnSpreadMs = 5000;

// Builds the name as picture, "_2_" and number. A missing frame gives null and a warning, so
// callers must test the result.
engine::SpriteFrame* barrelFrame(const std::string& picture, int number) {
    char name[128];
    std::snprintf(name, sizeof name, "%s_2_%d", picture.c_str(), number);
    engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame(name);
    if (!frame) {
        engine::logWarning("cannon barrel frame %s is missing; it is left out", name);
    }
    return frame;
}

int truncated(float value) {
    return static_cast<int>(value);
}

}  // namespace

Building_Cannon::Building_Cannon(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kCannon;
}

bool Building_Cannon::huntsHeroes() const {
    return building_id::isKind(buildingId, building_id::kHeroHunter);
}

// Each set owns a run of cannonFrameNums pictures. With n = 5 and set 2 the recoil plays 10, 10,
// 11, 12, 13, 14, 11, and 11 is also the resting frame. Missing pictures shorten the recoil.
void Building_Cannon::loadImageSet(int set) {
    const std::string& picture = buildInfo->resName;
    const int n = buildInfo->cannonFrameNums;
    // The firing picture twice, the turn of the barrel, back to rest.
    std::vector<int> order = {set * n, set * n};
    for (int k = 1; k < n; ++k) {
        order.push_back(set * n + k);
    }
    order.push_back(set * n + 1);
    std::vector<engine::SpriteFrame*> frames;
    for (const int number : order) {
        if (engine::SpriteFrame* const frame = barrelFrame(picture, number)) {
            frames.push_back(frame);
        }
    }
    const std::size_t at = static_cast<std::size_t>(set);
    m_dirFrames[at] = barrelFrame(picture, set * n + 1);
    m_dirAnimates[at] = engine::Animate::create(engine::Animation::create(frames, kRecoilFrameSeconds));
}

void Building_Cannon::init(int id, int x, int y) {
    for (int set = 0; set < kImageSets; ++set) {
        loadImageSet(set);
    }
    engine::Sprite* const barrel = engine::Sprite::create();
    barrel->setAnchorPoint({0.5f, 0});
    barrel->setActionManager(getActionManager());
    if (m_dirFrames[0]) {
        barrel->setSpriteFrame(m_dirFrames[0].get());
    }
    m_barrel.adopt(barrel);
    addBarrel();
    Building_Attack::init(id, x, y);
    // dir starts at -1, so even a drawn 0 counts as a change and sets the picture.
    chgDirEx(PlainRand::shared().next() % 8);
}

void Building_Cannon::chgDirEx(int newDir) {
    if (newDir == dir) {
        return;
    }
    // Stored before the look is checked, so aiming and the muzzle offset follow the new direction
    // even when no picture changes.
    dir = newDir;
    cannon_aim::Look look;
    engine::Sprite* const barrel = m_barrel.get();
    if (!barrel || !cannon_aim::lookOf(dir, look)) {
        return;
    }
    // Mirroring lets seven image sets serve more directions than there are sets, so the flip has
    // to be set on every turn, also back to false.
    barrel->setFlipX(look.mirrored);
    if (engine::SpriteFrame* const frame = m_dirFrames[static_cast<std::size_t>(look.imageSet)].get()) {
        barrel->setSpriteFrame(frame);
    }
}

int Building_Cannon::countDirExWithScreenPos(int x0, int y0, int x1, int y1) const {
    return cannon_aim::directionTowards(dir, x0, y0, x1, y1);
}

// Both ends are cut to whole scene units before subtracting: 10.9 and 11.1 become 10 and 11, a
// difference of 1.
int Building_Cannon::countDirExWithLogicPos(int x0, int y0, int x1, int y1) const {
    const int dx = truncated(countSceneX(x1, y1)) - truncated(countSceneX(x0, y0));
    const int dy = truncated(countSceneY(x1, y1)) - truncated(countSceneY(x0, y0));
    return cannon_aim::coarseDirection(dir, dx, dy);
}

void Building_Cannon::countForward(engine::Vec2& out, int direction, int /*unused*/) const {
    out = cannon_aim::muzzleOffset(direction);
}

// Only the animation is skipped while a recoil runs; onStartAttack launches its shot regardless.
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
        // The stored action serves as a template; a clone gives each recoil its own progress.
        m_recoil = barrel->runAction(recoil->clone());
    }
}

// Calls Building::onProc directly and does the targeting here, because the hero preference must
// sit between dropping and finding. preferHero then sees only a target that passed the keep test,
// and a target found afterwards is first weighed against heroes on the next tick.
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
    dropLostTarget();
    preferHero();
    if (findTarget()) {
        shootWhenReady(ms);
    }
}

void Building_Cannon::preferHero() {
    if (huntsHeroes() && target && !target->isHero()) {
        Person* const hero = searchTarget(kHeroFirstClass);
        // The unit found is tested again, so a search that answers with a plain unit leaves the
        // present target in place.
        if (hero && hero->isHero()) {
            target = hero;
        }
    }
}

void Building_Cannon::onStartAttack() {
    Person* const aimed = target.get();
    if (!aimed) {
        return;
    }
    const engine::Vec2 from = countScenePt(m_centerPt.x, m_centerPt.y);
    const engine::Vec2 to = countScenePt(static_cast<float>(aimed->getLogicX()), static_cast<float>(aimed->getLogicY()));
    // The turn comes first because the recoil and the muzzle offset below both depend on dir.
    chgDirEx(countDirExWithScreenPos(truncated(from.x), truncated(from.y), truncated(to.x), truncated(to.y)));
    shoot();
    engine::Vec2 p;
    countSceneBuildingPt(p, m_logicX, m_logicY);
    engine::Vec2 muzzle;
    countForward(muzzle, dir, 40);
    int damage = oneShotDamage();
    if (huntsHeroes() && aimed->isHero()) {
        // A hero hunter's shot of 30 becomes 120 against a hero; other targets take the plain 30.
        damage *= kHeroDamageFactor;
    }
    const float lift = huntsHeroes() ? 250.0f : 180.0f;
    // The sum is cut, not its parts: p.x 100, half a body width of 75.5 and a muzzle offset of 10
    // give 185.
    const engine::Vec2 at{static_cast<float>(truncated(p.x + m_look.body.contentWidth() / 2 + muzzle.x)),
                          static_cast<float>(truncated(p.y + lift + muzzle.y))};
    const float shotDamage = static_cast<float>(damage);
    launch(huntsHeroes() ? defence_shots::heroShell(shotDamage) : defence_shots::cannonBall(shotDamage), at);
    SoundMgr::getSingleton().playEffect("atk003.mp3");
}

void Building_Cannon::turnIdly(int ms) {
    // The countdown starts at -1, so the first tick outside battle turns at once; it stands still
    // during battles.
    idleTurnMs -= ms;
    if (idleTurnMs > 0) {
        return;
    }
    PlainRand& random = PlainRand::shared();
    chgDirEx(cannon_aim::turned(dir, random.next() % 2 == 0 ? 1 : -1));
    // A draw of 7250 leaves 2250 after the remainder, so the next turn is due in 3250 ms.
    idleTurnMs = random.next() % kIdleTurnSpreadMs + kIdleTurnBaseMs;
}

void Building_Cannon::releaseFromScene() {
    m_recoil.reset();
    for (std::size_t set = 0; set < kImageSets; ++set) {
        m_dirFrames[set].reset();
        m_dirAnimates[set].reset();
    }
    Building_Attack::releaseFromScene();
}

}  // namespace fort
