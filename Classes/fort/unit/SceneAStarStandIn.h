#pragma once

// TEMPORARY: the map scene's path finder (its logic map, free areas and
// destination counts) until the scene hands it out; then this becomes the
// scene's accessor. Null: units skip wall tests and reservations.

namespace fort {

class AStar;
class PlayerScene;

inline AStar* sceneAStar(PlayerScene* scene) {
    (void)scene;
    return nullptr;
}

}  // namespace fort
