// Touch routing: one finger's down, moves and lift-off turn into pans, taps,
// building drags and selections, or drops in a battle; and the hold step of
// the tick (hold-to-deploy, long-press selection).
#include <cstdlib>

#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

constexpr int kTapSlop = 20;          // points a tap may move and still be a tap
constexpr int kLiftDeadZone = 9;      // lift-off offsets this small count as 0
constexpr int kBlockedTapSlop = 10;   // a tap on a blocked moving building
constexpr int kHoldStillSlop = 10;    // a finger held this still starts deploying
// The first wait of a held finger, for both deploying and the long press; after it, deploying
// repeats at the shorter interval below.
constexpr int kHoldMs = 450;
constexpr int kDeployEveryMs = 80;

// The limit itself still counts as within: with kTapSlop, 20 is a tap and 21 is not, in either
// direction.
bool beyond(int value, int limit) {
    return std::abs(value) > limit;
}

// Building positions are odd tiles.
void snapOdd(engine::Vec2& tile) {
    // Even coordinates step down by one and odd ones stay: (6, 7) becomes (5, 7), and 0 becomes
    // -1, so the result still needs a validity check.
    const int x = static_cast<int>(tile.x);
    const int y = static_cast<int>(tile.y);
    tile = engine::Vec2(static_cast<float>(x % 2 == 0 ? x - 1 : x), static_cast<float>(y % 2 == 0 ? y - 1 : y));
}

bool deploysOnTap(const LogicInfo& state) {
    return state.m_gameMode == LogicInfo::kModeRaid || state.m_gameMode == LogicInfo::kModeStage;
}

}  // namespace

void PlayerScene::centerOfBuilding(Building* building) {
    if (!building || !m_worldLayer) {
        return;
    }
    // The attack position is multiplied by the layer's zoom before centring, so a point at 200
    // with zoom 1.5 is centred at 300.
    const engine::Vec2 point = building->getAttackPos();
    const float zoom = m_worldLayer->scale();
    setCenterPos(point.x * zoom, point.y * zoom);
}

void PlayerScene::setBuildingTouchMode(Building* building, bool on) {
    if (!building) {
        return;
    }
    // The origin is taken once, when dragging starts. dragTo adds the finger's whole offset to it,
    // so refreshing it during a drag would count the earlier movement twice.
    if (on) {
        building->dragOriginX = static_cast<int>(countSceneX(building->getLogicX(), building->getLogicY()));
        building->dragOriginY = static_cast<int>(countSceneY(building->getLogicX(), building->getLogicY()));
    }
    building->dragging = on;
    building->dragMoved = false;
}

void PlayerScene::onTouchBegan(int x, int y) {
    clearTouchMoving();
    m_fingerDownTime = 0;
    m_holdDeploying = false;
    m_fingerMoved = false;
    touchHeld = true;
    m_holdTimer = kHoldMs;
    m_fingerOffset = engine::Vec2();
    m_touchDownPoint = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    // Pans are reckoned from this position with the total offset, not step by step: from 100,
    // moves of 30 and then 45 give 130 and 145.
    m_worldPosAtTouch = m_worldLayer ? m_worldLayer->position() : engine::Vec2();

    const LogicInfo& state = LogicInfo::getSingleton();
    const bool ownBase = state.m_gameMode == LogicInfo::kModeHome;
    engine::Vec2 tile;
    if (!screenToTile(tile, static_cast<float>(x), static_cast<float>(y))) {
        if (ownBase && curBuilding) {
            touchOffGrid();
        }
        return;
    }
    if (!ownBase) {
        return;
    }
    if (Building* building = curBuilding) {
        // A selected building is settled first, and the same touch may then go on to pick another
        // one.
        if (building->placeState == Building::kSelected) {
            buildCurBuilding();
        } else {
            const int tx = static_cast<int>(tile.x);
            const int ty = static_cast<int>(tile.y);
            // A touch on the current building or on its selected wall line starts a drag; one
            // anywhere else puts a moving building down.
            if (isInSelectWall_line(tx, ty) || building->isIn(tx, ty, true)) {
                setBuildingTouchMode(building, true);
                return;
            }
            if (building->placeState == Building::kNew) {
                return;  // a new building waits for its buttons
            }
            if (building->placeState == Building::kMoving) {
                dropMovedBuilding();
            }
        }
        // Read again because the calls above may have cleared it. If a building is still current,
        // the touch ends here instead of choosing a second one.
        if (curBuilding) {
            return;
        }
    }
    onClickResBuilding(tile, x, y);
}

void PlayerScene::touchOffGrid() {
    Building* building = curBuilding;
    // The caller has checked that curBuilding is set. A moving wall line is put down only when its
    // building is not blocked, and is reset otherwise; a single building goes to buildCurBuilding
    // either way.
    if (building->placeState == Building::kSelected) {
        buildCurBuilding();
    } else if (building->placeState == Building::kMoving) {
        if (m_selectedWallLine.empty()) {
            buildCurBuilding();
        } else if (!isBlocked(*building)) {
            downSelectWall_line();
        } else {
            resetSelectWall_line();
        }
    }
}

void PlayerScene::dropMovedBuilding() {
    if (m_selectedWallLine.empty()) {
        buildCurBuilding();
    } else {
        downSelectWall_line();
    }
}

void PlayerScene::onTouchMoved(int dx, int dy) {
    // Stored before any return, because stepHold reads it: during hold-to-deploy the map stays
    // still while the drops follow the finger.
    m_fingerOffset = engine::Vec2(static_cast<float>(dx), static_cast<float>(dy));
    Building* building = curBuilding;
    if (!building || !building->dragging) {
        if (m_holdDeploying) {
            return;
        }
        // Once set, the flag lasts until the next touch, so a finger that strays 30 points and
        // comes back no longer selects a building. The map itself pans from the first point, even
        // within the slop.
        if (beyond(dx, kTapSlop) || beyond(dy, kTapSlop)) {
            m_fingerMoved = true;
        }
        setPosition(static_cast<int>(m_worldPosAtTouch.x + static_cast<float>(dx)),
                    static_cast<int>(m_worldPosAtTouch.y + static_cast<float>(dy)));
        return;
    }
    dragTo(*building, dx, dy, false);
}

// Moves the dragged building (or the selected wall line) under the finger;
// false when it stays where it is.
bool PlayerScene::dragTo(Building& building, int dx, int dy, bool lifting) {
    if (!lifting && (building.placeState == Building::kPlaced || building.placeState == Building::kSelected)) {
        return false;
    }
    // Finger offsets are in screen points, so they are divided by the zoom: 60 points at scale 2
    // move the building by 30. A scale of zero or less counts as 1 to keep the division valid.
    const float scale = m_scale > 0 ? m_scale : 1.0f;
    const int px = static_cast<int>(static_cast<float>(building.dragOriginX) + static_cast<float>(dx) / scale);
    const int py = static_cast<int>(static_cast<float>(building.dragOriginY) + static_cast<float>(dy) / scale);
    engine::Vec2 tile;
    if (!countTilePos(tile, px, py)) {
        return false;
    }
    snapOdd(tile);
    const int tx = static_cast<int>(tile.x);
    const int ty = static_cast<int>(tile.y);
    // Many small moves end on the same tile; leaving here keeps the sound and the moved flag for
    // real changes.
    if (tx == building.getLogicX() && ty == building.getLogicY()) {
        return false;
    }
    // Set as soon as a different tile is asked for, even if the position is refused below.
    building.dragMoved = true;
    if (!lifting && !m_selectedWallLine.empty()) {
        moveSelectWall_line(tile);
        return true;
    }
    // An invalid position is not applied, so the building waits at its last valid tile until the
    // finger reaches another.
    if (isValidBuildingPos(tx, ty, building.getLogicWidth())) {
        building.setLogicPos(tx, ty);
        if (!lifting) {
            SoundMgr::getSingleton().playEffect("build_move.wav");
        }
        return true;
    }
    return false;
}

void PlayerScene::onTouchEnded(int dx, int dy) {
    // Each axis is judged alone: a lift-off at (9, 15) becomes (0, 15).
    if (!beyond(dx, kLiftDeadZone)) {
        dx = 0;
    }
    if (!beyond(dy, kLiftDeadZone)) {
        dy = 0;
    }
    touchHeld = false;
    // The hold has already dropped its units, so lifting the finger must not add one more as a
    // tap.
    if (m_holdDeploying) {
        m_holdDeploying = false;
        return;
    }
    m_fingerOffset = engine::Vec2(static_cast<float>(dx), static_cast<float>(dy));
    const LogicInfo& state = LogicInfo::getSingleton();
    if (deploysOnTap(state)) {
        if (!beyond(dx, kTapSlop) && !beyond(dy, kTapSlop)) {
            // The drop lands where the finger came down, not where it was lifted.
            onDropSoldier2Attack(static_cast<int>(m_touchDownPoint.x), static_cast<int>(m_touchDownPoint.y));
        }
        return;
    }
    Building* building = curBuilding;
    if (!building) {
        setPosition(static_cast<int>(m_worldPosAtTouch.x + static_cast<float>(dx)),
                    static_cast<int>(m_worldPosAtTouch.y + static_cast<float>(dy)));
        // The offset and the time the finger was down go together, so the layer's further movement
        // can depend on both.
        addTouchMoving(dx, dy, m_fingerDownTime);
        return;
    }
    liftOffBuilding(*building, dx, dy);
}

void PlayerScene::liftOffBuilding(Building& building, int dx, int dy) {
    // A new building stays current after the drag and waits for its buttons.
    if (building.placeState == Building::kNew) {
        building.dragging = false;
        return;
    }
    if (building.placeState == Building::kPlaced) {
        // A pending tap: lifting the finger on the building selects it.
        engine::Vec2 tile;
        const bool onGrid = screenToTile(tile, m_touchDownPoint.x + static_cast<float>(dx),
                                         m_touchDownPoint.y + static_cast<float>(dy));
        // If the finger panned or was lifted elsewhere, nothing is selected and the code goes on
        // to the branch that forgets the pending building.
        if (onGrid && !m_fingerMoved && building.isIn(static_cast<int>(tile.x), static_cast<int>(tile.y), true)) {
            selectBuilding(&building);
            building.dragging = false;
            return;
        }
    }
    bool refreshed = false;
    if (building.placeState == Building::kMoving) {
        if (isBlocked(building) && !beyond(dx, kBlockedTapSlop) && !beyond(dy, kBlockedTapSlop)) {
            // A tap on a blocked moving building sends it back.
            if (!m_selectedWallLine.empty()) {
                resetSelectWall_line();
            } else {
                // The saved tile must be restored before building, or the blocked position would
                // be the one handed on.
                building.setLogicPos(building.savedX, building.savedY);
                buildCurBuilding();
            }
            return;
        }
        onRefurbishLogicMap(false);
        rebuildMapArea(false);
        // Remembers that this was a moving building, so that a lift without a drag leaves it
        // current instead of dropping it as a missed tap.
        refreshed = true;
    }
    if (!building.dragging) {
        if (refreshed || (isBlocked(building) && building.placeState == Building::kNew)) {
            return;
        }
        // A pending tap that missed its building is dropped.
        building.dragging = false;
        curBuilding = nullptr;
        return;
    }
    if (building.placeState == Building::kSelected) {
        return;
    }
    // Applies the last offset without a sound before the building is put down, since no move event
    // need have carried it.
    dragTo(building, dx, dy, true);
    if (!m_selectedWallLine.empty()) {
        downSelectWall_line();
    } else if (building.placeState == Building::kMoving) {
        buildCurBuilding();
    }
    // Putting the building down may clear the current one, so the member is read again rather than
    // the argument.
    if (curBuilding) {
        curBuilding->dragging = false;
    }
}

// False ends the whole simulation step in PlayerScene::step, before commands, buildings and units
// run. That happens only when a long press has just selected a building.
bool PlayerScene::stepHold(int ms) {
    if (!touchHeld) {
        return true;
    }
    const LogicInfo& state = LogicInfo::getSingleton();
    if (deploysOnTap(state)) {
        m_holdTimer -= ms;
        if (m_holdTimer <= 0) {
            // The timer restarts at 80 and drops any overshoot. With 50 ms steps, the first check
            // comes after nine steps, and then every second one (80, 30, -20).
            m_holdTimer = kDeployEveryMs;
            // With the 1 taken off, an offset of 9 is still and 10 is not. A moving finger is
            // checked again 80 ms later, so deploying can begin once it returns near its start.
            const bool still = !beyond(static_cast<int>(m_fingerOffset.x), kHoldStillSlop - 1) &&
                               !beyond(static_cast<int>(m_fingerOffset.y), kHoldStillSlop - 1);
            // After the first drop the finger may travel freely, and each drop uses its current
            // place.
            if (m_holdDeploying || still) {
                m_holdDeploying = true;
                onDropSoldier2Attack(static_cast<int>(m_touchDownPoint.x + m_fingerOffset.x),
                                     static_cast<int>(m_touchDownPoint.y + m_fingerOffset.y));
            }
        }
        return true;
    }
    Building* building = curBuilding;
    if (!building || building->placeState != Building::kPlaced) {
        return true;
    }
    m_holdTimer -= ms;
    // Once it has run out, the timer is not restarted here, so the test below repeats on later
    // steps while the finger stays down.
    if (m_holdTimer > 0) {
        return true;
    }
    // A long press on a building selects it and the finger drags it at once.
    engine::Vec2 tile;
    const bool onGrid = screenToTile(tile, m_touchDownPoint.x + m_fingerOffset.x, m_touchDownPoint.y + m_fingerOffset.y);
    if (!beyond(static_cast<int>(m_fingerOffset.x), kTapSlop) && !beyond(static_cast<int>(m_fingerOffset.y), kTapSlop) &&
        onGrid && !m_fingerMoved && building->isIn(static_cast<int>(tile.x), static_cast<int>(tile.y), true)) {
        selectBuilding(building);
        // Selecting comes first; the drag origin is then taken from the building's tile, so the
        // finger's next moves carry it.
        setBuildingTouchMode(building, true);
        return false;
    }
    return true;
}

}  // namespace fort
