/*
 * Holds the table of draws and tells whether the player can pay for one. gate finds the kind
 * through drawKind and compares only the money that draw costs; holding exactly the price is
 * enough.
 */
#include "screens/hero/LotteryRules.h"

namespace lottery_rules {

namespace {

constexpr DrawKind kKinds[] = {
    {1, 50, Money::Soul, 0, 1},
    {2, 150, Money::Gems, 1, 1},
    {3, 430, Money::Gems, 2, 3},
};

}  // namespace

const DrawKind* drawKind(int kind) {
    for (const DrawKind& draw : kKinds) {
        if (draw.kind == kind) {
            return &draw;
        }
    }
    return nullptr;
}

Gate gate(int kind, int soul, int gems) {
    const DrawKind* const draw = drawKind(kind);
    if (!draw) {
        return Gate::NoSuchDraw;
    }
    if (draw->money == Money::Soul) {
        return soul >= draw->price ? Gate::Go : Gate::TooLittleSoul;
    }
    return gems >= draw->price ? Gate::Go : Gate::TooFewGems;
}

}  // namespace lottery_rules
