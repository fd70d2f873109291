// Splash damage, knock-back and area healing: everything of one side within
// a radius of a logic cell, weakening with the distance in three steps.
#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/effect/AreaRules.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

// Measured to the object's centre point, so a large building whose edge lies inside the radius is
// still missed when its centre lies outside.
float distanceTo(int x, int y, const BaseObj& object) {
    const engine::Vec2 centre = object.getCenterPt();
    return area::distance(static_cast<float>(x), static_cast<float>(y), centre.x, centre.y);
}

// A unit an area operation may touch: on the map, not on a tower, not empty.
bool reachable(const Person& unit) {
    return unit.placement != Person::OnTower && unit.placement != Person::Released && !unit.isEmptyHP();
}

}  // namespace

// side is the side that gets hit, not the one that strikes. Exactly radius away still counts as
// inside.
void PlayerScene::procAOE(int x, int y, int damage, float radius, int side, bool wallRule, int wallDamage,
                          bool showNumber, bool quake) {
    if (side == Person::kDefender) {
        // Looping over a copy keeps the iteration valid, and its references keep each building
        // alive, even if a hit changes m_buildings.
        const std::vector<engine::RefPtr<Building>> buildings = m_buildings;
        for (const engine::RefPtr<Building>& building : buildings) {
            const float d = distanceTo(x, y, *building);
            if (!building_id::isDestructible(building->buildingId) || building->isEmptyHP() || d > radius) {
                continue;
            }
            // With wallRule set, walls take wallDamage in place of damage: given damage 50 and
            // wallDamage 200, a wall starts from 200 and other buildings from 50, before the
            // falloff.
            const int amount = wallRule && building->kind == Building::kWall ? wallDamage : damage;
            building->chgHP(area::share(-amount, area::falloff(d, radius)), showNumber, false);
        }
    }
    const std::vector<engine::RefPtr<Person>> units = getPersons(side);
    for (const engine::RefPtr<Person>& unit : units) {
        const float d = distanceTo(x, y, *unit);
        if (!reachable(*unit) || d > radius) {
            continue;
        }
        unit->chgHP(area::share(-damage, area::falloff(d, radius)), showNumber, false);
        // Tested after the hit, so a unit this blow has just killed does not quake.
        if (quake && !unit->isEmptyHP()) {
            unit->quake();
        }
    }
}

void PlayerScene::procAOE_Medical(int x, int y, int amount, float radius, int side, bool /*flag*/, int /*value*/) {
    const std::vector<engine::RefPtr<Person>> units = getPersons(side);
    for (const engine::RefPtr<Person>& unit : units) {
        const float d = distanceTo(x, y, *unit);
        // Units with no HP left fail reachable, so healing never revives them.
        if (reachable(*unit) && d <= radius) {
            unit->chgHP(area::share(amount, area::falloff(d, radius)), false, false);
        }
    }
}

void PlayerScene::procFlip(int x, int y, float radius, int side, float originX, float originY) {
    // A replay throws its units from the log.
    if (LogicInfo::getSingleton().m_replaying) {
        return;
    }
    const std::vector<engine::RefPtr<Person>> units = getPersons(side);
    for (const engine::RefPtr<Person>& unit : units) {
        // The cast drops the fraction before the radius test: with radius 3, a unit 3.9 away
        // counts as 3 and is thrown, while procAOE would pass it over.
        const int d = static_cast<int>(distanceTo(x, y, *unit));
        if (reachable(*unit) && !unit->isFlying() && !unit->isHero() && static_cast<float>(d) <= radius) {
            unit->flip(originX, originY);
        }
    }
}

}  // namespace fort
