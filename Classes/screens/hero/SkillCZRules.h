#pragma once

// The skill re-roll's rules: a new second skill for 200 gems, one re-roll
// waiting for its answer at a time.
namespace skill_cz_rules {

constexpr int kPrice = 200;

enum class Press {
    Reroll,
    Waiting,     // an earlier re-roll waits for its answer: nothing
    TooFewGems,  // the gem shortage box
    NoCard,      // no card selected (or it left the bag): nothing
};

// What a press does: a late answer to an earlier re-roll must not open a
// second paid one, so nothing goes while one waits; then the price, then the card.
Press press(int gems, int rerollsAwaited, bool hasCard);

// The re-roll button is offered while no re-roll waits.
bool offered(int rerollsAwaited);

}  // namespace skill_cz_rules
