/*
 * Decodes one log record into a command by finding the number range its code lies in. The end code
 * and deployments are matched directly, target changes unpack a run of units, and the remaining
 * kinds share one table of ranges. The ranges do not overlap, so a code matches at most one, and a
 * code outside them keeps the default kind.
 */
#include "fort/battle/FightCommand.h"

#include "fort/battle/FightCodes.h"
#include "fort/battle/FightLog.h"

namespace fort {

namespace {

using Kind = FightCommand::Kind;

struct IndexedRange {
    std::int32_t base;
    Kind kind;
};

// A new event kind with a plain object index needs just a row here, provided its range is free.
constexpr IndexedRange kIndexedRanges[] = {
    {FightCode::kDestroyBuilding, Kind::kDestroyBuilding}, {FightCode::kKillDefender, Kind::kKillDefender},
    {FightCode::kKillAttacker, Kind::kKillAttacker},       {FightCode::kOutBuilding, Kind::kOutBuilding},
    {FightCode::kAttackerSkill, Kind::kAttackerSkill},     {FightCode::kDefenderSkill, Kind::kDefenderSkill},
    {FightCode::kFlip, Kind::kFlip},
};

// A target run: base + first x 1000 + last, units 1 to 999, first <= last.
Kind readTargetRun(std::int32_t offset, Kind kind, FightCommand& command) {
    // Code 7003005 has offset 3005, which is units 3 to 5; a single unit 7 is offset 7007.
    const int first = offset / FightCode::kUnitIndexLimit;
    const int last = offset % FightCode::kUnitIndexLimit;
    // Rejected before the command is touched, so first and last stay 0.
    if (first < 1 || first > last) {
        return Kind::kNothing;
    }
    command.first = first;
    command.last = last;
    return kind;
}

}  // namespace

FightCommand readFightCommand(const FightRecord& record) {
    FightCommand command;
    command.time = record.time;
    // Copied for every record, even one that turns out to be kNothing.
    command.a = record.a;
    command.b = record.b;
    const std::int32_t code = record.code;
    if (code == FightCode::kEnd) {
        command.kind = Kind::kEnd;
    } else if (code >= FightCode::kDeployFirst && code <= FightCode::kDeployLast) {
        command.kind = Kind::kDeploy;
        command.unitId = code;
    } else if (code >= FightCode::kAttackerTarget && code < FightCode::kAttackerTarget + FightCode::kTargetRangeSize) {
        command.kind = readTargetRun(code - FightCode::kAttackerTarget, Kind::kAttackerTarget, command);
    } else if (code >= FightCode::kDefenderTarget && code < FightCode::kDefenderTarget + FightCode::kTargetRangeSize) {
        command.kind = readTargetRun(code - FightCode::kDefenderTarget, Kind::kDefenderTarget, command);
    } else {
        for (const IndexedRange& range : kIndexedRanges) {
            // The strict lower bound leaves out index 0: 200003 is defender 3 killed, while 200000
            // matches nothing.
            if (code > range.base && code < range.base + FightCode::kRangeSize) {
                command.kind = range.kind;
                command.index = code - range.base;
            }
        }
    }
    return command;
}

}  // namespace fort
