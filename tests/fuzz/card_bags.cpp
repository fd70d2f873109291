// Arbitrary bytes as the card tables and as the cards the server sends (both
// outside input): every look-up, the bag order, the regeneration and the
// skill-experience arithmetic stay defined and in their documented ranges.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fort/card/CardMgr.h"
#include "fort/card/CardOrder.h"
#include "fort/card/HeroRecovery.h"
#include "fort/card/SkillExp.h"
#include "fort/skill/SkillMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

namespace {

// A trap ends the process, which the fuzzer reports as a crash; unlike assert, it stays in builds
// that define NDEBUG.
void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Reads 32-bit values off the input after the table text, then wraps around.
class Numbers {
public:
    // The bytes are not copied, so the input must outlive this object.
    Numbers(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Never runs dry. Multiples of 4 pass whole, extremes and negatives included; the rest fall
    // between -20 and 179, so 203 becomes 203 % 200 - 20 = -17.
    int next() {
        // Too few bytes for a value: a counter stands in and cycles through -2 to 21.
        if (m_size < 4) {
            return static_cast<int>(m_at++ % 24) - 2;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // Little-endian, wrapping byte by byte: with five input bytes the second value is made
            // of bytes 4, 0, 1 and 2.
            value |= static_cast<std::uint32_t>(m_data[m_at++ % m_size]) << (8 * i);
        }
        // Mostly small values, so that ids and slots meet the tables.
        return value % 4 == 0 ? static_cast<int>(value) : static_cast<int>(value % 200) - 20;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

fort::BagItemInfo cardFrom(Numbers& n, const int* cardIds) {
    fort::BagItemInfo card;
    // The order of these reads decides which input bytes fill which field, so changing it changes
    // what a saved input means.
    card.bagid = n.next();
    const int pick = n.next();
    // One pick in three or so is used as the id itself, known or not; the others choose from the
    // four given ids, so the array must hold four. The cast keeps the index valid for negative
    // picks: -1 becomes 4294967295, and % 4 gives 3.
    card.cardid = pick % 3 == 0 ? pick : cardIds[static_cast<unsigned>(pick) % 4];
    card.station = n.next();
    card.exp = n.next();
    card.skilllevel = n.next();
    card.skillexp = n.next();
    card.skill2 = n.next();
    card.curlevel = n.next();
    card.maxlevel = n.next();
    card.curhp = n.next();
    card.lasttime_hp = n.next();
    return card;
}

void checkBags(fort::CardMgr& cards, Numbers& n) {
    const int cardIds[] = {100011, 100023, 200001, 100015};
    for (int i = 0; i < 12; ++i) {
        const fort::BagItemInfo card = cardFrom(n, cardIds);
        cards.addItem(card);
        cards.addOtherItem(card);
    }
    // A bag sent card by card is sorted once at its end.
    for (int i = 0; i < 6; ++i) {
        const fort::BagItemInfo card = cardFrom(n, cardIds);
        cards.putItem(card);
        cards.putOtherItem(card);
    }
    cards.sortItem();
    cards.sortHero();
    cards.sortOtherItem();
    for (const std::vector<fort::BagItemInfo>* bag : {&cards.m_bag, &cards.m_heroCards, &cards.m_otherBag}) {
        // Starts at 1 so that an empty or single-card bag has no pair to compare. Comparing
        // neighbours is enough for a consistent order, and cards that rank equal pass, as neither
        // comes first.
        for (std::size_t i = 1; i < bag->size(); ++i) {
            require(!fort::cardComesFirst((*bag)[i], (*bag)[i - 1]));
        }
    }
    cards.fixMyHero();
    cards.fixOtherHero();
    // Negative slots are asked for too. The results are dropped: the calls only have to return.
    for (int slot = -2; slot < 9; ++slot) {
        (void)cards.getSoldierID(slot);
        (void)cards.getSoldierColor(slot);
        (void)cards.getOtherSoldierLevel(slot);
        (void)cards.getHeroSkill2WithSoldierID(n.next());
    }
    // The loop refers into m_bag while chgHeroHP and updataToItem run below, so neither may add or
    // remove entries of that bag.
    for (const fort::BagItemInfo& card : cards.m_bag) {
        const int bagId = card.bagid;
        int step = 0;
        int total = 0;
        const int toFull = cards.getRecoverHPInfo(bagId, step, total);
        require(toFull >= 0 && total >= 0 && total <= 3600);
        const int full = cards.getFullHP(card.cardid, card.curlevel);
        const int regained = cards.countRecoverHP(card.cardid, card.curlevel, card.curhp, card.lasttime_hp);
        // The table can give a full value of zero or less; the upper bound then means nothing and
        // only the lower one is checked.
        require(regained >= 0 && (regained <= full || full <= 0));
        (void)cards.isFullHP(bagId);
        (void)cards.getSkillIdByBagId(bagId);
        (void)cards.getSoldierIdByBagId(bagId);
        // Starts outside the allowed range, so the check below also shows that the call has set
        // it.
        int level = -1;
        int exp = 0;
        int gained = 0;
        // The cards to use up include the card itself and the id 0, along with ids that may match
        // nothing; the call must still return 1.
        require(cards.countUpSkillInfo(level, exp, gained, bagId, {n.next(), n.next(), bagId, n.next(), 0}) == 1);
        require(level >= 0 && level <= fort::SkillExp::kMaxSkillLevel);
        cards.chgHeroHP(bagId, n.next());
        cards.updataToItem(bagId);
    }
    (void)cards.getCardMaxLevel();
}

void checkArithmetic(Numbers& n) {
    // The same rules as for the bags, but with the numbers fed in directly, so that they need not
    // come from a card or a table.
    for (int i = 0; i < 16; ++i) {
        const int full = n.next();
        const int level = n.next();
        const int current = n.next();
        const int seconds = n.next();
        require(fort::HeroRecovery::secondsToFull(full, level, current) >= 0);
        const int regained = fort::HeroRecovery::regained(full, level, current, seconds);
        require(regained >= 0 && (regained <= full || full <= 0));
        int skillLevel = -1;
        int leftover = 0;
        fort::SkillExp::levelOf(n.next(), n.next(), skillLevel, leftover);
        require(skillLevel >= 0 && skillLevel <= fort::SkillExp::kMaxSkillLevel);
        (void)fort::SkillExp::total(n.next(), n.next(), n.next());
    }
}

}  // namespace

// The input: a table text up to the first zero byte, read as each of the
// three tables; the bytes after it give the cards.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a zero byte the whole input is table text, rest is 0 and Numbers falls back to its
    // counter.
    const void* const zero = std::memchr(data, 0, size);
    const std::size_t textSize = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) : size;
    const char* const text = reinterpret_cast<const char*>(data);
    const std::size_t rest = size - textSize;

    fort::PersonMgr units;
    units.reloadFromMem(text, textSize);
    // Declared after units, so it is destroyed first and does not outlast the table it was given.
    const fort::ScopedTable<fort::PersonMgr> useUnits(units);
    fort::SkillMgr skills;
    skills.reloadFromMem(text, textSize);
    fort::CardMgr cards;
    cards.reloadFromMem(text, textSize);
    cards.reloadFromMem(text, textSize);  // a reload adds nothing new

    // Starts at the zero byte itself, not after it. With four or more bytes left, the first value
    // is therefore a multiple of 256 and reaches the first card's bagid whole. Both checks draw
    // from this one object, so the second goes on where the first stopped.
    Numbers numbers(data + textSize, rest);
    checkBags(cards, numbers);
    checkArithmetic(numbers);
    return 0;
}
