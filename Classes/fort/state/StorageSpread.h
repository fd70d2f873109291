#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fort/state/UserBuildingInfo.h"

namespace fort {

using BuildingRecords = std::vector<std::unique_ptr<UserBuildingInfo>>;
// Called for every record whose stored amount a spread touched.
using RecordRefresh = std::function<void(UserBuildingInfo&)>;

// The record fields that hold one money: what is stored and what fits.
struct StoreFields {
    int UserBuildingInfo::*stored;
    int UserBuildingInfo::*capacity;
};
StoreFields goldFields();
StoreFields oilFields();

// Spreads a gold or grain change over the records in list order: a gain
// fills each record that has room up to its capacity, a loss empties each
// record that holds some down to 0, until the change is used up. What no
// record takes is simply not stored.
void spreadOverRecords(const BuildingRecords& records, const StoreFields& fields, int amount,
                       const RecordRefresh& refresh);

}  // namespace fort
