#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fort {

// Battle data travels as Base32 text of a zlib stream. Both readers below
// check every length before they write, so no text the server sends can
// write outside a buffer or make one grow without bound.

constexpr std::size_t kBattleResultBytes = 272;
// The result's stream fits 544 bytes, whose Base32 text is 870 characters.
constexpr std::size_t kBattleResultStreamBytes = 544;
constexpr std::size_t kBattleResultTextMax = 870;
// The largest serialised command log a replay takes.
constexpr std::size_t kReplayDetailMaxBytes = 8u << 20;

using BattleResultBytes = std::array<std::uint8_t, kBattleResultBytes>;

// The 272 bytes of a battle result from the "result" text of a battle-log
// entry: nullopt, with the reason, for a text longer than 870 characters, a
// stream that does not inflate, and one that inflates to fewer than 272 or
// more than 544 bytes.
std::optional<BattleResultBytes> decodeBattleResult(const std::string& text, std::string& reason);

// The serialised command log from the "detail" text of a replay: nullopt,
// with the reason, for a stream that does not inflate or inflates to more
// than kReplayDetailMaxBytes.
std::optional<std::vector<std::uint8_t>> decodeReplayDetail(const std::string& text, std::string& reason);

}  // namespace fort
