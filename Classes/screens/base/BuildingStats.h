#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace fort {
struct BuildingInfo;
struct UserBuildingInfo;
}  // namespace fort

// What the building information and upgrade dialogs say of a building in
// their rows: hit points first, then by kind its store, production, damage
// or, for the hero hall, the size of the hero experience pool, each a
// fraction of the kind's highest level (or of the store's size) and a text
// from the view strings.
namespace building_stats {

enum class Icon { Heart, Gold, Grain, Attack, Experience };

struct Row {
    Icon icon = Icon::Heart;
    engine::Vec2 iconAt;
    float fraction = 0;      // the current level's bar
    float nextFraction = 0;  // the next level's bar (upgrade dialog)
    bool hasNext = false;
    std::string text;
};

// The row of the kind's highest level: levels 1, 2, ... are probed until one
// is missing. Null when the kind has no level 1.
const fort::BuildingInfo* topLevelOf(int id);
// Kinds whose second row is their damage.
bool showsDamage(int kind);

// The information dialog's rows: hit points now, then by kind (a troop
// housing shows its army instead, which is not a row).
std::vector<Row> infoRows(const fort::BuildingInfo& cur, const fort::BuildingInfo& top, int hitPoints,
                          const fort::UserBuildingInfo* record);
// The upgrade dialog's rows: the current level, and the next one's bars and
// gains when there is a next level.
std::vector<Row> upgradeRows(const fort::BuildingInfo& cur, const fort::BuildingInfo* next,
                             const fort::BuildingInfo& top);

}  // namespace building_stats
