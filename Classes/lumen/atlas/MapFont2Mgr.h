#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "lumen/atlas/AtlasRows.h"

namespace lumen {

// The glyph atlas: one 1024 x 1024 texture into which characters are rendered
// on demand with the system font at 30 pixels, light with a black outline and
// shadow. Every character (one UTF-8 sequence) gets one cell, found again by
// its text; when the atlas is full, the least recently used cell of exactly
// the same size is reused. Every glyph-atlas label is a batch over this one
// texture. Main thread only.
class MapFont2Mgr {
public:
    static constexpr int kGlyphPixelSize = 30;
    // Cells rendered again per frame after the texture lost its pixels.
    static constexpr int kReloadsPerFrame = 10;

    // One cell.
    struct _Node {
        engine::RefPtr<engine::SpriteFrame> frame;  // over the atlas texture
        int x = 0;  // top-left corner in the atlas, y downward
        int y = 0;
        int w = 0;  // the character's rendered picture
        int h = 0;
        std::int64_t lastUse = 0;  // wall-clock seconds of the last request
        bool dirty = false;        // must be rendered again
    };

    // Built on first use.
    static MapFont2Mgr& getSingleton();
    // Drops the atlas; the next getSingleton builds a new one. For the end of
    // the program and for tests.
    static void destroySingleton();

    // A blank atlas holding the printable ASCII characters.
    MapFont2Mgr();
    ~MapFont2Mgr();
    MapFont2Mgr(const MapFont2Mgr&) = delete;
    MapFont2Mgr& operator=(const MapFont2Mgr&) = delete;

    engine::Texture* getTexture() const { return m_texture.get(); }

    // The frame of the character's cell, made when needed; null (logged) when
    // the text is not one well-formed character, the font has no picture for
    // it, the picture does not fit a cell, or the atlas is full with no cell
    // of its size. Refreshes the cell's last use.
    engine::SpriteFrame* getWord(const std::string& text);

    // Per-frame upkeep: the mipmap refresh at most once a second after new
    // glyphs, and after a reload up to ten cells rendered again.
    void onIdel(float dt);

    // After the rendering context was recreated: new blank storage for the
    // same texture object; every cell is rendered again.
    void reload();

    const std::map<std::string, _Node>& cells() const { return m_cells; }
    const AtlasRows& rows() const { return m_rows; }
    bool isValid() const { return m_valid; }
    bool hasNewGlyphs() const { return m_glyphsAdded; }

private:
    engine::SpriteFrame* addWord(const std::string& text);
    // Frees the least recently used cell of that size and gives its place.
    std::optional<AtlasPlace> findFreeWord(int w, int h);
    void reloadWord(const std::string& text, _Node& cell);
    // The character's picture, trimmed to the row height; nullopt (logged) when none.
    std::optional<engine::Image> renderWord(const std::string& text) const;
    bool upload(const engine::Image& block, int x, int y);
    void refreshSampling();

    engine::RefPtr<engine::Texture> m_texture;
    std::map<std::string, _Node> m_cells;
    AtlasRows m_rows;
    bool m_valid = true;
    bool m_glyphsAdded = false;
    float m_timer = 0;
};

}  // namespace lumen
