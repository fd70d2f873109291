#include "fort/battle/RandMgr.h"

#include <json/value.h>

#include <climits>
#include <string>

#include "fort/msg/MsgReader.h"

namespace fort {

namespace {

// The remainder of a truncating division; 0 where there is none (n of 0) or
// where the division overflows (INT_MIN by -1, whose remainder is 0 anyway).
int remainder(std::int32_t value, int n) {
    if (n == 0 || n == -1) {
        return 0;
    }
    return value % n;
}

}  // namespace

RandMgr& RandMgr::getSingleton() {
    static RandMgr instance;
    return instance;
}

void RandMgr::init(const Json::Value& message) {
    MsgReader read(message, "userrand");
    const int count = read.number("max");
    // A message cannot hold more entries than it has fields.
    if (count < 0 || static_cast<unsigned>(count) > message.size()) {
        read.refuse("\"max\" " + std::to_string(count) + " is not the number of entries the message can hold");
        read.refused();
        return;
    }
    m_cursor = read.number("randcur");
    m_table.clear();
    m_table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_table.push_back(read.number(("rand" + std::to_string(i)).c_str()));
    }
}

int RandMgr::randTable(int n) {
    // Unsigned, so the step past INT_MAX wraps instead of overflowing.
    m_cursor = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_cursor) + 1u);
    if (m_cursor < 0 || static_cast<std::size_t>(m_cursor) >= m_table.size()) {
        m_cursor = 0;
    }
    if (m_table.empty()) {
        return 0;
    }
    return remainder(m_table[static_cast<std::size_t>(m_cursor)], n);
}

void RandMgr::initRandWar() {
    m_warNumber = kWarSeed;
    m_warStep = kWarStep;
}

std::int32_t RandMgr::nextWarNumber(std::int32_t number, std::int32_t step) {
    // Unsigned arithmetic wraps where the signed sum would overflow, giving
    // the numbers two's-complement wrapping gives.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + static_cast<std::uint32_t>(step));
}

int RandMgr::randWar(int n) {
    m_warNumber = nextWarNumber(m_warNumber, m_warStep);
    return remainder(m_warNumber, n);
}

}  // namespace fort
