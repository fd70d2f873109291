// Placing, moving and selecting buildings, and the selection listeners.
#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/hub/SelectBuildingListener.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/world/WorldSceneNode.h"
#include "ui/UIButton.h"

namespace fort {

namespace {

// Takes curBuilding, the one building being handled, through its placement states. addBuildingEx
// creates it as kNew, selectBuilding turns a standing one to kMoving or kSelected,
// buildCurBuilding puts it down or ends the selection, and cancelCurBuilding takes it out.
// curBuilding is a bare pointer while m_buildings holds the counted reference, so it must be
// cleared when the building goes. Selection changes go out through onBuildingSelect, whose
// listener list may change while it is being walked. A tap on a producer with something to collect
// harvests it instead.
constexpr const char* kMoveSound = "build_move.wav";
constexpr const char* kDropSound = "build_ok.wav";
constexpr const char* kGoldSound = "get_gold.mp3";
constexpr const char* kGrainSound = "get_oil.mp3";
constexpr int kLastBuildableRow = 81;

void playEffect(const char* name) {
    SoundMgr::getSingleton().playEffect(name);
}

}  // namespace

// A footprint reaches from (x, y) towards lower coordinates, as the centre x - w / 2 in
// findCanBuildPos shows, so the lower bound grows with the width: width 4 fits from 5 to 81.
bool PlayerScene::isValidBuildingPos(int x, int y, int w) {
    return x >= w + 1 && x <= kLastBuildableRow && y >= w + 1 && y <= kLastBuildableRow;
}

// The current building is left out, since a building being moved would otherwise collide with
// itself.
bool PlayerScene::canBuilding(int x, int y, int w) {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building.get() != curBuilding && building->isOverlap(x, y, w)) {
            return false;
        }
    }
    return true;
}

// Searches the tiles around a world point for the nearest free spot. A screen height of 840 at
// scale 1 gives 20 rows, so with the centre at tile 40 the scan covers the odd tiles from 29 to
// 47. out is written when a spot is found and keeps its old value otherwise.
bool PlayerScene::findCanBuildPos(engine::Vec2& out, int sx, int sy, int w) {
    if (!(m_scale > 0)) {
        return false;
    }
    // About the number of tile rows on the screen.
    const float rows = static_cast<float>(m_screenHeight) / (m_scale * 42.0f);
    engine::Vec2 centre;
    if (!countTilePos(centre, sx, sy)) {
        return false;
    }
    const auto firstOdd = [rows](float c) {
        const int start = static_cast<int>(c - rows / 2);
        // Rounds down to an even number and steps back one: 30 and 31 both give 29. From there the
        // loops go by two and stay on odd tiles.
        return (start / 2) * 2 - 1;
    };
    const int x0 = firstOdd(centre.x);
    const int y0 = firstOdd(centre.y);
    bool found = false;
    int best = 0;
    for (int y = y0; static_cast<float>(y) < static_cast<float>(y0) + rows; y += 2) {
        if (y < w - 1 || y >= kLastBuildableRow + 1) {
            continue;
        }
        for (int x = x0; static_cast<float>(x) < static_cast<float>(x0) + rows; x += 2) {
            if (x < w - 1 || x >= kLastBuildableRow + 1 || !isValidBuildingPos(x, y, w) || !canBuilding(x, y, w)) {
                continue;
            }
            const float dx = static_cast<float>(x - w / 2) - centre.x;
            const float dy = static_cast<float>(y - w / 2) - centre.y;
            // Cut to a whole number, so 3.2 and 3.9 count as equally near and go to the coin toss
            // below.
            const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
            // Equally near spots: a coin toss each.
            if (!found || distance < best || (distance == best && (PlainRand::shared().next() & 1) != 0)) {
                found = true;
                best = distance;
                out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    return found;
}

// Pictures are kept by half width: width 4 gives n 2 and entry 1. A free spot, a width below 2 or
// one beyond the stored pictures gives null.
engine::Sprite* PlayerScene::getTileColor(bool free, int w) {
    const int n = w / 2;
    if (free || n < 1 || n > static_cast<int>(m_placementTiles.size())) {
        return nullptr;
    }
    return m_placementTiles[static_cast<std::size_t>(n - 1)].get();
}

void PlayerScene::setBuildUIPos(int x, int y, bool hideOk) {
    constexpr float kOffset = 25;
    UIButton* ok = buildOkButton.get();
    if (ok) {
        ok->setVisible(!hideOk);
        if (!hideOk) {
            ok->setPosition(x + kOffset, y - kOffset);
        }
    }
    if (UIButton* cancel = buildCancelButton.get()) {
        const float okWidth = ok ? ok->contentSize().width : 0.0f;
        cancel->setVisible(true);
        // Moved left by the OK button's width as well: at x 300 with an OK button 60 wide, OK goes
        // to 325 and cancel to 215. The width counts even while OK is hidden, so cancel keeps its
        // place.
        cancel->setPosition(x - kOffset - okWidth, y - kOffset);
    }
}

void PlayerScene::hideBuildUI() {
    if (UIButton* ok = buildOkButton.get()) {
        ok->setVisible(false);
    }
    if (UIButton* cancel = buildCancelButton.get()) {
        cancel->setVisible(false);
    }
}

engine::Vec2 PlayerScene::screenCentreInWorld() const {
    const engine::Size view = engine::Director::instance().designSize();
    const engine::Vec2 centre = screenToWorld(engine::Vec2(view.width / 2, view.height / 2));
    return engine::Vec2(static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y)));
}

// Creates a building that is not yet put down. The search runs around the screen centre, then once
// more after centring on the town hall; if both fail the building still appears on the centre
// tile, even an occupied one. Null means an unknown id, no tile under the centre or no object
// made, and curBuilding is then null too.
Building* PlayerScene::addBuildingEx(int id, UserBuildingInfo* record) {
    unselectCurBuilding();
    m_wallChainDx = 0;
    m_wallChainDy = 0;
    m_wallChainX = -1;
    m_wallChainY = -1;
    // A new building not yet put down is thrown away here, because unselectCurBuilding deals with
    // the selected and moving states alone.
    if (curBuilding && curBuilding->placeState == Building::kNew) {
        deleteBuilding(curBuilding);
    }
    // Cleared before the search, because canBuilding skips whatever curBuilding points at.
    curBuilding = nullptr;
    const BuildingInfo* row = BuildingMgr::getSingleton().getBuildingInfo(id);
    if (!row) {
        return nullptr;
    }
    const int w = row->buildingWidth;
    engine::Vec2 centre = screenCentreInWorld();
    engine::Vec2 tile;
    bool placed = findCanBuildPos(tile, static_cast<int>(centre.x), static_cast<int>(centre.y), w);
    if (!placed) {
        centerOfTownhall();
        centre = screenCentreInWorld();
        placed = findCanBuildPos(tile, static_cast<int>(centre.x), static_cast<int>(centre.y), w);
    }
    if (!placed && !countTilePos(tile, static_cast<int>(centre.x), static_cast<int>(centre.y))) {
        return nullptr;
    }
    engine::RefPtr<Building> building = makeBuildingObject(id);
    if (!building) {
        return nullptr;
    }
    curBuilding = building.get();
    building->record = record;
    if (record) {
        record->building = building.get();
    }
    building->init(id, static_cast<int>(tile.x), static_cast<int>(tile.y));
    building->chgState(Building::kNew);
    building->buildTest();
    building->sceneIndex = ++LogicInfo::getSingleton().m_buildingSerial;
    m_buildings.push_back(building);
    centerOfBuilding(building.get());
    return curBuilding;
}

// Ends the handling of curBuilding. A selected one merely goes back to placed. A new or moving one
// is put down if buildOK allows it; a moving one that is refused stays current, which is how
// unselectCurBuilding notices the refusal.
void PlayerScene::buildCurBuilding() {
    clearSelectWall_line();
    Building* building = curBuilding;
    if (!building) {
        hideBuildUI();
        return;
    }
    if (building->placeState == Building::kSelected) {
        building->chgSelMode(false);
        setBuildingTouchMode(building, false);
        onBuildingSelect(false, nullptr);
        building->chgState(Building::kPlaced);
        curBuilding = nullptr;
        return;
    }
    // Read before buildOK and setLogicPos run, since the state and the saved position may be
    // different afterwards.
    const bool moved = building->getLogicX() != building->savedX || building->getLogicY() != building->savedY;
    const bool isNew = building->placeState == Building::kNew;
    const bool isMoving = building->placeState == Building::kMoving;
    // Held: the listeners below may drop the building from the scene.
    const engine::RefPtr<Building> kept(building);
    bool putDown = false;
    if (building->buildOK()) {
        putDown = true;
        if (isMoving) {
            onBuildingSelect(false, nullptr);
        }
        setBuildingTouchMode(building, false);
        curBuilding = nullptr;
        building->setLogicPos(building->getLogicX(), building->getLogicY());
        if (m_sceneReady) {
            playEffect(kDropSound);
        }
        hideArrow();
    } else if (isMoving) {
        onBuildingSelect(false, nullptr);
    } else if (!m_sceneReady) {
        // A record of a base being built whose footprint overlaps a building
        // already standing: refused, so no two buildings share a tile.
        refuseOverlap(*building);
    }
    hideBuildUI();
    if (!m_sceneReady) {
        return;
    }
    if (putDown) {
        onRefurbishLogicMap(false);
        if (isNew && building->kind == Building::kWall) {
            proposeNextWall(*building);
        }
    }
    if (moved) {
        rebuildMapArea(false);
    }
}

void PlayerScene::cancelCurBuilding() {
    if (Building* building = curBuilding) {
        // Cleared first, because takeOut frees the building and a bare pointer left behind would
        // dangle.
        curBuilding = nullptr;
        // Taken out and freed: its record no longer points at it.
        takeOut(building);
    }
    hideArrow();
    hideBuildUI();
}

void PlayerScene::unselectCurBuilding() {
    Building* building = curBuilding;
    if (!building) {
        return;
    }
    if (building->placeState == Building::kSelected) {
        buildCurBuilding();
    } else if (building->placeState == Building::kMoving) {
        // The present spot is tried first. If the building is still current and blocked after
        // that, it returns to its saved position and the second call puts it down there.
        buildCurBuilding();
        if (curBuilding == building && isBlocked(*building)) {
            building->setLogicPos(building->savedX, building->savedY);
            buildCurBuilding();
        }
    }
}

// The state chosen here decides how the handling ends: kMoving makes buildCurBuilding test the
// spot, kSelected makes it just deselect. A building already in either state is ignored, so a
// repeated call sends no second notice. The former curBuilding is overwritten without being put
// down, so a caller has to settle it first.
void PlayerScene::selectBuilding(Building* building) {
    clearSelectWall_line();
    if (!building || building->placeState == Building::kMoving || building->placeState == Building::kSelected) {
        return;
    }
    curBuilding = building;
    if (building->canMove()) {
        playEffect(kMoveSound);
        building->chgState(Building::kMoving);
        building->buildTest();
    } else {
        building->chgState(Building::kSelected);
    }
    building->chgSelMode(true);
    onBuildingSelect(true, building->record);
}

// Goes to kSelected even for a building that could move, so ending the selection leaves its
// position untouched.
void PlayerScene::selectBuilding_StageDef(Building* building) {
    clearSelectWall_line();
    if (!building || building->placeState == Building::kMoving || building->placeState == Building::kSelected) {
        return;
    }
    curBuilding = building;
    building->chgState(Building::kSelected);
    building->chgSelMode(true);
    onBuildingSelect(true, building->record);
}

void PlayerScene::onClickResBuilding(engine::Vec2 tile, int sx, int sy) {
    const int tx = static_cast<int>(tile.x);
    const int ty = static_cast<int>(tile.y);
    Building* tapped = nullptr;
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building.get() != curBuilding && building->isIn(tx, ty, true)) {
            tapped = building.get();
            break;
        }
    }
    if (!tapped) {
        return;
    }
    const BuildingInfo& row = tapped->getBuildingInfo();
    if (tapped->hasNewRes() && tapped->record && tapped->record->timeres >= 1) {
        collectFrom(*tapped, row, sx, sy);
        return;
    }
    // Nothing to collect: the building becomes current with its state unchanged, and no listener
    // is told.
    curBuilding = tapped;
}

// The amount is read before harvest and the reset of harvestSecs, as the coins and the number
// shown depend on it. Resources other than 1 and 2 are harvested without coins, sound or number.
void PlayerScene::collectFrom(Building& producer, const BuildingInfo& row, int sx, int sy) {
    const int amount = producer.countRes();
    const int coins = countBurst(amount, row.capacityOf(row.producesResource));
    // The amount rises where the finger is: the screen point in world points.
    const engine::Vec2 finger = screenToWorld(engine::Vec2(static_cast<float>(sx), static_cast<float>(sy)));
    if (row.producesResource == 1) {
        shootGold(&producer, coins);
        playEffect(kGoldSound);
        addGetResAni(finger.x, finger.y, amount);
    } else if (row.producesResource == 2) {
        shootOil(&producer, coins);
        playEffect(kGrainSound);
        addGetResAni(finger.x, finger.y, amount);
    }
    LogicInfo::getSingleton().harvest(&producer);
    producer.harvestSecs = 0;
    producer.hideResTitle();
}

bool PlayerScene::isBlocked(const Building& building) {
    // The red marker says so; the footprint test decides even when the
    // marker's picture is missing.
    return !building.canBuildEx() || !building.canBuild();
}

// Scales the burst to the share of the capacity: 500 of 1000 gives 15 coins, while 50 of 1000
// works out at 1 and is raised to 3. The product is formed in long long so that a large amount
// cannot overflow. An amount above the capacity can give more than 30.
int PlayerScene::countBurst(int amount, int capacity) {
    constexpr int kFullBurst = 30;
    constexpr int kLeastBurst = 3;
    if (capacity <= 0) {
        return kLeastBurst;
    }
    return std::max(kLeastBurst, static_cast<int>(static_cast<long long>(kFullBurst) * amount / capacity));
}

// Compares the building's own position, so another tile of its footprint does not find it.
Building* PlayerScene::getBuilding(int x, int y) const {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->getLogicX() == x && building->getLogicY() == y) {
            return building.get();
        }
    }
    return nullptr;
}

void PlayerScene::showArrow(int x, int y, int w) {
    if (!m_sceneReady || !m_selectionMarker) {
        return;
    }
    for (const engine::RefPtr<engine::Sprite>& arrow : m_moveArrows) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
    const int px = static_cast<int>(countSceneX(x, y));
    int py = static_cast<int>(countSceneY(x, y)) + (w * 42) / 2;
    // A correction by width: 2 ends at 42 - 4 = 38 above the tile's scene position, 4 at 84 - 8 =
    // 76 and 6 at 126 - 24 = 102.
    if (w == 2 || w == 4) {
        py -= 2 * w;
    } else if (w == 6 || w == 8 || w == 10) {
        py -= 4 * w;
    }
    // Taking off (w - 1) * 28 and adding w * 28 leaves 28, so the marker sits 28 to the right of
    // px whatever the width.
    m_selectionMarker->setPosition(static_cast<float>(px - ((w - 1) * 56) / 2 + (w * 56) / 2),
                                   static_cast<float>(py));
    // Made at the first showing and kept, as hideArrow hides just the marker that carries it.
    // Later calls change the scale alone: 1 for width 4, 1.5 for width 6.
    if (!m_selectionAni) {
        constexpr float kForever = 100000000.0f;
        m_selectionAni = lumen::AniObjMgr::getSingleton().newAniObj(m_selectionMarker.get(), "buildselect", false,
                                                                    true, kForever, 0, true, nullptr, false);
        if (m_selectionAni) {
            m_selectionAni->start();
        }
    }
    if (m_selectionAni) {
        m_selectionAni->setScale(static_cast<float>(w + w) / 8.0f);
    }
    m_selectionMarker->setVisible(true);
}

void PlayerScene::chgTroophousing(Building* oldHousing, Building* newHousing) {
    // Without this test a null oldHousing would match the units that have no home and move them
    // into newHousing.
    if (!oldHousing) {
        return;
    }
    for (const int side : {Person::kAttacker, Person::kDefender}) {
        for (const engine::RefPtr<Person>& unit : m_persons[static_cast<std::size_t>(side)]) {
            if (unit->homeBuilding.get() == oldHousing) {
                unit->homeBuilding = newHousing;
            }
        }
    }
}

void PlayerScene::hideArrow() {
    for (const engine::RefPtr<engine::Sprite>& arrow : m_moveArrows) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
    if (m_selectionMarker) {
        m_selectionMarker->setVisible(false);
    }
}

void PlayerScene::addSelectBuildingListener(SelectBuildingListener* listener) {
    if (!listener) {
        return;
    }
    listener->setRemoved(false);
    // Lets a listener that goes away take itself off the list, so no dangling pointer stays there.
    // The callback holds the bare scene pointer and must not run after the scene is gone.
    listener->setForget([this](SelectBuildingListener* gone) { forgetSelectBuildingListener(gone); });
    m_selectListeners.push_back(listener);
}

void PlayerScene::removeSelectBuildingListener(SelectBuildingListener* listener) {
    if (!listener) {
        return;
    }
    // During a broadcast the listener is just marked; erasing here would shift the entries under
    // the loop in onBuildingSelect, which clears a marked entry after calling it.
    if (m_broadcasting) {
        listener->setRemoved(true);
        return;
    }
    if (std::find(m_selectListeners.begin(), m_selectListeners.end(), listener) != m_selectListeners.end()) {
        listener->setForget(nullptr);
    }
    m_selectListeners.erase(std::remove(m_selectListeners.begin(), m_selectListeners.end(), listener),
                            m_selectListeners.end());
}

void PlayerScene::forgetSelectBuildingListener(SelectBuildingListener* listener) {
    // During a broadcast the entries stay in place; the broadcast drops them.
    for (SelectBuildingListener*& entry : m_selectListeners) {
        if (entry == listener) {
            entry = nullptr;
        }
    }
    if (!m_broadcasting) {
        dropForgottenListeners();
    }
}

void PlayerScene::dropForgottenListeners() {
    m_selectListeners.erase(std::remove(m_selectListeners.begin(), m_selectListeners.end(), nullptr),
                            m_selectListeners.end());
}

void PlayerScene::onBuildingSelect(bool selected, UserBuildingInfo* record) {
    if (m_broadcasting) {
        // A listener that selects again from inside its call: the listeners
        // hear it in the same order, and the outer broadcast does the erasing.
        for (std::size_t i = 0; i < m_selectListeners.size(); ++i) {
            if (SelectBuildingListener* listener = m_selectListeners[i]) {
                listener->onSelect(selected, record);
            }
        }
        return;
    }
    m_broadcasting = true;
    // Listeners added during the broadcast are heard from the next one on.
    const std::size_t count = m_selectListeners.size();
    // Walks by index, because a listener may add another during its call and the growing vector
    // could then move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        SelectBuildingListener* listener = m_selectListeners[i];
        if (!listener) {
            continue;
        }
        listener->onSelect(selected, record);
        // It may have been destroyed in its own call (the entry is then null).
        if (m_selectListeners[i] && listener->isRemoved()) {
            // The callback goes together with the entry, so the listener no longer reaches back
            // into a scene that has let go of it.
            listener->setForget(nullptr);
            m_selectListeners[i] = nullptr;
        }
    }
    m_broadcasting = false;
    dropForgottenListeners();
}

// Entries emptied during a broadcast do not count; listeners merely marked as removed still do.
int PlayerScene::selectBuildingListenerCount() const {
    return static_cast<int>(std::count_if(m_selectListeners.begin(), m_selectListeners.end(),
                                          [](const SelectBuildingListener* l) { return l != nullptr; }));
}

}  // namespace fort
