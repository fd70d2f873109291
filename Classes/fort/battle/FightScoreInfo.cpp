/*
 * Packs a battle result into the server's fixed 272-byte record and unpacks it again. toBytes and
 * fromBytes each walk the record once through a cursor that only moves forward, so the order of
 * the calls is the format. A field changed in toBytes or WordWriter::player has to change the same
 * way in fromBytes or WordReader::player. The sizes must keep adding up: 7 words, two players of
 * 14 words each, the kind count and 16 pairs make 68 words.
 */
#include "fort/battle/FightScoreInfo.h"

#include <algorithm>
#include <cstring>

#include "fort/state/UserInfo.h"

namespace fort {

namespace {

// Little-endian words, written and read in turn.
class WordWriter {
public:
    explicit WordWriter(FightScoreInfo::Bytes& bytes) : m_bytes(bytes) {}

    void word(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The lowest byte goes first, whatever the machine's own order: 0x01020304 is stored
            // as 04 03 02 01.
            m_bytes[m_at++] = static_cast<std::uint8_t>(value >> shift);
        }
    }
    void number(int value) { word(static_cast<std::uint32_t>(value)); }
    void real(float value) {
        std::uint32_t bits = 0;
        // Copies the bit pattern instead of converting the number, so 0.5 is stored as 0x3F000000
        // and comes back exactly.
        std::memcpy(&bits, &value, sizeof bits);
        word(bits);
    }
    void name(const std::string& text) {
        const std::string fitted = fitFightName(text);
        std::copy(fitted.begin(), fitted.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at));
        m_at += FightPlayer::kNameBytes;  // the rest stays zero
    }
    void player(const FightPlayer& side) {
        number(side.uid);
        name(side.name);
        number(side.gold);
        number(side.oil);
        number(side.level);
        number(side.exp);
        number(side.cup);
    }

private:
    FightScoreInfo::Bytes& m_bytes;
    std::size_t m_at = 0;
};

class WordReader {
public:
    explicit WordReader(const FightScoreInfo::Bytes& bytes) : m_bytes(bytes) {}

    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // The byte is widened before the shift; as a plain int, a byte of 0x80 or more would
            // reach the sign bit at shift 24.
            value |= static_cast<std::uint32_t>(m_bytes[m_at++]) << shift;
        }
        return value;
    }
    int number() { return static_cast<int>(word()); }
    float real() {
        const std::uint32_t bits = word();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string name() {
        const auto* const begin = m_bytes.data() + m_at;
        const auto* const end = std::find(begin, begin + FightPlayer::kNameBytes, 0);
        // Passes the whole slot however short the name is, so the next read lands on the gold
        // word.
        m_at += FightPlayer::kNameBytes;
        return std::string(begin, end);
    }
    FightPlayer player() {
        FightPlayer side;
        side.uid = number();
        side.name = name();
        side.gold = number();
        side.oil = number();
        side.level = number();
        side.exp = number();
        side.cup = number();
        return side;
    }

private:
    const FightScoreInfo::Bytes& m_bytes;
    std::size_t m_at = 0;
};

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

FightPlayer FightPlayer::of(const UserInfo& record) {
    FightPlayer side;
    side.uid = record.uid;
    side.name = record.uname;
    side.gold = record.gold;
    side.oil = record.oil;
    side.level = record.curlevel;
    side.exp = record.exp;
    side.cup = record.cup;
    return side;
}

std::string fitFightName(const std::string& name) {
    constexpr std::size_t kMax = FightPlayer::kNameBytes - 1;
    if (name.size() <= kMax) {
        return name;
    }
    // name[end] is the first byte to be left out. With 30 ASCII letters and a three-byte
    // character, name[31] is a continuation byte, so end moves to 30 and just the letters stay.
    std::size_t end = kMax;
    // Step back to the start of the character the cut would split.
    while (end > 0 && isContinuationByte(name[end])) {
        --end;
    }
    return name.substr(0, end);
}

void FightScoreInfo::setKinds(const std::vector<FightSoldierInfo>& used) {
    // Clears what an earlier, longer list left behind, since toBytes writes all 16 entries and not
    // just the first kindCount.
    kinds.fill(FightSoldierInfo{});
    const std::size_t count = std::min(used.size(), kMaxKinds);
    std::copy(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(count), kinds.begin());
    kindCount = static_cast<int>(count);
}

FightScoreInfo::Bytes FightScoreInfo::toBytes() const {
    // The braces zero the array, which the name slots rely on for their padding and terminator.
    Bytes bytes{};
    WordWriter out(bytes);
    out.real(ratio);
    out.number(destroyed);
    out.number(total);
    out.number(gold);
    out.number(oil);
    out.number(cup);
    out.number(reserved);
    out.player(attacker);
    out.player(defender);
    out.number(kindCount);
    for (const FightSoldierInfo& kind : kinds) {
        out.number(kind.id);
        out.number(kind.count);
    }
    return bytes;
}

FightScoreInfo FightScoreInfo::fromBytes(const Bytes& bytes) {
    WordReader in(bytes);
    FightScoreInfo score;
    score.ratio = in.real();
    score.destroyed = in.number();
    score.total = in.number();
    score.gold = in.number();
    score.oil = in.number();
    score.cup = in.number();
    score.reserved = in.number();
    score.attacker = in.player();
    score.defender = in.player();
    score.kindCount = in.number();
    for (FightSoldierInfo& kind : score.kinds) {
        kind.id = in.number();
        kind.count = in.number();
    }
    return score;
}

}  // namespace fort
