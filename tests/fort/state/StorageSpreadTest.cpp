/*
 * Checks how a gain or loss of one kind of money is spread over the building records. Each case
 * builds fresh records, spreads an amount over them in list order, and compares both the stored
 * values and the records reported through the callback. The field selector decides whether gold or
 * grain is touched, so the other kind is checked to stay as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "fort/state/StorageSpread.h"

namespace {

// Records holding (stored, capacity) gold, in list order.
fort::BuildingRecords goldRecords(const std::vector<std::pair<int, int>>& stores) {
    fort::BuildingRecords records;
    for (const auto& [stored, capacity] : stores) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->storegold = stored;
        record->maxstoregold = capacity;
        record->storeoil = 7;  // grain is left alone
        record->maxstoreoil = 9;
        records.push_back(std::move(record));
    }
    return records;
}

// Each record takes what it can and passes the rest on: with 900 of 1000 and 0 of 1000, a gain of
// 300 puts 100 into the first and 200 into the second.
TEST(StorageSpread, SpreadsOverTheRecordsInListOrder) {
    struct Case {
        std::vector<std::pair<int, int>> before;
        int amount;
        std::vector<int> after;
        std::vector<int> refreshed;  // record indexes
    };
    // In the last case the loss is one more than INT_MAX: the first record gives up INT_MAX and
    // the second the remaining 1, going from 5 to 4. Negating INT_MIN as an int would overflow.
    const Case cases[] = {
        {{{900, 1000}, {0, 1000}}, 300, {1000, 200}, {0, 1}},
        {{{100, 1000}, {500, 1000}}, -300, {0, 300}, {0, 1}},
        {{{1000, 1000}, {0, 1000}}, 300, {1000, 300}, {1}},     // a full record is passed over
        {{{0, 1000}, {500, 1000}}, -200, {0, 300}, {1}},        // so is an empty one
        {{{900, 1000}, {0, 1000}}, 100, {1000, 0}, {0}},         // exactly filled: the rest is 0
        {{{900, 1000}, {0, 1000}}, 5000, {1000, 1000}, {0, 1}},  // what no record takes is lost
        {{{100, 1000}, {50, 1000}}, -1000, {0, 0}, {0, 1}},
        {{{900, 1000}}, 0, {900}, {}},
        {{{0, 0}, {0, 1000}}, 10, {0, 10}, {1}},                 // a producer holds nothing
        {{{10, INT_MAX}, {0, 5}}, INT_MAX, {INT_MAX, 5}, {0, 1}},  // sums need 64 bits
        {{{INT_MAX, INT_MAX}, {5, 10}}, INT_MIN, {0, 4}, {0, 1}},
    };
    for (const Case& c : cases) {
        fort::BuildingRecords records = goldRecords(c.before);
        std::vector<int> refreshed;
        fort::spreadOverRecords(records, fort::goldFields(), c.amount, [&](fort::UserBuildingInfo& record) {
            // The callback gets only a reference, so the record's index is found by comparing
            // addresses.
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (records[i].get() == &record) {
                    refreshed.push_back(static_cast<int>(i));
                }
            }
        });
        std::vector<int> after;
        for (const auto& record : records) {
            after.push_back(record->storegold);
            EXPECT_EQ(record->storeoil, 7);
        }
        EXPECT_EQ(after, c.after) << c.amount;
        EXPECT_EQ(refreshed, c.refreshed) << c.amount;
    }
}

// 7 + 5 would be 12, so grain stops at its own capacity of 9 and not at the gold capacity of 1000.
TEST(StorageSpread, GrainUsesTheGrainFields) {
    fort::BuildingRecords records = goldRecords({{900, 1000}});
    fort::spreadOverRecords(records, fort::oilFields(), 5, [](fort::UserBuildingInfo&) {});
    EXPECT_EQ(records[0]->storeoil, 9);
    EXPECT_EQ(records[0]->storegold, 900);
}

}  // namespace
