/*
 * Keeps the dialog host and the map touch switch in function-local statics, returned by reference
 * so that all callers share one value; the current building is looked up in the player state on
 * each call.
 */
#include "shell/MapSceneStandIn.h"

#include "fort/building/BuildingSelection.h"
#include "fort/state/LogicInfo.h"
#include "shell/GameWorld.h"

namespace map_scene_stand_in {

engine::WeakPtr<GameWorld>& gameWorld() {
    static engine::WeakPtr<GameWorld> host;
    return host;
}

bool& mapTouchEnabled() {
    static bool enabled = true;
    return enabled;
}

fort::Building* curBuilding() {
    const fort::BuildingSelection* const selection = fort::LogicInfo::getSingleton().m_buildingSelection;
    return selection ? selection->getCurBuilding() : nullptr;
}

void setBuildUI(engine::Node*) {}

}  // namespace map_scene_stand_in
