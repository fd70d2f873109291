// Arbitrary bytes as the text, width, scale, alignment and clip rectangle of
// a glyph-atlas label (over the fake rasteriser): layout, markup, clipping and
// drawing must stay inside the atlas and the text, whatever the bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/FakeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "lumen/atlas/GlyphText.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/atlas/MapFont2Mgr.h"

namespace {

// Bytes 0 and 1 are the width, 2 the scale, 3 the alignment and 4 to 7 the clip rectangle; the
// text starts at byte 8.
constexpr std::size_t kHeader = 8;

// Installs the fake rasteriser before the atlas singleton is first asked for here. One instance
// serves all inputs, so glyphs added for one text can still be in the atlas for the next.
struct FuzzAtlas {
    FuzzAtlas() {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::TextRenderer::instance().setRasterizer(std::make_unique<engine::FakeRasterizer>());
        lumen::MapFont2Mgr::getSingleton();
    }
};

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Every glyph shows a part of the atlas and there are no more glyphs than characters.
void checkGlyphs(const lumen::MapFont2& label, const std::string& text) {
    const engine::Rect atlas = lumen::MapFont2Mgr::getSingleton().getTexture()->bounds();
    // The limit counts bytes, not characters, so a character of several bytes leaves slack.
    require(static_cast<std::size_t>(label.getGlyphCount()) <= text.size());
    for (int i = 0; i < label.getGlyphCount(); ++i) {
        const engine::Sprite* glyph = label.getGlyph(i);
        // The tag must equal the glyph's index, whatever markup or clipping did to the label.
        require(glyph && glyph->tag() == i);
        // A hidden glyph draws nothing, so its rectangle is not checked.
        if (!glyph->isVisible()) {
            continue;
        }
        const engine::Rect& r = glyph->textureRect();
        // Zero width or height is allowed, as clipping can leave nothing of a glyph.
        require(r.size.width >= 0 && r.size.height >= 0);
        require(r.minX() >= atlas.minX() && r.minY() >= atlas.minY());
        require(r.maxX() <= atlas.maxX() && r.maxY() <= atlas.maxY());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzAtlas atlas;
    if (size < kHeader) {
        return 0;
    }
    engine::AutoreleasePool pool;
    // The cast to 16 bits makes the width signed: bytes 0xFF 0xFF give -1.
    const int width = static_cast<std::int16_t>(data[0] | data[1] << 8);
    // Byte 64 gives 1.0, 255 gives almost 4, and 0 gives a scale of zero.
    const float scale = static_cast<float>(data[2]) / 64.0f;
    const int alignment = data[3] & 3;
    // The left edge runs from -64 to 191 and the other origin value from -128 to 127, so the clip
    // can lie outside the text or be empty.
    const engine::Rect show(static_cast<float>(data[4]) - 64, static_cast<float>(data[5]) - 128,
                            static_cast<float>(data[6]), static_cast<float>(data[7]));
    const std::string text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

    lumen::MapFont2* label = lumen::MapFont2::create("", static_cast<float>(width), alignment);
    require(label != nullptr);
    label->setScale(scale);
    label->setString(text);
    // The label must return the text unchanged, markup included, even where layout shows fewer
    // glyphs.
    require(label->getString() == text);
    checkGlyphs(*label, text);
    label->setShowRect(show);
    checkGlyphs(*label, text);
    // Changing scale and alignment with text and clip already set makes the label lay out again.
    // This scale is at least 0.25, while the alignment can reach 4, one past the range used at
    // creation.
    label->setScale(scale / 2 + 0.25f);
    label->setAlignment(alignment + 1);
    checkGlyphs(*label, text);

    std::optional<engine::Canvas> canvas = engine::Canvas::create(64, 48);
    require(canvas.has_value());
    // Drawing comes last, so it meets the state left by all the setters.
    engine::Renderer::render(*label, *canvas);

    // Escaped, the same bytes draw no colour.
    lumen::MapFont2* escaped = lumen::MapFont2::create("", 1000, 0);
    escaped->setString(lumen::escapeMarkup(text));
    for (int i = 0; i < escaped->getGlyphCount(); ++i) {
        // Any other colour would mean that part of the escaped text was still read as markup.
        require(escaped->getGlyph(i)->color() == engine::Color3B::white());
    }
    return 0;
}
