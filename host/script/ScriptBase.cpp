// The player's base: buying and placing, moving, upgrading, cancelling,
// finishing for gems, collecting and clearing obstacles, through the same
// calls into the player state and the map scene that the screens make.
// Tiles are 0-based, as the scene counts; a building is named by any tile
// of its footprint, a new one by its logic position (the footprint's
// largest corner).
#include <string>

#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "host/script/ScriptCommands.h"

namespace host::script {

namespace {

using fort::Building;
using fort::LogicInfo;
using fort::PlayerScene;

constexpr int kJobRunning = 1;

// What a refusal of the player state's buying operations means.
std::string refusal(int code, int missing) {
    switch (code) {
        case LogicInfo::kBuildRefused:
            return "refused";
        case LogicInfo::kBuildNoWorker:
            return "no free worker";
        case -2:
            return "too few gems: " + std::to_string(missing) + " missing";
        case -3:
            return "too little gold: " + std::to_string(missing) + " missing";
        case -4:
            return "too little grain: " + std::to_string(missing) + " missing";
        case LogicInfo::kBuildBadSpot:
            return "it may not stand where it is";
        default:
            return "refused with code " + std::to_string(code);
    }
}

bool readTile(const Args& args, std::size_t first, int& x, int& y) {
    return readInt(args[first], x) && readInt(args[first + 1], y);
}

CommandResult badTile() {
    return CommandResult::fail("X and Y are tiles, 0 to 83");
}

// The standing building whose footprint holds the tile.
Building* buildingAt(int x, int y) {
    for (const engine::RefPtr<Building>& building : PlayerScene::getSingleton().getBuildings()) {
        if (!building->isEmptyHP() && building->isIn(x, y, false)) {
            return building.get();
        }
    }
    return nullptr;
}

// Names the first building in the way of a footprint, for the failure line.
std::string inTheWay(int x, int y, int w) {
    const PlayerScene& scene = PlayerScene::getSingleton();
    for (const engine::RefPtr<Building>& building : scene.getBuildings()) {
        if (building.get() != scene.curBuilding && building->isOverlap(x, y, w)) {
            return "building " + std::to_string(building->buildingId) + " at (" + std::to_string(building->getLogicX()) +
                   ", " + std::to_string(building->getLogicY()) + ") stands there";
        }
    }
    return "another building stands there";
}

CommandResult noBuilding(int x, int y) {
    return CommandResult::fail("no building at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

// Whatever the scene was doing with its current building ends first, as a
// tap elsewhere would end it.
void endCurrent(PlayerScene& scene) {
    scene.unselectCurBuilding();
    if (scene.curBuilding && scene.curBuilding->placeState == Building::kNew) {
        LogicInfo::getSingleton().cancelFirstBuinding(scene.curBuilding);
    }
    scene.curBuilding = nullptr;
}

// The standing building a command names by the tile at args[first], after
// the scene's current building has been put down; null, with the failure
// line set, when the tile cannot be read or holds none.
Building* namedBuilding(const Args& args, std::size_t first, CommandResult& failure) {
    int x = 0;
    int y = 0;
    if (!readTile(args, first, x, y)) {
        failure = badTile();
        return nullptr;
    }
    endCurrent(PlayerScene::getSingleton());
    Building* const building = buildingAt(x, y);
    if (!building) {
        failure = noBuilding(x, y);
    }
    return building;
}

CommandResult build(ScriptContext&, const Args& args) {
    int id = 0;
    int x = 0;
    int y = 0;
    if (!readInt(args[0], id) || !readTile(args, 1, x, y)) {
        return CommandResult::fail("ID is a building id, X and Y tiles");
    }
    const fort::BuildingInfo* row = fort::BuildingMgr::getSingleton().getBuildingInfo(id);
    if (!row) {
        return CommandResult::fail("the building table has no id " + args[0]);
    }
    PlayerScene& scene = PlayerScene::getSingleton();
    endCurrent(scene);
    if (!PlayerScene::isValidBuildingPos(x, y, row->buildingWidth)) {
        return CommandResult::fail("(" + args[1] + ", " + args[2] + ") is outside the buildable area");
    }
    if (!scene.canBuilding(x, y, row->buildingWidth)) {
        return CommandResult::fail(inTheWay(x, y, row->buildingWidth));
    }
    LogicInfo& state = LogicInfo::getSingleton();
    state.addBuilding(id, x, y);
    Building* placed = scene.curBuilding;
    if (!placed || placed->buildingId != id) {
        return CommandResult::fail("the scene did not place it");
    }
    // The confirm button of the new building.
    int missing = 0;
    const int result = state.buildBuilding(placed, missing);
    if (result != LogicInfo::kBuildDone) {
        const bool overLimit = !state.townhallAllows(id, placed->record);
        state.cancelFirstBuinding(placed);
        return CommandResult::fail(overLimit ? "the town hall allows no more of its kind" : refusal(result, missing));
    }
    endCurrent(scene);
    return CommandResult::ok();
}

CommandResult move(ScriptContext&, const Args& args) {
    int x2 = 0;
    int y2 = 0;
    if (!readTile(args, 2, x2, y2)) {
        return badTile();
    }
    CommandResult failure;
    Building* const building = namedBuilding(args, 0, failure);
    if (!building) {
        return failure;
    }
    PlayerScene& scene = PlayerScene::getSingleton();
    if (!building->canMove()) {
        return CommandResult::fail("an obstacle does not move");
    }
    if (!PlayerScene::isValidBuildingPos(x2, y2, building->getLogicWidth())) {
        return CommandResult::fail("(" + args[2] + ", " + args[3] + ") is outside the buildable area");
    }
    // Selected, dragged there, dropped: what a finger does.
    scene.selectBuilding(building);
    building->setLogicPos(x2, y2);
    building->buildTest();
    scene.buildCurBuilding();
    if (scene.curBuilding == building) {
        const std::string why = inTheWay(x2, y2, building->getLogicWidth());
        building->setLogicPos(building->savedX, building->savedY);
        scene.buildCurBuilding();
        endCurrent(scene);
        return CommandResult::fail(why);
    }
    return CommandResult::ok();
}

// A command on the building at a tile through one player-state operation
// that answers with a result code.
CommandFunction onBuilding(int (*operation)(LogicInfo&, Building&, int&)) {
    return [operation](ScriptContext&, const Args& args) {
        CommandResult failure;
        Building* const building = namedBuilding(args, 0, failure);
        if (!building) {
            return failure;
        }
        PlayerScene& scene = PlayerScene::getSingleton();
        // Tapped and selected first, as the context bar acts on the selected building.
        scene.selectBuilding(building);
        int missing = 0;
        const int result = operation(LogicInfo::getSingleton(), *building, missing);
        endCurrent(scene);
        return result == LogicInfo::kBuildDone ? CommandResult::ok() : CommandResult::fail(refusal(result, missing));
    };
}

int upgrade(LogicInfo& state, Building& building, int& missing) {
    return state.upLevel(&building, missing);
}

int cancel(LogicInfo& state, Building& building, int&) {
    if (!building.record || building.record->state != kJobRunning) {
        return LogicInfo::kBuildRefused;
    }
    state.cancelBuild(&building);
    return LogicInfo::kBuildDone;
}

int finish(LogicInfo& state, Building& building, int&) {
    return state.fastBuilding(&building);
}

int removeObstacle(LogicInfo& state, Building& building, int& missing) {
    if (!building.isObstacle()) {
        return LogicInfo::kBuildRefused;
    }
    return state.removeBuilding(&building, missing);
}

CommandResult harvest(ScriptContext&, const Args& args) {
    CommandResult failure;
    Building* const building = namedBuilding(args, 0, failure);
    if (!building) {
        return failure;
    }
    if (!building->hasNewRes()) {
        return CommandResult::fail("nothing to collect yet");
    }
    // The tap on the producer, at the screen point over its middle.
    PlayerScene& scene = PlayerScene::getSingleton();
    const engine::Vec2 centre = building->getCenterPt();
    const engine::Vec2 at =
        scene.worldToScreen(engine::Vec2(PlayerScene::countSceneX(centre.x, centre.y),
                                         PlayerScene::countSceneY(centre.x, centre.y)));
    const engine::Vec2 tile(static_cast<float>(building->getLogicX()), static_cast<float>(building->getLogicY()));
    scene.onClickResBuilding(tile, static_cast<int>(at.x), static_cast<int>(at.y));
    scene.curBuilding = nullptr;
    return CommandResult::ok();
}

}  // namespace

void addBaseCommands(CommandTable& table) {
    table.add("build", 3, "build ID X Y", build);
    table.add("move", 4, "move X1 Y1 X2 Y2", move);
    table.add("upgrade", 2, "upgrade X Y", onBuilding(upgrade));
    table.add("cancel", 2, "cancel X Y", onBuilding(cancel));
    table.add("finish", 2, "finish X Y", onBuilding(finish));
    table.add("harvest", 2, "harvest X Y", harvest);
    table.add("remove", 2, "remove X Y", onBuilding(removeObstacle));
}

}  // namespace host::script
