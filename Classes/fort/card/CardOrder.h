#pragma once

#include <vector>

#include "fort/card/BagItemInfo.h"

namespace fort {

// The order of every card bag: cards 200000 to 299999 first (larger id
// first); then by colour (card id % 10), skill level and card id, each
// descending; entries of one card id by skill level, then skill experience,
// descending. It is a strict weak order, so it can drive std::sort.
bool cardComesFirst(const BagItemInfo& a, const BagItemInfo& b);

// Sorts a bag into that order (entries equal under it keep no defined order).
void sortCards(std::vector<BagItemInfo>& cards);

}  // namespace fort
