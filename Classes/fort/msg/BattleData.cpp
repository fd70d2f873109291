/*
 * Turns the Base32 text of battle results and replays back into bytes in two steps: the text
 * decodes to a zlib stream, and the stream inflates into a buffer whose size is set beforehand. A
 * result gets one fixed buffer, while a replay is tried again with larger ones. The reason string
 * has a meaning only when nullopt comes back, since a replay that inflates on a later try still
 * carries the text of the earlier failure.
 */
#include "fort/msg/BattleData.h"

#include <zlib.h>

#include "fort/util/Base32.h"

namespace fort {

namespace {

// Exactly floor(5n / 8) bytes, as the text decodes.
std::vector<std::uint8_t> decodeText(const std::string& text) {
    std::vector<std::uint8_t> bytes(DecodeLengthBase32(text.size()));
    DecodeBase32(text.c_str(), text.size(), bytes.data());
    return bytes;
}

// One-call inflation into `room` bytes; the inflated length, or nullopt with
// the reason (`tooSmall` set when the room ran out).
std::optional<std::size_t> inflateInto(const std::vector<std::uint8_t>& stream, std::uint8_t* out, std::size_t room,
                                       bool& tooSmall, std::string& reason) {
    tooSmall = false;
    uLongf length = static_cast<uLongf>(room);
    const int status = uncompress(out, &length, stream.data(), static_cast<uLong>(stream.size()));
    if (status == Z_OK) {
        return static_cast<std::size_t>(length);
    }
    // Z_BUF_ERROR counts as lack of room only when the output was filled to the last byte; with
    // space left over the stream itself is at fault, and a larger buffer would not help.
    tooSmall = status == Z_BUF_ERROR && length == room;
    reason = tooSmall ? "inflates to more than the buffer holds" : "not a zlib stream";
    return std::nullopt;
}

}  // namespace

std::optional<BattleResultBytes> decodeBattleResult(const std::string& text, std::string& reason) {
    if (text.size() > kBattleResultTextMax) {
        reason = "result text of " + std::to_string(text.size()) + " characters, more than a result takes";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> stream = decodeText(text);
    std::array<std::uint8_t, kBattleResultStreamBytes> inflated{};
    bool tooSmall = false;
    const auto length = inflateInto(stream, inflated.data(), inflated.size(), tooSmall, reason);
    if (!length) {
        return std::nullopt;
    }
    if (*length < kBattleResultBytes) {
        reason = "result of " + std::to_string(*length) + " bytes, fewer than a result has";
        return std::nullopt;
    }
    BattleResultBytes result{};
    // A stream may inflate to more than a result takes: of 300 bytes the first 272 are kept and 28
    // dropped.
    std::copy(inflated.begin(), inflated.begin() + kBattleResultBytes, result.begin());
    return result;
}

std::optional<std::vector<std::uint8_t>> decodeReplayDetail(const std::string& text, std::string& reason) {
    const std::vector<std::uint8_t> stream = decodeText(text);
    // Doubling from 4096 bytes, as far as the cap, while the room runs out.
    for (std::size_t room = 4096;; room *= 2) {
        std::vector<std::uint8_t> inflated(room);
        bool tooSmall = false;
        const auto length = inflateInto(stream, inflated.data(), inflated.size(), tooSmall, reason);
        if (length) {
            inflated.resize(*length);
            return inflated;
        }
        if (!tooSmall) {
            return std::nullopt;
        }
        // The cap is 4096 doubled 11 times, so the twelfth try has exactly 8388608 bytes and this
        // test ends the loop after it.
        if (room >= kReplayDetailMaxBytes) {
            reason = "detail inflates to more than " + std::to_string(kReplayDetailMaxBytes) + " bytes";
            return std::nullopt;
        }
    }
}

}  // namespace fort
