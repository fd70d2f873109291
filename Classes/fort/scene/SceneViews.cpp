/*
 * Copies the state of live buildings and units into plain views, so that the searches work on
 * values and not on scene objects. A view is a snapshot: it does not follow later moves, damage or
 * regrouping, and has to be made again for each search. The list versions call the single ones for
 * each element in turn.
 */
#include "fort/scene/SceneViews.h"

#include "fort/building/Building.h"
#include "fort/building/Building_Wall.h"
#include "fort/object/BuffSlots.h"
#include "fort/scene/WallCombo.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/SoldierInfo.h"

namespace fort {

BuildingView viewOf(const Building& building) {
    BuildingView view;
    view.x = building.getLogicX();
    view.y = building.getLogicY();
    view.width = building.getLogicWidth();
    view.id = building.buildingId;
    view.kind = building.kind;
    view.centreX = building.getCenterPt().x;
    view.centreY = building.getCenterPt().y;
    view.standing = !building.isEmptyHP();
    view.destroyable = LogicInfo::isCanDestroyBuidling(building.buildingId);
    view.defence = building.isAttackBuilding();
    view.resource = building.isResourceBuilding();
    // The group size is filled in only for a wall that belongs to a group; other buildings keep
    // the view's default. The wall groups must therefore be up to date before views are made.
    if (const auto* wall = dynamic_cast<const Building_Wall*>(&building); wall && wall->wallCombo) {
        view.wallCount = wall->wallCombo->getCmbWallNums();
    }
    return view;
}

// One view per building, in the same order and with none left out, destroyed ones included: an
// index answered by a search is used directly on the building list. Entries must not be null.
std::vector<BuildingView> buildingViews(const std::vector<engine::RefPtr<Building>>& buildings) {
    std::vector<BuildingView> views;
    views.reserve(buildings.size());
    for (const engine::RefPtr<Building>& building : buildings) {
        views.push_back(viewOf(*building));
    }
    return views;
}

UnitView viewOf(const Person& unit) {
    UnitView view;
    view.x = unit.getLogicX();
    view.y = unit.getLogicY();
    view.centreX = unit.getCenterPt().x;
    view.centreY = unit.getCenterPt().y;
    view.width = unit.getLogicWidth();
    view.side = unit.side;
    view.placement = unit.placement;
    view.state = unit.state;
    view.unitId = unit.unitId;
    view.dead = unit.isEmptyHP();
    view.hidden = unit.isHidden();
    view.flying = unit.isFlying();
    view.hero = unit.isHero();
    view.shooter = unit.isShootAttack();
    // A unit without soldier info gets a range of 0. The bonus from its slots is passed on
    // separately and not added in here.
    view.attackRange = unit.getSoldierInfo() ? unit.getSoldierInfo()->AttackRange : 0;
    view.rangeBonus = unit.slotValue(Slot::RangeAdd);
    return view;
}

std::vector<UnitView> unitViews(const std::vector<engine::RefPtr<Person>>& units) {
    std::vector<UnitView> views;
    views.reserve(units.size());
    for (const engine::RefPtr<Person>& unit : units) {
        views.push_back(viewOf(*unit));
    }
    return views;
}

MapCell PersonList::cell(std::size_t i) const {
    return {units[i]->getLogicX(), units[i]->getLogicY()};
}

}  // namespace fort
