/*
 * Keeps one atlas texture and a cell for each character drawn into it. getWord answers from
 * m_cells or goes through addWord, which renders the character, finds a place, uploads the block
 * and records the cell. reload blanks the texture and marks the cells dirty; getWord redraws a
 * dirty cell on demand, and onIdel works through the others over several calls. onIdel has to be
 * called regularly, as it also refreshes the sampling with mipmaps after new glyphs.
 */
#include "lumen/atlas/MapFont2Mgr.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "lumen/atlas/AtlasReuse.h"
#include "lumen/atlas/GlyphBlock.h"
#include "lumen/atlas/GlyphText.h"

namespace lumen {

namespace {

// 16-bit pixels keep the atlas at 2 MiB on a device.
constexpr engine::PixelFormat kAtlasFormat = engine::PixelFormat::RGBA4444;
// The frame leaves out the block's last two columns and rows, which only the shadow reaches.
constexpr int kFramePadding = 4;
constexpr float kMipmapInterval = 1.0f;

std::unique_ptr<MapFont2Mgr>& singleton() {
    static std::unique_ptr<MapFont2Mgr> atlas;
    return atlas;
}

engine::Image blankAtlas() {
    return engine::Image::create(AtlasRows::kAtlasSize, AtlasRows::kAtlasSize).value_or(engine::Image());
}

// Whole seconds, so characters used within the same second get equal lastUse values.
std::int64_t nowSeconds() {
    return engine::wallTime().seconds;
}

}  // namespace

MapFont2Mgr& MapFont2Mgr::getSingleton() {
    if (!singleton()) {
        singleton() = std::make_unique<MapFont2Mgr>();
    }
    return *singleton();
}

void MapFont2Mgr::destroySingleton() {
    singleton().reset();
}

MapFont2Mgr::MapFont2Mgr() {
    {
        const engine::ScopedPixelFormat format(kAtlasFormat);
        m_texture = engine::Texture::create(blankAtlas());
    }
    // Fills in the 95 printable ASCII characters. Nothing called here may use getSingleton: its
    // pointer is stored only once the constructor has returned, so that call would start building
    // another atlas.
    for (char c = ' '; c <= '~'; ++c) {
        getWord(std::string(1, c));
    }
}

MapFont2Mgr::~MapFont2Mgr() = default;

engine::SpriteFrame* MapFont2Mgr::getWord(const std::string& text) {
    const auto found = m_cells.find(text);
    if (found == m_cells.end()) {
        return addWord(text);
    }
    _Node& cell = found->second;
    cell.lastUse = nowSeconds();
    if (cell.dirty) {
        reloadWord(found->first, cell);
    }
    return cell.frame.get();
}

// A character that fails on the way gets no entry in m_cells, so the next getWord for it tries
// again.
engine::SpriteFrame* MapFont2Mgr::addWord(const std::string& text) {
    if (!m_texture) {
        return nullptr;
    }
    if (!isWellFormedCharacter(text)) {
        engine::logDebug("glyph atlas: %zu bytes that are no character left out", text.size());
        return nullptr;
    }
    const std::optional<engine::Image> glyph = renderWord(text);
    if (!glyph) {
        return nullptr;
    }
    const int w = glyph->width();
    const int h = glyph->height();
    if (!AtlasRows::fits(w, h)) {
        engine::logWarning("glyph atlas: a character of %dx%d pixels does not fit a cell, left out", w, h);
        return nullptr;
    }
    std::optional<AtlasPlace> place = m_rows.place(w);
    // Old cells are given up only after the rows have run out.
    if (!place) {
        place = findFreeWord(w, h);
    }
    if (!place) {
        engine::logWarning("glyph atlas full: no cell of %dx%d to reuse, a character left out", w, h);
        return nullptr;
    }
    if (!upload(buildGlyphBlock(*glyph, w, h), place->x, place->y)) {
        return nullptr;
    }
    // A 20x34 glyph has a 26x40 block but a 24x38 frame; the label's pen advances by the frame's
    // width, 24.
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        m_texture.get(), engine::Rect(static_cast<float>(place->x), static_cast<float>(place->y),
                                      static_cast<float>(w + kFramePadding), static_cast<float>(h + kFramePadding)));
    if (!frame) {
        return nullptr;
    }
    _Node& cell = m_cells[text];
    cell.frame = frame;
    cell.x = place->x;
    cell.y = place->y;
    cell.w = w;
    cell.h = h;
    cell.lastUse = nowSeconds();
    cell.dirty = false;
    m_glyphsAdded = true;
    return frame;
}

std::optional<AtlasPlace> MapFont2Mgr::findFreeWord(int w, int h) {
    const auto chosen = leastRecentlyUsedOfSize(m_cells, w, h);
    if (chosen == m_cells.end()) {
        return std::nullopt;
    }
    // Labels that still show the old character keep the frame, which from now on shows the new one.
    const AtlasPlace place{chosen->second.x, chosen->second.y};
    // The place was copied out above, since erasing ends the entry that chosen points to.
    m_cells.erase(chosen);
    return place;
}

void MapFont2Mgr::reloadWord(const std::string& text, _Node& cell) {
    // A picture of another size than before is read only where both overlap.
    const engine::Image glyph = renderWord(text).value_or(engine::Image());
    // Size, place and frame stay the same, so sprites that already use the frame show the new
    // picture. lastUse is left alone: a redraw does not count as a use.
    upload(buildGlyphBlock(glyph, cell.w, cell.h), cell.x, cell.y);
    cell.dirty = false;
    m_glyphsAdded = true;
}

std::optional<engine::Image> MapFont2Mgr::renderWord(const std::string& text) const {
    engine::TextStyle style;
    style.fontSize = kGlyphPixelSize;
    std::optional<engine::Image> picture = engine::TextRenderer::instance().render(text, style);
    if (!picture) {
        engine::logDebug("glyph atlas: no picture for a character of %zu bytes", text.size());
        return std::nullopt;
    }
    return trimToHeight(*picture, AtlasRows::kMaxGlyphHeight);
}

bool MapFont2Mgr::upload(const engine::Image& block, int x, int y) {
    const engine::ScopedPixelFormat format(kAtlasFormat);
    return m_texture && m_texture->updateSubImage(block, x, y);
}

void MapFont2Mgr::onIdel(float dt) {
    m_timer += dt;
    if (m_timer > kMipmapInterval) {
        m_timer = 0;
        // Glyphs added within the same interval share one refresh; the flag stays set until it is
        // due.
        if (m_glyphsAdded) {
            refreshSampling();
            m_glyphsAdded = false;
        }
    }
    if (m_valid) {
        return;
    }
    int rendered = 0;
    // reloadWord neither adds nor erases cells, so the loop stays valid across it.
    for (auto& [text, cell] : m_cells) {
        if (!cell.dirty) {
            continue;
        }
        reloadWord(text, cell);
        // The next call starts from the front again and passes over cells already redrawn. If the
        // last dirty cell also uses up this call's allowance, m_valid turns true one call later.
        if (++rendered == kReloadsPerFrame) {
            return;
        }
    }
    m_valid = true;
}

void MapFont2Mgr::refreshSampling() {
    if (!m_texture) {
        return;
    }
    engine::TextureSampling sampling;
    sampling.minify = engine::TextureSampling::Filter::Linear;
    sampling.magnify = engine::TextureSampling::Filter::Linear;
    sampling.wrapS = engine::TextureSampling::Wrap::ClampToEdge;
    sampling.wrapT = engine::TextureSampling::Wrap::ClampToEdge;
    sampling.mipmaps = true;
    m_texture->setSampling(sampling);
}

void MapFont2Mgr::reload() {
    if (m_texture) {
        const engine::ScopedPixelFormat format(kAtlasFormat);
        // The texture object, the cells and the row cursor stay, so frames made earlier still
        // point to the same spots.
        m_texture->initWithImage(blankAtlas());
    }
    m_valid = false;
    for (auto& entry : m_cells) {
        entry.second.dirty = true;
    }
}

}  // namespace lumen
