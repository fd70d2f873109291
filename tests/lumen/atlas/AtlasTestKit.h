#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/text/FakeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "support/EngineTest.h"
#include "support/ScopedRenderState.h"

namespace atlas_test {

// The fake rasteriser, with chosen glyph widths for a few code points.
class SizedRasterizer : public engine::FakeRasterizer {
public:
    explicit SizedRasterizer(std::map<char32_t, int> widths) : m_widths(std::move(widths)) {}

    std::optional<engine::GlyphBitmap> glyph(char32_t code, int pixelSize) override {
        std::optional<engine::GlyphBitmap> glyph = FakeRasterizer::glyph(code, pixelSize);
        const auto found = m_widths.find(code);
        if (glyph && found != m_widths.end()) {
            glyph->width = glyph->advance = found->second;
            glyph->coverage.assign(static_cast<std::size_t>(glyph->width) * glyph->height, 255);
        }
        return glyph;
    }

private:
    std::map<char32_t, int> m_widths;
};

// A fresh atlas over the fake rasteriser for every test (an ASCII character
// renders 15 x 30, any other 30 x 30: cells of 19 x 34 and 34 x 34 frames),
// and a wall clock that moves only when told.
class AtlasTest : public testing_support::EngineTest {
protected:
    AtlasTest() : scopedClock(clock) { lumen::MapFont2Mgr::destroySingleton(); }
    ~AtlasTest() override {
        drain();
        lumen::MapFont2Mgr::destroySingleton();
    }

    lumen::MapFont2Mgr& atlas() { return lumen::MapFont2Mgr::getSingleton(); }

    void useWidths(std::map<char32_t, int> widths) {
        engine::TextRenderer::instance().setRasterizer(std::make_unique<SizedRasterizer>(std::move(widths)));
    }

    testing_support::ScopedRenderState state;
    engine::ManualClock clock;
    engine::ScopedClock scopedClock;
};

// The UTF-8 text of one code point.
inline std::string utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace atlas_test
