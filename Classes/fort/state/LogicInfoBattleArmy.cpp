// The deploy bar: the army a battle may deploy, and the opponent's army.
//
// TEMPORARY: the troop housings and barracks records are not on main yet;
// until they are, the deploy bar holds only the heroes and the army's
// bookkeeping does nothing. The full bodies replace these when they land.
#include "fort/battle/BattleScene.h"
#include "fort/card/CardMgr.h"
#include "fort/state/LogicInfo.h"

namespace fort {

void LogicInfo::refurbishFightSoldierInfo() {
    m_usedFightSoldiers.clear();
    m_fightSoldiers.clear();
    m_fightUnitsLeft = 0;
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
    addFightSoldier(m_fightSoldiers, id, count);
}

void LogicInfo::setSoldier2Fight(int id) {
    battleScene().setDeployUnit(id);
}

void LogicInfo::refurbishOtherFightSoldierInfo() {
    m_otherFightSoldiers.clear();
}

void LogicInfo::addOtherFightSoldierInfo(int id, int count) {
    addFightSoldier(m_otherFightSoldiers, id, count);
}

void LogicInfo::takeDeployedSoldier(int) {}

void LogicInfo::settleArmy() {}

void LogicInfo::forgetArmy() {}

}  // namespace fort
