/*
 * Stores a battle as one array, snapshots in front and commands directly behind them, with zeroed
 * spare room after. The two counts mark where each part ends, so snapshots must be set before
 * commands are added. addTargetChange shortens the log by widening its last command where it can.
 * get and set convert between this array and a byte form that does not depend on the host's byte
 * order.
 */
#include "fort/battle/FightLog.h"

#include <algorithm>

#include "fort/battle/FightCodes.h"

namespace fort {

namespace {

void putWord(std::uint8_t* at, std::int32_t value) {
    // Shifting the unsigned value treats negative numbers like any other bits; 258 is written as
    // 2, 1, 0, 0.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int32_t takeWord(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift, as a byte of 128 or more moved up by 24 would not fit a signed
        // int.
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// The capacity, a multiple of the step, that holds `count` records.
std::size_t capacityFor(std::size_t count) {
    const std::size_t step = FightLog::kCapacityStep;
    // Rounds up to whole steps: 0 and 1024 records give 1024, 1025 give 2048.
    return std::max<std::size_t>(step, (count + step - 1) / step * step);
}

// record returns a reference, so its fallback needs storage that outlives the call.
const FightRecord kZeroRecord{};

}  // namespace

FightLog::FightLog() : m_records(kCapacityStep) {}

void FightLog::clear() {
    std::fill(m_records.begin(), m_records.end(), FightRecord{});
}

void FightLog::expand(int index) {
    if (index >= capacity()) {
        m_records.resize(capacityFor(static_cast<std::size_t>(index) + 1));
    }
}

void FightLog::setSnapshots(const std::vector<FightRecord>& snapshots) {
    clear();
    // Grows when needed but never shrinks. The clear before it wipes old commands that would
    // otherwise remain behind the new snapshots.
    m_records.resize(std::max(m_records.size(), capacityFor(snapshots.size())));
    std::copy(snapshots.begin(), snapshots.end(), m_records.begin());
    m_buildingCount = static_cast<int>(snapshots.size());
    m_commandCount = 0;
}

void FightLog::addCommand(const FightRecord& command) {
    // The first free place, taken before the count goes up; expand may move the array, so the
    // write comes after it.
    const int index = recordCount();
    expand(index);
    m_records[static_cast<std::size_t>(index)] = command;
    ++m_commandCount;
}

bool FightLog::addTargetChange(std::int32_t time, int base, int unit, int kind, int target) {
    if (unit < 0 || unit >= FightCode::kUnitIndexLimit) {
        return false;
    }
    // Without a command the last record would be a building snapshot, whose state must not be read
    // as a code.
    if (m_commandCount > 0) {
        FightRecord& last = m_records[static_cast<std::size_t>(recordCount() - 1)];
        const std::int32_t offset = last.code - base;
        // The offset test also tells the sides apart, since a record of the other side falls
        // outside this base's range.
        if (offset >= 0 && offset < FightCode::kTargetRangeSize && last.a == kind && last.b == target) {
            const int first = offset / FightCode::kUnitIndexLimit;
            const int lastUnit = offset % FightCode::kUnitIndexLimit;
            if (unit == lastUnit + 1) {
                // A run 3 to 5 has offset 3005; unit 6 turns it into 3006, and unit 2, below, into
                // 2005.
                last.code = base + first * FightCode::kUnitIndexLimit + unit;
                return true;
            }
            if (first == unit + 1) {
                last.code = base + unit * FightCode::kUnitIndexLimit + lastUnit;
                return true;
            }
        }
    }
    // Multiplying by 1001 puts the unit in both halves, a run of one: unit 7 becomes 7007.
    addCommand({time, kind, target, base + unit * (FightCode::kUnitIndexLimit + 1)});
    return true;
}

const FightRecord& FightLog::record(int index) const {
    if (index < 0 || index >= recordCount()) {
        return kZeroRecord;
    }
    return m_records[static_cast<std::size_t>(index)];
}

std::size_t FightLog::size() const {
    return kHeaderBytes + kRecordBytes * static_cast<std::size_t>(recordCount());
}

std::vector<std::uint8_t> FightLog::get() const {
    // At least the header's 12 bytes, so the three counts can be written even for an empty log.
    std::vector<std::uint8_t> bytes(size());
    putWord(&bytes[0], m_buildingCount);
    putWord(&bytes[4], m_commandCount);
    putWord(&bytes[8], capacity());
    std::uint8_t* at = bytes.data() + kHeaderBytes;
    for (int i = 0; i < recordCount(); ++i, at += kRecordBytes) {
        const FightRecord& record = m_records[static_cast<std::size_t>(i)];
        putWord(at, record.time);
        putWord(at + 4, record.a);
        putWord(at + 8, record.b);
        putWord(at + 12, record.code);
    }
    return bytes;
}

bool FightLog::isWholeLog(std::size_t length) {
    // The length is compared first because the unsigned subtraction would wrap for less than a
    // header. 44 bytes pass as two records, 40 do not.
    return length >= kHeaderBytes && (length - kHeaderBytes) % kRecordBytes == 0;
}

bool FightLog::set(const std::uint8_t* data, std::size_t length) {
    if (!isWholeLog(length)) {
        return false;
    }
    const std::size_t present = (length - kHeaderBytes) / kRecordBytes;
    // The counts are the data's word; the records present are the truth.
    const std::size_t buildings = std::min<std::size_t>(present, std::max(0, takeWord(data)));
    const std::size_t commands = std::min<std::size_t>(present - buildings, std::max(0, takeWord(data + 4)));
    const std::size_t count = buildings + commands;
    if (m_records.size() < count) {
        // Replaces the whole array; when it is already large enough, records past the loaded ones
        // keep what they held.
        m_records.assign(capacityFor(count), FightRecord{});
    }
    const std::uint8_t* at = data + kHeaderBytes;
    for (std::size_t i = 0; i < count; ++i, at += kRecordBytes) {
        m_records[i] = {takeWord(at), takeWord(at + 4), takeWord(at + 8), takeWord(at + 12)};
    }
    m_buildingCount = static_cast<int>(buildings);
    m_commandCount = static_cast<int>(commands);
    return true;
}

}  // namespace fort
