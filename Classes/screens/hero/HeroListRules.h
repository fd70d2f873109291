#pragma once

#include <array>
#include <vector>

// The battle slots' rules without a screen: which slots a hero tower makes
// usable, and the requests that dropping a card on a tower, appointing
// automatically and dismissing everyone send. The rules work on a board of
// the slots and change it as the requests change the card manager
// (fort::HttpClient::selectHero and unselectHero), so each request is
// decided on the slots as the ones before it left them.
namespace hero_list_rules {

constexpr int kSlots = 7;

// Slot i (0 to 6): the card id standing in it (0 for none), the bag id of
// that card, and whether a working hero tower stands for it.
struct SlotBoard {
    std::array<int, kSlots> cardIds{};
    std::array<int, kSlots> bagIds{};
    std::array<bool, kSlots> usable{};
};

// One request: appoint the bag id to the station (1 to 7), or dismiss the
// station's card when the bag id is 0.
struct SlotRequest {
    int bagId = 0;
    int station = 0;
    bool operator==(const SlotRequest& other) const { return bagId == other.bagId && station == other.station; }
};

// A hero tower as the base records it: its building id, state (2 working)
// and the hero slot it stands for.
struct Tower {
    int bid = 0;
    int state = 0;
    int stationIndex = -1;
};

// A slot is usable while the tower that stands for it works: a tower being
// upgraded takes its own slot away, not the last one.
std::array<bool, kSlots> usableSlots(const std::vector<Tower>& towers);

// A card (bag id, card id) dropped on tower n (1 to `slots`): the card in
// slot n is dismissed, so is every other card of the same hero (card id / 10),
// then the card goes into the first free usable slot from 1 up to n. Nothing
// when tower n is not usable or the card is unknown (card id 0).
std::vector<SlotRequest> dropOnTower(SlotBoard& board, int tower, int bagId, int cardId, int slots = kSlots);

// Every occupied slot of the first `slots` is dismissed, then the cards, in
// their list order, fill the usable slots in slot order, one card per hero
// (the first of each in the list).
struct Card {
    int bagId = 0;
    int cardId = 0;
};
std::vector<SlotRequest> autoAppoint(SlotBoard& board, const std::vector<Card>& cards, int slots = kSlots);

// A dismissal of each of the first `slots` slots, occupied or not.
std::vector<SlotRequest> dismissAll(SlotBoard& board, int slots = kSlots);

}  // namespace hero_list_rules
