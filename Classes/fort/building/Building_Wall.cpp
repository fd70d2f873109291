/*
 * Draws a wall piece as a post and two link pictures held in one batch node, and keeps the links
 * in step with the pieces around it. init loads the pictures, setLogicPos moves them, and
 * rebuildWall asks the scene for the four neighbours, remembers them and shows the links. A piece
 * draws links just toward lower x and lower y, so a move must also refresh the pieces on the
 * higher sides of its old and new places. The run-length queries and __isConnectEx walk the
 * remembered neighbours, so their answers are as fresh as the last rebuildWall.
 */
#include "fort/building/Building_Wall.h"

#include <algorithm>
#include <set>

#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "fort/building/BuildingScene.h"
#include "fort/effect/FlashActions.h"
#include "fort/map/AreaRules.h"
#include "fort/net/HttpClient.h"
#include "fort/object/SceneGrid.h"
#include "fort/scene/WallCombo.h"
#include "fort/scene/WallCombo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

// The depth of the batch until a call to reorder replaces it.
constexpr int kBatchZ = 10;
constexpr int kStep = 2;  // the next table tile along x or y

engine::Sprite* loadPiece(const std::string& name, engine::ActionManager* actions) {
    engine::Sprite* const sprite = lumen::ImgMgr::getSingleton().loadImg(name);
    if (!sprite) {
        engine::logWarning("wall picture \"%s\" is missing; it is left out", name.c_str());
        return nullptr;
    }
    // With the anchor in the lower left corner, the point from countSceneBuildingPt, which is a
    // left edge, can be used unchanged.
    sprite->setAnchorPoint({0, 0});
    // Must be set before setFlash runs an action on the post, so that the flash belongs to the
    // building's own manager.
    sprite->setActionManager(actions);
    return sprite;
}

void show(engine::Sprite* sprite, bool visible) {
    if (sprite) {
        sprite->setVisible(visible);
    }
}

}  // namespace

Building_Wall::Building_Wall(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kWall;
}

// This lets go of the references and nothing more; releaseFromScene is what takes the nodes out of
// the scene.
Building_Wall::~Building_Wall() {
    dropWallPictures();
}

// A missing sheet or picture is not fatal: its member stays null, and the methods that use the
// pictures test for that.
void Building_Wall::init(int id, int x, int y) {
    const std::string& picture = buildInfo->resName;
    m_wallBatch = lumen::ImgMgr::getSingleton().addBatchNode(picture);
    if (!m_wallBatch) {
        engine::logWarning("wall sheet \"%s\" is not loaded; the piece has no pictures", picture.c_str());
    } else {
        m_wallBatch->setPosition({0, 0});
        if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
            world->addChild(m_wallBatch.get(), kBatchZ);
        }
        m_linkYSpr = loadPiece(picture + "_2_2", getActionManager());
        m_linkXSpr = loadPiece(picture + "_3_2", getActionManager());
        m_postSpr = loadPiece(picture + "_1_2", getActionManager());
        // The links start hidden because no neighbour is known before rebuildWall. They sit at
        // depth 0 inside the batch and the post at 1, so the post covers them where they overlap.
        for (engine::Sprite* const link : {m_linkYSpr.get(), m_linkXSpr.get()}) {
            if (link) {
                link->setVisible(false);
                m_wallBatch->addChild(link, 0);
            }
        }
        if (m_postSpr) {
            m_wallBatch->addChild(m_postSpr.get(), 1);
        }
    }
    // The base init comes after the pictures are loaded, so that a virtual call it may make, such
    // as setLogicPos, finds them in place.
    Building::init(id, x, y);
}

// Centres the post on its cell by shifting it left by half of its extra width: a post 20 units
// wider than the cell starts 10 units left of countSceneX. Without a post the width counts as 0,
// and the point lies half a cell to the right instead.
bool Building_Wall::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    const float postWidth = m_postSpr ? m_postSpr->contentSize().width : 0.0f;
    point = {countSceneX(x, y) - (postWidth - kCellSceneWidth) / 2, countSceneY(x, y)};
    return true;
}

void Building_Wall::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    // A destroyed piece shows nothing, so its pictures are hidden and not positioned.
    if (isEmptyHP()) {
        show(m_postSpr.get(), false);
        show(m_linkYSpr.get(), false);
        show(m_linkXSpr.get(), false);
        return;
    }
    // Away from the start of the move, the links would still show the joints of the old place, so
    // they are hidden. Back on the start cell they are left as they are.
    if (placeState == kMoving && (x != savedX || y != savedY)) {
        show(m_linkYSpr.get(), false);
        show(m_linkXSpr.get(), false);
    }
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    // The links take the point worked out from the post's width, not from their own widths.
    for (engine::Sprite* const sprite : {m_postSpr.get(), m_linkYSpr.get(), m_linkXSpr.get()}) {
        if (sprite) {
            sprite->setPosition(point);
        }
    }
}

void Building_Wall::reorder(int z) {
    Building::reorder(z);
    // The batch has no parent when init found no scene or no world layer.
    if (m_wallBatch && m_wallBatch->parent()) {
        m_wallBatch->parent()->reorderChild(m_wallBatch.get(), z);
    }
}

// The neighbours are held by weak pointers, so one that is destroyed later reads as null. The two
// higher ones are just remembered, since the link between them and this piece is drawn by them. A
// piece at (10, 4) looks at (12, 4), (10, 6), (8, 4) and (10, 2).
void Building_Wall::rebuildWall() {
    if (!m_scene) {
        return;
    }
    m_xNext = m_scene->isWall(m_logicX + kStep, m_logicY);
    m_yNext = m_scene->isWall(m_logicX, m_logicY + kStep);
    m_xPrev = m_scene->isWall(m_logicX - kStep, m_logicY);
    show(m_linkXSpr.get(), m_xPrev.get() != nullptr);
    m_yPrev = m_scene->isWall(m_logicX, m_logicY - kStep);
    show(m_linkYSpr.get(), m_yPrev.get() != nullptr);
}

// Refreshes the higher sides alone, because the pieces there are the ones that draw a link toward
// this piece. After a move from (4, 4) to (10, 4) the scene rebuilds (12, 4) and (10, 6), then (6,
// 4) and (4, 6) around the place left behind. m_scene is used unchecked and must be set.
void Building_Wall::rejoinNeighbours() {
    m_scene->rebuildWall(m_logicX + kStep, m_logicY);
    m_scene->rebuildWall(m_logicX, m_logicY + kStep);
    m_scene->rebuildWall(savedX + kStep, savedY);
    m_scene->rebuildWall(savedX, savedY + kStep);
}

// Asks the scene afresh and leaves the remembered neighbours alone, so after a failed drop m_xPrev
// and the others still hold what the last rebuildWall found.
void Building_Wall::showLinksTowardLowerNeighbours() {
    if (!m_scene) {
        return;
    }
    show(m_linkXSpr.get(), m_scene->isWall(m_logicX - kStep, m_logicY) != nullptr);
    show(m_linkYSpr.get(), m_scene->isWall(m_logicX, m_logicY - kStep) != nullptr);
}

bool Building_Wall::buildOK() {
    if (!Building::buildOK()) {
        showLinksTowardLowerNeighbours();
        return false;
    }
    // The move's start stays in savedX, savedY, so the pieces it left re-join too.
    rebuildWall();
    rejoinNeighbours();
    return true;
}

// The selection ends even when the place is blocked, but then the method returns before the move
// is posted or the piece settles. Links are not joined here; rebuildWall_line does that.
bool Building_Wall::buildOK_line() {
    chgSelMode(false);
    if (!m_scene || !m_scene->canBuilding_line(m_logicX, m_logicY, m_logicWidth)) {
        return false;
    }
    HttpClient::getSingleton().move(savedX, savedY, m_logicX, m_logicY);
    settleHere();
    placeState = kPlaced;
    return true;
}

void Building_Wall::rebuildWall_line() {
    rebuildWall();
    // rebuildWall tests the scene itself, while rejoinNeighbours does not.
    if (m_scene) {
        rejoinNeighbours();
    }
}

// The previous tile is hidden before the pointer changes, so a new index leaves no earlier tile
// showing. With show false the index-th tile is still fetched and hidden, and then the pointer is
// cleared.
void Building_Wall::setTile_line(bool show, int index) {
    if (blockTile) {
        blockTile->setVisible(false);
    }
    blockTile = m_scene ? m_scene->getRedTile_line(index) : nullptr;
    if (blockTile) {
        engine::Vec2 p;
        countSceneTilePt(p, m_logicX, m_logicY);
        blockTile->setPosition(p);
        blockTile->setVisible(show);
    }
    if (!show) {
        blockTile = nullptr;
    }
}

void Building_Wall::resetWall_line() {
    chgSelMode(false);
    if (blockTile) {
        blockTile->setVisible(false);
        blockTile = nullptr;
    }
    // The record goes back together with the piece, so that the stored position and the drawn one
    // agree.
    if (record) {
        record->x = savedX;
        record->y = savedY;
    }
    placeState = kPlaced;
    setLogicPos(savedX, savedY);
}

void Building_Wall::setFlash(bool selected) {
    if (!m_postSpr) {
        return;
    }
    // The pointer is weak and reads as null once the action is gone. Stopping a flash that still
    // runs keeps a repeated selection from putting a second one on the post.
    if (engine::Action* const flash = m_selFlashAction.get()) {
        m_postSpr->stopAction(flash);
    }
    m_selFlashAction.reset();
    if (selected) {
        m_selFlashAction = m_postSpr->runAction(engine::RepeatForever::create(Action_GrayFlash::create(3.0f, 128, 256)));
        setUpDownAction(m_postSpr.get(), false);
    } else {
        // A stopped flash leaves the post in whatever tint it had reached, so the plain colour has
        // to be put back.
        m_postSpr->setColor(engine::Color3B::white());
    }
}

// Unlike chgSelMode, this does not call the base class version; it removes the name label itself
// and then sets the flash and the position again.
void Building_Wall::chgSelMode_line(bool selected) {
    if (m_postSpr) {
        if (engine::Action* const flash = m_selFlashAction.get()) {
            m_postSpr->stopAction(flash);
        }
        m_selFlashAction.reset();
    }
    if (m_nameLabel) {
        m_nameLabel->setVisible(false);
        m_nameLabel->removeFromParent(true);
        m_nameLabel.reset();
    }
    setFlash(selected);
    setLogicPos(m_logicX, m_logicY);
}

void Building_Wall::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    setFlash(selected);
}

void Building_Wall::setBeAttackMode() {
    // While a hit action is set, a further hit does not start another animation.
    if (!m_hitAction && m_postSpr) {
        setBeAttackAni(m_postSpr.get(), true, true);
    }
}

// Compares the labels kept by the scene, so unlike __isConnectEx it does not depend on the
// remembered neighbours.
bool Building_Wall::isConnect(const Building_Wall& other) const {
    // A cell of no group (-1) connects to nothing, not even another such cell.
    return m_scene && isSameArea(m_scene->getWallGroupLabel(other.getLogicX(), other.getLogicY()),
                                 m_scene->getWallGroupLabel(m_logicX, m_logicY));
}

int Building_Wall::getCmbWallNums() const {
    return wallCombo ? wallCombo->getCmbWallNums() : 1;
}

// Follows the remembered lower neighbours to the start of the run: with pieces at x = 4, 6 and 8,
// a call on any of them gives the one at 4.
Building_Wall* Building_Wall::findXHead() {
    Building_Wall* head = this;
    std::set<const Building_Wall*> seen{head};
    while (Building_Wall* const previous = head->getXPrev()) {
        // Neighbours may have been remembered at different times and could form a ring. Meeting a
        // piece twice ends the walk, and the last new piece is returned.
        if (!seen.insert(previous).second) {
            break;
        }
        head = previous;
    }
    return head;
}

Building_Wall* Building_Wall::findYHead() {
    Building_Wall* head = this;
    std::set<const Building_Wall*> seen{head};
    while (Building_Wall* const previous = head->getYPrev()) {
        if (!seen.insert(previous).second) {
            break;
        }
        head = previous;
    }
    return head;
}

// Counts this piece and those on its higher side, not the whole run: with pieces at x = 4, 6 and 8
// the result is 3 from the first and 2 from the second. For the full length, call it on the result
// of findXHead.
int Building_Wall::countXLength() const {
    int length = 1;
    std::set<const Building_Wall*> seen{this};
    for (const Building_Wall* next = getXNext(); next && seen.insert(next).second; next = next->getXNext()) {
        ++length;
    }
    return length;
}

int Building_Wall::countYLength() const {
    int length = 1;
    std::set<const Building_Wall*> seen{this};
    for (const Building_Wall* next = getYNext(); next && seen.insert(next).second; next = next->getYNext()) {
        ++length;
    }
    return length;
}

void Building_Wall::procWallWeight() {
    if (!m_scene) {
        m_wallWeight = 0;
        return;
    }
    const int w = m_logicWidth;
    const int x = m_logicX;
    const int y = m_logicY;
    // The logic position is the footprint's highest cell, so the ring around it lies at minus the
    // width on one side and plus 1 on the other. For width 2 at (10, 10) the probes use 8, 10 and
    // 11 on each axis.
    const int around[8][2] = {{x - w, y}, {x - w, y - w}, {x, y - w}, {x + 1, y - w},
                              {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x - w, y + 1}};
    std::set<int> areas;
    for (const auto& cell : around) {
        const int area = m_scene->getAreaIndex(cell[0], cell[1]);
        // Indexes of 0 or less are not counted, and the set merges repeats: probes giving 3, 3, 0,
        // 5, 5, 5, 3, 0 make a weight of 2.
        if (area > 0) {
            areas.insert(area);
        }
    }
    m_wallWeight = static_cast<int>(areas.size());
}

// Depth-first search through the remembered neighbours. The visited list is shared by the whole
// recursion and stops it from circling, so a caller must start each query with an empty list. A
// null other is never matched and gives false.
bool Building_Wall::__isConnectEx(std::vector<const Building_Wall*>& visited, const Building_Wall* other) const {
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) {
        return false;
    }
    visited.push_back(this);
    const Building_Wall* const neighbours[] = {getXPrev(), getYPrev(), getXNext(), getYNext()};
    for (const Building_Wall* const neighbour : neighbours) {
        if (neighbour && neighbour == other) {
            return true;
        }
    }
    // Direct neighbours were all compared first, so the search goes deeper just when none of them
    // is the target.
    for (const Building_Wall* const neighbour : neighbours) {
        if (neighbour && neighbour->__isConnectEx(visited, other)) {
            return true;
        }
    }
    return false;
}

bool Building_Wall::isXLinkShown() const {
    return m_linkXSpr && m_linkXSpr->isVisible();
}

bool Building_Wall::isYLinkShown() const {
    return m_linkYSpr && m_linkYSpr->isVisible();
}

bool Building_Wall::isPostShown() const {
    return m_postSpr && m_postSpr->isVisible();
}

void Building_Wall::dropWallPictures() {
    m_linkYSpr.reset();
    m_linkXSpr.reset();
    m_postSpr.reset();
    m_wallBatch.reset();
}

// Nodes are detached while the references still hold them, the sprites from the batch first and
// then the batch from the world; dropping the references earlier would leave nothing to detach
// them by. Without a batch init loaded no sprites, so there is nothing to remove.
void Building_Wall::releaseFromScene() {
    if (m_wallBatch) {
        for (engine::Sprite* const sprite : {m_linkYSpr.get(), m_linkXSpr.get(), m_postSpr.get()}) {
            if (sprite && sprite->parent()) {
                sprite->removeFromParent(true);
            }
        }
        if (m_wallBatch->parent()) {
            m_wallBatch->removeFromParent(true);
        }
    }
    dropWallPictures();
    Building::releaseFromScene();
}

}  // namespace fort
