#pragma once

#include <string>
#include <vector>

#include "fort/net/RequestJournal.h"

namespace fort {

constexpr const char* kJournalFileName = "normal.msg";
constexpr const char* kJournalCountFileName = "normal1.msg";

// What the two journal files in the writable folder hold.
struct StoredJournal {
    // The intact records of "normal.msg", in queue order.
    std::vector<JournalRecord> records;
    // The count in "normal1.msg"; 0 when it is missing or unreadable.
    int count = 0;
};

// Reads both files. "normal.msg" is written first, so when the two disagree
// (a crash between the writes, a damaged file) its intact records are the
// journal; the disagreement and any damage are logged.
StoredJournal readJournalFiles();

// Rewrites both files, records first, each through a temporary file and a
// rename, so a crash mid-write leaves the previous journal whole. False (and
// a logged line) when a file could not be written.
bool writeJournalFiles(const std::vector<JournalRecord>& records);

}  // namespace fort
