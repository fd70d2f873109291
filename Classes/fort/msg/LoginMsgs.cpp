// The login road: the version verdict, the own record, the own buildings,
// the server clock and the end of the own base ("initok").
#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "CAppPlatform.h"
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/msg/BuildingRecordMsg.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/net/HttpClient.h"
#include "fort/state/ConstructionScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingMgr.h"

namespace fort {

namespace {

// The longest job a building record may carry when its row names no time.
constexpr int kLongestJobSeconds = 30 * 24 * 3600;


// Limits instead of wrapping: 2147483652 becomes 2147483647, where a plain cast would give a
// negative number.
int clampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// A server time: seconds since the epoch, so at least 1.
int serverSeconds(MsgReader& read, const char* key) {
    return read.requiredIn(key, 1, INT_MAX);
}

// The offset is server time minus nowSeconds: server 1000 at local 940 stores 60. One operand is
// widened first, so the subtraction itself cannot overflow an int. The keep-alive time stays on
// the nowSeconds clock.
void takeServerTime(LogicInfo& state, int serverNow) {
    const int now = LogicInfo::nowSeconds();
    state.m_serverTimeOffset = clampToInt(static_cast<std::int64_t>(serverNow) - now);
    state.m_keepAliveTime = now;
}

void onVersion(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "ver");
    // A missing or unreadable "verok" also reads as 0 and takes this branch, so login goes on only
    // after an explicit non-zero verdict.
    if (read.number("verok") == 0) {
        engine::logWarning("the server wants a newer client version");
        CAppPlatform::updateMsg(read.text("url"));
        return;
    }
    CSVMgr::getSingleton().saveAll();
    state.m_versionOk = true;
    engine::logInfo("uid: %d", state.m_myInfo.uid);
    // Login is requested last, after the tables are saved and the version is marked as accepted.
    HttpClient::getSingleton().login();
}

// Starts a login's own base. The message is read completely into locals and a copy of the record;
// only when nothing was refused are the old lists, cards and scene dropped and the copy stored.
// The "building" messages then fill the base and "initok" closes it.
void onUserInfo(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "userinfo");
    // A copy of the present record, so fields that are neither read nor reset below keep their
    // values.
    UserInfo me = state.m_myInfo;
    me.uid = read.requiredIn("uid", 1, INT_MAX);
    me.sessionid = read.required("sessionid");
    me.curlevel = read.number("curlevel");
    me.exp = read.number("exp");
    me.cup = read.number("cup");
    me.gem = read.amount("gem");
    const int msgNums = read.number("msgnums");
    const int zyValue = read.number("zyvalue");
    me.uname = read.decodedText("uname");
    me.handle = read.text("handle");
    me.prottime = read.number("prottime");
    // Without a server time the old offset stays; the next "time" sets it.
    const bool hasServerTime = message.isMember("curtime");
    // A missing "curtime" is allowed, but one that is present and not a number from 1 up refuses
    // the whole record.
    const int serverNow = hasServerTime ? serverSeconds(read, "curtime") : 0;
    const int lifeDay = read.number("lifeday");
    const int days = read.number("days");
    (void)read.number("vip");
    (void)read.text("lastlogintime");
    if (read.refused()) {
        return;
    }

    // The record is accepted from here on, and what the previous login left behind is cleared
    // before the new base arrives.
    state.m_buildingSerial = 0;
    state.m_attackerSerial = 0;
    state.m_defenderSerial = 0;
    state.m_lifeDay = lifeDay;
    state.m_mails.clear();
    state.m_notices.clear();
    CardMgr& cards = CardMgr::getSingleton();
    cards.onHome();
    cards.m_heroCards.clear();
    cards.m_bag.clear();
    cards.m_rerollsAwaited = 0;
    cards.m_drawsAwaited = 0;
    state.m_myTownhallLevel = 0;
    state.m_gameMode = LogicInfo::kModeHome;

    const int now = LogicInfo::nowSeconds();
    // These values are not in the message. Zeroing them in the copy keeps those of the previous
    // base from being carried into the new one.
    me.gold = 0;
    me.oil = 0;
    me.maxGold = 0;
    me.maxOil = 0;
    me.busyWorkers = 0;
    me.workers = 0;
    me.barrackLevel = 0;
    // The shield's end becomes seconds left: an end of 1500 at 1200 gives 300, an end of 1100
    // gives 0.
    const std::int64_t shieldLeft = static_cast<std::int64_t>(me.prottime) - now;
    me.protLeft = shieldLeft < 1 ? 0 : clampToInt(shieldLeft);
    state.m_myInfo = me;
    engine::logInfo("userinfo uid: %d", me.uid);
    state.m_msgNums = msgNums;
    state.m_zyValue = zyValue;
    if (hasServerTime) {
        takeServerTime(state, serverNow);
    } else {
        state.m_keepAliveTime = now;
    }

    state.clearMyScene();
    state.m_barracks.clear();
    state.m_troophousings.clear();
    // Opens onBuilding again, which ignores buildings while the home counts as loaded.
    state.m_homeLoaded = false;
    state.m_heroBuildingCount = 0;
    state.m_checkInDays = days;
    // Every search queued before this login has had its answer.
    state.m_searchPrices.clear();
}

// Adds one building to the own base. It works only between "userinfo", which clears m_homeLoaded,
// and "initok", which sets it; a building sent outside that span is ignored.
void onBuilding(LogicInfo& state, const Json::Value& message) {
    if (state.m_homeLoaded) {
        return;
    }
    MsgReader read(message, "building");
    const int lastTime = read.amount("lasttime");
    const int curTime = read.amount("curtime");
    std::unique_ptr<UserBuildingInfo> record = readBuildingRecord(read);
    // No record means nothing is added; the state has not been touched up to here.
    if (!record) {
        return;
    }
    // A record in state 2 gets no times, whatever the message says.
    record->lasttime = record->state == 2 ? 0 : lastTime;
    record->curtime = record->state == 2 ? 0 : curTime;
    // A job never has more left than its level's whole build time (a level
    // the table gives no time: a month at most).
    const int rowSeconds = BuildingMgr::getSingleton().getBuildingInfo(record->bid)->buildSeconds();
    const int longest = rowSeconds > 0 ? rowSeconds : kLongestJobSeconds;
    // With a row time of 600, a job of 900 s is cut to 600. With a row time of 0 the limit is
    // 2592000 s and the 900 stay.
    if (record->lasttime > longest) {
        engine::logWarning("building %d at %d,%d: %d s left is more than its build time; %d s kept", record->bid,
                           record->x + 1, record->y + 1, record->lasttime, longest);
        record->lasttime = longest;
    }
    if (building_id::isTownHall(record->bid)) {
        state.m_myTownhallLevel = building_id::levelOf(record->bid);
    }
    // Taken before the move, which leaves `record` null. The building itself stays where it is;
    // only its pointer goes into the list.
    UserBuildingInfo& added = *record;
    state.m_myBuildings.push_back(std::move(record));
    state.onAddBuilding(added);
    CardMgr::getSingleton().onBuilding(added);  // after the hero slot is numbered
}

void onServerTimeMsg(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "time");
    const int serverNow = serverSeconds(read, "curtime");
    if (read.refused()) {
        return;
    }
    takeServerTime(state, serverNow);
}

// Closes the login: the loaded base is marked, stored and refreshed, and only then is the player
// flagged as logged in.
void onInitOk(LogicInfo& state, const Json::Value&) {
    state.clearOtherScene();
    state.m_housingFull = 0;
    state.m_armyDirty = true;
    HttpClient& client = HttpClient::getSingleton();
    // A login after a battle builds the own base into the emptied map scene;
    // until the map scene has its world, every "initok" is a first login.
    ConstructionScene* const scene = state.m_constructionScene;
    bool backHome = false;
    // While the journal is waiting, this does not count as a finished first login and the scene is
    // not sent home.
    if (client.journalState() != HttpClient::kJournalWaiting) {
        // Has to be worked out before both flags are set below. On a second login the first is
        // true and the home not yet loaded, so the result can be true; a repeated "initok" finds
        // the home loaded and gets false.
        backHome = state.m_firstLoginDone && !state.m_homeLoaded && scene && scene->hasWorldLayer();
        state.m_firstLoginDone = true;
    }
    state.m_homeLoaded = true;
    state.storeAccount();
    engine::logInfo("uid: %d", state.m_myInfo.uid);
    // Capped by the maxima as they stand now: 5000 gold with a maximum of 3000 leaves 3000, and a
    // maximum still at 0 leaves nothing.
    state.m_myInfo.gold = std::min(state.m_myInfo.gold, state.m_myInfo.maxGold);
    state.m_myInfo.oil = std::min(state.m_myInfo.oil, state.m_myInfo.maxOil);
    state.onRefurbishAllBarrack();
    state.onRefurbishAllTroophousing();
    state.refurbishBaseInfo();
    state.refurbishSoldierNums();
    state.onRefurbishTownhall();
    // backHome is true only with a scene present, so the pointer needs no second test. The scene
    // goes home after the base values have been refreshed.
    if (backHome) {
        scene->onGoHome();
    }
    state.m_goneHome = false;
    CardMgr::getSingleton().sortItem();
    CardMgr::getSingleton().sortHero();
    state.m_loggedIn = true;
    client.requestAchievement();
}

}  // namespace

// The order of these calls has no effect; the order of the messages does: "userinfo" clears,
// "building" fills, "initok" closes.
void addLoginMsgs(MsgHandlerTable& table) {
    table.add("ver", onVersion);
    table.add("userinfo", onUserInfo);
    table.add("building", onBuilding);
    table.add("time", onServerTimeMsg);
    table.add("initok", onInitOk);
}

}  // namespace fort
