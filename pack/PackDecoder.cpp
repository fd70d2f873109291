#include "pack/PackDecoder.h"

#include <libdeflate.h>

#include <memory>

#include "pack/PackFormat.h"

namespace pack {

namespace {

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

std::string describe(const char* what, std::uint64_t value) {
    return std::string(what) + " " + std::to_string(value);
}

// Checks one entry against the caps and the file; empty when it is sound.
std::string entryFault(const PackEntry& entry, std::uint64_t dataStart, std::uint64_t fileSize) {
    if (entry.size > kMaxFileSize) {
        return "file " + entry.name + " of " + std::to_string(entry.size) + " bytes is over the limit";
    }
    const std::uint64_t end = dataStart + entry.offset + storedReadLength(entry.size, entry.storedSize);
    if (end > fileSize) {
        return "body of " + entry.name + " runs past the end of the pack";
    }
    return {};
}

// Reads the entry that starts at `at` and moves past it; empty when it fits the index.
std::string readEntry(const engine::Bytes& index, std::size_t& at, PackEntry& entry) {
    if (index.size() - at < kEntryHeaderSize) {
        return "entry runs past the index";
    }
    const std::uint8_t* const fields = index.data() + at;
    const std::uint32_t nameLength = readLittleEndian32(fields);
    if (nameLength > kMaxNameLength) {
        return describe("name over the limit, bytes:", nameLength);
    }
    if (index.size() - at - kEntryHeaderSize < nameLength) {
        return "name runs past the index";
    }
    entry.size = readLittleEndian32(fields + 4);
    entry.storedSize = readLittleEndian32(fields + 8);
    entry.offset = readLittleEndian32(fields + 12);
    entry.name.assign(reinterpret_cast<const char*>(fields + kEntryHeaderSize), nameLength);
    at += kEntryHeaderSize + nameLength;
    return {};
}

}  // namespace

bool isDeflatedBody(std::uint32_t size, std::uint32_t storedSize) {
    return storedSize < size;
}

std::uint32_t storedReadLength(std::uint32_t size, std::uint32_t storedSize) {
    // A stored body longer than the file is read for its first size bytes only.
    return isDeflatedBody(size, storedSize) ? storedSize : size;
}

std::optional<PackHeader> decodePackHeader(const std::uint8_t* data, std::size_t length, std::uint64_t fileSize,
                                           std::string& reason) {
    if (length < kHeaderSize || fileSize < kHeaderSize) {
        reason = "truncated header";
        return std::nullopt;
    }
    PackHeader header;
    header.entryCount = readLittleEndian32(data);
    header.indexLength = readLittleEndian32(data + 4);
    header.packedIndexLength = readLittleEndian32(data + 8);
    if (header.indexLength > kMaxIndexLength) {
        reason = describe("index length over the limit:", header.indexLength);
    } else if (header.packedIndexLength > kMaxPackedIndexLength) {
        reason = describe("packed index length over the limit:", header.packedIndexLength);
    } else if (header.packedIndexLength > fileSize - kHeaderSize) {
        reason = "packed index runs past the end of the file";
    } else if (header.entryCount > header.indexLength / kEntryHeaderSize) {
        reason = describe("more entries than the index can hold:", header.entryCount);
    } else {
        return header;
    }
    return std::nullopt;
}

std::optional<std::vector<PackEntry>> decodePackIndex(const PackHeader& header, const std::uint8_t* packedIndex,
                                                      std::uint64_t fileSize, std::string& reason) {
    auto index = inflateExactly(packedIndex, header.packedIndexLength, header.indexLength);
    if (!index) {
        reason = "index does not inflate to its stated length";
        return std::nullopt;
    }
    scrambleIndex(index->data(), index->size());
    const std::uint64_t dataStart = dataAreaStart(header);
    std::vector<PackEntry> entries;
    entries.reserve(header.entryCount);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < header.entryCount; ++i) {
        PackEntry entry;
        reason = readEntry(*index, at, entry);
        if (reason.empty()) {
            reason = entryFault(entry, dataStart, fileSize);
        }
        if (!reason.empty()) {
            reason += describe(" at entry", i);
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<engine::Bytes> inflateExactly(const std::uint8_t* source, std::size_t sourceLength,
                                            std::size_t outLength) {
    // One per thread: making one costs more than inflating a small table.
    thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        return std::nullopt;
    }
    engine::Bytes out(outLength);
    // Without a length to report, the stream must fill the buffer exactly: one
    // that would yield more (or less) is refused without growing anything.
    // The destination must not be null even for an empty result.
    std::uint8_t dummy = 0;
    std::uint8_t* const target = outLength ? out.data() : &dummy;
    if (libdeflate_zlib_decompress(decompressor.get(), source, sourceLength, target, outLength, nullptr) !=
        LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    return out;
}

}  // namespace pack
