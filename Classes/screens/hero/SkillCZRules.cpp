/*
 * Decides what a re-roll press does, and whether the button is offered, from plain values and one
 * shared waiting test.
 */
#include "screens/hero/SkillCZRules.h"

namespace skill_cz_rules {

Press press(int gems, int rerollsAwaited, bool hasCard) {
    if (!offered(rerollsAwaited)) {
        return Press::Waiting;
    }
    if (gems < kPrice) {
        return Press::TooFewGems;
    }
    return hasCard ? Press::Reroll : Press::NoCard;
}

bool offered(int rerollsAwaited) {
    return rerollsAwaited <= 0;
}

}  // namespace skill_cz_rules
