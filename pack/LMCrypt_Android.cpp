/*
 * Looks up a file by bare name in one merged index and reads its body from a pack in the writable
 * folder. m_base and m_updates hold the records of each pack separately; m_index is derived from
 * them, so whatever changes a layer has to see the index rebuilt before the next lookup.
 * initHead() sets the base layer, loadFile() appends update layers, and getFileData() goes through
 * m_index to readBody(), which opens the pack afresh and checks it against its layer before
 * reading.
 */
#include "pack/LMCrypt_Android.h"

#include "engine/base/Log.h"
#include "pack/PackCopy.h"
#include "pack/PackFile.h"

namespace {

using engine::Bytes;
using pack::PackEntry;
using pack::PackFile;
using pack::PackHeader;

// A pack decoded from its file: what loadFile and the read check need.
struct DecodedPack {
    PackHeader header;
    std::uint64_t fileSize = 0;
    std::vector<PackEntry> entries;
};

std::optional<DecodedPack> decodeInMemory(const Bytes& bytes, std::string& reason) {
    DecodedPack pack;
    pack.fileSize = bytes.size();
    const auto header = pack::decodePackHeader(bytes.data(), bytes.size(), pack.fileSize, reason);
    if (!header) {
        return std::nullopt;
    }
    // The header check has already ensured that the packed index lies inside bytes, which is what
    // makes the pointer past the header valid here.
    auto entries = pack::decodePackIndex(*header, bytes.data() + pack::kHeaderSize, pack.fileSize, reason);
    if (!entries) {
        return std::nullopt;
    }
    pack.header = *header;
    pack.entries = std::move(*entries);
    return pack;
}

// Reads only the header and the packed index, not the bodies, so indexing a pack does not load it
// whole. The header's length caps are checked before its index length sizes the second read.
std::optional<DecodedPack> decodeFile(const PackFile& file, std::string& reason) {
    DecodedPack pack;
    pack.fileSize = file.size();
    const auto headerBytes = file.readAt(0, pack::kHeaderSize);
    if (!headerBytes) {
        reason = "truncated header";
        return std::nullopt;
    }
    const auto header = pack::decodePackHeader(headerBytes->data(), headerBytes->size(), pack.fileSize, reason);
    if (!header) {
        return std::nullopt;
    }
    const auto packedIndex = file.readAt(pack::kHeaderSize, header->packedIndexLength);
    if (!packedIndex) {
        reason = "packed index cannot be read";
        return std::nullopt;
    }
    auto entries = pack::decodePackIndex(*header, packedIndex->data(), pack.fileSize, reason);
    if (!entries) {
        return std::nullopt;
    }
    pack.header = *header;
    pack.entries = std::move(*entries);
    return pack;
}

// Whether the file still is the pack that was indexed.
bool isSamePack(const PackFile& file, const PackHeader& header, std::uint64_t fileSize) {
    if (file.size() != fileSize) {
        return false;
    }
    // Besides the size, only the three header fields are compared; the index and the bodies are
    // not read again.
    const auto headerBytes = file.readAt(0, pack::kHeaderSize);
    std::string ignored;
    const auto current =
        headerBytes ? pack::decodePackHeader(headerBytes->data(), headerBytes->size(), fileSize, ignored) : std::nullopt;
    return current && *current == header;
}

// The part of a requested name after its last folder separator.
std::string bareName(const std::string& fileName) {
    const auto slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

bool isServedMode(const std::string& mode) {
    return mode == "r" || mode == "rb" || mode == "rt";
}

std::string writablePathOf(const std::string& packName) {
    return engine::FileUtils::instance().writablePath() + packName;
}

}  // namespace

LMCrypt_Android& LMCrypt_Android::getSingleton() {
    static LMCrypt_Android reader;
    // The comma expression runs initHead() once, after reader is built, as part of initialising
    // this static. initHead() must therefore not call getSingleton(), which would re-enter that
    // initialisation.
    static const bool indexed = (reader.initHead(), true);
    (void)indexed;
    return reader;
}

void LMCrypt_Android::initHead() {
    const std::string packagePath = engine::FileUtils::instance().fullPathForFilename(kBasePackName);
    // A start after the first finds its copy current: read from the package
    // and written again it would cost the pack's whole size twice.
    if (pack::isCurrentCopy(packagePath, writablePathOf(kBasePackName)) && indexCurrentCopy()) {
        return;
    }
    const auto bytes = engine::FileUtils::instance().readAsset(kBasePackName);
    if (!bytes) {
        engine::logInfo("no base pack %s in the package; files are read from the package", kBasePackName);
        return;
    }
    std::string reason;
    const auto decoded = decodeInMemory(*bytes, reason);
    if (!decoded) {
        engine::logError("base pack %s refused: %s", kBasePackName, reason.c_str());
        // This drops the update layers as well as the base.
        clear();
        return;
    }
    // Within the base pack the first entry of a name stays.
    m_base = makeLayer(kBasePackName, decoded->header, decoded->fileSize, decoded->entries, false);
    rebuildIndex();
    m_copyPath = writablePathOf(kBasePackName);
    // readBody() takes bodies from this copy, not from bytes. The stamp comes after the write
    // because writing changes the modification time, and only a complete copy may be marked
    // current; a missing stamp costs a repeated copy, not the index.
    if (!engine::FileUtils::instance().writeFile(m_copyPath, *bytes)) {
        engine::logError("copy of the base pack %s could not be written", kBasePackName);
    } else if (!pack::stampCopy(packagePath, m_copyPath)) {
        engine::logWarning("copy of the base pack %s not stamped; the next start copies it again", kBasePackName);
    }
}

// Called once isCurrentCopy() has matched the copy to the package. m_base and m_copyPath change
// only after a full decode, so false leaves the reader as it was and initHead() goes on to the
// package.
bool LMCrypt_Android::indexCurrentCopy() {
    const std::string copyPath = writablePathOf(kBasePackName);
    const auto file = PackFile::open(copyPath);
    std::string reason;
    const auto decoded = file ? decodeFile(*file, reason) : std::nullopt;
    if (!decoded) {
        return false;  // copied again from the package, which says what is wrong
    }
    m_base = makeLayer(kBasePackName, decoded->header, decoded->fileSize, decoded->entries, false);
    rebuildIndex();
    m_copyPath = copyPath;
    return true;
}

bool LMCrypt_Android::loadFile(const std::string& packName) {
    const auto file = PackFile::open(writablePathOf(packName));
    // Without a file, an earlier layer of this name stays indexed, unlike after a refusal below.
    if (!file) {
        return false;
    }
    std::string reason;
    const auto decoded = decodeFile(*file, reason);
    if (!decoded) {
        engine::logError("resource pack %s refused: %s", packName.c_str(), reason.c_str());
        // The records of an earlier copy would point into the file just refused.
        if (dropUpdateLayer(packName)) {
            engine::logWarning("records of the replaced pack %s dropped", packName.c_str());
            rebuildIndex();
        }
        return false;
    }
    // Dropping first keeps one update layer per name and moves a reloaded pack to the end: loading
    // csv.mpg, json.mpg, then csv.mpg again leaves json.mpg, csv.mpg, and csv.mpg wins shared
    // names.
    dropUpdateLayer(packName);
    m_updates.push_back(makeLayer(packName, decoded->header, decoded->fileSize, decoded->entries, true));
    rebuildIndex();
    return true;
}

std::optional<Bytes> LMCrypt_Android::getFileData(const std::string& fileName, const std::string& mode,
                                                  std::size_t* sizeOut) const {
    if (!isServedMode(mode)) {
        return std::nullopt;
    }
    // An unserved mode has returned already and leaves sizeOut untouched. An empty file also
    // reports 0, so only the returned optional tells it from a missing one.
    if (sizeOut) {
        *sizeOut = 0;
    }
    const std::string key = bareName(fileName);
    const auto found = m_index.find(key);
    if (found == m_index.end()) {
        return std::nullopt;
    }
    auto data = readBody(key, found->second);
    if (data && sizeOut) {
        *sizeOut = data->size();
    }
    return data;
}

void LMCrypt_Android::clear() {
    m_index.clear();
    m_base.reset();
    m_updates.clear();
}

LMCrypt_Android::PackLayer LMCrypt_Android::makeLayer(const std::string& packName, const PackHeader& header,
                                                      std::uint64_t fileSize, const std::vector<PackEntry>& entries,
                                                      bool laterEntryWins) {
    PackLayer layer{packName, header, fileSize, {}};
    for (const auto& entry : entries) {
        const _NodeInfo record{static_cast<std::uint32_t>(entry.name.size()), entry.size, entry.storedSize,
                               entry.offset, header.packedIndexLength, packName};
        // Settles duplicates within one pack: for a name listed at offsets 0 and then 10,
        // assignment keeps 10, while emplace does not replace and keeps 0.
        if (laterEntryWins) {
            layer.records[entry.name] = record;
        } else {
            layer.records.emplace(entry.name, record);
        }
    }
    return layer;
}

// The pointer leads into m_updates or m_base, so it must not be kept across a call that adds,
// drops or clears layers.
const LMCrypt_Android::PackLayer* LMCrypt_Android::findLayer(const std::string& packName) const {
    for (const auto& layer : m_updates) {
        if (layer.packName == packName) {
            return &layer;
        }
    }
    return m_base && m_base->packName == packName ? &*m_base : nullptr;
}

bool LMCrypt_Android::dropUpdateLayer(const std::string& packName) {
    for (auto it = m_updates.begin(); it != m_updates.end(); ++it) {
        if (it->packName == packName) {
            // erase() invalidates the iterator, so the loop must end here. m_index still holds the
            // dropped records until the caller rebuilds it.
            m_updates.erase(it);
            return true;
        }
    }
    return false;
}

void LMCrypt_Android::rebuildIndex() {
    // Base pack first, then every update pack in load order, so a name that a
    // newer copy of a pack no longer lists falls back to the packs below it.
    m_index = m_base ? m_base->records : Index{};
    for (const auto& layer : m_updates) {
        for (const auto& [name, record] : layer.records) {
            m_index[name] = record;
        }
    }
}

std::optional<Bytes> LMCrypt_Android::readBody(const std::string& key, const _NodeInfo& record) const {
    const PackLayer* const layer = findLayer(record.packName);
    const auto file = PackFile::open(writablePathOf(record.packName));
    if (!layer || !file) {
        engine::logWarning("resource pack %s cannot be opened for %s", record.packName.c_str(), key.c_str());
        return std::nullopt;
    }
    if (!isSamePack(*file, layer->header, layer->fileSize)) {
        engine::logError("resource pack %s changed since it was indexed; %s not read", record.packName.c_str(),
                         key.c_str());
        return std::nullopt;
    }
    // With a 12-byte header, a packed index of 100 bytes and offset 50, the body starts at 162.
    // Widening to 64 bits keeps the sum from wrapping when the 32-bit values add up past 4 GiB.
    const std::uint64_t start = pack::kHeaderSize + std::uint64_t{record.packIndexLength} + record.offset;
    const auto stored = file->readAt(start, pack::storedReadLength(record.size, record.storedSize));
    if (!stored) {
        engine::logError("body of %s cannot be read from %s", key.c_str(), record.packName.c_str());
        return std::nullopt;
    }
    // Size 100 stored as 40 is inflated; stored as 100 or more, its first 100 bytes were read and
    // are returned as they are.
    if (!pack::isDeflatedBody(record.size, record.storedSize)) {
        return stored;
    }
    auto data = pack::inflateExactly(stored->data(), stored->size(), record.size);
    if (!data) {
        engine::logError("body of %s in %s does not inflate to its size", key.c_str(), record.packName.c_str());
    }
    return data;
}
