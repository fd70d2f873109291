#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace fort {

// One journalled request as the journal file keeps it: the parameter text
// without the common prefix, so a replay sends it with fresh credentials.
struct JournalRecord {
    bool isPost = false;
    std::string path;
    std::string params;

    bool operator==(const JournalRecord& other) const {
        return isPost == other.isPost && path == other.path && params == other.params;
    }
};

// The journal is outside input: a file larger than this is not read, and no
// more records than this are taken from it.
constexpr std::size_t kMaxJournalFileBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxJournalRecords = 4096;

// "normal.msg": per record, little-endian 32-bit isPost, path length, path,
// params length, params; no header, no padding.
engine::Bytes encodeJournal(const std::vector<JournalRecord>& records);

struct DecodedJournal {
    std::vector<JournalRecord> records;
    // Why reading stopped before the end; empty when the whole file was read.
    std::string damage;
};

// Reads records until the end or the first damaged one (a length that is
// negative or runs past the file, a path that is no script name, a parameter
// text with bytes a request cannot carry); the records before it are kept.
DecodedJournal decodeJournal(const std::uint8_t* data, std::size_t size);

// "normal1.msg": the record count as one little-endian 32-bit integer.
engine::Bytes encodeJournalCount(int count);

// Whether a text can stand as the endpoint script of a request.
bool isScriptName(const std::string& path);

}  // namespace fort
