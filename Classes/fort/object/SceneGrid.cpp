/*
 * Turns a logic cell into a scene point, both axes passing the same bounds test.
 */
#include "fort/object/SceneGrid.h"

namespace fort {

namespace {

bool onGrid(float x, float y) {
    return x >= 0 && x <= kLogicGridSize - 1 && y >= 0 && y <= kLogicGridSize - 1;
}

}  // namespace

float countSceneX(float x, float y) {
    // Cell (83, 0) gives 2324 - 28 * 83 = 0, the same value as a cell off the grid.
    return onGrid(x, y) ? 2324.0f + 28.0f * (y - x) : 0.0f;
}

float countSceneY(float x, float y) {
    return onGrid(x, y) ? 3486.0f - 21.0f * (x + y) : 0.0f;
}

engine::Vec2 countScenePt(float x, float y) {
    return {countSceneX(x, y), countSceneY(x, y)};
}

}  // namespace fort
