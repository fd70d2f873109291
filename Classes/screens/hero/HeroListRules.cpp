/*
 * Decides which card stands in which battle slot by changing a SlotBoard in place and listing the
 * matching requests in the same order. The board counts slots from 0 and a request counts stations
 * from 1; dismiss and appoint make that conversion while they change the board. The functions that
 * take a slot count clamp it first, so a larger count cannot index past the arrays.
 */
#include "screens/hero/HeroListRules.h"

#include <algorithm>

namespace hero_list_rules {

namespace {

constexpr int kHeroTowerKind = 307;
constexpr int kWorking = 2;

std::size_t at(int slot) {
    return static_cast<std::size_t>(slot);
}

// The last digit is dropped, so 100011 and 100013 both give 10001 and count as one hero.
int heroOf(int cardId) {
    return cardId / 10;
}

void dismiss(SlotBoard& board, int slot, std::vector<SlotRequest>& sent) {
    board.cardIds[at(slot)] = 0;
    board.bagIds[at(slot)] = 0;
    sent.push_back({0, slot + 1});
}

void appoint(SlotBoard& board, int slot, int bagId, int cardId, std::vector<SlotRequest>& sent) {
    // The card leaves a slot it stood in: a bag entry has one station.
    for (int other = 0; other < kSlots; ++other) {
        if (board.bagIds[at(other)] == bagId) {
            board.bagIds[at(other)] = 0;
        }
    }
    board.cardIds[at(slot)] = cardId;
    board.bagIds[at(slot)] = bagId;
    sent.push_back({bagId, slot + 1});
}

int clampSlots(int slots) {
    return std::clamp(slots, 0, kSlots);
}

}  // namespace

std::array<bool, kSlots> usableSlots(const std::vector<Tower>& towers) {
    std::array<bool, kSlots> usable{};
    for (const Tower& tower : towers) {
        // The kind is the building id without its last two digits, so 30700 to 30799 match. The
        // range test must precede the indexing, since a default Tower has station -1.
        if (tower.bid / 100 == kHeroTowerKind && tower.state == kWorking && tower.stationIndex >= 0 &&
            tower.stationIndex < kSlots) {
            usable[at(tower.stationIndex)] = true;
        }
    }
    return usable;
}

std::vector<SlotRequest> dropOnTower(SlotBoard& board, int tower, int bagId, int cardId, int slots) {
    std::vector<SlotRequest> sent;
    slots = clampSlots(slots);
    if (tower < 1 || tower > slots || !board.usable[at(tower - 1)] || cardId == 0) {
        return sent;
    }
    const int target = tower - 1;
    if (board.bagIds[at(target)] != 0) {
        dismiss(board, target, sent);
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (slot != target && board.cardIds[at(slot)] != 0 && heroOf(board.cardIds[at(slot)]) == heroOf(cardId)) {
            dismiss(board, slot, sent);
        }
    }
    // The search starts at the first slot, not at the target: with slots 1 to 3 usable and slot 1
    // empty, a drop on tower 3 empties slot 3 and sends the card to station 1.
    for (int slot = 0; slot <= target; ++slot) {
        if (board.usable[at(slot)] && board.cardIds[at(slot)] == 0) {
            appoint(board, slot, bagId, cardId, sent);
            break;
        }
    }
    return sent;
}

std::vector<SlotRequest> autoAppoint(SlotBoard& board, const std::vector<Card>& cards, int slots) {
    std::vector<SlotRequest> sent;
    slots = clampSlots(slots);
    for (int slot = 0; slot < slots; ++slot) {
        if (board.cardIds[at(slot)] != 0) {
            dismiss(board, slot, sent);
        }
    }
    std::vector<int> heroes;
    int slot = 0;
    for (const Card& card : cards) {
        // A skipped card leaves the slot open for the next one. With only stations 1 and 3 usable,
        // cards 100011, 100013 and 100021 put the first in station 1 and the third in station 3.
        while (slot < slots && !board.usable[at(slot)]) {
            ++slot;
        }
        if (slot >= slots) {
            break;
        }
        if (card.cardId == 0 || std::find(heroes.begin(), heroes.end(), heroOf(card.cardId)) != heroes.end()) {
            continue;
        }
        heroes.push_back(heroOf(card.cardId));
        appoint(board, slot, card.bagId, card.cardId, sent);
        ++slot;
    }
    return sent;
}

std::vector<SlotRequest> dismissAll(SlotBoard& board, int slots) {
    std::vector<SlotRequest> sent;
    slots = clampSlots(slots);
    for (int slot = 0; slot < slots; ++slot) {
        dismiss(board, slot, sent);
    }
    return sent;
}

}  // namespace hero_list_rules
