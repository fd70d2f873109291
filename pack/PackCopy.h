#pragma once

// The base pack's copy in the writable folder, and whether it still is the
// package's pack. The copy takes the package file's modification time when
// it is written, so a later start can tell it is current without reading
// the package's pack whole: same size, same time, same header and index.

#include <string>

namespace pack {

// Both paths full and inside the engine's roots.
bool isCurrentCopy(const std::string& packagePath, const std::string& copyPath);

// Gives the copy the package file's modification time; false when either
// file cannot be reached (the next start then copies again).
bool stampCopy(const std::string& packagePath, const std::string& copyPath);

}  // namespace pack
