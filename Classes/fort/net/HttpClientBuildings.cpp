// Buildings (buildingctrl3.php) and the economy, army and achievement
// requests of buildingctrl2.php, with the laboratory post. Tiles are 0-based
// in the client and travel 1-based.
#include <algorithm>

#include "fort/net/HttpClient.h"
#include "fort/net/ParamText.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/SoldierUpgradeInfo.h"
#include "fort/state/TroophousingInfo.h"

namespace fort {

namespace {

// Turns changes to the player's base into journalled requests, apart from the achievement query,
// which carries no message number. The journalled builders first ask journalGateClosed and return
// without sending if it is closed; placing and moving a building also ask sceneGateClosed. The
// three methods that take a record by reference write its entries as numbered parameters and clear
// its changed flag after handing the request over. A closed gate leaves that flag set, so the
// change is not forgotten.
constexpr const char* kBuildingScript = "buildingctrl3.php";
constexpr const char* kEconomyScript = "buildingctrl2.php";

}  // namespace

// ----- buildings ------------------------------------------------------------

void HttpClient::build(int bid, int x, int y) {
    if (journalGateClosed() || sceneGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript, formatParams("ctrl=1&bid=%d&x=%d&y=%d&msgnums=%d&curtime=%d", bid, x + 1, y + 1,
                                                 nextMsgNum(), curTime()));
}

// Only the tile is shifted; lasttime is sent exactly as given.
void HttpClient::updateBuilding(int x, int y, int lasttime) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript,
                   formatParams("ctrl=3&x=%d&y=%d&lasttime=%d&msgnums=%d", x + 1, y + 1, lasttime, nextMsgNum()));
}

// Sends the current server time along with the tile, as build does; cancelling and removing send
// no time.
void HttpClient::levelupBuilding(int bid, int x, int y) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript, formatParams("ctrl=7&x=%d&y=%d&bid=%d&msgnums=%d&curtime=%d", x + 1, y + 1, bid,
                                                 nextMsgNum(), curTime()));
}

void HttpClient::fastBuilding(int x, int y, int lasttime) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript,
                   formatParams("ctrl=8&x=%d&y=%d&lasttime=%d&msgnums=%d", x + 1, y + 1, lasttime, nextMsgNum()));
}

void HttpClient::removeBuilding(int bid, int x, int y) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript, formatParams("ctrl=9&x=%d&y=%d&bid=%d&msgnums=%d", x + 1, y + 1, bid, nextMsgNum()));
}

// Identifies the building by the same shifted tile and bid as levelupBuilding, so both calls need
// the same unshifted arguments.
void HttpClient::cancelLevelupBuilding(int bid, int x, int y) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kBuildingScript,
                   formatParams("ctrl=16&x=%d&y=%d&bid=%d&msgnums=%d", x + 1, y + 1, bid, nextMsgNum()));
}

// ----- economy, army and achievements ---------------------------------------

void HttpClient::move(int bx, int by, int ex, int ey) {
    if (journalGateClosed() || sceneGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=2&bx=%d&by=%d&ex=%d&ey=%d&msgnums=%d", bx + 1, by + 1, ex + 1,
                                                ey + 1, nextMsgNum()));
}

void HttpClient::harvest(int x, int y, int restime) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript,
                   formatParams("ctrl=4&x=%d&y=%d&restime=%d&msgnums=%d", x + 1, y + 1, restime, nextMsgNum()));
}

// nums tells how many pid/num pairs follow, and the pairs are numbered from 0. Two entries,
// soldier 1 five times and soldier 4 twice, add "&pid0=1&num0=5&pid1=4&num1=2". An empty queue is
// still sent, with nums=0 and no pairs.
void HttpClient::updateBarrackInfo(BarrackInfo& barrack) {
    if (journalGateClosed()) {
        return;  // the changed flag stays set for a later post
    }
    std::string params = formatParams("ctrl=10&barrackid=%d&lasttime=%d&nums=%d&msgnums=%d&curtime=%d", barrack.index,
                                      barrack.lastTime, static_cast<int>(barrack.entries.size()), nextMsgNum(),
                                      curTime());
    for (std::size_t i = 0; i < barrack.entries.size(); ++i) {
        const int n = static_cast<int>(i);
        params += formatParams("&pid%d=%d&num%d=%d", n, barrack.entries[i].soldierId, n, barrack.entries[i].count);
    }
    sendJournalled(kEconomyScript, params);
    // Cleared once the request is handed over, without looking at any reply; a later edit has to
    // set it again to be posted.
    barrack.changed = false;
}

// Follows the same pattern as updateBarrackInfo, with the capacity sent as maxnums and no times.
// The changed flag likewise survives a closed gate.
void HttpClient::updateTroophousingInfo(TroophousingInfo& housing) {
    if (journalGateClosed()) {
        return;
    }
    std::string params = formatParams("ctrl=11&troophousingid=%d&maxnums=%d&nums=%d&msgnums=%d", housing.index,
                                      housing.capacity, static_cast<int>(housing.entries.size()), nextMsgNum());
    for (std::size_t i = 0; i < housing.entries.size(); ++i) {
        const int n = static_cast<int>(i);
        params += formatParams("&pid%d=%d&num%d=%d", n, housing.entries[i].soldierId, n, housing.entries[i].count);
    }
    sendJournalled(kEconomyScript, params);
    housing.changed = false;
}

// Unlike addMoney, this sends the request even when all three amounts are zero.
void HttpClient::subMoney(int m0, int m1, int m2) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=12&m0=%d&m1=%d&m2=%d&msgnums=%d", m0, m1, m2, nextMsgNum()));
}

void HttpClient::getGold(int gem) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=13&gem=%d&msgnums=%d", gem, nextMsgNum()));
}

void HttpClient::getOil(int gem) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=14&gem=%d&msgnums=%d", gem, nextMsgNum()));
}

// A call with three zeros is dropped and takes no message number; a single non-zero amount is
// enough to send all three, so 0, 0, 5 goes out as m0=0&m1=0&m2=5.
void HttpClient::addMoney(int m0, int m1, int m2) {
    if (journalGateClosed() || (m0 == 0 && m1 == 0 && m2 == 0)) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=15&m0=%d&m1=%d&m2=%d&msgnums=%d", m0, m1, m2, nextMsgNum()));
}

void HttpClient::requestAchievement() {
    sendQuery(kEconomyScript, "ctrl=17");
}

void HttpClient::chgExp(int leveloff, int exp) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kEconomyScript, formatParams("ctrl=18&leveloff=%d&exp=%d&msgnums=%d", leveloff, exp, nextMsgNum()));
}

// ----- laboratory -----------------------------------------------------------

void HttpClient::updateUpgradeSoldier(SoldierUpgradeInfo& info) {
    if (journalGateClosed()) {
        return;
    }
    // The count is the record's own; never read past its ten entries.
    const int count = std::clamp(info.count, 0, SoldierUpgradeInfo::kMaxEntries);
    // nums carries the clamped count, so it matches the pairs written below: a stored count of 12
    // is sent as 10, and -1 as 0 with no pairs.
    std::string params =
        formatParams("ctrl=3&nums=%d&offtime=%d&msgnums=%d&curtime=%d", count, info.offTime, nextMsgNum(), curTime());
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        params += formatParams("&soldier%d=%d&lasttime%d=%d", i, info.ids[at], i, info.times[at]);
    }
    sendJournalled("soldierupgradectrl.php", params);
    info.changed = false;
}

}  // namespace fort
