// The battle in the state printout: time left, destruction, stars, loot and
// the units still to deploy or fighting.
#include <cstdarg>
#include <cstdio>

#include "fort/battle/DefenceStageMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneBattle.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "host/Printout.h"

namespace host {

namespace {

const char* modeName(int mode) {
    switch (mode) {
        case fort::LogicInfo::kModeRaid:
            return "raid";
        case fort::LogicInfo::kModeReplay:
            return "replay";
        case fort::LogicInfo::kModeStage:
            return "campaign stage";
        case fort::LogicInfo::kModeDefenceStage:
            return "defence stage";
        default:
            return "battle";
    }
}

// The attribute lets the compiler check the arguments against the format string; it sits on a
// separate declaration because GCC does not accept it there on a definition.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string line(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 255 characters, from a long player name for example, is cut off. The newline is
    // added afterwards, so a cut line still ends properly.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return std::string(text) + "\n";
}

// Seconds of battle time left: of scouting before the fight, then of the fight.
double secondsLeft(const fort::LogicInfo& state, const fort::SceneBattle& battle) {
    if (state.m_fightStopped) {
        return 0;
    }
    // Replays and defence stages have no scouting here and count down the fight from the start.
    // Both clocks are in milliseconds: with 4500 left the result is 4.5. It is not held at zero if
    // a clock passes its limit.
    if (!state.m_fightBegun && state.m_gameMode != fort::LogicInfo::kModeReplay && !state.isAttackStageDef()) {
        return (fort::SceneBattle::kScoutingMs - battle.scoutingMs) / 1000.0;
    }
    return (fort::SceneBattle::kFightMs - state.fightClock()) / 1000.0;
}

}  // namespace

// Gives an empty string outside an attack mode, so the result can be appended without a test.
std::string describeBattle(const fort::LogicInfo& state) {
    if (!state.isAttackMode()) {
        return "";
    }
    const fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    const fort::FightScoreInfo& score = state.m_fightScore;
    const bool defence = state.isAttackStageDef();
    // The same test that secondsLeft uses to pick the scouting clock; the two must agree, or the
    // heading and the time left would describe different phases. A stopped fight is printed as
    // over even when this is true.
    const bool scouting = !defence && !state.m_fightBegun && state.m_gameMode != fort::LogicInfo::kModeReplay;
    std::string text = line("battle    %s against %s (uid %d)%s", modeName(state.m_gameMode),
                            state.m_otherInfo.uname.c_str(), state.m_otherInfo.uid,
                            state.m_fightStopped ? ", over" : scouting ? ", scouting" : "");
    // During scouting the two numbers come from different clocks: the first is the fight clock,
    // the second the scouting time left.
    text += line("          time %.1f s, %.1f s left", state.fightClock() / 1000.0,
                 secondsLeft(state, scene.battleState()));
    if (defence) {
        text += line("          waves %s", fort::DefenceStageMgr::getSingleton().isEnd() ? "all come" : "to come");
    }
    // The ratio is a fraction and the cast drops decimals, so 0.999 prints as 99% and 100% appears
    // only when the full ratio is reached.
    text += line("          destruction %d%% (%d of %d), stars %d, trophies %d", static_cast<int>(score.ratio * 100),
                 score.destroyed, score.total, state.m_fightStars, score.cup);
    text += line("          loot gold %d, grain %d", score.gold, score.oil);
    text += line("          units %d fighting, %d defending", scene.countSoldierNums(fort::Person::kAttacker),
                 scene.countSoldierNums(fort::Person::kDefender));
    // A replay prints neither the count of units to deploy nor the list of them.
    if (state.m_gameMode != fort::LogicInfo::kModeReplay) {
        text += line("          troop bar: %d to deploy", state.m_fightUnitsLeft);
        for (const fort::FightSoldierInfo& entry : state.m_fightSoldiers) {
            text += line("            %5d x %d", entry.id, entry.count);
        }
    }
    return text;
}

}  // namespace host
