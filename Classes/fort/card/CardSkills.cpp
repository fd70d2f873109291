/*
 * Cleans the talent and the skill level of a received card in place, using the skill table and the
 * card catalogue. The talent is settled first; the level check may then return early without
 * affecting it. A refused value is logged and set to 0, so the card itself is kept.
 */
#include "fort/card/CardSkills.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "fort/card/BagItemInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"

namespace fort {

bool isKnownTalent(const int talent) {
    return talent == 0 || SkillMgr::getSingleton().getNode(talent) != nullptr;
}

void checkCardSkills(BagItemInfo& card, const int sentTalent, const char* kind) {
    if (sentTalent == 0) {
        card.skill2 = 0;  // none: the colour alone names no talent
    } else if (!isKnownTalent(card.skill2)) {
        engine::logWarning("%s: card %d names the talent %d, which the skill table lacks; kept without a talent",
                           kind, card.bagid, card.skill2);
        card.skill2 = 0;
    }
    const CardInfo* const row = CardMgr::getSingleton().getNode(card.cardid);
    if (!row || row->skill0 <= 0 || card.skilllevel == 0) {
        return;
    }
    // The row of a skill at a level is the base id plus the level: base 5000 at level 3 looks up
    // 5003. The sum is 64-bit so that it cannot overflow, and the range tests come before the
    // lookup, which takes an int.
    const std::int64_t skill = static_cast<std::int64_t>(row->skill0) + card.skilllevel;
    // A level is 0 to 99: past that the id would name another skill's row.
    const bool known = card.skilllevel > 0 && card.skilllevel < 100 && skill <= INT32_MAX &&
                       SkillMgr::getSingleton().getNode(static_cast<int>(skill)) != nullptr;
    if (!known) {
        engine::logWarning("%s: card %d has the skill level %d, at which skill %d has no row; kept at level 0", kind,
                           card.bagid, card.skilllevel, row->skill0);
        card.skilllevel = 0;
    }
}

}  // namespace fort
