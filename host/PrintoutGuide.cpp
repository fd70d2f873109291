// The tutorial and the check-in as the printout shows them: the pair, what
// alone reacts, and the check-in's day and the days taken.
#include <string>

#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/CheckInRules.h"
#include "host/Printout.h"
#include "ui/UIButton.h"

namespace host {

namespace {

// The order of the tests matters: activeBtn() is used without a null test, so that line is reached
// only when the guide is locked and not locked to the placeholder.
std::string lockText(const fort::GuideMgr& guide) {
    if (!guide.isLocked()) {
        return "no button locked";
    }
    if (guide.lockedToPlaceholder()) {
        return guide.pointedBuilding() != 0 ? "every button locked, the map points at " +
                                                  std::to_string(guide.pointedBuilding())
                                            : "every button locked";
    }
    const engine::SpriteFrame* const frame = guide.activeBtn()->getFrame();
    // A button whose getFrame() gives null has no name to show and becomes "a button".
    std::string name = frame ? frame->name() : std::string("a button");
    // The name must be longer than the ending itself, so "build.png" is shown as "build" while a
    // frame called just ".png" keeps its name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        name.resize(name.size() - 4);
    }
    return "only " + name + " reacts";
}

// Asks isMarked() about each day from 0 to kDays - 1 and joins the marked ones, counted from 0:
// days 0, 2 and 5 give "0 2 5", no day gives "none".
std::string takenDays(int taken) {
    std::string days;
    for (int day = 0; day < fort::check_in::kDays; ++day) {
        if (fort::check_in::isMarked(taken, day)) {
            days += (days.empty() ? "" : " ") + std::to_string(day);
        }
    }
    return days.empty() ? "none" : days;
}

}  // namespace

std::string describeTutorial(const fort::LogicInfo& state) {
    const fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    std::string text = guide.isFinished() ? std::string("tutorial  finished")
                                          : "tutorial  step " + std::to_string(guide.step) + ", sub-step " +
                                                std::to_string(guide.subStep);
    text += ", " + lockText(guide) + "\n";
    text += "check-in  day " + std::to_string(state.m_checkInDays) + ", days taken: " +
            takenDays(state.m_checkInInfo) + "\n";
    return text;
}

}  // namespace host
