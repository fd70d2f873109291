#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fort/battle/FightSoldierInfo.h"

namespace fort {

struct UserInfo;

// One side of a battle as it stood when the fight began.
struct FightPlayer {
    static constexpr std::size_t kNameBytes = 32;  // with the terminator

    int uid = 0;
    std::string name;  // at most 31 bytes once serialised
    int gold = 0;
    int oil = 0;
    int level = 0;
    int exp = 0;
    int cup = 0;

    // The record's id, name, resources, level, experience and trophies.
    static FightPlayer of(const UserInfo& record);
};

// The battle result as the server stores it: 272 bytes, 68 little-endian
// 32-bit words (word 0 a float), in the order of the fields below.
struct FightScoreInfo {
    static constexpr std::size_t kBytes = 272;
    static constexpr std::size_t kMaxKinds = 16;
    using Bytes = std::array<std::uint8_t, kBytes>;

    float ratio = 0.0f;  // destroyed / total
    int destroyed = 0;   // walls not counted
    int total = 0;       // buildings that count for destruction
    int gold = 0;        // looted
    int oil = 0;
    int cup = 0;         // trophies won (positive) or lost
    int reserved = 0;
    FightPlayer attacker;
    FightPlayer defender;
    int kindCount = 0;  // unit kinds deployed, at most 16
    std::array<FightSoldierInfo, kMaxKinds> kinds{};  // in the order first deployed

    // The deployed kinds, the first 16 of them; the count becomes their number.
    void setKinds(const std::vector<FightSoldierInfo>& used);

    Bytes toBytes() const;
    // Reads any 272 bytes; a name runs to its first zero byte or its 32nd byte.
    static FightScoreInfo fromBytes(const Bytes& bytes);
};

// The name as a result stores it: at most 31 bytes, cut before a UTF-8
// character that would not fit whole.
std::string fitFightName(const std::string& name);

}  // namespace fort
