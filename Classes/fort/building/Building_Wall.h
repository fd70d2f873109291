#pragma once

#include <vector>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/building/Building.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace fort {

class WallCombo;
struct WallLine;

// One wall piece. It draws a post and, toward a standing piece two cells
// lower in x or in y, a link, so rows and columns of pieces read as one wall.
// The map scene keeps the wall groups and the group labels; a piece points at
// its group and answers questions about it.
class Building_Wall : public Building {
public:
    Building_Wall(BuildingScene* scene, const BuildingInfo& info);
    ~Building_Wall() override;

    void setLogicPos(int x, int y) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    // Re-joins the new and the old neighbourhood when the drop succeeds; a
    // failed drop previews the links toward the lower neighbours.
    bool buildOK() override;
    void chgSelMode(bool selected) override;
    void setBeAttackMode() override;

    // Refreshes the four neighbours and shows the links toward the lower two.
    void rebuildWall();

    // ----- wall-line editing, one piece of the selected line --------------------
    // Confirm: posts the move (also when unmoved); false while blocked.
    bool buildOK_line();
    // Re-joins this piece and the pieces next to its new and old places.
    void rebuildWall_line();
    // Shows (or forgets) the line's index-th red tile under the piece.
    void setTile_line(bool show, int index);
    // Cancel: back to where the move began.
    void resetWall_line();
    // A selected line flashes and shows no names.
    void chgSelMode_line(bool selected);

    // ----- groups ---------------------------------------------------------------
    // Both pieces carry the same wall-group label.
    bool isConnect(const Building_Wall& other) const;
    // The size of the piece's group; 1 without one.
    int getCmbWallNums() const;
    WallCombo* wallCombo = nullptr;  // set and cleared by the group code

    // ----- the scene's straight-run bookkeeping (the game does not use it) -----
    Building_Wall* findXHead();
    Building_Wall* findYHead();
    int countXLength() const;
    int countYLength() const;
    void clearWallWeight() { m_wallWeight = 0; }
    // The number of distinct free areas around the footprint.
    void procWallWeight();
    int getWallWeight() const { return m_wallWeight; }
    bool __isConnectEx(std::vector<const Building_Wall*>& visited, const Building_Wall* other) const;
    WallLine* xLine = nullptr;
    WallLine* yLine = nullptr;

    // Neighbours found by the last rebuildWall (standing pieces two cells away).
    Building_Wall* getXPrev() const { return m_xPrev.get(); }
    Building_Wall* getYPrev() const { return m_yPrev.get(); }
    Building_Wall* getXNext() const { return m_xNext.get(); }
    Building_Wall* getYNext() const { return m_yNext.get(); }
    bool isXLinkShown() const;
    bool isYLinkShown() const;
    bool isPostShown() const;

    // Drops the post, links and batch node without touching the scene.
    void dropWallPictures();

private:
    // The scene re-joins the pieces next to (x, y) and to where the move began.
    void rejoinNeighbours();
    void showLinksTowardLowerNeighbours();
    void setFlash(bool selected);

    engine::RefPtr<engine::SpriteBatchNode> m_wallBatch;
    engine::RefPtr<engine::Sprite> m_linkYSpr;
    engine::RefPtr<engine::Sprite> m_linkXSpr;
    engine::RefPtr<engine::Sprite> m_postSpr;
    engine::WeakPtr<engine::Action> m_selFlashAction;
    engine::WeakPtr<Building_Wall> m_xPrev;
    engine::WeakPtr<Building_Wall> m_yPrev;
    engine::WeakPtr<Building_Wall> m_xNext;
    engine::WeakPtr<Building_Wall> m_yNext;
    int m_wallWeight = 0;
};

}  // namespace fort
