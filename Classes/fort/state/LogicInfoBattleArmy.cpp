// The deploy bar: the army a battle may deploy, and the opponent's army.
#include "fort/battle/BattleScene.h"
#include "fort/card/CardMgr.h"
#include "fort/state/LogicInfo.h"

namespace fort {

void LogicInfo::refurbishFightSoldierInfo() {
    m_usedFightSoldiers.clear();
    m_fightSoldiers.clear();
    m_fightUnitsLeft = 0;
    for (const auto& [index, housing] : m_troophousings) {
        for (const TroophousingSoldierInfo& entry : housing.entries) {
            if (entry.count > 0) {
                addFightSoldierInfo(entry.soldierId, entry.count);
            }
        }
    }
    // Only what the bar holds is left to deploy: a kind the barracks cannot
    // field would keep the battle from ever running out of units.
    for (const FightSoldierInfo& entry : m_fightSoldiers) {
        m_fightUnitsLeft += entry.count;
    }
    sortFightSoldiers(m_fightSoldiers);
    // The heroes stand in front, the last slot first; an empty slot ends them.
    const CardMgr& cards = CardMgr::getSingleton();
    for (int slot = 0; slot < CardMgr::kHeroSlots; ++slot) {
        const int cardId = cards.getHeroID(slot);
        if (cardId == 0) {
            break;
        }
        if (!cards.getNode(cardId) || !battleScene().isHeroFullHP(slot)) {
            continue;
        }
        const int unitId = cards.getSoldierID(slot) + cards.getSoldierLevel(slot);
        m_fightSoldiers.insert(m_fightSoldiers.begin(), FightSoldierInfo{unitId, 1});
        ++m_fightUnitsLeft;
    }
}

void LogicInfo::addFightSoldierInfo(int id, int count) {
    if (canRecruitSoldier(id, false)) {
        addFightSoldier(m_fightSoldiers, id, count);
    }
}

void LogicInfo::setSoldier2Fight(int id) {
    battleScene().setDeployUnit(id);
}

void LogicInfo::refurbishOtherFightSoldierInfo() {
    m_otherFightSoldiers.clear();
    for (const auto& [index, housing] : m_otherTroophousings) {
        for (const TroophousingSoldierInfo& entry : housing.entries) {
            if (entry.count > 0) {
                addOtherFightSoldierInfo(entry.soldierId, entry.count);
            }
        }
    }
    sortFightSoldiers(m_otherFightSoldiers);
}

void LogicInfo::addOtherFightSoldierInfo(int id, int count) {
    if (canRecruitSoldier(id, true)) {
        addFightSoldier(m_otherFightSoldiers, id, count);
    }
}

void LogicInfo::takeDeployedSoldier(int id) {
    delSoldierFromTroophousing(id);
}

void LogicInfo::settleArmy() {
    onRefurbishAllTroophousing();
}

void LogicInfo::forgetArmy() {
    m_barracks.clear();
    m_troophousings.clear();
}

}  // namespace fort
