// Hit points between battles and skill experience of the bag entries.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/card/CardMgr.h"
#include "fort/card/HeroRecovery.h"
#include "fort/card/SkillExp.h"
#include "fort/unit/PersonMgr.h"

namespace fort {

int CardMgr::getFullHP(int cardId, int level) const {
    const int unitId = getSoldierIDEx(cardId, level);
    // Unit id 0 is getSoldierIDEx()'s answer for an unknown card or a level out of range, so it
    // ends here without asking the unit table.
    return unitId == 0 ? 0 : PersonMgr::getSingleton().getFullHP(unitId);
}

// An unknown bag id, card or unit counts as not full, so missing data does not make a hero look
// ready.
bool CardMgr::isFullIn(const std::vector<BagItemInfo>& bag, int bagId) const {
    const BagItemInfo* const card = findIn(bag, bagId);
    if (!card) {
        return false;
    }
    const CardInfo* const row = getNode(card->cardid);
    if (!row) {
        return false;
    }
    // The level-0 unit, as the server counts a hero ready for battle.
    const SoldierInfo* const unit = PersonMgr::getSingleton().getSoldierInfo(row->soldierid);
    // If the level-0 unit has 500 Hitpoints, a hero with curhp 500 is full here at any level, even
    // where getFullHP() for its own level is higher and countFullHPTime() still has seconds to
    // count.
    return unit && card->curhp >= unit->Hitpoints;
}

bool CardMgr::isFullHP(int bagId) const {
    return isFullIn(m_bag, bagId);
}

bool CardMgr::isOtherFullHP(int bagId) const {
    return isFullIn(m_otherBag, bagId);
}

// Goes through every entry instead of stopping at the first match, and stores hp as given, without
// limiting it to the full hit points.
void CardMgr::setOwnHp(int bagId, int hp) {
    for (std::vector<BagItemInfo>* list : {&m_bag, &m_heroCards}) {
        for (BagItemInfo& card : *list) {
            if (card.bagid == bagId) {
                card.curhp = hp;
            }
        }
    }
}

void CardMgr::setFullHP(int bagId, int hp) {
    setOwnHp(bagId, hp);
}

// hp is the new value, not a difference: 40 sets curhp to 40 whatever it was before.
void CardMgr::chgHeroHP(int bagId, int hp) {
    setOwnHp(bagId, hp);
}

int CardMgr::countRecoverHPTime(int bagId) const {
    const BagItemInfo* const card = findOwn(bagId);
    return card ? HeroRecovery::secondsPerTenth(card->curlevel) : 0;
}

int CardMgr::countFullHPTime(int bagId) const {
    const BagItemInfo* const card = findOwn(bagId);
    // A card without a row stops here, before getFullHP() would hand the rule a full value of 0.
    if (!card || !getNode(card->cardid)) {
        return 0;
    }
    return countFullHPTimeEx(card->cardid, card->curlevel, card->curhp);
}

// Works on plain numbers and needs no bag entry, so a caller can ask about a level or hit points
// that no card has.
int CardMgr::countFullHPTimeEx(int cardId, int level, int currentHp) const {
    return HeroRecovery::secondsToFull(getFullHP(cardId, level), level, currentHp);
}

int CardMgr::countRecoverHP(int cardId, int level, int currentHp, int elapsedSeconds) const {
    if (!getNode(cardId)) {
        return 0;
    }
    return HeroRecovery::regained(getFullHP(cardId, level), level, currentHp, elapsedSeconds);
}

int CardMgr::getRecoverHPInfo(int bagId, int& step, int& total) const {
    const int toFull = countFullHPTime(bagId);
    // At 30 seconds per tier and 120 seconds to full, total is 300, step is 180 and 120 is
    // returned. For an unknown bag id all three are 0.
    total = 10 * countRecoverHPTime(bagId);
    step = total - toFull;
    return toFull;
}

int CardMgr::getSkillLevelUpNeedExp(int cardId, int level) const {
    return SkillExp::levelUpNeed(cardId, level);
}

int CardMgr::getTotalSkillExp(int cardId, int skillLevel, int skillExp) const {
    return SkillExp::total(cardId, skillLevel, skillExp);
}

int CardMgr::countSkillLevel(int cardId, int& level, int& leftover, int totalExp) const {
    SkillExp::levelOf(cardId, totalExp, level, leftover);
    return 1;
}

int CardMgr::countUpSkillInfo(int& level, int& exp, int& gained, int targetBagId,
                              const std::array<int, kFeeders>& feederBagIds) const {
    // The outputs are cleared before the search so that a missing target leaves zeros, not the
    // caller's old values.
    level = 0;
    exp = 0;
    gained = 0;
    const BagItemInfo* const target = findOwn(targetBagId);
    if (!target) {
        return 0;
    }
    level = target->skilllevel;
    exp = target->skillexp;
    const std::int64_t base = getTotalSkillExp(target->cardid, target->skilllevel, target->skillexp);
    std::int64_t fed = 0;
    for (const int feederId : feederBagIds) {
        // Ids of 0 or below mark unused places, and ids not in the bag are skipped in the same
        // way.
        const BagItemInfo* const feeder = feederId > 0 ? findOwn(feederId) : nullptr;
        if (!feeder) {
            continue;
        }
        // A feeder gives all the skill experience it has gathered, plus its row's exp when the
        // catalogue knows it. A total of 100 with a row exp of 50 adds 150.
        fed += getTotalSkillExp(feeder->cardid, feeder->skilllevel, feeder->skillexp);
        if (const CardInfo* const row = getNode(feeder->cardid)) {
            fed += row->exp;
        }
    }
    const auto clamp32 = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    gained = clamp32(fed);
    // The new level is worked out from the target's whole total, not from its leftover: a base of
    // 250 and 180 fed are resolved as 430. The sum is made in 64 bits and limited to int only
    // here, so it cannot wrap.
    countSkillLevel(target->cardid, level, exp, clamp32(base + fed));
    return 1;
}

}  // namespace fort
