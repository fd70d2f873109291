#pragma once

#include <memory>
#include <string>

#include "engine/text/GlyphRasterizer.h"

namespace engine {

// The system font through FreeType: a font file (the first face of a
// collection) opened on first use. A font that cannot be opened is logged
// once; every later call then gives nullopt.
class FreeTypeRasterizer : public GlyphRasterizer {
public:
    // Sizes beyond this are refused rather than rendered.
    static constexpr int kMaxPixelSize = 512;

    explicit FreeTypeRasterizer(std::string fontPath);
    ~FreeTypeRasterizer() override;
    FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
    FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

    const std::string& fontPath() const { return m_fontPath; }

    std::optional<FontMetrics> metrics(int pixelSize) override;
    std::optional<GlyphBitmap> glyph(char32_t code, int pixelSize) override;

private:
    struct Library;

    bool open();
    bool selectSize(int pixelSize);

    std::string m_fontPath;
    std::unique_ptr<Library> m_library;
    bool m_failed = false;
};

}  // namespace engine
