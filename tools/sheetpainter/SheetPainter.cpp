/*
 * Builds the sheet's picture in two passes. The first draws placeholders on a clear canvas, as
 * labelled boxes or plain diamonds; the second pastes finished art into the pixels read back from
 * it. Canvas drawing counts y from the bottom while the layout and images count it from the top,
 * so canvasRect converts between them. Frames without a given colour get one hashed from their
 * name.
 */
#include "tools/sheetpainter/SheetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/Canvas.h"
#include "engine/text/TextRenderer.h"

namespace sheetpainter {

namespace {

constexpr int kLabelSize = 12;

// Canvas rectangles have their origin at the bottom-left.
engine::Rect canvasRect(const PlacedFrame& frame, const int sheetHeight) {
    // In a sheet 64 high, a frame at y 2 with height 20 has its bottom edge at 64 - 2 - 20 = 42.
    return {static_cast<float>(frame.x), static_cast<float>(sheetHeight - frame.y - frame.frame.height),
            static_cast<float>(frame.frame.width), static_cast<float>(frame.frame.height)};
}

// Drops a trailing ".png" to leave more room for the label; a name that is nothing but the suffix
// is kept.
std::string shownName(const std::string& name) {
    const std::string suffix = ".png";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return name.substr(0, name.size() - suffix.size());
    }
    return name;
}

void drawLabel(engine::Canvas& canvas, const engine::Rect& box, const std::string& name) {
    engine::TextStyle style;
    style.fontSize = kLabelSize;
    style.color = engine::Color3B(0, 0, 0);
    const std::optional<engine::Image> label = engine::TextRenderer::instance().render(shownName(name), style);
    if (!label) {
        return;
    }
    // Shrinks a label that is too large but never enlarges one; the 2 pixels taken off leave one
    // on each side for the border.
    const float fit = std::min({1.0f, (box.size.width - 2) / label->width(), (box.size.height - 2) / label->height()});
    // A box at most 2 pixels wide or high has no room inside its border, so it goes without a
    // label.
    if (!(fit > 0)) {
        return;
    }
    const engine::Size size(label->width() * fit, label->height() * fit);
    engine::QuadSource source;
    source.image = &*label;
    source.source = engine::Rect(0, 0, static_cast<float>(label->width()), static_cast<float>(label->height()));
    canvas.drawQuad(source,
                    engine::Rect(box.midX() - size.width / 2, box.midY() - size.height / 2, size.width, size.height),
                    engine::AffineTransform(), engine::Color4B(255, 255, 255, 255));
}

// The frame's diamond, through the midpoints of its edges, in the colour.
void drawDiamond(engine::Canvas& canvas, const engine::Rect& box, engine::Color4B color) {
    const int width = static_cast<int>(box.size.width);
    const int height = static_cast<int>(box.size.height);
    std::optional<engine::Image> diamond = engine::Image::create(width, height);
    if (!diamond) {
        return;
    }
    const float cx = box.size.width / 2;
    const float cy = box.size.height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances run from the pixel's centre to the box's, as a share of half the box. In a
            // 4x2 box, pixel (0, 0) gives 0.75 + 0.5 = 1.25 and stays clear, while pixel (1, 0)
            // gives 0.25 + 0.5 = 0.75 and is filled.
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - cx) / cx;
            const float dy = std::fabs(static_cast<float>(y) + 0.5f - cy) / cy;
            if (dx + dy <= 1.0f) {
                diamond->setPixel(x, y, color);
            }
        }
    }
    engine::QuadSource source;
    source.image = &*diamond;
    source.source = engine::Rect(0, 0, box.size.width, box.size.height);
    // Copied as it is: the sheet keeps the colour and its alpha.
    canvas.drawQuad(source, box, engine::AffineTransform(), engine::Color4B(255, 255, 255, 255),
                    engine::BlendMode::Opaque);
}

}  // namespace

engine::Color4B frameColor(const std::string& name) {
    // The FNV-1a hash, written out because std::hash may differ between libraries and would change
    // the colours with them.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed and give
        // another hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Light colours, so the black name stays readable.
    return {static_cast<std::uint8_t>(128 + (hash & 0x7f)), static_cast<std::uint8_t>(128 + ((hash >> 8) & 0x7f)),
            static_cast<std::uint8_t>(128 + ((hash >> 16) & 0x7f)), 255};
}

std::optional<engine::Image> paintSheet(const SheetLayout& layout, const std::map<std::string, Placeholder>& looks,
                                        const std::map<std::string, engine::Image>& art) {
    std::optional<engine::Canvas> canvas = engine::Canvas::create(layout.width, layout.height);
    if (!canvas) {
        return std::nullopt;
    }
    canvas->clear(engine::Color4B(0, 0, 0, 0));
    for (const PlacedFrame& frame : layout.frames) {
        // Art is pasted in the second pass, so a placeholder under it could show through its clear
        // parts. A clear frame that has art still receives it there.
        if (frame.frame.clear || art.count(frame.frame.name)) {
            continue;
        }
        const engine::Rect box = canvasRect(frame, layout.height);
        const auto look = looks.find(frame.frame.name);
        static const Placeholder kPlain;
        const Placeholder& placeholder = look == looks.end() ? kPlain : look->second;
        // A look without a colour, such as one that only asks for a diamond, falls back to the
        // colour of the name.
        const engine::Color4B color = placeholder.color.value_or(frameColor(frame.frame.name));
        if (placeholder.diamond) {
            drawDiamond(*canvas, box, color);
            continue;
        }
        canvas->fillRect(box, engine::AffineTransform(), color, engine::BlendMode::Alpha);
        canvas->strokeRect(box, engine::AffineTransform(), kBorderColor, 1);
        drawLabel(*canvas, box, frame.frame.name);
    }
    // Pasting after the read-back uses the layout's top-left coordinates as they are, without
    // canvasRect.
    engine::Image picture = canvas->pixels();
    for (const PlacedFrame& frame : layout.frames) {
        const auto drawn = art.find(frame.frame.name);
        if (drawn != art.end()) {
            picture.paste(drawn->second, frame.x, frame.y);
        }
    }
    return picture;
}

}  // namespace sheetpainter
