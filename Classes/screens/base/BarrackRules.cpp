/*
 * Boils a barrack's training queue down to the figures the dialog shows and spells a number of
 * seconds as text. The sums are taken in 64 bits, with negative counts and times held at 0, and
 * are brought back into the range of an int at the end.
 */
#include "screens/base/BarrackRules.h"

#include <algorithm>
#include <cstdint>

#include "fort/state/BarrackInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"

namespace barrack_rules {

namespace {

int spaceOf(int unitId) {
    const fort::SoldierInfo* const row = fort::PersonMgr::getSingleton().getSoldierInfo(unitId);
    return row ? row->HousingSpace : 0;
}

int clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 0x7fffffff));
}

}  // namespace

QueueView summarise(const fort::BarrackInfo& queue) {
    QueueView view;
    if (queue.entries.empty()) {
        return view;
    }
    std::int64_t space = 0;
    std::int64_t seconds = std::max(queue.lastTime, 0);
    for (std::size_t i = 0; i < queue.entries.size(); ++i) {
        const fort::BarrackSoldierInfo& entry = queue.entries[i];
        // The whole first entry counts here, the soldier in training included.
        space += static_cast<std::int64_t>(std::max(entry.count, 0)) * spaceOf(entry.soldierId);
        // The soldier in training counts by what it has left.
        const std::int64_t waiting = i == 0 ? entry.count - 1 : entry.count;
        // With 5 s left, 3 soldiers of 20 s and then 2 of 30 s, the sum is 5 + 2 * 20 + 2 * 30 =
        // 105.
        seconds += std::max<std::int64_t>(waiting, 0) * std::max(entry.trainingSeconds, 0);
    }
    const fort::BarrackSoldierInfo& first = queue.entries.front();
    view.queuedSpace = clamped(space);
    view.firstSpace = spaceOf(first.soldierId);
    view.totalSeconds = clamped(seconds);
    view.progress = base_screens::barFraction(queue.lastTime, first.trainingSeconds);
    return view;
}

// A part of 0 is left out even between two others: 3605 s is "1小时5秒". Zero or fewer seconds give
// an empty text.
std::string trainingTime(int seconds) {
    std::string text;
    if (seconds / 3600 > 0) {
        text += lumen::formatText("%d小时", seconds / 3600);
    }
    if (seconds % 3600 / 60 > 0) {
        text += lumen::formatText("%d分", seconds % 3600 / 60);
    }
    if (seconds % 60 > 0) {
        text += lumen::formatText("%d秒", seconds % 60);
    }
    return text;
}

}  // namespace barrack_rules
