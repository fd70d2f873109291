/*
 * Spreads one money change over the building records in place. The sign of the amount picks the
 * gain or the loss pass, and the member pointers from goldFields or oilFields let both passes
 * serve either money. Records with no room, or nothing to lose, are skipped without a refresh.
 */
#include "fort/state/StorageSpread.h"

#include <cstdint>

namespace fort {

namespace {

void spreadGain(const BuildingRecords& records, const StoreFields& fields, std::int64_t rest,
                const RecordRefresh& refresh) {
    for (const auto& record : records) {
        int& stored = (*record).*fields.stored;
        const int capacity = (*record).*fields.capacity;
        if (stored >= capacity) {
            continue;
        }
        const std::int64_t filled = static_cast<std::int64_t>(stored) + rest;
        // A gain of 300 on 900 of 1000 stores 1000 and carries 200 on; an empty store of 1000 then
        // takes 200 and ends the pass.
        rest = filled - capacity;
        stored = rest < 1 ? static_cast<int>(filled) : capacity;
        refresh(*record);
        if (rest < 1) {
            return;
        }
    }
}

void spreadLoss(const BuildingRecords& records, const StoreFields& fields, std::int64_t need,
                const RecordRefresh& refresh) {
    for (const auto& record : records) {
        int& stored = (*record).*fields.stored;
        if (stored <= 0) {
            continue;
        }
        // A loss of 150 on 100 leaves -50, so this record drops to 0 and the next one owes 50.
        const std::int64_t left = static_cast<std::int64_t>(stored) - need;
        stored = left >= 0 ? static_cast<int>(left) : 0;
        refresh(*record);
        if (left >= 0) {
            return;
        }
        need = -left;
    }
}

}  // namespace

StoreFields goldFields() {
    return {&UserBuildingInfo::storegold, &UserBuildingInfo::maxstoregold};
}

StoreFields oilFields() {
    return {&UserBuildingInfo::storeoil, &UserBuildingInfo::maxstoreoil};
}

void spreadOverRecords(const BuildingRecords& records, const StoreFields& fields, int amount,
                       const RecordRefresh& refresh) {
    if (amount > 0) {
        spreadGain(records, fields, amount, refresh);
    } else if (amount < 0) {
        spreadLoss(records, fields, -static_cast<std::int64_t>(amount), refresh);
    }
}

}  // namespace fort
