/*
 * Answers counts and highest levels by one pass over the given list, splitting each id into kind
 * and level. Nothing is stored between calls, and an empty list gives 0.
 */
#include "fort/task/BaseBuilding.h"

#include <algorithm>

namespace fort {
namespace census {

int countKind(const std::vector<BaseBuilding>& base, int kind) {
    return static_cast<int>(
        std::count_if(base.begin(), base.end(), [kind](const BaseBuilding& b) { return kindOf(b.id) == kind; }));
}

int countWorking(const std::vector<BaseBuilding>& base, int kind) {
    return static_cast<int>(std::count_if(base.begin(), base.end(), [kind](const BaseBuilding& b) {
        return kindOf(b.id) == kind && b.state == kWorking;
    }));
}

int countWorkingOrHigher(const std::vector<BaseBuilding>& base, int id) {
    return static_cast<int>(std::count_if(base.begin(), base.end(), [id](const BaseBuilding& b) {
        // For id 403, a working 403 counts, a 403 with a job running does not, and a 404 counts in
        // either state. The kind test keeps out larger ids of other kinds.
        return (b.id == id && b.state == kWorking) || (kindOf(b.id) == kindOf(id) && b.id > id);
    }));
}

int highestLevel(const std::vector<BaseBuilding>& base, int kind) {
    int level = 0;
    for (const BaseBuilding& b : base) {
        if (kindOf(b.id) == kind) {
            level = std::max(level, levelOf(b.id));
        }
    }
    return level;
}

int highestCompleteLevel(const std::vector<BaseBuilding>& base, int kind) {
    int level = 0;
    for (const BaseBuilding& b : base) {
        if (kindOf(b.id) == kind) {
            // A level 5 building under work counts as 4, and a level 1 building as 0.
            level = std::max(level, b.state == kWorking ? levelOf(b.id) : levelOf(b.id) - 1);
        }
    }
    return level;
}

}  // namespace census
}  // namespace fort
