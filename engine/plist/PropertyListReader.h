#pragma once

#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/plist/PlistValue.h"

namespace engine {

// The XML form of property lists: a <plist> holding one value of <dict>,
// <array>, <string>, <integer>, <real>, <true/>, <false/> (and <data> or
// <date>, kept as their text). Malformed files are refused with the reason
// logged under the given name: these files come from replaceable packs.
std::optional<PlistValue> parsePropertyList(const Bytes& xml, const std::string& name);

// Reads the file through the file road (packs first) and parses it.
std::optional<PlistValue> loadPropertyList(const std::string& fileName);

// Reads a dictionary file; anything else at the top is refused.
std::optional<PlistValue> loadPropertyListDict(const std::string& fileName);

}  // namespace engine
