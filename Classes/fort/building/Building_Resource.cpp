/*
 * Draws a producing building as a plain look with a work animation over it. init creates both
 * layers and draws the first idle time; onProc then feeds the elapsed time to the animation, which
 * asks nextWait for the following pauses. Moves, depth, selection, hits and removal are applied to
 * both layers, so they stay together as one picture.
 */
#include "fort/building/Building_Resource.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kRecordWorking = 2;

// The idle time before the next run: 3000 to 7999 ms, none for a looping row.
int nextWait(bool loops) {
    return loops ? 0 : 3000 + PlainRand::shared().below(5000);
}

}  // namespace

Building_Resource::Building_Resource(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kResource;
}

void Building_Resource::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr;
    m_work.create(*buildInfo, world, kBodyZ, getActionManager(), nextWait(buildInfo->aniLoop));
    Building::init(id, x, y);
}

void Building_Resource::onProc(int ms) {
    Building::onProc(ms);
    // The animation's clock stands still in battles and while the record is in another state than
    // working. A building without a record still plays.
    if (LogicInfo::getSingleton().isAttackMode() || (record && record->state != kRecordWorking)) {
        return;
    }
    const bool loops = buildInfo->aniLoop;
    // The wait is passed as a function, not a number, so that a new random pause can be drawn
    // whenever one is needed.
    m_work.advance(ms, [loops] { return nextWait(loops); });
}

void Building_Resource::onBuilding(bool underConstruction) {
    (void)underConstruction;
    m_work.stop();
}

void Building_Resource::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
    // A move can only hide the work picture here; onBuildingEnd is what shows it again after the
    // fence.
    if (m_preBuildingShown || isEmptyHP()) {
        m_work.sprite.setVisible(false);
    }
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    // The point is the body's left edge; half the body's width moves it to the middle, where the
    // work picture belongs.
    point.x += m_look.body.contentWidth() / 2;
    m_work.sprite.setPosition(point);
}

bool Building_Resource::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Resource::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
    m_work.sprite.reorder(z + 2);
}

void Building_Resource::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
    m_work.sprite.setSelected(selected, true);
}

void Building_Resource::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.shadow.setVisible(true);
        m_look.body.setVisible(true);
        m_work.sprite.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Resource::setBeAttackMode() {
    // Tested once for all three pictures: the first shake sets the building's hit action, so a
    // test before each would leave the others still.
    if (m_hitAction) {
        return;
    }
    m_look.body.shake(*this);
    m_work.sprite.shake(*this);
    m_look.shadow.shake(*this);
}

void Building_Resource::releaseFromScene() {
    m_work.removeFromScene();
    m_look.removeFromScene(*this);
    Building::releaseFromScene();
}

}  // namespace fort
