/*
 * Maps building kinds and shop categories onto the shared limit slots and supplies the limits that
 * stay the same at every town-hall level. Both lookups scan one table of twenty entries first,
 * then work out the slot by offset for the contiguous range behind it, and give -1 when neither
 * matches. A kind and its category thus reach the same slot, so a count kept by kind can be read
 * by category.
 */
#include "fort/table/BuildSlots.h"

namespace fort {

namespace {

struct KindSlot {
    int kind;
    int slot;
    int category;  // 0 when the shop has none
};

// Slots 2 to 21, in "townhall.csv" column order.
constexpr std::array<KindSlot, BuildSlot::kColumnCount> kColumnKinds = {{
    {301, 2, 201},   // troop housing
    {204, 3, 302},   // grain storage
    {206, 4, 304},   // gold storage
    {203, 5, 301},   // grain producer
    {205, 6, 303},   // gold mine
    {302, 7, 202},   // barracks
    {101, 8, 401},
    {103, 9, 403},   // wall
    {102, 10, 402},
    {108, 11, 406},
    {109, 12, 0},
    {106, 13, 405},
    {104, 14, 404},
    {202, 15, 305},  // worker hut
    {303, 16, 203},  // laboratory
    {307, 17, 204},  // hero building
    {501, 18, 407},
    {503, 19, 409},
    {502, 20, 408},
    {504, 21, 410},
}};

// Entry i names the column of slot i + 2, so the order must follow the slots above: "Wall" at
// index 7 is slot 9.
constexpr std::array<const char*, BuildSlot::kColumnCount> kColumns = {
    "Troop-Housing", "Elixir-Storage", "Gold-Storage", "Elixir-Pump", "Gold-Mine", "Barrack", "Cannon",
    "Wall",          "Archer-Tower",   "Wizard-Tower", "dragoncanon", "Air-Defense", "Mortar", "Worker-Building",
    "Laboratory",    "heroTower",      "bomb",         "flybomb",     "spring",      "bigbomb",
};

// Kinds 601 to 647 follow the column kinds in slots 22 to 68.
constexpr int kFirstFixedKind = 601;
// Category 501 shares slot 29 with kind 608; kinds 601 to 607 have no category.
constexpr int kFirstDecorationCategory = 501;

}  // namespace

int slotOfKind(int kind) {
    for (const KindSlot& entry : kColumnKinds) {
        if (entry.kind == kind) {
            return entry.slot;
        }
    }
    const int fixedKinds = BuildSlot::kCount - BuildSlot::kFirstFixed;
    // The range holds 47 kinds: 601 gives slot 22, 647 gives 68, and 648 falls through to -1.
    if (kind >= kFirstFixedKind && kind < kFirstFixedKind + fixedKinds) {
        return BuildSlot::kFirstFixed + (kind - kFirstFixedKind);
    }
    return -1;
}

int slotOfCategory(int category) {
    for (const KindSlot& entry : kColumnKinds) {
        // Without the zero test, category 0 would match kind 109, which the shop does not list.
        if (entry.category != 0 && entry.category == category) {
            return entry.slot;
        }
    }
    if (category >= kFirstDecorationCategory && category < kFirstDecorationCategory + BuildSlot::kDecorationCount) {
        return BuildSlot::kFirstDecoration + (category - kFirstDecorationCategory);
    }
    return -1;
}

const std::array<const char*, BuildSlot::kColumnCount>& townhallLimitColumns() {
    return kColumns;
}

int fixedLimit(int slot) {
    if (slot >= BuildSlot::kFirstDecoration && slot < BuildSlot::kCount) {
        return 3;
    }
    if (slot >= BuildSlot::kFirstFixed + 5 && slot < BuildSlot::kFirstDecoration) {
        return 4;  // kinds 606 and 607
    }
    if (slot >= BuildSlot::kFirstFixed && slot < BuildSlot::kFirstFixed + 5) {
        return 1;  // kinds 601 to 605
    }
    return 0;
}

}  // namespace fort
