#pragma once

#include <string>

namespace fort {

// What became of a pack the server pushed.
enum class DataPackResult {
    Applied,      // written, its version taken, the pack reader (and for tables every table) reloaded
    UnknownName,  // neither "csv" nor "json": nothing changed
    Refused,      // not a pack the reader would take: nothing changed
    NotWritten,   // the file could not be written: nothing changed
};

// The bare file name of the update pack a server name stands for ("csv" ->
// "csv.mpg", "json" -> "json.mpg"); empty for any other name.
std::string dataPackFileName(const std::string& name);

// One update pack pushed by the server: `name` "csv" or "json", `version`
// its new version and `base32Text` the pack. The pack is checked (header and
// index) before it replaces the file in the writable folder, and its version
// is taken only once the file is written whole, so "main.dat" never records a
// pack that is not on disk. The version reaches "main.dat" with the next
// accepted version check.
DataPackResult applyDataPack(const std::string& name, int version, const std::string& base32Text);

}  // namespace fort
