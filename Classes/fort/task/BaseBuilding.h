#pragma once

#include <vector>

#include "fort/table/BuildingIds.h"

namespace fort {

// One building of the own base as the progress rules read it: its id
// (kind x 100 + level) and its record's state (1 a job runs, 2 working).
struct BaseBuilding {
    int id = 0;
    int state = 0;
};

// The lookups the map offers over its buildings, here over a plain list so
// that the task tests and the activity conditions need no scene.
namespace census {

constexpr int kWorking = 2;

inline int kindOf(int id) { return building_id::kindOf(id); }
inline int levelOf(int id) { return building_id::levelOf(id); }

// Buildings of the kind, in any state.
int countKind(const std::vector<BaseBuilding>& base, int kind);
// Working buildings of the kind.
int countWorking(const std::vector<BaseBuilding>& base, int kind);
// Buildings that are working at exactly the id's level, plus those of the
// same kind at a higher level in any state.
int countWorkingOrHigher(const std::vector<BaseBuilding>& base, int id);
// The highest level of the kind, whatever the state; 0 when none.
int highestLevel(const std::vector<BaseBuilding>& base, int kind);
// The highest level of the kind, a building not working counting one level
// lower; 0 when none.
int highestCompleteLevel(const std::vector<BaseBuilding>& base, int kind);

}  // namespace census

}  // namespace fort
