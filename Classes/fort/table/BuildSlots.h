#pragma once

#include <array>

namespace fort {

// One numbering of limit slots shared by the town-hall rows, the player
// state's building count and the shop categories. Slot 0 is the town-hall
// level, slot 1 the attack cost; slots 2 to 68 are building kinds.
namespace BuildSlot {
constexpr int kCount = 69;
constexpr int kTownhallLevel = 0;
constexpr int kAttackCost = 1;
constexpr int kWall = 9;
constexpr int kFirstColumn = 2;   // the twenty limits read from "townhall.csv"
constexpr int kColumnCount = 20;
constexpr int kFirstFixed = 22;   // limits fixed at every town-hall level
constexpr int kFirstDecoration = 29;
constexpr int kDecorationCount = 40;
}  // namespace BuildSlot

using BuildSlots = std::array<int, BuildSlot::kCount>;

// The slot of a building kind (id / 100), or -1 for the town hall, obstacles
// and every kind without one.
int slotOfKind(int kind);
// The slot of a shop category (tab x 100 + entry), or -1 when the category
// names no kind.
int slotOfCategory(int category);
// The "townhall.csv" columns of slots 2 to 21, in slot order.
const std::array<const char*, BuildSlot::kColumnCount>& townhallLimitColumns();
// The limit of the fixed slots 22 to 68, the same at every town-hall level;
// 0 for any other slot.
int fixedLimit(int slot);

}  // namespace fort
