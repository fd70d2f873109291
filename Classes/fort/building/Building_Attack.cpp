#include "fort/building/Building_Attack.h"

#include "fort/building/BuildingScene.h"
#include "fort/effect/AreaRules.h"
#include "fort/building/DefenceShots.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kSplashType = 104;
constexpr int kArrowType = 106;
constexpr float kCircleScalePerRange = 4.0f / 500.0f;

}  // namespace

Building_Attack::Building_Attack(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kAttack;
    m_reach = DefenceReach::of(info);
}

void Building_Attack::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    m_area.create(*this, "area_white", static_cast<float>(buildInfo->attackRange) * kCircleScalePerRange, false);
    if (buildInfo->minAttackRange > 0) {
        m_minArea.create(*this, "area_red", static_cast<float>(buildInfo->minAttackRange) * kCircleScalePerRange,
                         false);
    }
    attackMs = buildInfo->attackSpeed;  // the first shot leaves when the first target is found
    Building::init(id, x, y);
}

void Building_Attack::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
    if (!m_preBuildingShown && isEmptyHP()) {
        m_area.setVisible(false);
        m_minArea.setVisible(false);
    }
    m_area.place(*this, x, y, m_tileSprite.get());
    m_minArea.place(*this, x, y, m_tileSprite.get());
}

bool Building_Attack::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

bool Building_Attack::canAttack(const Person* unit) const {
    if (!unit || unit->isEmptyHP() || unit->placement == Person::Released || unit->isHidden()) {
        return false;
    }
    const engine::Vec2 from = getCenterPt();
    const engine::Vec2 to = unit->getCenterPt();
    return m_reach.holds(area::distance(from.x, from.y, to.x, to.y));
}

bool Building_Attack::mayFight() const {
    return !isEmptyHP() && isWorking(*this);
}

Person* Building_Attack::searchTarget(int targetClass) const {
    if (!m_scene) {
        return nullptr;
    }
    const engine::Vec2 centre = getCenterPt();
    return m_scene->findNearPerson(static_cast<int>(centre.x), static_cast<int>(centre.y), m_reach.minReach,
                                   m_reach.reach, targetClass, Person::kAttacker, -1);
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
    if (target && !canAttack(target.get())) {
        target.reset();
    }
    if (!target) {
        target = searchTarget(countAttackMode());
    }
    if (target) {
        if (attackMs >= buildInfo->attackSpeed) {
            onStartAttack();
            attackMs = 0;
        }
        attackMs += ms;
    }
}

int Building_Attack::oneShotDamage() {
    const int damage = fixDamage(buildInfo->damage);
    return fort::shotDamage(damage, fixAttspeed(buildInfo->attackSpeed));
}

void Building_Attack::onStartAttack() {
    engine::Vec2 p = getAttackPos();
    const int type = buildingId / 100;
    if (type == kSplashType || type == kArrowType) {
        const float damage = static_cast<float>(oneShotDamage());
        if (type == kSplashType) {
            p.x -= 20;
            p.y += 30;
        }
        if (m_scene) {
            if (type == kSplashType) {
                m_scene->addCannonSmoke(static_cast<int>(p.x), static_cast<int>(p.y));
            }
            m_scene->addProjectile2(type == kSplashType ? defence_shots::splashShell(damage) : defence_shots::arrow(damage), static_cast<int>(p.x),
                                    static_cast<int>(p.y), target.get());
        }
    }
    SoundMgr::getSingleton().playEffect("atk002.mp3");
}

void Building_Attack::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
}

void Building_Attack::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
    m_area.setVisible(selected);
    m_minArea.setVisible(selected);
}

int Building_Attack::getHeight() const {
    return m_look.body ? static_cast<int>(m_look.body.contentHeight()) : Building::getHeight();
}

void Building_Attack::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.shadow.setVisible(true);
        m_look.body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Attack::setBeAttackMode() {
    if (!m_hitAction) {
        m_look.shake(*this, false);
    }
}

void Building_Attack::releaseFromScene() {
    m_look.removeFromScene(*this);
    m_area.remove();
    m_minArea.remove();
    Building::releaseFromScene();
}

}  // namespace fort
