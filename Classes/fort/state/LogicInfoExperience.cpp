/*
 * Adds experience to the player's total and lets the level table turn it into levels, with a sound
 * and a notification for each step.
 */
#include "fort/state/LogicInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/table/ExperienceLevels.h"

namespace fort {

void LogicInfo::addExp(int amount) {
    const std::int64_t exp = static_cast<std::int64_t>(m_myInfo.exp) + amount;
    m_myInfo.exp = static_cast<int>(std::clamp<std::int64_t>(exp, INT_MIN, INT_MAX));
    const ExperienceLevels& levels = ExperienceLevels::getSingleton();
    // One gain may cover several levels, so the loop runs until levelUpOnce reports none.
    while (levels.levelUpOnce(&m_myInfo.curlevel, &m_myInfo.exp)) {
        SoundMgr::getSingleton().playEffect("levelup.wav");
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::LevelUp);
    }
    SoundMgr::getSingleton().playEffect("getexp.wav");
}

}  // namespace fort
