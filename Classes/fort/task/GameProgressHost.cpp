/*
 * Adapts the live game singletons to the ProgressHost interface. Queries read the player state,
 * the card manager or the tutorial at the moment of the call, and the money, experience and gem
 * changes are forwarded to LogicInfo. The object holds no state of its own.
 */
#include "fort/task/GameProgressHost.h"

#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace {

constexpr int kUnbought = -1;

}  // namespace

int GameProgressHost::tutorialStep() const {
    // The tutorial's own step, not the stored value it resumed from: the
    // step machine moves on (and corrects the step by the base) without
    // that value following.
    return GuideMgr::getSingleton().step;
}

std::vector<BaseBuilding> GameProgressHost::ownBuildings() const {
    std::vector<BaseBuilding> base;
    for (const auto& record : LogicInfo::getSingleton().m_myBuildings) {
        // Empty entries and records in the unbought state are left out, so the census functions
        // never count them. The id and state are copied, so the result does not follow later
        // changes.
        if (record && record->state != kUnbought) {
            base.push_back({record->bid, record->state});
        }
    }
    return base;
}

std::vector<DeployCount> GameProgressHost::rebuildDeployList() {
    LogicInfo& state = LogicInfo::getSingleton();
    // Has to run before the loop, which copies whatever entries this call leaves in
    // m_fightSoldiers.
    state.refurbishFightSoldierInfo();
    std::vector<DeployCount> list;
    for (const FightSoldierInfo& entry : state.m_fightSoldiers) {
        list.push_back({entry.id, entry.count});
    }
    return list;
}

int GameProgressHost::playerLevel() const {
    return LogicInfo::getSingleton().m_myInfo.curlevel;
}

int GameProgressHost::heroMaxLevel() const {
    return CardMgr::getSingleton().getCardMaxLevel();
}

int GameProgressHost::skillMaxLevel() const {
    return CardMgr::getSingleton().getSkillMaxLevel();
}

int GameProgressHost::defenceWins() const {
    return LogicInfo::getSingleton().m_defenceWin;
}

void GameProgressHost::chgMoney(int moneyCode, int amount) {
    LogicInfo::getSingleton().chgMoney(moneyCode, amount);
}

void GameProgressHost::addExp(int amount) {
    LogicInfo::getSingleton().addExp(amount);
}

void GameProgressHost::chgGem(int amount) {
    LogicInfo::getSingleton().chgGem(amount);
}

}  // namespace fort
