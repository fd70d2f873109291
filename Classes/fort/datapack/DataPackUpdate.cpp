/*
 * Takes an update pack from its Base32 text to a stored, loaded file. The name selects the file,
 * then the text is size-checked, decoded and test-read before anything is written. Only after a
 * successful write are the version set, the pack reader pointed at the file and, for the table
 * pack, the tables reloaded. The order matters: each early return happens before any version
 * changes.
 */
#include "fort/datapack/DataPackUpdate.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/util/Base32.h"
#include "lumen/table/BaseCsvMgr.h"
#include "pack/LMCrypt_Android.h"
#include "pack/PackDecoder.h"
#include "pack/PackFormat.h"

namespace fort {

namespace {

// The pack's bytes as the server sent them: the buffer is one character
// longer than the text, so some lengths leave one zero byte after the pack,
// which the reader never reads.
std::vector<std::uint8_t> decodePackText(const std::string& text) {
    // The extra character is the terminating zero that c_str() guarantees, so the decoder stays
    // within the string.
    std::vector<std::uint8_t> bytes(DecodeLengthBase32(text.size() + 1));
    DecodeBase32(text.c_str(), text.size() + 1, bytes.data());
    return bytes;
}

// The index can only be decoded with a valid header and starts right behind it, so a failed header
// ends the check. On failure the reason carries the text for the caller's log line.
bool isReadablePack(const std::vector<std::uint8_t>& bytes, std::string& reason) {
    const auto header = pack::decodePackHeader(bytes.data(), bytes.size(), bytes.size(), reason);
    return header && pack::decodePackIndex(*header, bytes.data() + pack::kHeaderSize, bytes.size(), reason);
}

}  // namespace

std::string dataPackFileName(const std::string& name) {
    if (name == "csv") {
        return "csv.mpg";
    }
    if (name == "json") {
        return "json.mpg";
    }
    return std::string();
}

DataPackResult applyDataPack(const std::string& name, int version, const std::string& base32Text) {
    // The file name comes from a fixed pair and never from the received string itself. Past the
    // empty check the name is "csv" or "json", which is why the plain else further down can stand
    // for "json".
    const std::string fileName = dataPackFileName(name);
    if (fileName.empty()) {
        engine::logWarning("data pack refused: unknown pack name");
        return DataPackResult::UnknownName;
    }
    // A pack over the reader's own cap would be refused by it anyway.
    if (DecodeLengthBase32(base32Text.size()) > pack::kMaxFileSize) {
        engine::logWarning("%s refused: %zu characters is more than a pack may hold", fileName.c_str(),
                           base32Text.size());
        return DataPackResult::Refused;
    }
    // Decoding waits until the length has passed, so an oversized text never gets a buffer.
    const std::vector<std::uint8_t> bytes = decodePackText(base32Text);
    std::string reason;
    // This has to come before the save, which replaces the stored pack.
    if (!isReadablePack(bytes, reason)) {
        engine::logWarning("%s refused, the stored pack stays: %s", fileName.c_str(), reason.c_str());
        return DataPackResult::Refused;
    }
    CSVMgr& versions = CSVMgr::getSingleton();
    // Returning here leaves the old version in place, matching the pack still on disk.
    if (!versions.save(fileName, bytes.data(), bytes.size())) {
        return DataPackResult::NotWritten;
    }
    if (name == "csv") {
        versions.setCsvVersion(version);
    } else {
        versions.setJsonVersion(version);
    }
    if (!LMCrypt_Android::getSingleton().loadFile(fileName)) {
        engine::logWarning("%s was written but the pack reader did not take it", fileName.c_str());
    }
    // The reload follows loadFile so that the reader has been given the new file first; a JSON
    // pack leaves the tables alone.
    if (name == "csv") {
        lumen::BaseCsvMgr::getSingleton().reload();
    }
    engine::logInfo("%s updated to version %d", fileName.c_str(), version);
    return DataPackResult::Applied;
}

}  // namespace fort
