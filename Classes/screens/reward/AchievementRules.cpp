/*
 * Converts between achievement kinds, list rows, step ids and scroll offsets, with no state of its
 * own. Rows run opposite to kinds, so both conversions subtract from the last row.
 */
#include "screens/reward/AchievementRules.h"

#include <algorithm>

namespace achievement_list {

namespace {

constexpr float kStep = 102;  // the offset moves by 102 a kind, not the row's 106
constexpr float kBottom = 358;

}  // namespace

int kindOfRow(int row) {
    return kRows - 1 - row;
}

int rowOfKind(int kind) {
    return kind >= 0 && kind < kRows ? kRows - 1 - kind : -1;
}

int shownStars(int stars) {
    return std::clamp(stars, 0, kStarsOfAComplete);
}

bool isComplete(int stars) {
    return stars >= kStarsOfAComplete;
}

// Kind 2 with one star gives 301. With three stars it gives 302, not 303, since a complete kind
// stays on its last step.
int shownStepId(int kind, int stars) {
    return (kind + 1) * 100 + (isComplete(stars) ? kStarsOfAComplete - 1 : shownStars(stars));
}

std::string starFrame(int stars) {
    const int shown = shownStars(stars);
    return shown == 0 ? std::string() : "ui_achievement_star" + std::to_string(shown);
}

int lowestClaimableKind(const std::function<bool(int kind)>& claimable) {
    for (int kind = 0; kind < kRows; ++kind) {
        if (claimable(kind)) {
            return kind;
        }
    }
    return 0;
}

// Kind 15 rests at 358 and kind 14 at 256.
float scrollOffsetFor(int kind) {
    return kBottom - kStep * static_cast<float>(kRows - 1 - kind);
}

int claimedKind(int buttonKind) {
    return rowOfKind(buttonKind) >= 0 ? buttonKind : -1;
}

}  // namespace achievement_list
