/*
 * Opens a pack by path and serves ranges of it, checked against the size taken at opening.
 */
#include "pack/PackFile.h"

#include <sys/stat.h>

namespace pack {

std::optional<PackFile> PackFile::open(const std::string& fullPath) {
    if (!engine::FileUtils::instance().isConfined(fullPath)) {
        return std::nullopt;
    }
    std::FILE* const file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    struct stat status {};
    // Asks the opened handle, not the path; fopen on Linux can also open a directory for reading.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return std::nullopt;
    }
    return PackFile(file, static_cast<std::uint64_t>(status.st_size));
}

std::optional<engine::Bytes> PackFile::readAt(std::uint64_t offset, std::size_t length) const {
    // Subtracting avoids a wrap of offset + length: size 100, offset 90 and length 20 fail because
    // 20 > 10.
    if (offset > m_size || length > m_size - offset) {
        return std::nullopt;
    }
    if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        return std::nullopt;
    }
    engine::Bytes data(length);
    if (length && std::fread(data.data(), 1, length, m_file.get()) != length) {
        return std::nullopt;
    }
    return data;
}

}  // namespace pack
