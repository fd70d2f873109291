// TEMPORARY stand-ins for parts of other subsystems that have not landed;
// see PendingNeighbours.h. Each logs once that it stands in.
#include "shell/PendingNeighbours.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace {

void standIn(const char* what) {
    static std::set<std::string> said;
    if (said.insert(what).second) {
        engine::logInfo("%s: not built yet", what);
    }
}

}  // namespace

namespace pending {

void loadDefenceStages() {
    standIn("defence-stage table");
}

void recreateTroopHousingSoldiers() {
    standIn("troop-housing soldiers");
}

}  // namespace pending
