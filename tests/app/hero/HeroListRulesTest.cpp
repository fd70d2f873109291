// The battle slots' rules: drops, the automatic appointment and dismissing
// everyone, as tables of boards and the requests they send.
#include <gtest/gtest.h>

#include <vector>

#include "screens/hero/HeroListRules.h"

namespace {

using hero_list_rules::Card;
using hero_list_rules::SlotBoard;
using hero_list_rules::SlotRequest;
using hero_list_rules::Tower;
using Requests = std::vector<SlotRequest>;

// Cards of heroes 10001 (ids 100011, 100012), 10002 and 10003; bag id = last
// three digits.
SlotBoard board(std::vector<int> cardIds, int usable) {
    // Slots are given from the first one on, and those not given keep their defaults. A card id of
    // 0 yields bag id 0, which marks the slot as empty.
    SlotBoard made;
    for (std::size_t i = 0; i < cardIds.size(); ++i) {
        made.cardIds[i] = cardIds[i];
        made.bagIds[i] = cardIds[i] % 1000;
    }
    // Makes the first slots usable, counted from the left. A test that needs a gap changes the
    // flags afterwards.
    for (int i = 0; i < usable; ++i) {
        made.usable[static_cast<std::size_t>(i)] = true;
    }
    return made;
}

// A request with bag id 0 empties the station. Stations count from 1, while the board's arrays
// count from 0.
SlotRequest dismiss(int station) {
    return {0, station};
}

SlotRequest appoint(int bagId, int station) {
    return {bagId, station};
}

TEST(HeroListRules, ADroppedCardGoesIntoTheFirstFreeSlotUpToItsTower) {
    struct Case {
        const char* name;
        SlotBoard before;
        int tower, card;
        Requests sent;
        std::vector<int> after;  // card ids in slots 1, 2, ...
    };
    // In the third row both 100011 and 100012 are hero 10001, who may stand only once. The target
    // slot 2 is emptied, then the hero's old slot 1, and the new card takes the first free slot,
    // which is now 1 and not the tower it was dropped on.
    const Case cases[] = {
        {"onto an empty first tower", board({0, 0}, 2), 1, 100021, {appoint(21, 1)}, {100021, 0}},
        {"onto tower 5 with slot 2 free", board({100031, 0, 0, 0, 0}, 5), 5, 100021, {appoint(21, 2)},
         {100031, 100021, 0, 0, 0}},
        {"the hero of slot 1 dropped onto a full slot 2", board({100011, 100021}, 2), 2, 100012,
         {dismiss(2), dismiss(1), appoint(12, 1)}, {100012, 0}},
        {"onto its own tower, the slots before it full", board({100021, 100031}, 2), 2, 100031,
         {dismiss(2), appoint(31, 2)}, {100021, 100031}},
        {"onto its own tower, an earlier slot free", board({0, 100031}, 2), 2, 100031, {dismiss(2), appoint(31, 1)},
         {100031, 0}},
        {"a tower without a working building takes nothing", board({0, 0, 0}, 2), 3, 100021, {}, {0, 0, 0}},
        {"a card that left the bag (id 0)", board({0}, 1), 1, 0, {}, {0}},
        {"outside the towers", board({0}, 1), 8, 100021, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the drop changes the board it is given. Both the requests sent and the
        // board left behind are checked.
        SlotBoard slots = c.before;
        EXPECT_EQ(hero_list_rules::dropOnTower(slots, c.tower, c.card % 1000, c.card), c.sent);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(slots.cardIds[i], c.after[i]) << "slot " << i + 1;
        }
    }
}

TEST(HeroListRules, ATowerBeingUpgradedTakesItsOwnSlotAway) {
    // Towers of slots 0 and 1 work, the one of slot 2 is upgraded, slot 3's works.
    const std::vector<Tower> towers = {
        {30701, 2, 0}, {30702, 2, 1}, {30702, 1, 2}, {30701, 2, 3}, {20101, 2, 4}, {30701, 2, 9}};
    // Slots 0, 1 and 3 pass. The 20101 building gives slot 4 nothing, and the last tower's index 9
    // lies outside the seven slots and must be ignored without writing past the array.
    const std::array<bool, 7> usable = hero_list_rules::usableSlots(towers);
    EXPECT_EQ(usable, (std::array<bool, 7>{true, true, false, true, false, false, false}));
    SlotBoard slots = board({100011, 100021}, 0);
    slots.usable = usable;
    // A drop on tower 4 skips the slot without its tower.
    EXPECT_EQ(hero_list_rules::dropOnTower(slots, 4, 31, 100031), (Requests{appoint(31, 4)}));
}

TEST(HeroListRules, TheAutomaticAppointmentTakesOneCardPerHeroInListOrder) {
    // Cards 11 and 12 are the same hero, so 12 is passed over and the next slot goes to 21.
    const std::vector<Card> list = {{11, 100011}, {12, 100012}, {21, 100021}, {31, 100031}};
    struct Case {
        const char* name;
        SlotBoard before;
        Requests sent;
    };
    // Occupied slots are dismissed before anyone is appointed, whether or not their tower works.
    // In the third row that frees 100031 and 100021 to be placed again by list order.
    const Case cases[] = {
        {"two slots, two cards of hero 1 first", board({0, 0}, 2), {appoint(11, 1), appoint(21, 2)}},
        {"more slots than heroes", board({0, 0, 0, 0, 0}, 5), {appoint(11, 1), appoint(21, 2), appoint(31, 3)}},
        {"the occupied slots are emptied first", board({100031, 0, 100021}, 3),
         {dismiss(1), dismiss(3), appoint(11, 1), appoint(21, 2), appoint(31, 3)}},
        {"no working tower: only emptied", board({100021}, 0), {dismiss(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotBoard slots = c.before;
        EXPECT_EQ(hero_list_rules::autoAppoint(slots, list), c.sent);
    }
    // With slot 2 unusable the second hero is not lost but goes on to station 3.
    SlotBoard gap = board({0, 0, 0}, 3);
    gap.usable[1] = false;
    EXPECT_EQ(hero_list_rules::autoAppoint(gap, list), (Requests{appoint(11, 1), appoint(21, 3)}));
}

TEST(HeroListRules, DismissingEveryoneSendsOneRequestPerSlot) {
    // Even an empty board sends all seven requests: dismissing does not look at whether a slot is
    // occupied.
    SlotBoard empty = board({}, 0);
    EXPECT_EQ(hero_list_rules::dismissAll(empty),
              (Requests{dismiss(1), dismiss(2), dismiss(3), dismiss(4), dismiss(5), dismiss(6), dismiss(7)}));
    // The second argument limits the stations addressed, here to the first four.
    SlotBoard older = board({100011, 0, 0, 100021}, 4);
    EXPECT_EQ(hero_list_rules::dismissAll(older, 4), (Requests{dismiss(1), dismiss(2), dismiss(3), dismiss(4)}));
    // The board is cleared along with the requests, so every slot reads 0 afterwards.
    EXPECT_EQ(older.cardIds, (std::array<int, 7>{}));
}

}  // namespace
