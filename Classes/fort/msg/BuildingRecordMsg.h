#pragma once

#include <memory>

namespace fort {

class MsgReader;
struct UserBuildingInfo;

// A building record from the fields both the own ("building") and the
// opponent's ("otherbuilding") buildings carry: tiles stored 0-based,
// stored amounts cut to their maxima; nullptr when the message is refused
// (no such building, state or tile).
std::unique_ptr<UserBuildingInfo> readBuildingRecord(MsgReader& read);

}  // namespace fort
