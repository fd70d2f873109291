#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What "buildingInfo.plist" says of a building kind: its entry is keyed by
// the level-1 id of the kind in decimal and holds text pairs, "Desc" being
// the description and every other pair a label and its value.
struct BuildingDescription {
    std::string desc;  // "" without a "Desc"
    std::vector<std::pair<std::string, std::string>> facts;  // in the file's order

    static constexpr const char* kFileName = "buildingInfo.plist";

    // The entry of the building id's kind; none when the file or the entry
    // is missing (or the entry is no dictionary).
    static std::optional<BuildingDescription> of(int buildingId);
};
