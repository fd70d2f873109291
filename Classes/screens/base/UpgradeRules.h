#pragma once

#include <string>
#include <vector>

namespace fort {
struct BuildingInfo;
}

// What the upgrade dialog knows before the player presses its button: the
// refusals it can see coming, what a town hall's or a barracks' next level
// unlocks, and the upgrade's time.
namespace upgrade_rules {

// The refusal to show, tested in this order with the later one winning:
// town hall too low ("uplevel_error_hall"), a gold price above the gold
// capacity ("uplevel_error_gold"), a grain price above the grain capacity
// ("uplevel_error_oil"); null when none applies.
const char* refusalOf(int townhallLevel, int goldCapacity, int grainCapacity, const fort::BuildingInfo& next);

// One kind that a town hall's next level allows more of.
struct Unlock {
    const char* icon;
    int growth;
};
// In the order storages, producers, barracks, cannon, archer tower, wall;
// empty when either level has no town-hall row.
std::vector<Unlock> townhallUnlocks(int level, int nextLevel);

// The first soldier kind (row 0 to 9) that a barracks of that level is the
// first to train; -1 when none. Kinds without a unit row are skipped.
int unlockedSoldierRow(int barrackLevel);

// The next level's build time from the view strings "d", "h" and "m", each
// part only when above 0; "none" when all three are 0.
std::string upgradeTime(const fort::BuildingInfo& next);

}  // namespace upgrade_rules
