#pragma once

#include <functional>
#include <string>

// The achievement window's arithmetic: which kind each row shows, which
// step and stars, where the list rests, and which kind a claim names.
namespace achievement_list {

// Kinds 0 to 15 have a row; kind 16 counts in the HUD's badge only.
constexpr int kRows = 16;
constexpr int kStarsOfAComplete = 3;

// Row 15 is kind 0 (the top line), row 0 kind 15.
int kindOfRow(int row);
int rowOfKind(int kind);

// A kind's star count as shown: 0 to 3, a count above 3 shown as complete
// and one below 0 as none.
int shownStars(int stars);
bool isComplete(int stars);
// The step a row shows: the current one, or the last for a complete kind.
int shownStepId(int kind, int stars);
// The star picture of a row; "" for none.
std::string starFrame(int stars);

// The lowest kind from 0 to 15 whose award can be claimed; 0 for none.
int lowestClaimableKind(const std::function<bool(int kind)>& claimable);
// The content offset that brings that kind's row into view (the top of the
// list, -1172, for kind 0).
float scrollOffsetFor(int kind);

// What the claim button of a row claims: the kind it was made for, when
// that kind has a row; -1 otherwise.
int claimedKind(int buttonKind);

}  // namespace achievement_list
