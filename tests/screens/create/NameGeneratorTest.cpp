// The random name of the creation form: its four fixed lists, the draw from
// the clock's second with the platform's 48-bit generator, and its golden names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "screens/create/NameGenerator.h"
#include "screens/create/NameTables.h"
#include "screens/create/Rand48.h"

namespace {

using name_generator::Draw;
using name_tables::NameList;

// Every character of the text a CJK unified ideograph (three UTF-8 bytes).
bool allIdeographs(const std::string& text) {
    // An empty text is refused rather than passing for want of characters. With the length a
    // multiple of three, the loop can read i + 1 and i + 2 without leaving the string.
    if (text.empty() || text.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 3) {
        // The lead byte gives four bits and each of the next two gives six. 赵 is E8 B5 B5: 0x8 <<
        // 12, 0x35 << 6 and 0x35 join to 0x8D75.
        const unsigned code = (static_cast<unsigned char>(text[i]) & 0x0Fu) << 12 |
                              (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        // A high half of 0xE marks the lead of a three-byte sequence. Without that test, other
        // bytes could mask down to a code inside the range.
        if ((static_cast<unsigned char>(text[i]) & 0xF0u) != 0xE0u || code < 0x4E00 || code > 0x9FFF) {
            return false;
        }
    }
    return true;
}

TEST(NameTables, HoldEveryEntryInOrderWithTheirRepeats) {
    struct Case {
        const char* name;
        NameList list;
        std::size_t size;
        std::size_t distinct;
        std::size_t bytes;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"single surnames", name_tables::singleSurnames(), 444, 441, 3, "赵", "福"},
        {"compound surnames", name_tables::compoundSurnames(), 60, 60, 6, "万俟", "第五"},
        {"masculine given names", name_tables::maleGivenNames(), 1200, 1197, 6, "安邦", "泽语"},
        {"feminine given names", name_tables::femaleGivenNames(), 1379, 1251, 6, "梦琪", "觅云"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong size ends the test here, before c.size - 1 is used as an index the list may not
        // have.
        ASSERT_EQ(c.list.size, c.size);
        EXPECT_STREQ(c.list[0], c.first);
        EXPECT_STREQ(c.list[c.size - 1], c.last);
        // The set drops repeats, so its size is the distinct count: 1379 feminine entries with
        // 1251 distinct values leave 128 that repeat another.
        std::set<std::string> values;
        for (std::size_t i = 0; i < c.list.size; ++i) {
            const std::string entry = c.list[i];
            EXPECT_EQ(entry.size(), c.bytes) << i;
            EXPECT_TRUE(allIdeographs(entry)) << i;
            values.insert(entry);
        }
        EXPECT_EQ(values.size(), c.distinct);
    }
}

TEST(NameTables, ARepeatedValueReadsTheSameAtEachOfItsPositions) {
    struct Case {
        NameList list;
        std::vector<std::size_t> positions;
        const char* value;
    };
    // Positions count from 0. 乐安 stands in both given-name lists, at 579 and at 497, so each row
    // names its list as well as the value.
    const Case cases[] = {
        {name_tables::singleSurnames(), {180, 283}, "郁"},
        {name_tables::singleSurnames(), {326, 412}, "阎"},
        {name_tables::maleGivenNames(), {239, 240}, "昊然"},
        {name_tables::maleGivenNames(), {579}, "乐安"},
        {name_tables::femaleGivenNames(), {4, 823, 1007}, "初夏"},
        {name_tables::femaleGivenNames(), {497}, "乐安"},
        {name_tables::femaleGivenNames(), {1340}, "乐天"},
    };
    for (const Case& c : cases) {
        for (const std::size_t position : c.positions) {
            EXPECT_STREQ(c.list[position], c.value) << position;
        }
    }
}

TEST(Rand48, DrawsWhatThePlatformsGeneratorDrawsFromTheSameSeed) {
    for (const long seed : {0L, 1L, 1700000000L, 2147483647L}) {
        SCOPED_TRACE(seed);
        // srand48 seeds state shared by the whole process, so it runs before the loop. Both
        // generators then advance one draw a round, and five rounds check the carried state, not
        // just the first output.
        srand48(seed);
        Rand48 own(seed);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(own.next(), lrand48());
        }
    }
    // Only the low 32 bits of a seed count.
    Rand48 wide(0x100000001LL);
    // 0x100000001 is 2^32 + 1, so its low 32 bits are 1, the seed given here.
    Rand48 narrow(1);
    EXPECT_EQ(wide.next(), narrow.next());
}

TEST(NameGenerator, GoldenSecondsGiveTheirNames) {
    struct Case {
        std::int64_t second;
        const char* name;
    };
    const Case cases[] = {{0, "桓雪风"}, {1, "淳于思真"}, {1700000000, "寿永贞"}};
    for (const Case& c : cases) {
        EXPECT_EQ(name_generator::nameAt(c.second), c.name) << c.second;
        // The repeated call would differ if generator state were carried over from one call to the
        // next.
        EXPECT_EQ(name_generator::nameAt(c.second), name_generator::nameAt(c.second)) << "one name a second";
    }
}

TEST(NameGenerator, TheSurnamePositionRunsThroughBothSurnameLists) {
    struct Case {
        Draw draw;
        const char* name;
    };
    // The 444 single surnames fill positions 0 to 443. Beyond them the compound list is read at
    // the position less 444: 444 gives its entry 0, and 503 gives entry 59, its last.
    const Case cases[] = {
        {{443, true, 0}, "福安邦"},
        {{444, true, 0}, "万俟安邦"},
        {{503, false, 1378}, "第五觅云"},
        {{0, false, 0}, "赵梦琪"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name_generator::nameOf(c.draw), c.name);
    }
}

// Every position of each given-name list comes out, within the list, and a
// name is always 9 or 12 bytes: the masculine list no longer loses its odd
// positions to the generator's tied low bits.
TEST(NameGenerator, EveryGivenNamePositionCanComeOut) {
    std::vector<bool> masculine(1200, false);
    std::vector<bool> feminine(1379, false);
    for (std::int64_t second = 1700000000; second < 1700000000 + 60000; ++second) {
        const Draw draw = name_generator::drawAt(second);
        // These bounds are asserted, not just expected, because the position is about to index a
        // vector. 504 is 444 single plus 60 compound surnames.
        ASSERT_GE(draw.surname, 0);
        ASSERT_LT(draw.surname, 504);
        std::vector<bool>& seen = draw.masculine ? masculine : feminine;
        ASSERT_GE(draw.givenName, 0);
        ASSERT_LT(static_cast<std::size_t>(draw.givenName), seen.size());
        seen[static_cast<std::size_t>(draw.givenName)] = true;
    }
    EXPECT_EQ(std::count(masculine.begin(), masculine.end(), false), 0);
    EXPECT_EQ(std::count(feminine.begin(), feminine.end(), false), 0);
    for (std::int64_t second = 0; second < 200; ++second) {
        const std::size_t bytes = name_generator::nameAt(second).size();
        // A surname takes 3 or 6 bytes and a given name 6, hence 9 or 12.
        EXPECT_TRUE(bytes == 9 || bytes == 12) << second;
    }
}

}  // namespace
