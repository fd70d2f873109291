#pragma once

#include <vector>

#include "screens/hero/HeroListRules.h"

// The battle slots as the card manager and the base hold them now, and the
// slot requests sent the way the appointment windows send them.
namespace hero_slots {

// The card and bag id in each slot, and which slots a working hero tower makes usable.
hero_list_rules::SlotBoard boardNow();
// The bag id in each slot, 0 for an empty one.
std::vector<int> stationedBagIdsNow();
// The own hero cards in list order.
std::vector<hero_list_rules::Card> heroCardsNow();
// Each request through the HTTP client, which also changes the slots at once.
void send(const std::vector<hero_list_rules::SlotRequest>& requests);

}  // namespace hero_slots
