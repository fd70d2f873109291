/*
 * Loading reads the palette and then every family description under the art folder into one map of
 * frames by name, failing as a whole at the first error. After that a frame goes through steps:
 * find gives its FrameArt, document fills its template with its edits and the palette, and draw
 * turns that text into pixels. Templates are read on first use and kept, and finished drawings go
 * through the optional cache. Keys are hashes of the document text and the drawing's size, so a
 * changed template, edit or palette colour that reaches the document leads to a new drawing
 * without any explicit invalidation.
 */
#include "tools/sheetpainter/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "tools/sheetpainter/SvgRaster.h"

namespace sheetpainter {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation, so hashes of the
// text agree between platforms. An empty file gives an empty string; nullopt means it could not be
// opened.
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The descriptions under the folder, relative to it, in name order.
std::vector<std::string> familyFiles(const fs::path& folder, std::string& error) {
    std::vector<std::string> files;
    // The walk reports trouble through status instead of throwing. A failed step also ends the
    // loop, so status has to be looked at again afterwards to tell a broken walk from a finished
    // one.
    std::error_code status;
    for (auto it = fs::recursive_directory_iterator(folder, status); !status && it != fs::recursive_directory_iterator();
         it.increment(status)) {
        if (it->is_regular_file() && it->path().extension() == ArtLibrary::kFamilyExtension) {
            files.push_back(fs::relative(it->path(), folder).generic_string());
        }
    }
    if (status) {
        error = "cannot list " + folder.string() + ": " + status.message();
    }
    // Directory order is unspecified. Sorting makes the load order, and so which of two clashing
    // descriptions is named as the second, the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The piece at (x, y) with kPartBleed pixels round it; past the picture's
// edge its edge pixels repeat.
engine::Image cutWithBleed(const engine::Image& whole, int x, int y, int width, int height) {
    const int b = kPartBleed;
    engine::Image piece = *engine::Image::create(width + 2 * b, height + 2 * b);
    for (int row = 0; row < piece.height(); ++row) {
        // With a bleed of 1, a piece at y 0 starts at row -1, which clamps to row 0 and repeats
        // the edge; a piece at y 64 starts at the real row 63. Columns work the same way.
        const int sy = std::clamp(y - b + row, 0, whole.height() - 1);
        for (int column = 0; column < piece.width(); ++column) {
            const int sx = std::clamp(x - b + column, 0, whole.width() - 1);
            piece.setPixel(column, row, whole.pixel(sx, sy));
        }
    }
    return piece;
}

}  // namespace

std::optional<ArtLibrary> ArtLibrary::load(const fs::path& folder, std::string& error) {
    ArtLibrary library;
    library.m_folder = folder;
    const std::optional<std::string> css = readText(folder / kPaletteFile);
    if (!css) {
        error = "no palette: cannot read " + (folder / kPaletteFile).string();
        return std::nullopt;
    }
    std::optional<ArtPalette> palette = readPalette(*css, error);
    if (!palette) {
        error = std::string(kPaletteFile) + ": " + error;
        return std::nullopt;
    }
    library.m_palette = std::move(*palette);
    const ArtFileReader reader = [&folder](const std::string& path) { return readText(folder / path); };
    const std::vector<std::string> files = familyFiles(folder, error);
    // familyFiles returns a list even when it fails and signals failure through error alone, so
    // callers must pass error in empty or a good folder is refused here.
    if (!error.empty()) {
        return std::nullopt;
    }
    for (const std::string& file : files) {
        std::optional<std::vector<FrameArt>> frames = readFamily(file, reader, error);
        if (!frames) {
            return std::nullopt;
        }
        for (FrameArt& frame : *frames) {
            // The frame is copied in, so its origin can still be read for the message. On a
            // duplicate name emplace leaves the map alone and returns the earlier entry, whose
            // origin is the other half of the message.
            const auto [at, added] = library.m_frames.emplace(frame.name, frame);
            if (!added) {
                error = frame.origin + ": " + frame.name + " is drawn already by " + at->second.origin;
                return std::nullopt;
            }
        }
        ++library.m_familyCount;
    }
    return library;
}

const FrameArt* ArtLibrary::find(const std::string& frameName) const {
    const auto found = m_frames.find(frameName);
    return found == m_frames.end() ? nullptr : &found->second;
}

// Pointers handed out stay valid while further templates are added, because std::map never moves
// its elements. A template that fails to read or parse is not stored, so the next frame using it
// tries again and reports its own error.
const SvgTemplate* ArtLibrary::templateFor(const std::string& source, std::string& error) {
    const auto found = m_templates.find(source);
    if (found != m_templates.end()) {
        return &found->second;
    }
    const std::optional<std::string> text = readText(m_folder / source);
    if (!text) {
        error = "cannot read " + source;
        return nullptr;
    }
    // Files the template refers to are looked up beside the template, not from the art folder's
    // root. The lambda holds besides by reference, so it is usable only until this function
    // returns.
    const fs::path besides = (m_folder / source).parent_path();
    const SvgReader readBeside = [&besides](const std::string& path) { return readText(besides / path); };
    std::optional<SvgTemplate> parsed = SvgTemplate::parse(*text, source, error, readBeside);
    if (!parsed) {
        return nullptr;
    }
    return &m_templates.emplace(source, std::move(*parsed)).first->second;
}

// Both failures, a missing template and a bad edit, leave their reason in error, and it is
// prefixed here once with the description's line and the frame's name.
std::optional<std::string> ArtLibrary::document(const FrameArt& art, std::string& error) {
    const SvgTemplate* const source = templateFor(art.source, error);
    std::optional<std::string> svg = source ? source->instantiate(art.edits, m_palette, error) : std::nullopt;
    if (!svg) {
        error = art.origin + ": " + art.name + ": " + error;
    }
    return svg;
}

// The first Part edit decides and later ones are ignored. It must carry four numbers; they may
// come from expressions, so they are rounded to whole pixels, 63.6 becoming 64.
std::optional<FramePart> partOf(const FrameArt& art) {
    for (const FrameEdit& edit : art.edits) {
        if (edit.kind == EditKind::Part) {
            const std::vector<double>& n = edit.numbers;
            return FramePart{static_cast<int>(std::lround(n[0])), static_cast<int>(std::lround(n[1])),
                             static_cast<int>(std::lround(n[2])), static_cast<int>(std::lround(n[3]))};
        }
    }
    return std::nullopt;
}

std::uint64_t frameKey(const FrameArt& art, const std::string& document, int width, int height) {
    const std::uint64_t key = artKey(document, width, height);
    const std::optional<FramePart> part = partOf(art);
    if (!part) {
        return key;
    }
    // The drawing's key seeds the hash, so two pieces of one document at x 0 and x 64 share a
    // drawing yet get different frame keys. The bleed is included because changing it changes the
    // pixels of each piece.
    return hashText("part " + std::to_string(part->x) + " " + std::to_string(part->y) + " " +
                        std::to_string(part->width) + " " + std::to_string(part->height) + " bleed " +
                        std::to_string(kPartBleed),
                    key);
}

// Must name the same drawing that draw asks drawWhole for: the part's whole size when there is a
// part, else the frame's own size.
std::uint64_t drawingKey(const FrameArt& art, const std::string& document, int width, int height) {
    const std::optional<FramePart> part = partOf(art);
    return part ? artKey(document, part->width, part->height) : artKey(document, width, height);
}

std::optional<engine::Image> ArtLibrary::draw(const FrameArt& art, const std::string& document, int width,
                                              int height, ArtCache* cache, std::string& error) const {
    const std::optional<FramePart> part = partOf(art);
    if (!part) {
        return drawWhole(art, document, width, height, cache, error);
    }
    // Only the frame itself has to fit, not its bleed. In a drawing 256 wide, a 64 wide piece fits
    // at x 192 (192 + 64 = 256) and is refused at 193.
    if (part->x < 0 || part->y < 0 || part->x + width > part->width || part->y + height > part->height) {
        error = art.origin + ": " + art.name + ": the part of " + std::to_string(width) + "x" +
                std::to_string(height) + " at " + std::to_string(part->x) + "," + std::to_string(part->y) +
                " lies outside its drawing of " + std::to_string(part->width) + "x" + std::to_string(part->height);
        return std::nullopt;
    }
    const std::uint64_t key = artKey(document, part->width, part->height);
    // One drawing is remembered, so pieces of the same picture are cheapest drawn one after
    // another; alternating between two pictures fetches or draws a whole at each switch. This
    // writes a mutable member in a const method, so concurrent calls on one library need a lock.
    if (!m_lastWhole || m_lastWhole->first != key) {
        std::optional<engine::Image> whole = drawWhole(art, document, part->width, part->height, cache, error);
        if (!whole) {
            return std::nullopt;
        }
        m_lastWhole.emplace(key, std::move(*whole));
    }
    return cutWithBleed(m_lastWhole->second, part->x, part->y, width, height);
}

std::optional<engine::Image> ArtLibrary::drawWhole(const FrameArt& art, const std::string& document, int width,
                                                   int height, ArtCache* cache, std::string& error) const {
    const std::uint64_t key = artKey(document, width, height);
    // A null cache just means drawing every time. Only successful drawings are stored, so a
    // failure is met again, with its message, on the next call.
    if (cache) {
        if (std::optional<engine::Image> cached = cache->findFrame(key)) {
            return cached;
        }
    }
    std::optional<engine::Image> image = rasteriseSvg(document, width, height, error);
    if (!image) {
        error = art.origin + ": " + art.name + ": " + error;
        return std::nullopt;
    }
    if (cache) {
        cache->storeFrame(key, *image);
    }
    return image;
}

}  // namespace sheetpainter
