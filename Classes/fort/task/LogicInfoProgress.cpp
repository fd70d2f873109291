// The player state's part in the task chain and the achievements: the task
// rows, the seventeen counters and star counts, their current steps, the
// counter hooks, the claim and its notifications.
#include <climits>

#include "engine/base/Log.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ProgressHost.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

// Indexes into m_achievementVals for the counters that the obstacle and war hooks raise directly.
// The building hook gets its index from AchievementInfo::kindOfBuilding instead.
constexpr int kObstacles = 3;
constexpr int kGold = 5;
constexpr int kGrain = 6;
constexpr int kTrophies = 7;
constexpr int kWalls = 9;
constexpr int kTownHalls = 10;
constexpr int kWorkerHuts = 11;
constexpr int kWins = 12;
constexpr int kMortars = 15;

bool isKind(int kind) {
    return kind >= 0 && kind < AchievementInfo::kKinds;
}

// Counters from the server may stand anywhere; a hook never wraps them.
int saturatingAdd(int value, int amount) {
    // The limit is moved to the other side by subtraction so that the test itself cannot overflow:
    // at INT_MAX - 2, adding 5 gives INT_MAX.
    if (amount > 0 && value > INT_MAX - amount) {
        return INT_MAX;
    }
    if (amount < 0 && value < INT_MIN - amount) {
        return INT_MIN;
    }
    return value + amount;
}

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

}  // namespace

const TaskInfo* LogicInfo::getTaskInfo(int taskId) const {
    return TaskMgr::getSingleton().getNode(taskId);
}

int LogicInfo::getAchievementVal(int kind) const {
    // The -1 marks an invalid kind, and the star lookup below does the same; getCurAchievementNode
    // turns a negative star count into null.
    return isKind(kind) ? m_achievementVals[kind] : -1;
}

int LogicInfo::getAchievementStar(int kind) const {
    return isKind(kind) ? m_achievementStars[kind] : -1;
}

const AchievementNode* LogicInfo::getCurAchievementNode(int kind) const {
    const int stars = getAchievementStar(kind);
    return stars < 0 ? nullptr : AchievementInfo::getSingleton().getCurrentNode(kind, stars);
}

bool LogicInfo::canRequireAchievementAward(int kind) const {
    const AchievementNode* const step = getCurAchievementNode(kind);
    // A kind whose steps are all claimed has no current step and so is never claimable.
    return step && getAchievementVal(kind) >= step->VAL;
}

float LogicInfo::getAchievementPro(int kind) const {
    const AchievementNode* const step = getCurAchievementNode(kind);
    if (!step) {
        return 0.0f;
    }
    if (step->VAL <= 0) {
        // A step that needs nothing is reached; no division by its target.
        return canRequireAchievementAward(kind) ? 1.0f : 0.0f;
    }
    // Not capped at 1: a counter of 15 against a target of 10 gives 1.5.
    return static_cast<float>(getAchievementVal(kind)) / static_cast<float>(step->VAL);
}

int LogicInfo::countAchievementNums() const {
    int count = 0;
    for (int kind = 0; kind < AchievementInfo::kKinds; ++kind) {
        count += canRequireAchievementAward(kind) ? 1 : 0;
    }
    return count;
}

void LogicInfo::UpgradeAchievementStar(int kind) {
    if (isKind(kind) && m_achievementStars[kind] < INT_MAX) {
        ++m_achievementStars[kind];
    }
}

void LogicInfo::requireAchievementAward(int kind) {
    // All refusals happen before anything is sent or changed, so a refused claim leaves the
    // counters, stars and rewards untouched.
    const char* const key = getAchievementString(kind);
    const AchievementNode* const step = getCurAchievementNode(kind);
    if (!key || !step || getAchievementVal(kind) < step->VAL) {
        return;
    }
    // While an offline journal waits the request would be dropped unsent, so
    // the claim waits too rather than pay what the server never hears of.
    if (HttpClient::getSingleton().journalState() == HttpClient::kJournalWaiting) {
        engine::logWarning("achievement award of kind %d refused: the offline journal waits to be replayed", kind);
        return;
    }
    // Taken before the star count rises, so the rewards paid are those of the step just checked
    // and not of the one that becomes current.
    const AchievementNode paid = *step;
    HttpClient::getSingleton().requireAchievementAward(kind);
    // Precedes the notifications so that listeners already see the next step. The counter is not
    // reduced: at 12, with steps needing 5 and 10, two claims in a row succeed.
    UpgradeAchievementStar(kind);
    ProgressHost& game = ProgressHost::current();
    game.addExp(paid.EXP);
    game.chgGem(paid.GEM);
    notify(NotifyId::MoneyChanged);
    notify(NotifyId::AchievementChanged);
    // Sent even when nothing is claimable any more, unlike in onAchievementChg, because the claim
    // itself may have changed the number of claimable kinds.
    notify(NotifyId::AchievementClaimable);
}

void LogicInfo::onAchievementChg() {
    notify(NotifyId::AchievementChanged);
    if (countAchievementNums() >= 1) {
        notify(NotifyId::AchievementClaimable);
    }
}

void LogicInfo::onAchievement_BuildingComplete(int buildingId) {
    const int kind = AchievementInfo::kindOfBuilding(buildingId);
    const int level = buildingId % 100;
    // The kind is tested first because it is the array index. The counter holds the highest level
    // reached: barracks 302 sets kind 4 to 2, and finishing a 301 afterwards changes nothing and
    // notifies nobody.
    if (kind < 0 || m_achievementVals[kind] >= level) {
        return;
    }
    m_achievementVals[kind] = level;
    onAchievementChg();
}

void LogicInfo::onAchievement_RemoveOtherOK() {
    m_achievementVals[kObstacles] = saturatingAdd(m_achievementVals[kObstacles], 1);
    onAchievementChg();
}

void LogicInfo::onAchievement_WarEnd(bool won, int warwall, int wartownhall, int warworker, int warmortar,
                                     int wargold, int warelixir, int cup) {
    // Only the win counter depends on the result; the destroyed buildings and the loot below are
    // added after a lost war too.
    if (won) {
        m_achievementVals[kWins] = saturatingAdd(m_achievementVals[kWins], 1);
    }
    m_achievementVals[kWalls] = saturatingAdd(m_achievementVals[kWalls], warwall);
    m_achievementVals[kTownHalls] = saturatingAdd(m_achievementVals[kTownHalls], wartownhall);
    m_achievementVals[kWorkerHuts] = saturatingAdd(m_achievementVals[kWorkerHuts], warworker);
    m_achievementVals[kMortars] = saturatingAdd(m_achievementVals[kMortars], warmortar);
    m_achievementVals[kGold] = saturatingAdd(m_achievementVals[kGold], wargold);
    m_achievementVals[kGrain] = saturatingAdd(m_achievementVals[kGrain], warelixir);
    // This counter is a maximum, not a sum, so a lower cup value leaves it alone.
    if (cup > m_achievementVals[kTrophies]) {
        m_achievementVals[kTrophies] = cup;
    }
    // Called once after all counters are updated, so the claimable count it takes covers the whole
    // war.
    onAchievementChg();
}

}  // namespace fort
