#pragma once

#include <string>

#include "engine/base/Color.h"

// The rules of the player ranking's rows without a screen: the colour of a
// place, the place's text and the change of place since the last ranking.
namespace ranking_rules {

// "yellow", "red" and "blue" for places 1 to 3, "gray" for any other (the
// bars' frame names end so).
const char* placeColour(int place);
// The player ranking's row back: "ui_ranking_" and the place's colour.
std::string rowBack(int place);
// "第%d名" with the place.
std::string placeText(int place);

// The change of place d = lastrank - currank: up by d in green, down by -d
// in red, or equal without a number. A place never held before (lastrank
// 0) counts as a fall by the current place, as the server means it.
struct Change {
    const char* arrow;   // "ui_ranking_up", "ui_ranking_down" or "ui_ranking_equ"
    std::string number;  // "" when equal
    engine::Color3B colour;
};
Change placeChange(int currank, int lastrank);

}  // namespace ranking_rules
