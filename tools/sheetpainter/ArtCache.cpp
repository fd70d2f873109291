/*
 * Stores encoded pictures in one folder, named by kind and 64-bit key, and remembers which names
 * this run touched. Frames pass through the same file calls as other kinds, with PNG encoding or
 * decoding added. Lookups, completed stores and keep() all feed m_used, and pruneUnused deletes
 * the .png files missing from it, so pruning belongs after the run's last request.
 */
#include "tools/sheetpainter/ArtCache.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/image/PngCodec.h"

namespace sheetpainter {

namespace fs = std::filesystem;

namespace {

// Bumped when the rasteriser's output changes for the same document.
constexpr const char* kCacheVersion = "art-1";

}  // namespace

std::uint64_t hashText(const std::string& text, std::uint64_t hash) {
    for (const char c : text) {
        // Without the cast a byte above 127 could be negative and would flip the high bits of the
        // hash as well.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::uint64_t artKey(const std::string& svg, const int width, const int height) {
    // Version and size are hashed first and the document continues from that hash. At 64 by 32 the
    // prefix is "art-164x32|"; the bar keeps the height apart from the text after it.
    return hashText(svg, hashText(std::string(kCacheVersion) + std::to_string(width) + "x" + std::to_string(height) + "|"));
}

ArtCache::ArtCache(fs::path folder) : m_folder(std::move(folder)) {
    std::error_code status;
    // A failure here is not reported; lookups then miss and stores write nothing.
    fs::create_directories(m_folder, status);
}

fs::path ArtCache::fileFor(const std::uint64_t key, const std::string& kind) const {
    char name[32];
    // Leading zeros keep the names at one width: key 255 of kind "frame" is
    // frame-00000000000000ff.png.
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
    return m_folder / (kind + "-" + name + ".png");
}

std::optional<engine::Bytes> ArtCache::findFile(const std::uint64_t key, const std::string& kind) {
    const fs::path path = fileFor(key, kind);
    m_used.insert(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    engine::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing file and an empty one both yield no bytes, so both count as a miss.
    ++(bytes.empty() ? m_misses : m_hits);
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

void ArtCache::storeFile(const std::uint64_t key, const std::string& kind, const engine::Bytes& bytes) {
    const fs::path path = fileFor(key, kind);
    // The bytes go to a side file that is renamed once complete, so an interrupted write never
    // leaves half a picture under the real name. The inner block closes the stream before the
    // rename.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return;
        }
    }
    std::error_code status;
    fs::rename(temporary, path, status);
    m_used.insert(path.filename().string());
}

std::optional<engine::Image> ArtCache::findFrame(const std::uint64_t key) {
    const std::optional<engine::Bytes> png = findFile(key, "frame");
    return png ? engine::decodePng(*png) : std::nullopt;
}

void ArtCache::storeFrame(const std::uint64_t key, const engine::Image& image) {
    if (const std::optional<engine::Bytes> png = engine::encodePng(image)) {
        storeFile(key, "frame", *png);
    }
}

void ArtCache::keep(const std::uint64_t key, const std::string& kind) {
    m_used.insert(fileFor(key, kind).filename().string());
}

void ArtCache::pruneUnused() const {
    std::error_code status;
    for (const auto& entry : fs::directory_iterator(m_folder, status)) {
        // Only .png files are candidates; a leftover ending in .tmp stays.
        if (entry.path().extension() == ".png" && !m_used.count(entry.path().filename().string())) {
            fs::remove(entry.path(), status);
        }
    }
}

}  // namespace sheetpainter
