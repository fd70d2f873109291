#pragma once

#include "screens/reward/EventRules.h"

// The event's facts as the player state, the card manager and the task
// chain hold them now.
namespace event_rules {

Facts currentFacts();

// The counter of a list's claims in the player state.
int& claimedCounter(List list);

}  // namespace event_rules
