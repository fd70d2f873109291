/*
 * Loads the property list anew on each call and copies one kind's texts out of it, so the result
 * stays valid once the file's value is gone.
 */
#include "screens/base/BuildingDescription.h"

#include "engine/plist/PropertyListReader.h"

std::optional<BuildingDescription> BuildingDescription::of(int buildingId) {
    const std::optional<engine::PlistValue> file = engine::loadPropertyListDict(kFileName);
    if (!file) {
        return std::nullopt;
    }
    // Any level leads to the level-1 key: 20307 becomes 20301.
    const engine::PlistValue* const entry = file->find(std::to_string(buildingId / 100 * 100 + 1));
    if (!entry || !entry->isDict()) {
        return std::nullopt;
    }
    BuildingDescription found;
    for (const engine::PlistValue::Entry& pair : entry->entries()) {
        if (pair.first == "Desc") {
            found.desc = pair.second.asString();
        } else {
            found.facts.emplace_back(pair.first, pair.second.asString());
        }
    }
    return found;
}
