#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <vector>

namespace fort {

// The game's two server-tied random sources. The table is a list of numbers
// the server sends ("userrand"), read in turn through a cursor. The battle
// sequence is a fixed arithmetic sequence restarted whenever a fight or a
// replay begins, so a replay draws the numbers of its raid in the same order;
// the fighting objects' chance rolls (extra damage, evasion) draw from it and
// nothing else does. Main thread only.
class RandMgr {
public:
    // The battle sequence's seed, which it starts again from: the client version.
    static constexpr std::int32_t kWarSeed = 1403210;
    static constexpr std::int32_t kWarStep = 21;

    static RandMgr& getSingleton();

    RandMgr() = default;
    virtual ~RandMgr() = default;
    RandMgr(const RandMgr&) = delete;
    RandMgr& operator=(const RandMgr&) = delete;

    // "userrand": the table from "rand0" .. "rand<max-1>", the cursor from
    // "randcur". A "max" below 0 or beyond the message's size refuses it.
    void init(const Json::Value& message);
    // The server's numbers, not a random source: the same table and cursor
    // give the same draws. The next table entry modulo n (truncating: a negative entry gives 0 or
    // below); the cursor wraps to 0 past either end. 0 on an empty table or
    // for n of 0.
    int randTable(int n);

    // Restarts the battle sequence.
    void initRandWar();
    // The next number of the battle sequence modulo n; 0 for n of 0.
    int randWar(int n);
    // The battle sequence's next number after `number`; past INT_MAX it wraps.
    static std::int32_t nextWarNumber(std::int32_t number, std::int32_t step);

    // Where the battle sequence stands: the number its last draw came from.
    std::int32_t warNumber() const { return m_warNumber; }

    const std::vector<std::int32_t>& table() const { return m_table; }
    std::int32_t cursor() const { return m_cursor; }

private:
    std::vector<std::int32_t> m_table;
    std::int32_t m_cursor = 0;
    std::int32_t m_warNumber = kWarSeed;
    std::int32_t m_warStep = kWarStep;
};

}  // namespace fort
