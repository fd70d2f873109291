/*
 * Stores the two pack versions and writes data files into the writable folder. Construction reads
 * the version file once; after that the setters change only memory, and saveAll has to be called
 * for the values to reach the disk. The save methods write other files there by bare name and do
 * not touch the versions.
 */
#include "fort/datapack/CSVMgr.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fort {

namespace {

// The bytes are combined as unsigned values, so a top byte of 128 or more shifts without signed
// overflow, and the result does not depend on the processor's byte order. Bytes 1, 2, 0, 0 give 1
// + 2 * 256 = 513.
std::int32_t readLittleEndian(const std::uint8_t* bytes) {
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                static_cast<std::uint32_t>(bytes[2]) << 16 |
                                static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

// The inverse of readLittleEndian: 513 is appended as 1, 2, 0, 0. Shifting the unsigned copy
// handles negative values as well.
void writeLittleEndian(std::int32_t value, engine::Bytes& out) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// A separator of either kind, or one of the two dot names, would let the joined path lead away
// from a file directly in the writable folder.
bool isBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string writablePathOf(const std::string& bareName) {
    return engine::FileUtils::instance().writablePath() + bareName;
}

}  // namespace

CSVMgr& CSVMgr::getSingleton() {
    static CSVMgr store;
    return store;
}

CSVMgr::CSVMgr() {
    loadAll();
}

void CSVMgr::loadAll() {
    // Both versions are cleared first, so each early return below leaves the pair 0 and 0 and not
    // a stale value.
    m_csvVersion = 0;
    m_jsonVersion = 0;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = writablePathOf(kVersionFileName);
    if (!files.fileExists(path)) {
        return;
    }
    const auto bytes = files.readFile(path);
    // The exact size is required before decoding, because the second version is read from bytes 4
    // to 7.
    if (!bytes || bytes->size() != kVersionFileSize) {
        // The server then sends both packs again, which repairs everything.
        engine::logWarning("%s refused: %zu bytes instead of %zu; both pack versions are 0", kVersionFileName,
                           bytes ? bytes->size() : std::size_t{0}, kVersionFileSize);
        return;
    }
    m_csvVersion = readLittleEndian(bytes->data());
    m_jsonVersion = readLittleEndian(bytes->data() + 4);
}

bool CSVMgr::saveAll() const {
    engine::Bytes bytes;
    bytes.reserve(kVersionFileSize);
    // The order is part of the file format: loadAll expects the table version at offset 0 and the
    // JSON version at offset 4.
    writeLittleEndian(m_csvVersion, bytes);
    writeLittleEndian(m_jsonVersion, bytes);
    if (!engine::FileUtils::instance().writeFile(writablePathOf(kVersionFileName), bytes)) {
        engine::logWarning("%s could not be written", kVersionFileName);
        return false;
    }
    return true;
}

bool CSVMgr::save(const std::string& bareName, const std::uint8_t* data, std::size_t length) const {
    // The name is checked before any path is built, so a refused name never reaches the file
    // system.
    if (!isBareName(bareName)) {
        engine::logWarning("data file refused: not a bare file name");
        return false;
    }
    const engine::Bytes bytes(data, data + length);
    if (!engine::FileUtils::instance().writeFile(writablePathOf(bareName), bytes)) {
        engine::logWarning("%s could not be written", bareName.c_str());
        return false;
    }
    return true;
}

bool CSVMgr::save(const std::string& bareName, const char* text) const {
    // A null text is treated as an empty one and produces an empty file.
    const char* const bytes = text ? text : "";
    return save(bareName, reinterpret_cast<const std::uint8_t*>(bytes), std::strlen(bytes));
}

}  // namespace fort
