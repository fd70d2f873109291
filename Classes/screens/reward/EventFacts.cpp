/*
 * Connects the event's rules to the live game state. currentFacts copies the values into a plain
 * snapshot for the functions in EventRules, while claimedCounter hands out the stored counter
 * itself. A snapshot does not follow later changes, so it must be taken again after a claim.
 */
#include "screens/reward/EventFacts.h"

#include "fort/card/CardMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildSlots.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/TaskMgr.h"
#include "screens/reward/AchievementRules.h"

namespace event_rules {

namespace {

int completeKinds(const fort::LogicInfo& state) {
    int complete = 0;
    // Counts the kinds from 0 to kKinds - 1 that isComplete accepts; a kind with some of its stars
    // adds nothing.
    for (int kind = 0; kind < fort::AchievementInfo::kKinds; ++kind) {
        complete += achievement_list::isComplete(state.getAchievementStar(kind)) ? 1 : 0;
    }
    return complete;
}

}  // namespace

Facts currentFacts() {
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    Facts facts;
    facts.lifeDay = state.m_lifeDay;
    facts.townHallLevel = state.m_buildNums[fort::BuildSlot::kTownhallLevel];
    facts.completeKinds = completeKinds(state);
    facts.trophies = state.m_myInfo.cup;
    facts.heroLevel = fort::CardMgr::getSingleton().getCardMaxLevel();
    facts.signIns = state.m_loginDay;
    facts.townHalls = state.m_townhallAward;
    facts.achievements = state.m_achievementAward;
    facts.honours = state.m_cupAward;
    facts.heroLevels = state.m_heroLevelAward;
    facts.growthAward = state.m_taskAward;
    facts.currentTaskId = fort::TaskMgr::getSingleton().m_taskId;
    return facts;
}

// Returns a reference, so writing to it changes the player state directly. The fields must stay
// the same five that currentFacts copies, or a claim would not show in the next snapshot.
int& claimedCounter(List list) {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    switch (list) {
        case List::SignIn: return state.m_loginDay;
        case List::TownHall: return state.m_townhallAward;
        case List::Achievements: return state.m_achievementAward;
        case List::Honour: return state.m_cupAward;
        case List::HeroLevel: return state.m_heroLevelAward;
    }
    return state.m_loginDay;
}

}  // namespace event_rules
