#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fort {

// One 16-byte record of a battle command log. A building snapshot keeps the
// building id, its 0-based tile and its state in these four words.
struct FightRecord {
    std::int32_t time = 0;  // snapshot: building id
    std::int32_t a = 0;     // snapshot: tile x
    std::int32_t b = 0;     // snapshot: tile y
    std::int32_t code = 0;  // snapshot: building state

    bool operator==(const FightRecord& other) const {
        return time == other.time && a == other.a && b == other.b && code == other.code;
    }
};

// The battle command log: the defender's buildings as they stood when the
// fight began, then every command a replay needs, each stamped with the
// battle time in ms. The codes are in FightCodes.h.
//
// Serialised (as the server stores it): three little-endian 32-bit counts
// (building snapshots, commands, capacity), then the snapshots and the
// commands, 16 bytes each.
class FightLog {
public:
    static constexpr int kCapacityStep = 1024;
    static constexpr std::size_t kHeaderBytes = 12;
    static constexpr std::size_t kRecordBytes = 16;

    FightLog();

    // Zeroes every record; the counts stay.
    void clear();
    // Makes room for the record at `index` (one step of 1024 at a time).
    void expand(int index);

    // Replaces the log's front by the snapshots and forgets every command.
    void setSnapshots(const std::vector<FightRecord>& snapshots);
    // Appends one command.
    void addCommand(const FightRecord& command);
    // A target change of unit `unit` to (kind, target) at `time`; it extends
    // the run of the log's last record when that record changed the
    // neighbouring unit to the same target. `base` is the side's code base.
    // False, nothing recorded, for a unit index the code cannot hold (0 to 999).
    bool addTargetChange(std::int32_t time, int base, int unit, int kind, int target);

    int buildingCount() const { return m_buildingCount; }
    int commandCount() const { return m_commandCount; }
    int recordCount() const { return m_buildingCount + m_commandCount; }
    int capacity() const { return static_cast<int>(m_records.size()); }
    // Index below recordCount(), or a zero record.
    const FightRecord& record(int index) const;
    const FightRecord* snapshotsBegin() const { return m_records.data(); }

    // The serialised length: 12 + 16 x recordCount().
    std::size_t size() const;
    std::vector<std::uint8_t> get() const;
    // Loads a serialised log. Refuses (false, nothing changed) a length that
    // is not 12 plus whole records. Counts that claim more records than the
    // data holds are cut to the records present (commands first, then
    // snapshots); negative counts read as 0. Callers clear the log first.
    bool set(const std::uint8_t* data, std::size_t length);
    // Whether set takes data of that length: a header and whole records.
    static bool isWholeLog(std::size_t length);

private:
    std::vector<FightRecord> m_records;  // capacity records; the rest zero
    int m_buildingCount = 0;
    int m_commandCount = 0;
};

}  // namespace fort
