/*
 * Turns plain numbers into what the laboratory's list and countdown display. One function breaks a
 * number of seconds into a short duration text; the other joins the player's level, the unit table
 * and the laboratory's level into the texts and button flags of one row. Neither keeps anything
 * between calls.
 */
#include "screens/base/LabRules.h"

#include "fort/state/LogicInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"

namespace lab_rules {

// The largest unit present picks the format, and a smaller unit that is zero may be dropped: 86405
// seconds give 1 day, 0 hours, 0 minutes and 5 seconds, shown as "1天05秒". Zero falls through to
// "0秒".
std::string researchTime(int seconds) {
    const int days = seconds / 86400;
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    if (days > 0) {
        if (hours > 0) {
            return lumen::formatText("%d天%02d小时%02d分", days, hours, minutes);
        }
        if (minutes > 0) {
            return lumen::formatText("%d天%02d分%02d秒", days, minutes, rest);
        }
        return rest > 0 ? lumen::formatText("%d天%02d秒", days, rest) : lumen::formatText("%d天", days);
    }
    if (hours > 0) {
        if (minutes > 0) {
            return lumen::formatText("%d小时%02d分%02d秒", hours, minutes, rest);
        }
        return rest > 0 ? lumen::formatText("%d小时%02d秒", hours, rest) : lumen::formatText("%d小时", hours);
    }
    if (minutes > 0) {
        return rest > 0 ? lumen::formatText("%d分%02d秒", minutes, rest) : lumen::formatText("%d分", minutes);
    }
    return lumen::formatText("%d秒", rest);
}

// Unit ids carry the level in their last two digits, so row 2 asks for 10301 and a result of 10304
// reads as level 4, with 10305 as the next row.
RowState rowState(int row, int labLevel, bool researching) {
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const lumen::ViewStringMgr& texts = lumen::ViewStringMgr::getSingleton();
    const int current = state.getMySoldierLevel(10101 + 100 * row);
    const fort::SoldierInfo* const next = fort::PersonMgr::getSingleton().getSoldierInfo(current + 1);
    RowState shown;
    shown.cost = next ? lumen::formatText("%d", next->UpgradeCost) : texts.getValue("lab_maxlevel");
    shown.price = next ? next->UpgradeCost : 0;
    shown.level = lumen::formatText("%d", current % 100);
    const int levels = state.getSoldierMaxLevel(row);
    if (current % 100 >= levels || !next) {
        shown.buttonShown = false;
        shown.unavailable = current % 100 > levels;
        return shown;
    }
    // Tested before the running research, so the level note shows even while another kind is being
    // researched; the button stays disabled by its default.
    if (labLevel < next->LaboratoryLevel) {
        shown.note = texts.format("lab_request_level", next->LaboratoryLevel);
        return shown;
    }
    shown.buttonEnabled = !researching;
    return shown;
}

}  // namespace lab_rules
