/*
 * Holds what buildings share: their size and hit points from the table, tests on the logic grid
 * and the release of their pictures. The logic position is the corner with the largest x and y,
 * and the building covers m_logicWidth cells back from it on both axes; isIn and isOverlap both
 * depend on this.
 */
#include "fort/building/Building.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Progress2.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"

namespace fort {

// The table entry is kept by pointer, so it has to outlive the building.
Building::Building(BuildingScene* scene, const BuildingInfo& info)
    : BaseObj(kBuilding), buildingId(info.id), buildInfo(&info), m_actions(engine::ActionManager::create()), m_scene(scene) {
    m_hp = info.hitpoints;
    m_logicWidth = info.buildingWidth;
}

Building::~Building() {
    dropPictures();
}

int Building::getMaxHP() const {
    return buildInfo->hitpoints;
}

void Building::onLoadRes() {
    BuildingMgr::loadSheets(*buildInfo);
}

void Building::onFreeRes() {}

bool Building::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return countSceneTilePt(point, x, y);
}

int Building::getWidth() const {
    // Grows with the width in cells: 3 cells give 168 here and 126 in getHeight.
    return 56 * m_logicWidth;
}

int Building::getHeight() const {
    return 42 * m_logicWidth;
}

bool Building::isIn(int x, int y, bool wide) const {
    const int w = m_logicWidth;
    // The current building of width 2 gets one extra cell on every side: at (10, 10) it covers 9
    // to 10 on each axis, but 8 to 11 when wide.
    if (wide && w == 2 && m_scene && m_scene->getCurBuilding() == this) {
        return x > m_logicX - w - 1 && x <= m_logicX + 1 && y > m_logicY - w - 1 && y <= m_logicY + 1;
    }
    return x > m_logicX - w && x <= m_logicX && y > m_logicY - w && y <= m_logicY;
}

bool Building::isOverlap(int x, int y, int size) const {
    const int w = m_logicWidth;
    // Touching squares do not overlap. A square of size 2 at x 10 covers 9 to 10; a building of
    // width 3 at x 12 covers 10 to 12 and overlaps on that axis, but at 13 it does not.
    return x - size < m_logicX && m_logicX - w < x && y - size < m_logicY && m_logicY - w < y;
}

int Building::countDistance(int x, int y) const {
    const int dx = x - static_cast<int>(m_centerPt.x);
    const int dy = y - static_cast<int>(m_centerPt.y);
    // This is the squared distance, so compare it with a squared range: offsets of 3 and 4 give
    // 25.
    return dx * dx + dy * dy;
}

int Building::depthOf(engine::Vec2 center) {
    return static_cast<int>((center.x + center.y) * 4 + 10);
}

bool Building::canMove() const {
    return !isObstacle();
}

bool Building::isAttackBuilding() const {
    return kind == kCannon || kind == kTower || kind == kAttack || kind == kMortar;
}

bool Building::isResourceBuilding() const {
    return building_id::isResourceBuilding(buildingId);
}

BarrackInfo* Building::getBarrackInfo() const {
    // Null without a record or with a negative barrack index, so callers have to check.
    return record && record->barrackIndex >= 0 ? LogicInfo::getSingleton().getBarrackInfo(record->barrackIndex) : nullptr;
}

void Building::dropPictures() {
    releaseProjectile2();
    m_goldBurst.reset();
    m_oilBurst.reset();
    m_timeLabel.reset();
    m_timeBar.reset();
    m_tileSprite.reset();
    m_titleIcon.reset();
    m_fence.reset();
    m_buildingHpBar.reset();
    m_nameLabel.reset();
    m_troopLabel.reset();
    m_ruins.reset();
    m_preBuilding.reset();
    m_sideIcon.reset();
    dropEffectNodes();
}

}  // namespace fort
