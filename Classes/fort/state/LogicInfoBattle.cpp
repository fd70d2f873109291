// The battle flow: into a battle (search, chosen player, counter-attack,
// visit, stage, replay), the fight (deploys, destruction, loot, the end
// test, the stop) and home again.
#include <algorithm>

#include "engine/base/Log.h"
#include "fort/battle/BattleRules.h"
#include "fort/battle/BattleScene.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/RandMgr.h"
#include "fort/building/Building.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/BattleUpload.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/MoneyCode.h"
#include "fort/util/PlainRand.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

// Four plain values go into the battle log, so damage or looting done to the record later in the
// fight cannot alter what was logged.
FightRecord snapshotOf(const UserBuildingInfo& record) {
    return {record.bid, record.x, record.y, record.state};
}

}  // namespace

int LogicInfo::countWarCup(int stars, int townhallDiff, int cupDiff) {
    return battle_rules::countWarCup(stars, townhallDiff, cupDiff);
}

// ----- into a battle ---------------------------------------------------------

int LogicInfo::findAttackUser() {
    // The result is the price the player cannot meet. 0 means the search went out or was refused
    // because a login is pending.
    const int price = getFindGold();
    if (m_myInfo.gold < price) {
        return price;
    }
    if (outingRefused()) {
        return 0;
    }
    awaitBase();
    // The price is booked before the request leaves, so the queue in m_searchPrices has its entry
    // by the time the answer is handled.
    paySearch(price);
    readyForRaid();
    HttpClient::getSingleton().findUser();
    return 0;
}

void LogicInfo::findAttackUserEx(int uid) {
    if (outingRefused()) {
        return;
    }
    awaitBase();
    paySearch(getFindGold());
    readyForRaid();
    HttpClient::getSingleton().attackUserEx(uid);
}

void LogicInfo::findAttackUserFC(int uid, int logid) {
    if (outingRefused()) {
        return;
    }
    awaitBase();
    // A free search still queues a price of 0. Each handled answer takes one entry off the front,
    // so with {0, 500} queued the first answer settles nothing and the second settles the 500.
    // Without the 0, the first answer would settle the wrong search.
    m_searchPrices.push_back(0);
    readyForRaid();
    HttpClient::getSingleton().attackUserFC(uid, logid);
}

void LogicInfo::attackUserEx(int uid) {
    if (outingRefused()) {
        return;
    }
    awaitBase();
    m_searchPrices.push_back(0);
    clearOtherScene();
    HttpClient::getSingleton().attackUserEx(uid);
}

void LogicInfo::viewUserEx(int uid) {
    if (outingRefused()) {
        return;
    }
    awaitBase();
    // The own base leaves the scene for a visit, so it no longer counts as loaded.
    m_homeLoaded = false;
    m_fightDeployed = false;
    clearMyScene();
    clearOtherScene();
    // The bar is rebuilt whatever m_armyDirty says, and the flag is left alone. If it was set, the
    // next raid still rebuilds the bar through refreshFightSoldiers.
    refurbishFightSoldierInfo();
    HttpClient::getSingleton().viewUserEx(uid);
}

void LogicInfo::attackStage(int id) {
    if (outingRefused()) {
        return;
    }
    awaitBase();
    // Kept for the way home, where goHome names this stage when it reports the stars.
    m_stageId = id;
    m_fightDeployed = false;
    // A stage is fought with the army as a search would be (the bar would
    // otherwise stay as it was, empty after a login). The own base stays: a
    // defence stage is fought on a copy of it.
    refreshFightSoldiers();
    clearOtherScene();
    HttpClient::getSingleton().startStage(id);
}

void LogicInfo::chg2Replay(int logid) {
    if (outingRefused()) {
        return;
    }
    chg2Wait();
    m_replayLogId = logid;
    CardMgr& cards = CardMgr::getSingleton();
    cards.m_bag.clear();
    cards.m_heroCards.clear();
    cards.m_otherBag.clear();
    HttpClient::getSingleton().requestBattleLogDetail(logid);
}

// Only the local list changes and no request is sent. The loop does not stop at the first match,
// so every entry with this logid is marked.
void LogicInfo::revenge(int logid) {
    for (FightMsg& entry : m_defenceLogs) {
        if (entry.logid == logid) {
            entry.isattack = 1;
        }
    }
}

// Each way out to another base asks this first, before a price is booked or the wait state
// entered, so a refusal leaves the state as it was.
bool LogicInfo::outingRefused() const {
    if (!HttpClient::getSingleton().sessionPending()) {
        return false;
    }
    engine::logInfo("battle: refused while the login is out; the own base is on its way");
    return true;
}

// Clearing m_fightBegun makes the first drop on the next base run beginFight again. Otherwise that
// fight would go on with the clock, score and snapshots of the last one.
void LogicInfo::awaitBase() {
    chg2Wait();
    m_fightBegun = false;
}

// Only the local balance changes here. For a price of 500 the gold falls by 500 at once;
// onSearchAnswered then either sends the 500 to the server or puts it back.
void LogicInfo::paySearch(int price) {
    chgMoney(MoneyCode::Gold, -price);
    m_searchPrices.push_back(price);
}

// Settles the oldest open search, so answers must arrive in the order the searches were sent. An
// answer with nothing queued is ignored, and a price of 0 is taken off the queue without any
// booking.
void LogicInfo::onSearchAnswered(bool found) {
    if (m_searchPrices.empty()) {
        return;
    }
    const int price = m_searchPrices.front();
    m_searchPrices.pop_front();
    if (price <= 0) {
        return;
    }
    // Sent with the base it paid for: a search lost on the way (a kill, a
    // reload) leaves no payment in the journal.
    if (found) {
        HttpClient::getSingleton().subMoney(0, price, 0);
    } else {
        chgMoney(MoneyCode::Gold, price);
    }
}

// Returns true only when the bar was rebuilt, which tells readyForRaid whether the own scene has
// to go as well. goHome sets the flag, so the first battle after a return rebuilds the bar.
bool LogicInfo::refreshFightSoldiers() {
    if (!m_armyDirty) {
        return false;
    }
    refurbishFightSoldierInfo();
    m_armyDirty = false;
    return true;
}

void LogicInfo::readyForRaid() {
    m_fightDeployed = false;
    // A changed army makes a new troop bar; the own base is laid out again
    // when the raid is over.
    if (refreshFightSoldiers()) {
        clearMyScene();
    }
    clearOtherScene();
}

// ----- the fight ---------------------------------------------------------------

void LogicInfo::beginFight() {
    RandMgr::getSingleton().initRandWar();
    // Every fight starts this generator from the same constant, so the same draws in the same
    // order give the same numbers.
    PlainRand::shared().restart(kBattlePlainRandStart);
    m_fightStars = 0;
    m_fightStopped = false;
    m_fightBegun = true;
    m_fightClockMs = 0;
    m_fightScore = FightScoreInfo{};
    m_warParam = WarParam{};
    // Counted before any unit lands, because this is the divisor of the destruction ratio. It must
    // follow the reset of m_fightScore above, which would wipe it.
    m_fightScore.total = battleScene().countBuildingNums();
    m_fightScore.attacker = FightPlayer::of(m_myInfo);
    m_fightScore.defender = FightPlayer::of(m_otherInfo);
    std::vector<FightRecord> snapshots;
    snapshots.reserve(m_otherBuildings.size());
    for (const auto& record : m_otherBuildings) {
        snapshots.push_back(snapshotOf(*record));
    }
    m_fightLog.setSnapshots(snapshots);
}

// This list grows by one per drop, and goHome hands it to the score as the kinds used in the raid.
void LogicInfo::addUsedFightSoldier(int id) {
    addFightSoldier(m_usedFightSoldiers, id, 1);
}

// A kind that has run out keeps its entry with a count of 0, so finding the id is not enough.
bool LogicInfo::canDeploy(int id) const {
    return !m_fightStopped && std::any_of(m_fightSoldiers.begin(), m_fightSoldiers.end(), [id](const FightSoldierInfo& s) {
               return s.id == id && s.count >= 1;
           });
}

void LogicInfo::dropSoldier2Fight(int x, int y) {
    if (m_fightStopped) {
        return;
    }
    // This flag decides what the battle costs: without a drop, onStopAttack gives no trophies and
    // goHome neither settles the army nor uploads a raid.
    m_fightDeployed = true;
    // The fight starts with the first drop, not when the base appears. It has to start before the
    // drop is recorded, as beginFight sets the clock to zero and takes the snapshots.
    if (!m_fightBegun) {
        beginFight();
    }
    BattleScene& scene = battleScene();
    const int id = scene.deployUnit();
    auto entry = std::find_if(m_fightSoldiers.begin(), m_fightSoldiers.end(),
                              [id](const FightSoldierInfo& soldier) { return soldier.id == id; });
    if (entry == m_fightSoldiers.end() || entry->count < 1) {
        return;
    }
    addUsedFightSoldier(id);
    // The drop is logged before the unit is put on the map and before its first target, so in the
    // log a unit exists before it is told where to go.
    onAddCtrl_DropSoldier(id, x, y);
    takeDeployedSoldier(id);
    // A unit that comes back without a value has no target to log, yet it is still spent below.
    if (const std::optional<DeployedUnit> unit = scene.deployAttacker(id, x, y)) {
        const int kind = static_cast<int>(unit->target);
        // Side 0 is the attacker. A unit of the other side is logged under the defenders' codes,
        // which have their own indexes.
        if (unit->side == 0) {
            onAddCtrl_chgAtkDest(unit->index, kind, unit->targetIndex);
        } else {
            onAddCtrl_chgDefDest(unit->index, kind, unit->targetIndex);
        }
    }
    // Both counts fall together, since m_fightUnitsLeft is the sum over the bar and isFinishAttack
    // reads only that sum. The entry itself stays in the bar at 0.
    --entry->count;
    --m_fightUnitsLeft;
    notify(NotifyId::UnitDeployed);
}

// Logs the destruction, hands out what onDropOutRes had not yet drained, then counts the building.
// A wall goes only into the war counters and never into the ratio. Other buildings raise it: 10 of
// 40 destroyed gives 0.25.
void LogicInfo::onDestroyBuilding(Building& building) {
    onAddCtrl_DestroyBuidling(building.sceneIndex);
    if (UserBuildingInfo* const record = building.record) {
        const battle_rules::Loot loot = battle_rules::takeRemainingLoot(*record);
        handOutLoot(loot);
    }
    const int kind = building_id::kindOf(building.buildingId);
    if (building.kind == Building::kWall) {
        ++m_warParam.wall;
    } else {
        ++m_fightScore.destroyed;
        // A base with nothing to count leaves the ratio as it was instead of dividing by zero.
        if (m_fightScore.total > 0) {
            m_fightScore.ratio = static_cast<float>(m_fightScore.destroyed) / static_cast<float>(m_fightScore.total);
        }
        // The town hall's star is given at once. The stop works out the final stars from this
        // count and the ratio, so the star must not be added again there.
        if (kind == building_id::kTownHall) {
            ++m_warParam.townhall;
            ++m_fightStars;
            notify(NotifyId::TownHallDestroyed);
        } else if (kind == building_id::kWorkerHut) {
            ++m_warParam.worker;
        } else if (kind == building_id::kMortar) {
            ++m_warParam.mortar;
        }
    }
    notify(NotifyId::LootChanged);
    SoundMgr::getSingleton().playEffect("building_destroy.mp3");
}

void LogicInfo::onDropOutRes(Building& building, int lostHp, int maxHp) {
    // Hits that land after the stop bring no loot, so the score does not change once the trophies
    // are settled.
    if (m_fightStopped) {
        return;
    }
    // The share drained follows the hit points lost and is taken out of the record, so
    // onDestroyBuilding finds only the rest.
    if (UserBuildingInfo* const record = building.record) {
        handOutLoot(battle_rules::drainLoot(*record, lostHp, maxHp));
    }
    // The bursts follow what the building can hold, not what is left in it:
    // a replay, whose records carry no stored amounts, shows (and draws the
    // random numbers of) the same bursts as its raid.
    const BuildingInfo& row = building.getBuildingInfo();
    if (row.capacityOf(MoneyCode::Gold) > 0) {
        battleScene().showLootBurst(building, true);
        SoundMgr::getSingleton().playEffect("get_gold.mp3");
    }
    if (row.capacityOf(MoneyCode::Oil) > 0) {
        battleScene().showLootBurst(building, false);
        SoundMgr::getSingleton().playEffect("get_oil.mp3");
    }
    notify(NotifyId::LootChanged);
}

// Moves loot from the opponent's balance to the score, by equal amounts, so the two always agree.
// The callers have already taken it out of the building's record. The player's own balance is not
// touched here.
void LogicInfo::handOutLoot(const battle_rules::Loot& loot) {
    const int gold = battle_rules::capLoot(loot.gold, m_otherInfo.gold);
    const int oil = battle_rules::capLoot(loot.oil, m_otherInfo.oil);
    // A campaign stage's loot is shown, never taken.
    if (isAttackStage()) {
        return;
    }
    m_otherInfo.gold -= gold;
    m_otherInfo.oil -= oil;
    m_fightScore.gold += gold;
    m_fightScore.oil += oil;
}

bool LogicInfo::isFinishAttack() {
    battle_rules::EndState state;
    state.defenceStage = isAttackStageDef();
    // The stage manager is asked only in a defence stage; in other battles the waves count as not
    // spent.
    state.wavesSpent = state.defenceStage && DefenceStageMgr::getSingleton().isEnd();
    // The end test only asks whether any are left.
    state.attackersLeft = battleScene().hasSoldierLeft(0) ? 1 : 0;
    state.buildingsLeft = battleScene().hasBuildingLeft() ? 1 : 0;
    state.unitsToDeploy = m_fightUnitsLeft;
    const battle_rules::EndVerdict verdict = battle_rules::endTest(state);
    // A negative star count means the test has no say on the stars, and those won so far stay. A
    // count of 0 or more replaces them, even when the battle is not over.
    if (verdict.stars >= 0) {
        m_fightStars = verdict.stars;
    }
    return verdict.over;
}

// Settles stars and trophies once; further calls return at once. In a defence stage the stars stay
// as isFinishAttack left them.
void LogicInfo::onStopAttack(bool keepScene) {
    if (m_fightStopped) {
        return;
    }
    if (isAttackStageDef()) {
        m_fightScore.cup = 0;
    } else {
        m_fightStars = battle_rules::starsAtStop(m_fightStars, m_fightScore.ratio);
        // A campaign stage is fought against no player: no trophies change.
        const bool againstPlayer = !isAttackStage();
        // The town hall difference is the opponent's level minus the own one: 7 against 5 gives 2.
        // A raid without a single drop changes no trophies.
        m_fightScore.cup = m_fightDeployed && againstPlayer
                               ? countWarCup(m_fightStars, m_otherTownhallLevel - m_myTownhallLevel,
                                             battle_rules::cupDifference(m_otherInfo.cup, m_myInfo.cup))
                               : 0;
    }
    // Set before the scene is told to stop, so a call that came back here from the scene would
    // find the battle settled.
    m_fightStopped = true;
    // The end mark uses the drop format, with kEnd in place of a unit id and -1 for both
    // coordinates. It closes the log that reportBattle uploads.
    onAddCtrl_DropSoldier(FightCode::kEnd, -1, -1);
    m_fightBegun = false;
    if (!keepScene) {
        battleScene().onStopAttack();
    }
}

// Runs once per outing. The order matters: the army is settled and the raid uploaded while the
// army lists and the score still exist, and only then are they cleared.
void LogicInfo::goHome(bool keepScene, bool post) {
    if (m_goneHome) {
        return;
    }
    m_goneHome = true;
    m_armyDirty = true;
    HttpClient& client = HttpClient::getSingleton();
    // Must come before forgetArmy below, which empties the troop housings this works on.
    if (post && m_fightDeployed) {
        settleArmy();
    }
    if (isRealAttackMode()) {
        // The kinds have to be in the score before reportBattle turns it into bytes, or the upload
        // would go without them.
        m_fightScore.setKinds(m_usedFightSoldiers);
        if (post && m_fightDeployed) {
            reportBattle();
        }
        clearMyScene();
    } else if (isAttackStage() || isAttackStageDef()) {
        client.endStage(m_stageId, m_fightStars);
    }
    BattleScene& scene = battleScene();
    // The heroes' hit points are sent before the next line clears them.
    scene.sendHeroHP();
    scene.clearHeroHP();
    forgetArmy();
    // With keepScene the score stays readable and no login is sent; the own base is then still to
    // be fetched by someone else.
    if (!keepScene) {
        chg2Wait();
        m_homeLoaded = false;
        scene.clearScene();
        client.login();
        m_fightScore = FightScoreInfo{};
    }
}

void LogicInfo::reportBattle() {
    BattleUpload upload;
    const FightScoreInfo::Bytes result = m_fightScore.toBytes();
    // The whole score travels as bytes, while gold, oil and the war counters are also sent as
    // fields of their own.
    upload.result.assign(result.begin(), result.end());
    upload.detail = m_fightLog.get();
    upload.wall = m_warParam.wall;
    upload.townhall = m_warParam.townhall;
    upload.worker = m_warParam.worker;
    upload.mortar = m_warParam.mortar;
    upload.gold = m_fightScore.gold;
    upload.oil = m_fightScore.oil;
    // The level difference has the opposite sign to the one in onStopAttack: own level 5 against 7
    // is sent as -2.
    HttpClient::getSingleton().addBattleLog(m_otherInfo.uid, m_fightStars, m_myTownhallLevel - m_otherTownhallLevel,
                                            upload);
}

// Narrower than isCanDestroyBuidling: a wall can be destroyed but does not need to be.
bool LogicInfo::isNeedDestroyBuidling(int id) {
    return isCanDestroyBuidling(id) && !building_id::isWall(id);
}

// The clan castle is ruled out by kind, whatever isDestructible says of its id.
bool LogicInfo::isCanDestroyBuidling(int id) {
    return !building_id::isKind(id, building_id::kClanCastle) && building_id::isDestructible(id);
}

}  // namespace fort
