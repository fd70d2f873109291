/*
 * Draws a building as a body picture with an optional ground shadow, and moves, hides, shakes and
 * removes the two together. The body hangs in the world layer, while the shadow is handed to the
 * scene, so each leaves by its own route.
 */
#include "fort/building/PlainLook.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingScene.h"
#include "fort/object/SceneGrid.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

void PlainLook::create(Building& building, int bodyZ) {
    BuildingScene* const scene = building.getScene();
    const std::string& picture = building.getBuildingInfo().resName;
    if (shadow.load(picture + "_1", building.getActionManager())) {
        shadow.get()->setScale(2.0f);
        if (scene) {
            scene->addShadow(shadow.get());
        }
    }
    addBody(building, picture + "_2", bodyZ);
}

void PlainLook::createBareBody(Building& building, int bodyZ) {
    addBody(building, building.getBuildingInfo().resName, bodyZ);
}

void PlainLook::addBody(Building& building, const std::string& image, int bodyZ) {
    BuildingScene* const scene = building.getScene();
    // Without a scene the body is still loaded but is not attached to a layer.
    if (body.load(image, building.getActionManager()) && scene) {
        body.addTo(scene->getWorldLayer(), bodyZ);
    }
}

void PlainLook::place(Building& building, int x, int y, bool preBuildingShown) {
    const bool shown = !preBuildingShown && !building.isEmptyHP();
    shadow.setVisible(shown);
    body.setVisible(shown);
    moveTo(x, y);
}

void PlainLook::moveTo(int x, int y) {
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    // countSceneBuildingPt gives the left edge, and half the width turns it into the centre, so
    // the width cancels out: a body 100 wide gives -22 + 50 = 28 from countSceneX. The shadow uses
    // the same point, whatever its own width.
    point.x += body.contentWidth() / 2;
    shadow.setPosition(point);
    body.setPosition(point);
}

bool PlainLook::countSceneBuildingPt(engine::Vec2& point, int x, int y) const {
    point = {countSceneX(x, y) - (body.contentWidth() - kCellSceneWidth) / 2, countSceneY(x, y)};
    return true;
}

// The shadow keeps its depth, since it does not stand in the world layer.
void PlainLook::reorder(int z) {
    body.reorder(z);
}

void PlainLook::setSelected(bool selected) {
    body.setSelected(selected, true);
}

void PlainLook::shake(Building& building, bool shadowFirst) {
    if (shadowFirst) {
        shadow.shake(building);
    }
    body.shake(building);
    if (!shadowFirst) {
        shadow.shake(building);
    }
}

void PlainLook::removeFromScene(Building& building) {
    // The scene took the shadow through addShadow, so it is told to remove it before the reference
    // is dropped.
    if (shadow && building.getScene()) {
        building.getScene()->removeShadow(shadow.get(), false);
    }
    shadow.drop();
    body.removeFromParent();
}

}  // namespace fort
