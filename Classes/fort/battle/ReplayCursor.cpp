/*
 * Plays a log by looking at its next record and handing it out once its time has come. start has
 * to come first; next gives at most one command per call, so a caller repeats it to collect
 * several that are due together.
 */
#include "fort/battle/ReplayCursor.h"

#include "engine/base/Log.h"
#include "fort/battle/FightLog.h"

namespace fort {

void ReplayCursor::start(const FightLog& log) {
    m_log = &log;
    m_index = log.buildingCount();
    m_end = log.recordCount();
    m_deploys = 0;
    m_finished = m_index >= m_end;
}

void ReplayCursor::stop() {
    m_log = nullptr;
    m_index = 0;
    m_end = 0;
    m_finished = true;
}

std::optional<FightCommand> ReplayCursor::next(int clock) {
    if (m_finished || !m_log) {
        return std::nullopt;
    }
    const FightCommand command = readFightCommand(m_log->record(m_index));
    if (command.time > kLongestBattleMs) {
        engine::logWarning("replay: a command at %d ms is later than any battle lasts; the replay ends there",
                           command.time);
        m_finished = true;
        return std::nullopt;
    }
    // m_index has not moved, so the next call reads this command again.
    if (command.time > clock) {
        return std::nullopt;
    }
    // Counted only once due, so a deploy that waits through several calls counts once.
    if (command.kind == FightCommand::Kind::kDeploy && ++m_deploys > kMostDeploys) {
        engine::logWarning("replay: more than %d deploys; the replay ends there", kMostDeploys);
        m_finished = true;
        return std::nullopt;
    }
    ++m_index;
    m_finished = m_index >= m_end || command.kind == FightCommand::Kind::kEnd;
    return command;
}

}  // namespace fort
