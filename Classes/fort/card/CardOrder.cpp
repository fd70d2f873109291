/*
 * Ranks the cards of a bag and sorts them by that ranking. The comparison goes through its keys
 * from strongest to weakest and returns at the first difference, and sortCards hands it to
 * std::sort.
 */
#include "fort/card/CardOrder.h"

#include <algorithm>

namespace fort {

namespace {

bool isMaterialCard(int cardId) {
    return cardId >= 200000 && cardId <= 299999;
}

}  // namespace

bool cardComesFirst(const BagItemInfo& a, const BagItemInfo& b) {
    const bool materialA = isMaterialCard(a.cardid);
    const bool materialB = isMaterialCard(b.cardid);
    if (materialA != materialB) {
        return materialA;
    }
    // Two entries equal in level and experience too compare false both ways, as std::sort
    // requires.
    if (a.cardid == b.cardid) {
        if (a.skilllevel != b.skilllevel) {
            return a.skilllevel > b.skilllevel;
        }
        return a.skillexp > b.skillexp;
    }
    if (materialA) {
        return a.cardid > b.cardid;
    }
    // The last digit outranks the rest of the id: 100015 (colour 5) comes before 100024 (colour
    // 4).
    const int colourA = a.cardid % 10;
    const int colourB = b.cardid % 10;
    if (colourA != colourB) {
        return colourA > colourB;
    }
    if (a.skilllevel != b.skilllevel) {
        return a.skilllevel > b.skilllevel;
    }
    return a.cardid > b.cardid;
}

void sortCards(std::vector<BagItemInfo>& cards) {
    std::sort(cards.begin(), cards.end(), cardComesFirst);
}

}  // namespace fort
