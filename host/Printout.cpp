/*
 * Renders the game state as lines of text. describePlayer writes the player's own figures and one
 * line for each building, then appends the sections made by the other describe functions, in a
 * fixed order. describeScene is separate and reads the PlayerScene singleton instead of the
 * LogicInfo it could be given. Both build their lines through the printf-like format helper.
 */
#include "host/Printout.h"

#include <cstdarg>
#include <cstdio>

#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingMgr.h"

namespace host {

namespace {

// The attribute has the compiler check the arguments against the pattern: the pattern is parameter
// 1 and the values start at 2.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...) {
    // vsnprintf writes at most 511 characters and the terminator, so a longer line is cut short,
    // losing its end and its newline.
    char line[512];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(line, sizeof line, pattern, arguments);
    va_end(arguments);
    return line;
}

const char* stateName(int state) {
    switch (state) {
        case 1:
            return "job running";
        case 2:
            return "working";
        case -1:
            return "placed";
        default:
            return "unknown";
    }
}

std::string describeBuilding(const fort::UserBuildingInfo& record) {
    // The row can be null for an id the table lacks; the line then ends in "?" instead of a name.
    const fort::BuildingInfo* const row = fort::BuildingMgr::getSingleton().getBuildingInfo(record.bid);
    // The state column is 11 wide, the length of "job running", the longest name, so what follows
    // lines up.
    std::string line = format("  %5d at (%2d, %2d)  %-11s", record.bid, record.x, record.y, stateName(record.state));
    if (record.state == 1) {
        // The running countdown once the scene shows the building; the record keeps what it arrived with.
        line += format("  %d s left", record.building ? record.building->remainSecs : record.lasttime);
    }
    // A maximum of zero means the building has no such store, and that part is left out; the same
    // goes for the two parts below.
    if (record.maxstoregold > 0) {
        line += format("  gold %d/%d", record.storegold, record.maxstoregold);
    }
    if (record.maxstoreoil > 0) {
        line += format("  grain %d/%d", record.storeoil, record.maxstoreoil);
    }
    if (record.timeres > 0) {
        line += format("  makes %d an hour, up to %d", record.timeres, record.maxres);
    }
    return line + "  " + (row ? row->name : std::string("?")) + "\n";
}

}  // namespace

std::string describePlayer(const fort::LogicInfo& state) {
    const fort::UserInfo& me = state.m_myInfo;
    std::string text;
    text += format("player    %s (uid %d), level %d, experience %d, trophies %d\n", me.uname.c_str(), me.uid,
                   me.curlevel, me.exp, me.cup);
    text += format("money     gold %d/%d, grain %d/%d, gems %d\n", me.gold, me.maxGold, me.oil, me.maxOil, me.gem);
    text += format("workers   %d busy of %d, town hall level %d, shield %d s\n", me.busyWorkers, me.workers,
                   state.m_myTownhallLevel, me.protLeft);
    text += format("buildings %zu\n", state.m_myBuildings.size());
    for (const auto& record : state.m_myBuildings) {
        text += describeBuilding(*record);
    }
    return text + describeTutorial(state) + describeArmy(state) + describeHeroes() + describeRewards(state) +
           describeBattle(state) + describeClan(state);
}

std::string describeScene() {
    const fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    const lumen::WorldSceneNode* world = scene.worldLayer();
    // The world layer is null until the scene has been built, and the position below is read
    // through it.
    if (!world) {
        return "scene     not built\n";
    }
    std::string text = format("scene     %zu buildings, camera at (%.0f, %.0f), zoom %.2f\n", scene.getBuildings().size(),
                              world->position().x, world->position().y, scene.getScale());
    if (const fort::Building* current = scene.curBuilding) {
        static const char* const kStates[] = {"placed", "new", "moving", "selected"};
        // A placeState outside 0 to 3 is shown as "placed", which keeps the index inside the four
        // names.
        const int state = current->placeState >= 0 && current->placeState <= 3 ? current->placeState : 0;
        text += format("current   %d at (%d, %d), %s\n", current->buildingId, current->getLogicX(), current->getLogicY(),
                       kStates[state]);
    }
    return text;
}

}  // namespace host
