#pragma once

// Pure decoding of a pack's header and index. Packs are outside input: every
// refusal comes back with its reason so the reader can log it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "pack/PackFormat.h"

namespace pack {

struct PackHeader {
    std::uint32_t entryCount = 0;
    std::uint32_t indexLength = 0;
    std::uint32_t packedIndexLength = 0;

    bool operator==(const PackHeader& other) const {
        return entryCount == other.entryCount && indexLength == other.indexLength &&
               packedIndexLength == other.packedIndexLength;
    }
};

struct PackEntry {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t offset = 0;
};

// Offset of the data area from the start of the pack.
inline std::uint64_t dataAreaStart(const PackHeader& header) {
    return kHeaderSize + header.packedIndexLength;
}

// The header from the first bytes of a pack of fileSize bytes; refuses a short
// header, lengths over the caps and a packed index past the end of the file.
std::optional<PackHeader> decodePackHeader(const std::uint8_t* data, std::size_t length, std::uint64_t fileSize,
                                           std::string& reason);

// The entries from the packed index (header.packedIndexLength bytes); refuses
// an index that does not inflate to its stated length, entries or names past
// the index, names over the limit, sizes over the cap and bodies past the
// end of the file. Duplicate names are kept in order; the caller decides.
std::optional<std::vector<PackEntry>> decodePackIndex(const PackHeader& header, const std::uint8_t* packedIndex,
                                                      std::uint64_t fileSize, std::string& reason);

// Bytes of a body read from the pack: how many to read, and whether they are deflated.
bool isDeflatedBody(std::uint32_t size, std::uint32_t storedSize);
std::uint32_t storedReadLength(std::uint32_t size, std::uint32_t storedSize);

// Inflates a zlib stream that must yield exactly outLength bytes.
std::optional<engine::Bytes> inflateExactly(const std::uint8_t* source, std::size_t sourceLength,
                                            std::size_t outLength);

}  // namespace pack
