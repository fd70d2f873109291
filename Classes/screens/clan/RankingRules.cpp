/*
 * Turns places in the ranking into the frame names, texts and colours of a row. The functions are
 * pure: they keep no state and can be called in any order.
 */
#include "screens/clan/RankingRules.h"

#include <cstdint>

#include "lumen/text/CheckedFormat.h"

namespace ranking_rules {

const char* placeColour(int place) {
    switch (place) {
        case 1:
            return "yellow";
        case 2:
            return "red";
        case 3:
            return "blue";
        default:
            return "gray";
    }
}

std::string rowBack(int place) {
    return std::string("ui_ranking_") + placeColour(place);
}

std::string placeText(int place) {
    return lumen::formatText("第%d名", place);
}

// A smaller number is a better place: from 5 to 3 the change is 2, shown as up with "2", while
// from 5 to 8 it is -3, shown as down with "3". The sign goes into the arrow and colour alone.
Change placeChange(int currank, int lastrank) {
    // Places are the server's numbers: their difference may not fit 32 bits.
    const std::int64_t change = static_cast<std::int64_t>(lastrank) - currank;
    if (change == 0) {
        return {"ui_ranking_equ", "", engine::Color3B(255, 255, 255)};
    }
    const std::string number = lumen::formatText("%d", change > 0 ? change : -change);
    if (change > 0) {
        return {"ui_ranking_up", number, engine::Color3B(0, 255, 0)};
    }
    return {"ui_ranking_down", number, engine::Color3B(255, 0, 0)};
}

}  // namespace ranking_rules
