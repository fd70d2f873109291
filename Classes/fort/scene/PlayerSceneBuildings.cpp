// The scene's building set: one object per record of the base shown,
// created, kept in step with its record, removed, and the look-ups screens
// and the tutorial use.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Projectile2.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneResMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// Keeps m_buildings matched to the records of the base on show. A load runs each record through
// addBuildingEx, which makes it the current unplaced building, and placeLoadedBuilding, which
// settles or refuses it before the next one comes. Later changes arrive through onUpdateBuilding
// and onRemoveBuilding, which find the object by its tile. A record and its object point at each
// other, and whoever removes an object must cut that link as well as curBuilding, since both are
// plain pointers while m_buildings holds the counted reference. The look-ups are linear scans of
// the same list.
constexpr int kWorking = 2;
constexpr int kUnderConstruction = 1;
// Guards the casts to Building_HeroTower in replaceBuilding.
constexpr int kHeroTowerType = 13;
// Starting layer position for a freshly loaded base. It stands if the base has no town hall,
// because centerOfTownhall then moves nothing.
constexpr int kStartX = -1176;
constexpr int kStartY = -882;

// The anchor is the footprint's highest tile, and the building extends towards lower x and y. With
// w = 3, x = 2 covers tiles 0 to 2 and fits, while x = 1 would start at -1 and is refused.
bool footprintOnGrid(int x, int y, int w) {
    return x < PlayerScene::kGridSize && y < PlayerScene::kGridSize && x - w + 1 >= 0 && y - w + 1 >= 0;
}

// Objects without a record report kind 0, so a count for a real kind passes over them.
int kindOf(const Building& building) {
    return building.record ? building_id::kindOf(building.record->bid) : 0;
}

bool isWorking(const Building& building) {
    return building.record && building.record->state == kWorking;
}

}  // namespace

engine::RefPtr<Building> PlayerScene::makeBuildingObject(int id) {
    return BuildingMgr::getSingleton().newBuilding(id, this);
}

// Creates a building that still has to be placed and makes it the selection. A grid refusal leaves
// the earlier selection alone. An unknown id is refused later, when an earlier unplaced building
// has already been deleted and curBuilding is null.
Building* PlayerScene::addBuildingEx(int id, int x, int y, UserBuildingInfo* record) {
    const BuildingInfo* row = BuildingMgr::getSingleton().getBuildingInfo(id);
    const int width = row ? row->buildingWidth : 0;
    // An id without a table row has no width to test, so just its anchor is checked here;
    // makeBuildingObject decides about the id itself.
    if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize || (row && !footprintOnGrid(x, y, width))) {
        engine::logWarning("map scene: building %d at (%d, %d) refused: its footprint leaves the grid", id, x, y);
        return nullptr;
    }
    // One unplaced building may exist at a time: an earlier one still in kNew is dropped, while a
    // building already standing is merely deselected.
    if (curBuilding && curBuilding->placeState == Building::kNew) {
        deleteBuilding(curBuilding);
    }
    curBuilding = nullptr;
    engine::RefPtr<Building> building = makeBuildingObject(id);
    if (!building) {
        engine::logWarning("map scene: building %d refused: the building table has no such id", id);
        return nullptr;
    }
    // Both directions of the link are set before init, so the object has its record from the
    // start.
    building->record = record;
    if (record) {
        record->building = building.get();
    }
    curBuilding = building.get();
    building->init(id, x, y);
    building->chgState(Building::kNew);
    building->buildTest();
    // The serial is raised first and then used, so each object made here gets a fresh index for
    // findBuildingWithIndex.
    building->sceneIndex = ++LogicInfo::getSingleton().m_buildingSerial;
    m_buildings.push_back(building);
    return curBuilding;
}

// Adds an object with no record, no grid check and no change of selection. The look-ups that need
// a record skip it, but findBuildingWithIndex can still find it.
Building* PlayerScene::addBuilding(int id, int x, int y) {
    engine::RefPtr<Building> building = makeBuildingObject(id);
    if (!building) {
        return nullptr;
    }
    building->init(id, x, y);
    building->sceneIndex = ++LogicInfo::getSingleton().m_buildingSerial;
    m_buildings.push_back(building);
    return building.get();
}

// Removes a building from the set and from everything here that points at it. The returned
// reference keeps the object alive for as long as the caller holds it; null means the building was
// not in the set.
engine::RefPtr<Building> PlayerScene::takeOut(Building* building) {
    const auto found = std::find_if(m_buildings.begin(), m_buildings.end(),
                                    [building](const engine::RefPtr<Building>& b) { return b.get() == building; });
    if (found == m_buildings.end()) {
        return nullptr;
    }
    // Copied before the erase, which may drop the last other reference; the steps below still use
    // the object.
    engine::RefPtr<Building> kept = *found;
    m_buildings.erase(found);
    if (curBuilding == building) {
        curBuilding = nullptr;
    }
    // A null successor tells the wall selection and the troop housing that nothing takes this
    // building's place.
    chgSelectWall_line(building, nullptr);
    chgTroophousing(building, nullptr);
    building->releaseFromScene();
    // The link is cut only if it still leads here, since the record may already belong to another
    // object.
    if (building->record && building->record->building == building) {
        building->record->building = nullptr;
    }
    return kept;
}

// The reference from takeOut is dropped at once, so the object may be destroyed by the time this
// returns. Callers must not touch the building afterwards.
void PlayerScene::deleteBuilding(Building* building) {
    if (curBuilding == building) {
        curBuilding = nullptr;
    }
    takeOut(building);
}

void PlayerScene::onRemoveBuilding(UserBuildingInfo* record) {
    if (!record) {
        return;
    }
    // The selection is matched by tile alone and let go before the object leaves, so the arrow and
    // the selection don't outlast it.
    if (curBuilding && curBuilding->getLogicX() == record->x && curBuilding->getLogicY() == record->y) {
        hideArrow();
        curBuilding = nullptr;
        onBuildingSelect(false, nullptr);
    }
    // Tile and id must both match. The loop returns straight after the match because takeOut
    // erases from the vector being walked, which would invalidate the iteration.
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->getLogicX() == record->x && building->getLogicY() == record->y &&
            building->buildingId == record->bid) {
            if (building->obstacleCleared) {
                // The tick takes the cleared obstacle out; the record goes now.
                building->record = nullptr;
                record->building = nullptr;
            } else {
                takeOut(building.get());
            }
            return;
        }
    }
}

// Matches by tile and not by id, because an upgrade changes the record's bid while the building
// stays where it is. An equal id is refreshed in place; a different one needs a new object.
Building* PlayerScene::onUpdateBuilding(UserBuildingInfo* record) {
    if (!record) {
        return nullptr;
    }
    const auto found = std::find_if(m_buildings.begin(), m_buildings.end(), [record](const engine::RefPtr<Building>& b) {
        return b->getLogicX() == record->x && b->getLogicY() == record->y;
    });
    if (found == m_buildings.end()) {
        return nullptr;
    }
    engine::RefPtr<Building> old = *found;
    if (old->buildingId == record->bid) {
        // The update may come in another record instance, so both pointers are set again.
        old->record = record;
        record->building = old.get();
        old->setTime(old->getBuildingInfo().buildSeconds(), record->lasttime, false);
        // The harvest clock is taken over just for a working building; in other states harvestSecs
        // keeps its value.
        if (record->state == kWorking) {
            old->harvestSecs = record->currestime;
            if (old->hasNewRes()) {
                old->showResTitle();
            }
        }
        return old.get();
    }
    return replaceBuilding(*old, *record);
}

// Swaps the object for one of the record's new id. The old building must be in m_buildings, as the
// erase uses the search result unchecked. The result is the current selection, so it is the new
// object only when the old one was selected.
Building* PlayerScene::replaceBuilding(Building& old, UserBuildingInfo& record) {
    // Held until the new object has taken over what the old one carried.
    const engine::RefPtr<Building> kept(&old);
    // Noted now, because curBuilding is cleared before the new object exists.
    const bool wasCurrent = curBuilding == &old;
    record.building = nullptr;
    m_buildings.erase(std::find_if(m_buildings.begin(), m_buildings.end(),
                                   [&old](const engine::RefPtr<Building>& b) { return b.get() == &old; }));
    old.releaseFromScene();
    if (wasCurrent) {
        curBuilding = nullptr;
    }

    const engine::RefPtr<Building> made = makeBuildingObject(record.bid);
    if (!made) {
        engine::logWarning("map scene: building %d at (%d, %d) refused: the building table has no such id", record.bid,
                           record.x, record.y);
        // With no successor, the wall selection and troop housing must still let go of the old
        // object, which is released on return.
        chgSelectWall_line(&old, nullptr);
        chgTroophousing(&old, nullptr);
        return curBuilding;
    }
    Building* building = made.get();
    building->record = &record;
    record.building = building;
    building->init(record.bid, record.x, record.y);
    building->setTime(building->getBuildingInfo().buildSeconds(), record.lasttime, false);
    // A clock at 0 or a building without production time leaves harvestSecs as init set it.
    if (record.currestime > 0 && record.timeres > 0) {
        building->harvestSecs = record.currestime;
        if (building->hasNewRes()) {
            building->showResTitle();
        }
    }
    // A building of the battle log keeps its index; a selected one being
    // upgraded is a new object to the log.
    building->sceneIndex = old.sceneIndex;
    // A selected building stays selected and goes back into the moving state at the record's tile,
    // with a fresh serial in place of the copied index.
    if (wasCurrent) {
        curBuilding = building;
        building->chgState(Building::kMoving);
        building->setLogicPos(record.x, record.y);
        building->sceneIndex = ++LogicInfo::getSingleton().m_buildingSerial;
    }
    m_buildings.push_back(made);
    // Handed over while the old object is still held, so these calls can read from both.
    chgSelectWall_line(&old, building);
    chgTroophousing(&old, building);
    // Both ends must be hero towers for the casts to be valid; the hero and its running recovery
    // then move across.
    if (old.buildInfo->buildingType == kHeroTowerType && building->buildInfo->buildingType == kHeroTowerType) {
        moveHeroTower(static_cast<Building_HeroTower&>(old), static_cast<Building_HeroTower&>(*building));
    }
    return curBuilding;
}

void PlayerScene::moveHeroTower(Building_HeroTower& from, Building_HeroTower& to) {
    to.setHero(from.getHero());
    to.setRecoverHPInfo(from.recoverBagId, from.recoverStep, from.recoverTotal);
}

// Empties the map for the next base. References are dropped group by group, and the shared scene
// resources go last, after the objects and nodes have been taken off.
void PlayerScene::clearScene() {
    clearSelectWall_line();
    lumen::AniObjMgr::getSingleton().cleanup();
    m_selectionAni.reset();
    // The tutorial's arrow and its pointer on the map go.
    GuideMgr::getSingleton().hideArrow();
    curBuilding = nullptr;
    // Each projectile leaves its layer before the list lets go of it.
    for (const engine::RefPtr<Projectile2>& projectile : m_projectiles) {
        removeParticle(projectile.get());
    }
    m_projectiles.clear();
    // Held while they leave, so that nothing they call finds them half gone.
    const std::vector<engine::RefPtr<Building>> buildings = std::move(m_buildings);
    // A moved-from vector has no guaranteed content, so it is cleared to make it surely empty.
    m_buildings.clear();
    for (const engine::RefPtr<Building>& building : buildings) {
        building->releaseFromScene();
        // The records may outlive the scene's objects, so their pointers must not be left
        // dangling.
        if (building->record && building->record->building == building.get()) {
            building->record->building = nullptr;
        }
    }
    clearUnits();
    for (const engine::RefPtr<ParticleSystem>& system : m_particleSystems) {
        system->clear();
        system->removeFromParent(true);
    }
    m_particleSystems.clear();
    for (const _TombInfo& tomb : m_tombs) {
        if (tomb.sprite) {
            tomb.sprite->removeFromParent(true);
        }
    }
    m_tombs.clear();
    for (engine::RefPtr<engine::Sprite>& area : m_areaSprites) {
        if (area) {
            area->removeFromParent(true);
            area.reset();
        }
    }
    if (m_groundLayer) {
        m_groundLayer->removeAllChildren(true);
    }
    if (m_effectLayer) {
        m_effectLayer->removeAllChildren(true);
    }
    SceneResMgr::getSingleton().clearRes();
}

// Builds another player's base from its records. Buildings come first, since centring looks for
// the town hall among them. The ready flag is down while they are added and up again before the
// logic map is refreshed.
void PlayerScene::onInitOther() {
    LogicInfo& state = LogicInfo::getSingleton();
    setReplaySpeed(1);
    m_sceneReady = false;
    addRecordsToScene(state.m_otherBuildings, false);
    setPosition(kStartX, kStartY);
    m_sceneReady = true;
    onRefurbishLogicMap(false);
    rebuildMapArea(true);
    state.onInitOtherTroophousingSoldier();
    initOtherPerson();
    centerOfTownhall();
    refurbishAllWall();
    // A defence stage starts its waves from zero on every load.
    if (state.isAttackStageDef()) {
        m_waveTimer = 0;
        m_waveCount = 0;
    }
}

// Same order as onInitOther but with the player's own records. The selection is dropped first,
// while its building still exists, and the tutorial hook runs last, on a finished scene.
void PlayerScene::onGoHome() {
    onBuildingSelect(false, nullptr);
    setReplaySpeed(1);
    m_sceneReady = false;
    addRecordsToScene(LogicInfo::getSingleton().m_myBuildings, true);
    setPosition(kStartX, kStartY);
    m_sceneReady = true;
    onRefurbishLogicMap(false);
    LogicInfo::getSingleton().onInitTroophousingSoldier();
    initOtherPerson();
    centerOfTownhall();
    LogicInfo::getSingleton().onSceneInit_Guide();
}

// A record refused by addBuildingEx is skipped and the rest still load.
void PlayerScene::addRecordsToScene(const std::vector<std::unique_ptr<UserBuildingInfo>>& records, bool ownBase) {
    for (const std::unique_ptr<UserBuildingInfo>& record : records) {
        Building* building = addBuildingEx(record->bid, record->x, record->y, record.get());
        if (building) {
            placeLoadedBuilding(*building, *record, ownBase);
        }
    }
}

// Settles the building that addBuildingEx has just made current. One whose footprint is not free
// is removed again.
void PlayerScene::placeLoadedBuilding(Building& building, const UserBuildingInfo& record, bool ownBase) {
    if (!canBuilding(building.getLogicX(), building.getLogicY(), building.getLogicWidth())) {
        refuseOverlap(building);
        return;
    }
    if (ownBase) {
        building.setTime(building.getBuildingInfo().buildSeconds(), record.lasttime, false);
    } else {
        // Another player's base hides the ground tile and gives unfinished buildings a fence;
        // build timers are set for the own base alone.
        if (building.blockTile) {
            building.blockTile->setVisible(false);
        }
        if (record.state == kUnderConstruction) {
            building.showFence(true);
        }
    }
    // The first build counts a record whose harvest clock stands at 0; a later
    // rebuild of a base only records that produced for a second or more.
    const bool counts = (ownBase && !m_initialised) ? record.currestime >= 0 : record.currestime >= 1;
    // Producers need a timeres of at least 1. On the first own load a clock of 0 passes, so
    // harvestSecs becomes 0; on a later load the same record is skipped.
    if (counts && record.timeres >= 1) {
        building.harvestSecs = record.currestime;
        if (building.hasNewRes()) {
            building.showResTitle();
        }
    }
    // The building must be settled before the next record: addBuildingEx deletes a current one
    // that is still kNew. If it is still current after the build call, the selection is cancelled.
    buildCurBuilding();
    if (curBuilding) {
        cancelCurBuilding();
    }
}

void PlayerScene::refuseOverlap(Building& building) {
    // A record from the server whose footprint overlaps a building already
    // standing: it gets no object, so no two buildings share a tile.
    engine::logWarning("map scene: building %d at (%d, %d) refused: its footprint overlaps another building",
                       building.buildingId, building.getLogicX(), building.getLogicY());
    // Touch mode is switched off while the object still exists; after deleteBuilding the reference
    // may be dead.
    setBuildingTouchMode(&building, false);
    deleteBuilding(&building);
    hideArrow();
}

// ----- look-ups -------------------------------------------------------------------

Building* PlayerScene::findBuilding(int id) const {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->record && building->record->bid == id) {
            return building.get();
        }
    }
    return nullptr;
}

// An id is kind times 100 plus level, so kind 13 is tried as 1310 down to 1301. The highest level
// present wins, finished or not.
Building* PlayerScene::findBuildingByType(int kind) const {
    constexpr int kTopLevel = 10;
    for (int level = kTopLevel; level >= 1; --level) {
        if (Building* building = findBuilding(kind * 100 + level)) {
            return building;
        }
    }
    return nullptr;
}

int PlayerScene::findBuildingNums(int kind) const {
    return static_cast<int>(std::count_if(m_buildings.begin(), m_buildings.end(),
                                          [kind](const engine::RefPtr<Building>& b) { return kindOf(*b) == kind; }));
}

int PlayerScene::findBuildingCompleteNums(int kind) const {
    return static_cast<int>(std::count_if(m_buildings.begin(), m_buildings.end(), [kind](const engine::RefPtr<Building>& b) {
        return kindOf(*b) == kind && isWorking(*b);
    }));
}

// Counts buildings that have reached the given id. For 1303, a 1303 must be working, but a 1304
// counts even while under construction, since it has already passed level 3.
int PlayerScene::findBuildingCompleteNumsEx(int id) const {
    return static_cast<int>(std::count_if(m_buildings.begin(), m_buildings.end(), [id](const engine::RefPtr<Building>& b) {
        if (!b->record) {
            return false;
        }
        const int bid = b->record->bid;
        return (bid == id && isWorking(*b)) || (building_id::kindOf(bid) == building_id::kindOf(id) && bid > id);
    }));
}

// Highest level of a kind, or 0 if there is none. The kind must not be 0, which stands for objects
// without a record to read.
int PlayerScene::findBuildingLevel(int kind) const {
    int level = 0;
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (kindOf(*building) == kind) {
            level = std::max(level, building->record->bid % 100);
        }
    }
    return level;
}

int PlayerScene::findBuildingCompleteLevel(int kind) const {
    int level = 0;
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (kindOf(*building) == kind) {
            const int own = building->record->bid % 100;
            // A building not yet working counts one level lower: 1305 in progress gives 4, and a
            // first build of 1301 gives 0, as if it were absent.
            level = std::max(level, isWorking(*building) ? own : own - 1);
        }
    }
    return level;
}

Building* PlayerScene::findBuildingWithIndex(int index) const {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->sceneIndex == index) {
            return building.get();
        }
    }
    return nullptr;
}

void PlayerScene::shootGold(Building* building, int count) {
    if (building) {
        building->shootGold(count);
    }
}

void PlayerScene::shootOil(Building* building, int count) {
    if (building) {
        building->shootOil(count);
    }
}

// Returns selection and touch input to rest. A building not yet placed is deleted, while one
// already standing is just deselected.
void PlayerScene::clearSelectionState() {
    clearSelectWall_line();
    if (curBuilding && curBuilding->placeState == Building::kNew) {
        deleteBuilding(curBuilding);
    }
    curBuilding = nullptr;
    hideArrow();
    hideBuildUI();
    touchHeld = false;
    m_holdDeploying = false;
    m_fingerMoved = false;
    m_pinching = false;
    // -1 lies off the grid, so the wall chain starts with no tile.
    m_wallChainX = -1;
    m_wallChainY = -1;
}

}  // namespace fort
