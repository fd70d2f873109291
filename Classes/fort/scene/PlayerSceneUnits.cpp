// Spawning units into the map scene and taking them off: the three unit
// lists and their step, soldiers at their troop housings and just trained,
// tower guards, defence soldiers out of barracks, villagers, and what the
// player state's army reports (queues, research).
#include <algorithm>

#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/map/AStar.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

// Last argument to setPersonPath when a newly trained soldier walks from its spawn point to its
// spot at the housing.
constexpr int kPathLimit = 30;
// Villagers beyond the own town hall's level.
constexpr int kExtraVillagers = 5;

}  // namespace

// ----- the lists ----------------------------------------------------------------------

const std::vector<engine::RefPtr<Person>>& PlayerScene::getPersons(int side) const {
    // The function returns a reference, so the list handed back for a side outside 0..kSides-1 has
    // to outlive the call.
    static const std::vector<engine::RefPtr<Person>> kNone;
    return side >= 0 && side < kSides ? m_persons[static_cast<std::size_t>(side)] : kNone;
}

// The list takes a reference of its own, so a unit stays alive after the spawning method's local
// RefPtr is gone. A null unit or a side without a list is ignored.
void PlayerScene::addToPersons(Person* unit) {
    if (unit && unit->side >= 0 && unit->side < kSides) {
        m_persons[static_cast<std::size_t>(unit->side)].emplace_back(unit);
    }
}

void PlayerScene::stepUnits(int ms) {
    // A unit's step may add units (a death skill, a defender out of a
    // building) or release them; each list is walked over its length at the
    // start, by index, each unit held while it steps.
    for (auto& units : m_persons) {
        // With the count fixed here, a unit appended to this list during the walk waits for the
        // next step. The second loop condition covers a list that gets shorter meanwhile.
        const std::size_t count = units.size();
        for (std::size_t i = 0; i < count && i < units.size(); ++i) {
            // A copy, not a reference into the vector: an append during onProc may reallocate the
            // storage.
            const engine::RefPtr<Person> unit = units[i];
            if (unit->placement != Person::Released) {
                // The target is noted before the step and compared after it, so a change made
                // anywhere inside onProc is recorded once.
                const WatchedTarget before = watchTarget(*unit);
                unit->onProc(ms);
                recordTargetChange(*unit, before);
            }
        }
    }
    // Pruning waits until the lists have been walked, because erasing during a walk would shift
    // the indexes and skip units.
    prunePersons();
}

void PlayerScene::prunePersons() {
    // Released units leave their lists (and, unless something still holds
    // them, the game); the battle log names the others by their warIndex.
    for (auto& units : m_persons) {
        units.erase(std::remove_if(units.begin(), units.end(),
                                   [](const engine::RefPtr<Person>& unit) { return unit->placement == Person::Released; }),
                    units.end());
    }
}

// Takes the units out of the scene without waiting for a step. Each list is moved aside before its
// units are released, so a release that reaches back into m_persons cannot disturb the loop.
void PlayerScene::clearUnits() {
    for (auto& units : m_persons) {
        const std::vector<engine::RefPtr<Person>> leaving = std::move(units);
        units.clear();
        for (const engine::RefPtr<Person>& unit : leaving) {
            // A unit released earlier may still be in its list until prunePersons runs, and must
            // not be released twice.
            if (unit->placement != Person::Released) {
                unit->releaseFromScene();
            }
        }
    }
}

// Linear search, first match wins. A side out of range finds nothing, because getPersons answers
// with its empty list. A released unit can still be found until it is pruned.
Person* PlayerScene::findPersonWithIndex(int side, int index) const {
    for (const engine::RefPtr<Person>& unit : getPersons(side)) {
        if (unit->warIndex == index) {
            return unit.get();
        }
    }
    return nullptr;
}

// Releases the units the predicate picks from the lists kAttacker to kDefender and keeps the
// others in their order. While a side is walked its member list is empty, so code run by
// releaseFromScene sees there just the units added meanwhile.
void PlayerScene::removePersons(bool (*matches)(const Person&)) {
    for (int side = Person::kAttacker; side <= Person::kDefender; ++side) {
        std::vector<engine::RefPtr<Person>>& units = m_persons[static_cast<std::size_t>(side)];
        std::vector<engine::RefPtr<Person>> kept;
        const std::vector<engine::RefPtr<Person>> walked = std::move(units);
        units.clear();
        for (const engine::RefPtr<Person>& unit : walked) {
            if (matches(*unit)) {
                unit->releaseFromScene();
            } else {
                kept.push_back(unit);
            }
        }
        // Units added while the walk released others go after the ones kept.
        kept.insert(kept.end(), units.begin(), units.end());
        units = std::move(kept);
    }
}

// AtHome is the placement makeHousedSoldier gives, so tower guards (OnTower) and units with
// another placement stay on the map.
void PlayerScene::clearNormalSoldier() {
    removePersons([](const Person& unit) { return unit.placement == Person::AtHome; });
}

// ----- spawning --------------------------------------------------------------------------

Person* PlayerScene::addPerson(int unitId, int x, int y, int state, int side) {
    // The id passed in is the base id; the unit is created under base id plus card level, so base
    // 200 at level 3 asks for unit 203. The card look-ups and onInitHero keep using the base id.
    const CardMgr& cards = CardMgr::getSingleton();
    const int level = cards.getLevelWithSoldierID(unitId);
    const engine::RefPtr<Person> unit = PersonMgr::getSingleton().newPerson(unitId + level, this, side);
    if (!unit) {
        return nullptr;
    }
    unit->init(unitId + level, x, y, state, cards.getHeroSkill2WithSoldierID(unitId),
               cards.getColorWithSoldierID(unitId), level);
    // The unit is initialised before it enters the list, and onInitHero runs when it is already
    // there. No warIndex is assigned on this path, unlike for tower guards and barracks defenders.
    addToPersons(unit.get());
    onInitHero(unitId, unit.get(), side);
    return unit.get();
}

Person* PlayerScene::addTowerPerson(int unitId, int x, int y) {
    const CardMgr& cards = CardMgr::getSingleton();
    const int level = cards.getLevelWithSoldierID(unitId);
    const engine::RefPtr<Person> unit = PersonMgr::getSingleton().newPerson(unitId + level, this, Person::kDefender);
    if (!unit) {
        return nullptr;
    }
    // Set before init, so the unit is already marked as a tower guard while it initialises.
    unit->placement = Person::OnTower;
    unit->init(unitId + level, x, y, Person::Normal, cards.getHeroSkill2WithSoldierID(unitId),
               cards.getColorWithSoldierID(unitId), level);
    // Tower guards and barracks defenders draw from the same counter, so their numbers do not
    // collide and findPersonWithIndex can tell them apart.
    unit->warIndex = ++LogicInfo::getSingleton().m_defenderSerial;
    addToPersons(unit.get());
    onInitHero(unitId, unit.get(), Person::kDefender);
    return unit.get();
}

// Unlike addPerson, this takes unitId as the final id and adds no card level; the caller's
// talentSkill goes where the card's hero skill would, and onInitHero is not called.
Person* PlayerScene::AddDefenceSoldier(Building* barracks, int unitId, int talentSkill) {
    if (!barracks) {
        return nullptr;
    }
    LogicInfo& state = LogicInfo::getSingleton();
    // Reported before the unit is created, so the report goes out even when newPerson yields
    // nothing and the method returns null.
    state.onAddCtrl_SoldierOutBuilding(barracks->sceneIndex, unitId, talentSkill);
    const engine::RefPtr<Person> unit = PersonMgr::getSingleton().newPerson(unitId, this, Person::kDefender);
    if (!unit) {
        return nullptr;
    }
    unit->init(unitId, barracks->getLogicX(), barracks->getLogicY(), Person::Normal, talentSkill, 0, 0);
    unit->warIndex = ++state.m_defenderSerial;
    addToPersons(unit.get());
    return unit.get();
}

void PlayerScene::addTrainedSoldier(int unitId, int x, int y, int housingIndex) {
    // The soldier is spawned before the housing is checked: without a housing of that index it
    // stays at x, y with no home and no path.
    Person* const unit = addPerson(unitId, x, y, Person::Walk, Person::kDefender);
    Building* const housing = findTroophousing(housingIndex);
    if (!unit || !housing) {
        return;
    }
    engine::Vec2 offset;
    countCurPosTroophousing(offset);
    const int spotX = housing->getLogicX() - static_cast<int>(offset.x);
    const int spotY = housing->getLogicY() - static_cast<int>(offset.y);
    // The home is recorded with the same offset that gave spotX and spotY, so the path ends on the
    // unit's homeSpot. A housing at (40, 40) with offset (3, 5) gives (37, 35).
    makeHousedSoldier(*unit, *housing, static_cast<int>(offset.x), static_cast<int>(offset.y));
    setPersonPath(unit, spotX, spotY, kPathLimit);
}

// The spot is worked out from where the housing stands at the time of the call; the offset is
// stored beside it, relative to the building.
void PlayerScene::makeHousedSoldier(Person& unit, Building& housing, int offsetX, int offsetY) {
    unit.placement = Person::AtHome;
    unit.homeSpot = {static_cast<float>(housing.getLogicX() - offsetX), static_cast<float>(housing.getLogicY() - offsetY)};
    unit.homeBuilding = &housing;
    unit.homeOffsetX = offsetX;
    unit.homeOffsetY = offsetY;
}

// ----- troop housings ----------------------------------------------------------------

Building* PlayerScene::findTroophousing(int index) const {
    // Buildings without a record are passed over, since the index is kept in the record.
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->record && building->record->troophousingIndex == index) {
            return building.get();
        }
    }
    return nullptr;
}

void PlayerScene::countCurPosTroophousing(engine::Vec2& out) {
    // One number from 0 to 48 picks a cell of a 7 by 7 square, giving offsets from 1 to 7 on both
    // axes: 0 gives (7, 7), 10 gives (6, 4), 48 gives (1, 1). Nothing is reserved, so two soldiers
    // can get the same spot.
    const int r = PlainRand::shared().below(49);
    out = {static_cast<float>(7 - r / 7), static_cast<float>(7 - r % 7)};
}

// Adds soldiers without removing those already standing there, so calling it again for the same
// housing doubles them unless clearNormalSoldier ran first.
void PlayerScene::onUpdateTroophousing(const TroophousingInfo& housing, bool opponent, bool skip) {
    Building* const building = findTroophousing(housing.index);
    if (!building || skip) {
        return;
    }
    const LogicInfo& state = LogicInfo::getSingleton();
    for (const TroophousingSoldierInfo& entry : housing.entries) {
        for (int i = 0; i < entry.count; ++i) {
            // Asked again for each soldier, not once per entry, so the answer may change partway
            // through a count.
            if (!state.canRecruitSoldier(entry.soldierId, opponent)) {
                continue;
            }
            engine::Vec2 offset;
            countCurPosTroophousing(offset);
            const int dx = static_cast<int>(offset.x);
            const int dy = static_cast<int>(offset.y);
            // These soldiers appear directly on their spot in the Normal state, while
            // addTrainedSoldier lets its soldier walk there.
            Person* const unit = addPerson(entry.soldierId, building->getLogicX() - dx, building->getLogicY() - dy,
                                           Person::Normal, Person::kDefender);
            if (unit) {
                makeHousedSoldier(*unit, *building, dx, dy);
            }
        }
    }
}

void PlayerScene::onTroophousingMov(Building* building) {
    if (!building) {
        return;
    }
    for (int side = Person::kAttacker; side <= Person::kDefender; ++side) {
        // Units are told whether or not they live in this building; the filtering is left to the
        // unit.
        for (const engine::RefPtr<Person>& unit : getPersons(side)) {
            unit->onTroophousingMov(*building);
        }
    }
}

// ----- villagers ----------------------------------------------------------------------------

bool PlayerScene::randXY(int& x, int& y) {
    PlainRand& rand = PlainRand::shared();
    x = rand.below(kGridSize);
    y = rand.below(kGridSize);
    const MapData& occupied = m_astar.logicMap;
    // The scan walks on along the row, then down the last column, then from
    // (0, 0) again; on a crowded map it may never meet a free cell, so it
    // stops after as many steps as the grid has cells.
    for (int steps = 0; steps < kGridSize * kGridSize; ++steps) {
        // A value of zero or less counts as free.
        if (occupied.get(x, y) <= 0) {
            return true;
        }
        if (x <= kGridSize - 2) {
            ++x;
        } else if (y > kGridSize - 2) {
            x = 0;
            y = 0;
        } else {
            ++y;
        }
    }
    // x and y hold no usable cell now, so callers must check the result.
    return false;
}

void PlayerScene::initOtherPerson() {
    villagersFled = false;
    PlainRand& rand = PlainRand::shared();
    // The own town hall's level, read anew for every villager.
    for (int i = 0; i < LogicInfo::getSingleton().m_buildNums[0] + kExtraVillagers; ++i) {
        int x = 0;
        int y = 0;
        // If no free cell is met the remaining villagers are dropped; those already placed stay.
        if (!randXY(x, y)) {
            return;
        }
        if (Person* const villager = addPerson(unit_id::kVillager, x, y, Person::Normal, Person::kVillager)) {
            villager->placement = Person::Free;
            // A first wait of 1000 to 3999 ms, drawn per villager, so they do not all start moving
            // at once.
            villager->idleRemainMs = 1000 + rand.below(3000);
        }
    }
}

void PlayerScene::runawayNeutral() {
    const auto hall = std::find_if(m_buildings.begin(), m_buildings.end(), [](const engine::RefPtr<Building>& building) {
        return building_id::isTownHall(building->buildingId);
    });
    // Without a town hall there is nowhere to flee to, and the villagers carry on as before.
    if (hall == m_buildings.end()) {
        return;
    }
    for (const engine::RefPtr<Person>& villager : getPersons(Person::kVillager)) {
        engine::Vec2 spot;
        // The spot is worked out per villager from where it stands, so they can arrive at
        // different sides of the hall.
        findBuildingAttackPos_new(villager.get(), spot, villager->getLogicX(), villager->getLogicY(), hall->get());
        villager->runaway(static_cast<int>(spot.x), static_cast<int>(spot.y));
    }
}

// ----- what the army reports ----------------------------------------------------------------

void PlayerScene::onUpdateBarrack(const BarrackInfo& barrack) {
    // front() below needs an entry. With an empty queue the building's timer is left as it is.
    if (barrack.entries.empty()) {
        return;
    }
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->record && building->record->barrackIndex == barrack.index) {
            // The first entry of the queue alone drives the timer shown on the building.
            building->setTime(barrack.entries.front().trainingSeconds, barrack.lastTime, false);
        }
    }
}

void PlayerScene::onSoldierUpgrade(int unitId) {
    for (int side = Person::kAttacker; side <= Person::kDefender; ++side) {
        for (const engine::RefPtr<Person>& unit : getPersons(side)) {
            // Tower guards, released units and units without hit points are left out. The
            // remaining ones are all handed unitId, whatever their own id.
            if (unit->placement != Person::OnTower && unit->placement != Person::Released && !unit->isEmptyHP()) {
                unit->upgrade(unitId);
            }
        }
    }
}

void PlayerScene::onFastUpgradeSoldier(int ms) {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building_id::isLaboratory(building->buildingId)) {
            // The first laboratory found takes the time; without one, nothing happens.
            LogicInfo::getSingleton().onRefurbishLabMS(ms, building.get());
            return;
        }
    }
}

void PlayerScene::onUpdateHero() {}

void PlayerScene::stepPendingSpawns(int ms) {
    // The scene keeps no spawn queue of its own; it passes the elapsed time on to LogicInfo.
    LogicInfo::getSingleton().onProc_AddSoldier(ms);
}

}  // namespace fort
