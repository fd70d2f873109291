/*
 * Lays named files out as an in-memory pack and turns such a pack into bytes. layoutPack sorts and
 * checks the files, compresses them and places the bodies through appendEntry, then has recount
 * settle the header counts. encodePack writes those counts as they stand, so code that changes the
 * entries or the padding must call recount first unless it wants a header that disagrees with the
 * index.
 */
#include "tools/packwriter/PackWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "pack/PackFormat.h"

namespace packwriter {

namespace {

// A body is stored deflated only when that saves at least this share of it (1/16).
constexpr std::size_t kLeastSaving = 16;

void appendLittleEndian32(engine::Bytes& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    pack::writeLittleEndian32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

// An empty result means the file is accepted.
std::string refusalOf(const SourceFile& file) {
    if (file.name.empty()) {
        return "a file has an empty name";
    }
    if (file.name.size() > pack::kMaxNameLength) {
        return "name longer than " + std::to_string(pack::kMaxNameLength) + " bytes: " + file.name;
    }
    if (file.data.size() > pack::kMaxFileSize) {
        return "file larger than the reader takes: " + file.name;
    }
    return {};
}

}  // namespace

engine::Bytes deflateBytes(const engine::Bytes& data) {
    // compressBound gives the worst-case size, so the output has room even for data that grows.
    // compress2 takes length as the capacity and leaves the real size in it, hence the resize.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    engine::Bytes out(length);
    compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}

void appendEntry(RawPack& pack, const std::string& name, std::uint32_t size, const engine::Bytes& body) {
    // The offset is the data area's size before the body goes in, so the entry must be pushed
    // first. Bodies of 5 and 7 bytes in an empty pack get offsets 0 and 5.
    pack.entries.push_back({name, size, static_cast<std::uint32_t>(body.size()),
                            static_cast<std::uint32_t>(pack.dataArea.size())});
    pack.dataArea.insert(pack.dataArea.end(), body.begin(), body.end());
}

std::optional<RawPack> layoutPack(std::vector<SourceFile> files, std::string& error) {
    // Sorting puts equal names side by side, so comparing each with the one before finds every
    // repeat.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    RawPack pack;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SourceFile& file = files[i];
        error = refusalOf(file);
        if (error.empty() && i > 0 && files[i - 1].name == file.name) {
            error = "repeated file name: " + file.name;
        }
        if (!error.empty()) {
            return std::nullopt;
        }
        const engine::Bytes deflated = deflateBytes(file.data);
        // A body that barely shrinks (a picture compressed already) is read
        // faster as it is than inflated at every read.
        const std::size_t saving = std::max<std::size_t>(1, file.data.size() / kLeastSaving);
        // A file of 160 bytes must shrink to 150 or less, and one of 10 bytes to 9 or less. An
        // empty file is stored as it is, since no stream can be smaller.
        const bool smaller = deflated.size() + saving <= file.data.size();
        // The plain size is the upper bound of what gets appended, so passing this check keeps
        // every offset within 32 bits.
        if (pack.dataArea.size() + file.data.size() > std::numeric_limits<std::uint32_t>::max()) {
            error = "the pack's data area would pass 4 GiB at " + file.name;
            return std::nullopt;
        }
        appendEntry(pack, file.name, static_cast<std::uint32_t>(file.data.size()), smaller ? deflated : file.data);
    }
    recount(pack);
    return pack;
}

void recount(RawPack& pack) {
    pack.entryCount = static_cast<std::uint32_t>(pack.entries.size());
    // This is the length before deflating, with padding; encodeIndex does not read the two counts,
    // so setting them here is not circular.
    pack.indexLength = static_cast<std::uint32_t>(encodeIndex(pack).size());
}

engine::Bytes encodeIndex(const RawPack& pack) {
    engine::Bytes index;
    for (const RawEntry& entry : pack.entries) {
        // An entry is 16 bytes of numbers followed by the name without a terminator, so "a.txt"
        // takes 21 bytes.
        appendLittleEndian32(index, static_cast<std::uint32_t>(entry.name.size()));
        appendLittleEndian32(index, entry.size);
        appendLittleEndian32(index, entry.storedSize);
        appendLittleEndian32(index, entry.offset);
        index.insert(index.end(), entry.name.begin(), entry.name.end());
    }
    index.resize(index.size() + pack.indexPadding, 0);
    return index;
}

engine::Bytes encodePack(const RawPack& pack) {
    engine::Bytes index = encodeIndex(pack);
    // Scrambling works in place on a local copy and comes before deflating, so a reader has to
    // inflate first and unscramble after.
    pack::scrambleIndex(index.data(), index.size());
    const engine::Bytes packedIndex = deflateBytes(index);
    engine::Bytes out;
    out.reserve(pack::kHeaderSize + packedIndex.size() + pack.dataArea.size());
    appendLittleEndian32(out, pack.entryCount);
    appendLittleEndian32(out, pack.indexLength);
    // The packed length is measured here and has no field in RawPack; a wrong one can only be
    // patched into the finished bytes.
    appendLittleEndian32(out, static_cast<std::uint32_t>(packedIndex.size()));
    out.insert(out.end(), packedIndex.begin(), packedIndex.end());
    out.insert(out.end(), pack.dataArea.begin(), pack.dataArea.end());
    return out;
}

}  // namespace packwriter
