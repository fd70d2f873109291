#pragma once

// TEMPORARY: the map scene's fields that the dialogs read and write, until
// fort::PlayerScene lands; then every call here becomes the scene's own
// field (`gameWorld`, `mapTouchEnabled`, `curBuilding`, `setBuildUI`) and
// this file goes.

#include "engine/base/WeakPtr.h"

class GameWorld;

namespace engine {
class Node;
}
namespace fort {
class Building;
}

namespace map_scene_stand_in {

engine::WeakPtr<GameWorld>& gameWorld();
bool& mapTouchEnabled();
fort::Building* curBuilding();
void setBuildUI(engine::Node* node);

}  // namespace map_scene_stand_in
