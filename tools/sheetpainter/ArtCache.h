#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace sheetpainter {

// What the build drew, kept between builds by key: a frame per drawn
// document and size, so a frame whose source and description did not change
// is not drawn again; and a sheet's encoded pictures per sheet contents, so
// an unchanged sheet is not painted and encoded again. Files this run did
// not ask for can be pruned at its end.
class ArtCache {
public:
    explicit ArtCache(std::filesystem::path folder);

    std::optional<engine::Image> findFrame(std::uint64_t key);
    // A failure to write only costs a later build the time to draw again.
    void storeFrame(std::uint64_t key, const engine::Image& image);

    // Encoded files under a key and a kind ("sheet", "contact").
    std::optional<engine::Bytes> findFile(std::uint64_t key, const std::string& kind);
    void storeFile(std::uint64_t key, const std::string& kind, const engine::Bytes& bytes);

    // Marks a file as still wanted, unread (the frames of a sheet taken whole).
    void keep(std::uint64_t key, const std::string& kind);
    void pruneUnused() const;

    int hits() const { return m_hits; }
    int misses() const { return m_misses; }

private:
    std::filesystem::path fileFor(std::uint64_t key, const std::string& kind) const;

    std::filesystem::path m_folder;
    std::set<std::string> m_used;
    int m_hits = 0;
    int m_misses = 0;
};

// 64-bit FNV-1a over the text, from a running hash (or the start).
std::uint64_t hashText(const std::string& text, std::uint64_t hash = 14695981039346656037ull);

// The key of a document drawn at a size.
std::uint64_t artKey(const std::string& svg, int width, int height);

}  // namespace sheetpainter
