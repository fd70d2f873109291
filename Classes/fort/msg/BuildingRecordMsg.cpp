/*
 * Builds one building record from a server message, checking fields as it reads them, and hands
 * ownership to the caller only if nothing was refused. The stored amounts are trimmed last, once
 * they and their maxima are known.
 */
#include "fort/msg/BuildingRecordMsg.h"

#include <algorithm>
#include <string>

#include "fort/msg/MsgReader.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingMgr.h"

namespace fort {

namespace {

// The logic grid's side; tiles travel 1-based.
constexpr int kGridTiles = 84;

}  // namespace

std::unique_ptr<UserBuildingInfo> readBuildingRecord(MsgReader& read) {
    auto record = std::make_unique<UserBuildingInfo>();
    record->bid = read.required("bid");
    // The table is searched only for a bid that was not refused already.
    if (!read.refused() && !BuildingMgr::getSingleton().getBuildingInfo(record->bid)) {
        read.refuse("building id " + std::to_string(record->bid) + " is not in the building table");
    }
    record->state = read.requiredIn("state", 1, 2);
    // Tiles 1 to 84 become 0 to 83.
    record->x = read.requiredIn("x", 1, kGridTiles) - 1;
    record->y = read.requiredIn("y", 1, kGridTiles) - 1;
    record->maxres = read.amount("maxres");
    record->currestime = read.amount("currestime");
    record->timeres = read.amount("timeres");
    record->storegold = read.amount("storegold");
    record->storeoil = read.amount("storeoil");
    record->maxstoregold = read.amount("maxstoregold");
    record->maxstoreoil = read.amount("maxstoreoil");
    if (read.refused()) {
        return nullptr;
    }
    // A stored 1500 with a maximum of 1000 becomes 1000.
    record->storegold = std::min(record->storegold, record->maxstoregold);
    record->storeoil = std::min(record->storeoil, record->maxstoreoil);
    return record;
}

}  // namespace fort
