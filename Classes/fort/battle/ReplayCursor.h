#pragma once

#include <optional>

#include "fort/battle/FightCodes.h"
#include "fort/battle/FightCommand.h"

namespace fort {

class FightLog;

// Hands out a battle log's commands in log order as the replay's battle time
// reaches them. A log is outside input: it is played as far as it is sound
// and then ends. The sound part stops at a command later than any battle
// lasts, at a deploy beyond the units a battle can name, and after the end
// marker. Whatever the log holds, the cursor ends within kLongestBattleMs of
// battle time.
class ReplayCursor {
public:
    // Scouting (30 s) and the battle (180 s) with room to spare.
    static constexpr int kLongestBattleMs = 240000;
    // Attacking units are named by three digits in target runs.
    static constexpr int kMostDeploys = FightCode::kUnitIndexLimit - 1;

    // Starts at the log's first command; the log outlives the cursor's use.
    void start(const FightLog& log);
    void stop();

    // The next command due at battle time `clock`, or nullopt when none is
    // due yet or the log is played out.
    std::optional<FightCommand> next(int clock);
    // Every sound command has been handed out (at once for an empty log).
    bool finished() const { return m_finished; }
    // The record index of the next command.
    int position() const { return m_index; }

private:
    const FightLog* m_log = nullptr;
    int m_index = 0;
    int m_end = 0;
    int m_deploys = 0;
    bool m_finished = true;
};

}  // namespace fort
