/*
 * Moves the journal between memory and its two files, leaving the byte layout to the encode and
 * decode functions. Both files are read through readSmallFile(), which checks the size before
 * loading. A missing or refused file counts as empty, so a first run needs no special case. The
 * stored count is only compared with the decoded records and never decides how many are used.
 */
#include "fort/net/JournalFiles.h"

#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fort {

namespace {

std::string writablePath(const char* name) {
    return engine::FileUtils::instance().writablePath() + name;
}

// The whole file, or nullopt when it is missing or too large to be a journal.
std::optional<engine::Bytes> readSmallFile(const char* name) {
    const std::string path = writablePath(name);
    std::error_code error;
    // The error_code form reports a missing file through `error` instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    if (size > kMaxJournalFileBytes) {
        engine::logWarning("journal: %s refused, %llu bytes is more than a journal holds", name,
                           static_cast<unsigned long long>(size));
        return std::nullopt;
    }
    return engine::FileUtils::instance().readFile(path);
}

int readCount() {
    const std::optional<engine::Bytes> data = readSmallFile(kJournalCountFileName);
    if (!data) {
        return 0;
    }
    if (data->size() != 4) {
        engine::logWarning("journal: %s holds %zu bytes instead of one count", kJournalCountFileName, data->size());
        return 0;
    }
    // Lowest byte first: 2C 01 00 00 reads as 300. Each byte is widened to unsigned before the
    // shift, so a high top byte is not shifted into the sign bit of an int.
    const std::uint32_t bits = static_cast<std::uint32_t>((*data)[0]) | static_cast<std::uint32_t>((*data)[1]) << 8 |
                               static_cast<std::uint32_t>((*data)[2]) << 16 |
                               static_cast<std::uint32_t>((*data)[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

StoredJournal readJournalFiles() {
    StoredJournal journal;
    journal.count = readCount();
    if (const std::optional<engine::Bytes> data = readSmallFile(kJournalFileName)) {
        DecodedJournal decoded = decodeJournal(data->data(), data->size());
        if (!decoded.damage.empty()) {
            engine::logWarning("journal: %s read up to a damaged record (%s); %zu records kept", kJournalFileName,
                               decoded.damage.c_str(), decoded.records.size());
        }
        journal.records = std::move(decoded.records);
    }
    // A negative count is compared as 0, since a direct cast would turn it into a huge size. Two
    // missing files agree at 0 and log nothing.
    if (static_cast<std::size_t>(journal.count < 0 ? 0 : journal.count) != journal.records.size()) {
        engine::logWarning("journal: the count says %d records, %zu are intact", journal.count,
                           journal.records.size());
    }
    return journal;
}

bool writeJournalFiles(const std::vector<JournalRecord>& records) {
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.writeFile(writablePath(kJournalFileName), encodeJournal(records))) {
        engine::logError("journal: %s could not be written", kJournalFileName);
        return false;
    }
    // If only this write fails, the new records are already stored; the next read logs the
    // mismatch and still uses them.
    if (!files.writeFile(writablePath(kJournalCountFileName),
                         encodeJournalCount(static_cast<int>(records.size())))) {
        engine::logError("journal: %s could not be written", kJournalCountFileName);
        return false;
    }
    return true;
}

}  // namespace fort
