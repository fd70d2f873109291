// Wall lines: a straight run of wall pieces selected, dragged, turned, put
// down or sent back as one, upgraded in one step; and the wall chain that
// proposes the next piece after a new wall was put down.
#include <algorithm>
#include <cstdlib>

#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/building/Building_Wall.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// Compared with the table's buildingType in isWall and rebuildWall. The line selection goes by
// building id instead, and asWall by the object's kind.
constexpr int kWallType = 5;
// Lowest and highest tile, both inclusive, for a piece's own position in a line. At two tiles per
// piece that leaves room for (81 - 3) / 2 + 1 = 40 pieces.
constexpr int kLineFirst = 3;
constexpr int kLineLast = 81;
constexpr int kLineTileZ = 5100;
// Upper bound for the loop in proposeNextWall, which could otherwise go on without end when no
// valid neighbouring tile turns up.
constexpr int kChainTries = 5;

bool isWallBuilding(const Building* building) {
    return building && building_id::isWall(building->buildingId);
}

// The kind is tested before the static_cast, which checks nothing itself. Null and buildings of
// another kind both give null, so callers can use this as a test.
Building_Wall* asWall(Building* building) {
    return building && building->kind == Building::kWall ? static_cast<Building_Wall*>(building) : nullptr;
}

void playMove() {
    SoundMgr::getSingleton().playEffect("build_move.wav");
}

}  // namespace

// ----- selecting a line -----------------------------------------------------------

bool PlayerScene::canSelectWall_line() const {
    int dx = 0;
    int dy = 0;
    return canSelectWall_line(dx, dy);
}

bool PlayerScene::canSelectWall_line(int& dx, int& dy) const {
    if (!isWallBuilding(curBuilding)) {
        return false;
    }
    const int x = curBuilding->getLogicX();
    const int y = curBuilding->getLogicY();
    // From here on a false result leaves dx and dy at -1; if the current building is no wall they
    // are not touched at all.
    dx = -1;
    dy = -1;
    // Counts the walls that follow without a gap in one direction, not counting the start. Pieces
    // are two tiles wide, hence the steps of 2.
    const auto run = [this](int x0, int y0, int stepX, int stepY) {
        int count = 0;
        for (int cx = x0 + stepX, cy = y0 + stepY; isWallBuilding(getBuilding(cx, cy)); cx += stepX, cy += stepY) {
            ++count;
        }
        return count;
    };
    // The leading 1 is the current piece. With three walls on one side and one on the other the
    // run is 5 long.
    const int alongX = 1 + run(x, y, 2, 0) + run(x, y, -2, 0);
    const int alongY = 1 + run(x, y, 0, 2) + run(x, y, 0, -2);
    // A lone piece counts 1 on both axes and is not a line.
    if (alongX < 2 && alongY < 2) {
        return false;
    }
    // The longer run wins and a tie goes to x: where runs of 3 and 3 cross, the line along x is
    // chosen.
    if (alongX < alongY) {
        dx = 0;
        dy = 2;
    } else {
        dx = 2;
        dy = 0;
    }
    return true;
}

void PlayerScene::selectWall_line() {
    int dx = 0;
    int dy = 0;
    if (!canSelectWall_line(dx, dy) || dx < 0 || dy < 0) {
        return;
    }
    // The previous line must let go first, or its pieces would stay in selection mode and the new
    // ones would be appended to them.
    clearSelectWall_line();
    int x = curBuilding->getLogicX();
    int y = curBuilding->getLogicY();
    // Walks back to the low end, so the list runs from the smallest coordinate upward whichever
    // piece was picked: for walls at 10, 12 and 14 with 14 current, it starts at 10. Moving and
    // turning rely on that order.
    while (isWallBuilding(getBuilding(x - dx, y - dy))) {
        x -= dx;
        y -= dy;
    }
    // The line ends at the first tile that holds no wall.
    for (Building_Wall* piece = asWall(getBuilding(x, y)); piece && isWallBuilding(piece);
         x += dx, y += dy, piece = asWall(getBuilding(x, y))) {
        m_selectedWallLine.push_back(piece);
        piece->chgSelMode_line(true);
        piece->chgState(Building::kMoving);
    }
    if (!m_selectedWallLine.empty()) {
        const Building_Wall* first = m_selectedWallLine.front();
        const Building_Wall* last = m_selectedWallLine.back();
        showArrow(first->getLogicX(), first->getLogicY(), last->getLogicX(), last->getLogicY(), 2);
    }
}

// The member list is emptied before the pieces are told, so isSelectWall_line already answers
// false while they change their mode. Positions and states are not restored here.
void PlayerScene::clearSelectWall_line() {
    std::vector<Building_Wall*> pieces;
    pieces.swap(m_selectedWallLine);
    for (Building_Wall* piece : pieces) {
        piece->chgSelMode_line(false);
    }
}

// The line holds plain pointers, so when a building object is exchanged for another, this must be
// called or the line would keep the old one. The replacement takes the same place, which preserves
// the order; if it is missing or no wall, the entry is removed.
void PlayerScene::chgSelectWall_line(Building* oldPiece, Building* newPiece) {
    if (!oldPiece) {
        return;
    }
    const auto found = std::find(m_selectedWallLine.begin(), m_selectedWallLine.end(), oldPiece);
    if (found == m_selectedWallLine.end()) {
        return;
    }
    Building_Wall* replacement = asWall(newPiece);
    if (replacement) {
        *found = replacement;
        replacement->chgSelMode_line(true);
    } else {
        m_selectedWallLine.erase(found);
    }
}

// Compares the object itself, while isInSelectWall_line asks whether a piece covers a tile.
bool PlayerScene::isSelectWall_line(const Building* building) const {
    return std::find(m_selectedWallLine.begin(), m_selectedWallLine.end(), building) != m_selectedWallLine.end();
}

bool PlayerScene::isInSelectWall_line(int x, int y) const {
    return std::any_of(m_selectedWallLine.begin(), m_selectedWallLine.end(),
                       [x, y](const Building_Wall* piece) { return piece->isIn(x, y, true); });
}

// Pieces of the selected line are ignored, because they move together and would otherwise block
// each other when the line shifts by a tile. Map limits are not tested here.
bool PlayerScene::canBuilding_line(int x, int y, int w) {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (!isSelectWall_line(building.get()) && building->isOverlap(x, y, w)) {
            return false;
        }
    }
    return true;
}

// ----- moving and turning ---------------------------------------------------------

bool PlayerScene::lineFits(bool showRed) {
    // The line is judged as a whole: one blocked piece makes it unfit, so the search stops there.
    // An empty line fits.
    bool fits = true;
    for (Building_Wall* piece : m_selectedWallLine) {
        if (!canBuilding_line(piece->getLogicX(), piece->getLogicY(), piece->getLogicWidth())) {
            fits = false;
            break;
        }
    }
    if (showRed) {
        for (std::size_t i = 0; i < m_selectedWallLine.size(); ++i) {
            // The shared result goes to each piece, so the line turns red or clears as one. The
            // index is the piece's place in the line.
            m_selectedWallLine[i]->setTile_line(!fits, static_cast<int>(i));
        }
    }
    return fits;
}

void PlayerScene::applyLineJoins() {
    if (m_selectedWallLine.empty()) {
        return;
    }
    // Each piece shows its links toward its lower neighbours in the line.
    for (Building_Wall* piece : m_selectedWallLine) {
        // Call this after the whole line has been moved, since the links depend on where the
        // neighbours are.
        piece->rebuildWall();
    }
}

void PlayerScene::showLineArrows() {
    if (m_selectedWallLine.empty()) {
        return;
    }
    const Building_Wall* first = m_selectedWallLine.front();
    const Building_Wall* last = m_selectedWallLine.back();
    showArrow(first->getLogicX(), first->getLogicY(), last->getLogicX(), last->getLogicY(), 2);
}

void PlayerScene::moveSelectWall_line(engine::Vec2 tile) {
    if (m_selectedWallLine.empty() || !curBuilding) {
        return;
    }
    const int tx = static_cast<int>(tile.x);
    const int ty = static_cast<int>(tile.y);
    // A target that is not valid for the current piece is ignored, and the line stays where it
    // was.
    if (!isValidBuildingPos(tx, ty, curBuilding->getLogicWidth())) {
        return;
    }
    // The offset is old minus new and is subtracted later: going from tile 20 to 23 gives -3, and
    // x - (-3) moves each piece up by 3.
    int ox = curBuilding->getLogicX() - tx;
    int oy = curBuilding->getLogicY() - ty;
    const Building_Wall* first = m_selectedWallLine.front();
    const Building_Wall* last = m_selectedWallLine.back();
    // The whole line stays within tiles 3..81.
    if (first->getLogicX() - ox < kLineFirst) {
        // With the first piece at 5 and an offset of 4 it would land on 1; the offset is cut to 2
        // and it lands on 3.
        ox = first->getLogicX() - kLineFirst;
    }
    if (first->getLogicY() - oy < kLineFirst) {
        oy = first->getLogicY() - kLineFirst;
    }
    // The upper limit works the same way on the last piece: at 79 with offset -4 it would reach
    // 83, so the offset becomes -2 and it stops at 81.
    if (last->getLogicX() - ox > kLineLast) {
        ox = last->getLogicX() - kLineLast;
    }
    if (last->getLogicY() - oy > kLineLast) {
        oy = last->getLogicY() - kLineLast;
    }
    // One common offset for the whole line keeps the spacing of the pieces.
    for (Building_Wall* piece : m_selectedWallLine) {
        piece->setLogicPos(piece->getLogicX() - ox, piece->getLogicY() - oy);
    }
    // Arrows, links and the red tiles are worked out from the new positions, so they follow the
    // loop above.
    playMove();
    showLineArrows();
    applyLineJoins();
    lineFits(true);
}

void PlayerScene::rotationSelectWall_line() {
    if (!curBuilding || m_selectedWallLine.empty()) {
        return;
    }
    // These are read before the loops below, which move the current piece and both ends while they
    // run.
    const int cx = curBuilding->getLogicX();
    const int cy = curBuilding->getLogicY();
    const int fx = m_selectedWallLine.front()->getLogicX();
    const int fy = m_selectedWallLine.front()->getLogicY();
    const int lx = m_selectedWallLine.back()->getLogicX();
    const int ly = m_selectedWallLine.back()->getLogicY();
    // Shifts both ends by the same amount, so the length is kept: -1..7 becomes 3..11, and 77..85
    // becomes 73..81. After a shift the current piece no longer sits on its old tile.
    const auto clamp = [](int& s, int& e) {
        if (s < kLineFirst) {
            e += kLineFirst - s;
            s = kLineFirst;
        }
        if (e > kLineLast) {
            s += kLineLast - e;
            e = kLineLast;
        }
    };
    if (fy == ly) {
        // Along x: the line turns to run along y through the current piece.
        int s = fx - cx + cy;
        int e = lx - cx + cy;
        // Pieces at x 10, 12, 14 on y 30, turned about the one at 12, give s = 28 and e = 32, so
        // they stand at (12, 28), (12, 30) and (12, 32).
        clamp(s, e);
        for (std::size_t i = 0; i < m_selectedWallLine.size(); ++i) {
            m_selectedWallLine[i]->setLogicPos(cx, s + 2 * static_cast<int>(i));
        }
    } else {
        // Turning that line again about (12, 30) gives s = 10 and e = 14. The first piece goes to
        // the far end e and the others count down from it, so repeated turns go on in the same
        // sense instead of swinging back.
        int s = cy - ly + cx;
        int e = cy - fy + cx;
        clamp(s, e);
        for (std::size_t i = 0; i < m_selectedWallLine.size(); ++i) {
            m_selectedWallLine[i]->setLogicPos(e - 2 * static_cast<int>(i), cy);
        }
        // Back to running from the smallest x.
        std::reverse(m_selectedWallLine.begin(), m_selectedWallLine.end());
    }
    playMove();
    showLineArrows();
    applyLineJoins();
    lineFits(true);
}

// ----- putting down and sending back ------------------------------------------------

void PlayerScene::downSelectWall_line() {
    // A line that does not fit is not put down: its pieces stay selected at their present tiles,
    // and just the building selection is ended.
    if (!lineFits(true)) {
        onBuildingSelect(false, nullptr);
        return;
    }
    // The loops walk a copy, so a change to m_selectedWallLine made by one of the calls cannot
    // invalidate them.
    const std::vector<Building_Wall*> pieces = m_selectedWallLine;
    for (Building_Wall* piece : pieces) {
        buildWall_line(piece);
    }
    // A second pass, because a piece's links are right only once its neighbours have been put down
    // too.
    for (Building_Wall* piece : pieces) {
        piece->rebuildWall_line();
    }
    clearSelectWall_line();
    finishLineEdit();
}

void PlayerScene::resetSelectWall_line() {
    const std::vector<Building_Wall*> pieces = m_selectedWallLine;
    // Pieces go back only if the line is blocked where it stands. A line that fits stays at its
    // present place, and both cases then finish the same way.
    if (!lineFits(false)) {
        for (Building_Wall* piece : pieces) {
            piece->resetWall_line();
        }
    }
    for (Building_Wall* piece : pieces) {
        piece->rebuildWall_line();
    }
    clearSelectWall_line();
    finishLineEdit();
}

// Common end of putting down and sending back. Before the scene is ready it just hides the build
// UI, and curBuilding keeps its value.
void PlayerScene::finishLineEdit() {
    if (m_sceneReady) {
        SoundMgr::getSingleton().playEffect("build_ok.wav");
    }
    hideBuildUI();
    if (!m_sceneReady) {
        return;
    }
    // The logic map and the map area are brought up to date after the pieces have their final
    // positions.
    onRefurbishLogicMap(false);
    rebuildMapArea(false);
    // The local pointer keeps the piece at hand after curBuilding is cleared, for the last
    // setLogicPos.
    if (Building* piece = curBuilding) {
        piece->chgSelMode(false);
        setBuildingTouchMode(piece, false);
        onBuildingSelect(false, nullptr);
        piece->chgState(Building::kPlaced);
        curBuilding = nullptr;
        // The coordinates do not change; the position is set once more now that the piece is
        // placed and no longer current.
        piece->setLogicPos(piece->getLogicX(), piece->getLogicY());
    }
    hideArrow();
}

void PlayerScene::buildWall_line(Building_Wall* piece) {
    // A piece that buildOK_line refuses is not positioned again.
    if (piece && piece->buildOK_line()) {
        piece->setLogicPos(piece->getLogicX(), piece->getLogicY());
    }
}

// ----- the line's tiles and arrows ----------------------------------------------------

void PlayerScene::initRedTile_line(int count) {
    // The tiles form a pool that grows on demand and is reused: with 3 present and 5 asked for,
    // two are made. It does not shrink here.
    while (static_cast<int>(m_wallLineTiles.size()) < count) {
        engine::Sprite* tile = lumen::ImgMgr::getSingleton().loadImg("red_tile_1");
        if (tile) {
            tile->setAnchorPoint(engine::Vec2(0, 0));
            tile->setScale(2.0f);
            // New tiles start hidden; having one in the pool does not show it.
            tile->setVisible(false);
            if (m_worldLayer) {
                m_worldLayer->addChild(tile, kLineTileZ);
            }
        }
        // A failed load is stored as an empty slot, so positions in the pool still match the
        // indexes asked for.
        m_wallLineTiles.emplace_back(tile);
        if (!tile) {
            break;  // without the picture there is nothing to show
        }
    }
}

engine::Sprite* PlayerScene::getRedTile_line(int index) {
    if (index < 0) {
        return nullptr;
    }
    // Index 4 needs five tiles. The size is checked again below because a failed load can end the
    // growth early.
    initRedTile_line(index + 1);
    return index < static_cast<int>(m_wallLineTiles.size()) ? m_wallLineTiles[static_cast<std::size_t>(index)].get()
                                                           : nullptr;
}

void PlayerScene::showArrow(int x1, int y1, int x2, int y2, int w) {
    if (!m_sceneReady) {
        return;
    }
    // The arrows take the place of the single building's selection marker.
    if (m_selectionMarker) {
        m_selectionMarker->setVisible(false);
    }
    const engine::Vec2 p1(countSceneX(x1, y1), countSceneY(x1, y1));
    const engine::Vec2 p2(countSceneX(x2, y2), countSceneY(x2, y2));
    // Pixel offsets for a width of w tiles, in whole numbers. For w = 2: r = 84, v = 28, up = 63,
    // low = 21 and t = 28, so r - t is 56 and v - t is 0.
    const int r = (168 * w) / 4;
    const int v = (56 * w) / 4;
    const int up = (126 * w) / 4;
    const int low = (42 * w) / 4;
    const int t = ((w - 1) * 56) / 2;
    // Arrows are numbered from 1 here and stored from 0; an arrow that does not exist is skipped.
    const auto place = [this](int index, engine::Vec2 at, int offsetX, int offsetY) {
        engine::Sprite* arrow = m_moveArrows[static_cast<std::size_t>(index - 1)].get();
        if (arrow) {
            arrow->setPosition(at.x + static_cast<float>(offsetX), at.y + static_cast<float>(offsetY));
            arrow->setVisible(true);
        }
    };
    // Along x, arrows 2 and 4 sit at the two ends and 1 and 3 at the middle. A single piece also
    // comes through here, with both ends and the middle on the same point.
    if (y1 == y2) {
        const float mx = static_cast<float>(x2 - x1) / 2 + static_cast<float>(x1);
        const engine::Vec2 m(countSceneX(mx, y2), countSceneY(mx, y2));
        place(2, p1, r - t, up);
        place(4, p2, v - t, low);
        place(1, m, v - t, up);
        place(3, m, r - t, low);
    } else if (x1 == x2) {
        // Along y the roles swap: 1 and 3 go to the ends, 2 and 4 to the middle.
        const float my = static_cast<float>(y2 - y1) / 2 + static_cast<float>(y1);
        const engine::Vec2 m(countSceneX(x2, my), countSceneY(x2, my));
        place(1, p1, v - t, up);
        place(3, p2, r - t, low);
        place(2, m, r - t, up);
        place(4, m, v - t, low);
    }
}

// ----- upgrading a line --------------------------------------------------------------

std::vector<Building*> PlayerScene::upgradableLinePieces() const {
    std::vector<Building*> pieces;
    const BuildingMgr& table = BuildingMgr::getSingleton();
    const int townhall = LogicInfo::getSingleton().m_buildNums[0];
    for (Building_Wall* piece : m_selectedWallLine) {
        // The next level of a building has the id one higher; no table entry means there is none.
        const BuildingInfo* next = table.getBuildingInfo(piece->buildingId + 1);
        // Judged piece by piece, so a line of mixed levels can be upgraded in part: a piece whose
        // next level needs town hall 5 is left out at town hall 4.
        if (next && next->townHallLevel <= townhall) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

int PlayerScene::getUpdateWallPrice_line() const {
    if (!curBuilding || m_selectedWallLine.empty()) {
        return 0;
    }
    const BuildingMgr& table = BuildingMgr::getSingleton();
    int price = 0;
    for (const Building* piece : upgradableLinePieces()) {
        // The entry is known to exist, because upgradableLinePieces leaves out pieces without one.
        price += table.getBuildingInfo(piece->buildingId + 1)->buildCost;
    }
    return price;
}

int PlayerScene::updateWall_Line() {
    LogicInfo& state = LogicInfo::getSingleton();
    // One free worker is enough, however long the line is.
    if (!curBuilding || m_selectedWallLine.empty() || !state.hasFreeWorker()) {
        return 0;
    }
    const int price = getUpdateWallPrice_line();
    // A price of 0 covers the case where no piece can be upgraded. Gold equal to the price
    // suffices.
    if (price < 1 || state.m_myInfo.gold < price) {
        return 0;
    }
    upgradeWalls(upgradableLinePieces(), price);
    // The line is read from the member again, not from the list passed on, so pieces exchanged
    // through chgSelectWall_line are the ones rebuilt.
    for (Building_Wall* piece : m_selectedWallLine) {
        piece->rebuildWall_line();
    }
    showLineArrows();
    return 1;
}

void PlayerScene::upgradeWalls(const std::vector<Building*>& pieces, int price) {
    // upLevel needs somewhere to report to; the value is not used, as updateWall_Line compares
    // gold and price beforehand.
    int missing = 0;
    LogicInfo::getSingleton().upLevel(pieces, price, missing);
}

// ----- wall look-ups -----------------------------------------------------------------

Building_Wall* PlayerScene::isWall(int x, int y) {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        // Walls without hit points do not count, so a destroyed wall gives null here. A tile
        // anywhere inside a wall matches, not just its own position.
        if (!building->isEmptyHP() && building->getBuildingInfo().buildingType == kWallType &&
            building->isIn(x, y, false)) {
            return asWall(building.get());
        }
    }
    return nullptr;
}

void PlayerScene::rebuildWall(int x, int y) {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        // Here the position must be the wall's own, and hit points are not looked at, unlike in
        // isWall.
        if (building->getBuildingInfo().buildingType == kWallType && building->getLogicX() == x &&
            building->getLogicY() == y) {
            if (Building_Wall* wall = asWall(building.get())) {
                wall->rebuildWall();
            }
            return;
        }
    }
}

// ----- the wall chain ----------------------------------------------------------------

int PlayerScene::countDirWithWall(int dx, int dy) {
    // Direction codes: 0 is +x, 2 is -y, 4 is -x and 6 is +y. The distance does not matter; a
    // diagonal or no step at all gives -1.
    if (dy == 0 && dx < 0) {
        return 4;
    }
    if (dy == 0 && dx > 0) {
        return 0;
    }
    if (dx == 0 && dy < 0) {
        return 2;
    }
    if (dx == 0 && dy > 0) {
        return 6;
    }
    return -1;
}

// The reverse of countDirWithWall, with steps of one that the caller doubles to the width of a
// wall. Other codes, -1 included, give no step.
void PlayerScene::countOffPosWithWall(int code, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (code) {
        case 4: dx = -1; break;
        case 0: dx = 1; break;
        case 2: dy = -1; break;
        case 6: dy = 1; break;
        default: break;
    }
}

int PlayerScene::countNextDirWithWall(int x, int y) {
    // Continues an existing run: a wall on one side and room on the opposite one. The order
    // decides at corners, so with walls at x - 2 and y - 2 and room opposite both, the chain goes
    // on along x.
    if (isWall(x - 2, y) && canBuilding(x + 2, y, 2)) {
        return 0;
    }
    if (isWall(x + 2, y) && canBuilding(x - 2, y, 2)) {
        return 4;
    }
    if (isWall(x, y + 2) && canBuilding(x, y - 2, 2)) {
        return 2;
    }
    if (isWall(x, y - 2) && canBuilding(x, y + 2, 2)) {
        return 6;
    }
    // The fallback is +x, without a test that there is room.
    return 0;
}

void PlayerScene::proposeNextWall(const Building& wall) {
    const int x = wall.getLogicX();
    const int y = wall.getLogicY();
    int tries = 0;
    int candidateX = 0;
    int candidateY = 0;
    do {
        int code = 0;
        // A negative m_wallChainX means that no chain is running, so the direction comes from the
        // neighbouring walls.
        if (m_wallChainX < 0) {
            m_wallChainX = x;
            m_wallChainY = y;
            code = countNextDirWithWall(x, y);
        } else {
            const int stepX = x - m_wallChainX;
            const int stepY = y - m_wallChainY;
            // Exactly one piece further along one axis counts as going on: from (20, 30) to (22,
            // 30) the step is (2, 0), the code 0, and the next proposal (24, 30).
            const bool straight = (stepX == 0 && std::abs(stepY) == 2) || (stepY == 0 && std::abs(stepX) == 2);
            code = straight ? countDirWithWall(stepX, stepY) : countNextDirWithWall(x, y);
            // The chain moves to the new wall before the candidate is worked out from it. If that
            // candidate is invalid, the next pass sees a step of (0, 0), which is not straight,
            // and asks the neighbours instead.
            m_wallChainX = x;
            m_wallChainY = y;
        }
        ++tries;
        countOffPosWithWall(code, m_wallChainDx, m_wallChainDy);
        candidateX = m_wallChainX + 2 * m_wallChainDx;
        candidateY = m_wallChainY + 2 * m_wallChainDy;
    } while (tries < kChainTries && !isValidBuildingPos(candidateX, candidateY, 2));

    // Validity is tested again because the loop may also have ended by running out of tries.
    if (!LogicInfo::getSingleton().canBuildingWall() || !isValidBuildingPos(candidateX, candidateY, 2)) {
        return;
    }
    // The new piece waits for its confirm buttons as the current building.
    addChainWall(wall.buildingId, candidateX, candidateY);
    // No current building after the attempt means no piece is waiting, so the chain is reset and
    // the next wall starts a new one.
    if (!curBuilding) {
        m_wallChainX = -1;
        m_wallChainY = -1;
    }
}

void PlayerScene::addChainWall(int id, int x, int y) {
    // Nothing is returned; proposeNextWall tells from curBuilding whether a piece came of it.
    LogicInfo::getSingleton().addBuilding(id, x, y);
}

}  // namespace fort
