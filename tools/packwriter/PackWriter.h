#pragma once

// Writes resource packs in the format the client's reader takes
// (pack/PackFormat.h). The raw layer lets tests state every field, including
// ones a sound pack never has.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace packwriter {

struct SourceFile {
    std::string name;
    engine::Bytes data;
};

struct RawEntry {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t offset = 0;
};

struct RawPack {
    // As written into the header; recount() derives them from the entries.
    std::uint32_t entryCount = 0;
    std::uint32_t indexLength = 0;
    std::vector<RawEntry> entries;
    // Zero bytes after the last entry of the plain index.
    std::size_t indexPadding = 0;
    engine::Bytes dataArea;
};

// Sorted by name (byte order); each body deflated only where that saves at
// least a sixteenth of it.
// Refuses a repeated or over-long name and a file over the reader's cap.
std::optional<RawPack> layoutPack(std::vector<SourceFile> files, std::string& error);

// Appends a body to the data area and its entry to the index; the counts are left alone.
void appendEntry(RawPack& pack, const std::string& name, std::uint32_t size, const engine::Bytes& body);

// Sets the entry count and the index length from the entries and the padding.
void recount(RawPack& pack);

// The plain index (before scrambling), padding included.
engine::Bytes encodeIndex(const RawPack& pack);

// Header, deflated scrambled index, data area.
engine::Bytes encodePack(const RawPack& pack);

// A zlib stream of the bytes at the best compression.
engine::Bytes deflateBytes(const engine::Bytes& data);

}  // namespace packwriter
