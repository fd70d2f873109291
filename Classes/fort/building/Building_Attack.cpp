/*
 * Runs the fight of a shooting building and keeps its separate barrel in line with the body. In
 * attack mode each step drops a target that can no longer be hit, asks the scene for another if
 * none is held, and fires when the reload time has built up. The held target is shared by these
 * steps and by the launch, so the dropping has to come before the search and the shot. The
 * overrides for placing, depth, selection and removal pair the Building_Defence version with the
 * same change to the barrel.
 */
#include "fort/building/Building_Attack.h"

#include "fort/building/BuildingScene.h"
#include "fort/building/DefenceShots.h"
#include "fort/effect/AreaRules.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kBarrelZ = 11;
constexpr float kCircleScalePerRange = 4.0f / 500.0f;

}  // namespace

Building_Attack::Building_Attack(BuildingScene* scene, const BuildingInfo& info) : Building_Defence(scene, info) {
    kind = kAttack;
}

void Building_Attack::init(int id, int x, int y) {
    // The body and range circles are made before Building::init, which sets the position and so
    // needs them to exist.
    m_look.create(*this, kBodyZ);
    createRangeCircles(kCircleScalePerRange, false, true);
    attackMs = buildInfo->attackSpeed;  // the first shot leaves when the first target is found
    Building::init(id, x, y);
}

void Building_Attack::addBarrel() {
    if (m_scene) {
        m_barrel.addTo(m_scene->getWorldLayer(), kBarrelZ);
    }
}

// Refuses dead, released and hidden units, then measures from centre to centre against the reach
// band, so a unit that comes too close can be lost as well.
bool Building_Attack::canAttack(const Person* unit) const {
    if (!unit || unit->isEmptyHP() || unit->placement == Person::Released || unit->isHidden()) {
        return false;
    }
    const engine::Vec2 from = getCenterPt();
    const engine::Vec2 to = unit->getCenterPt();
    return m_reach.holds(area::distance(from.x, from.y, to.x, to.y));
}

bool Building_Attack::mayFight() const {
    return !isEmptyHP() && isDefenceWorking(*this);
}

Person* Building_Attack::searchTarget(int targetClass) const {
    if (!m_scene) {
        return nullptr;
    }
    const engine::Vec2 centre = getCenterPt();
    return m_scene->findNearPerson(static_cast<int>(centre.x), static_cast<int>(centre.y), m_reach.minReach,
                                   m_reach.reach, targetClass, Person::kAttacker, -1);
}

void Building_Attack::dropLostTarget() {
    if (target && !canAttack(target.get())) {
        target.reset();
    }
}

// A held target is kept until dropLostTarget lets it go; a nearer attacker does not draw the fire
// away.
Person* Building_Attack::findTarget() {
    if (!target) {
        target = searchTarget(countAttackMode());
    }
    return target.get();
}

// With an attackSpeed of 1000 and steps of 300 ms, the first step fires and the counter then
// reaches 300, 600, 900 and 1200, so the fifth step fires again; the extra 200 is dropped. The
// counter stands still while there is no target.
void Building_Attack::shootWhenReady(int ms) {
    if (attackMs >= buildInfo->attackSpeed) {
        onStartAttack();
        attackMs = 0;
    }
    attackMs += ms;
}

void Building_Attack::onProc(int ms) {
    Building::onProc(ms);
    if (isComa() || !LogicInfo::getSingleton().isAttackMode()) {
        return;
    }
    if (!mayFight()) {
        target.reset();
        return;
    }
    dropLostTarget();
    if (findTarget()) {
        shootWhenReady(ms);
    }
}

int Building_Attack::oneShotDamage() {
    const int damage = fixDamage(buildInfo->damage);
    return fort::shotDamage(damage, fixAttspeed(buildInfo->attackSpeed));
}

engine::Vec2 Building_Attack::splashMuzzle() const {
    const engine::Vec2 at = getAttackPos();
    return {at.x - 20, at.y + 30};
}

void Building_Attack::launch(const ProjectileShot& shot, engine::Vec2 from) {
    if (m_scene) {
        m_scene->addProjectile2(shot, static_cast<int>(from.x), static_cast<int>(from.y), target.get());
    }
}

// Only mortars and air defences launch a projectile here; the sound plays for every kind. The
// mortar's smoke and shell share one muzzle point.
void Building_Attack::onStartAttack() {
    const int type = building_id::kindOf(buildingId);
    if (type == building_id::kMortar) {
        const float damage = static_cast<float>(oneShotDamage());
        const engine::Vec2 muzzle = splashMuzzle();
        if (m_scene) {
            m_scene->addCannonSmoke(static_cast<int>(muzzle.x), static_cast<int>(muzzle.y));
        }
        launch(defence_shots::splashShell(damage), muzzle);
    } else if (type == building_id::kAirDefence) {
        launch(defence_shots::arrow(static_cast<float>(oneShotDamage())), getAttackPos());
    }
    SoundMgr::getSingleton().playEffect("atk002.mp3");
}

void Building_Attack::setLogicPos(int x, int y) {
    Building_Defence::setLogicPos(x, y);
    m_barrel.place(*this, x, y, m_preBuildingShown);
}

void Building_Attack::reorder(int z) {
    Building_Defence::reorder(z);
    m_barrel.reorderOver(z);
}

void Building_Attack::chgSelMode(bool selected) {
    Building_Defence::chgSelMode(selected);
    m_barrel.setSelected(selected, true);
}

void Building_Attack::onBuildingEnd() {
    // The flag must be read before the base call, because Building::onBuildingEnd clears it.
    if (m_preBuildingShown) {
        m_barrel.setVisible(true);
    }
    Building_Defence::onBuildingEnd();
}

void Building_Attack::releaseFromScene() {
    // The barrel hangs on the world layer by itself, so it has to be taken off separately from the
    // body.
    m_barrel.removeFromParent();
    Building_Defence::releaseFromScene();
}

}  // namespace fort
