#include "engine/render/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/render/Canvas.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {

constexpr int kLabelFontSize = 12;
constexpr std::size_t kMostLabels = 512;
constexpr Color3B kFill(128, 0, 128);
constexpr std::uint8_t kFillAlpha = 96;
constexpr Color3B kFrame(255, 0, 255);

// Label pictures by name, dropped when the font changes or too many gather.
const std::optional<Image>& labelFor(const std::string& name) {
    static std::map<std::string, std::optional<Image>> labels;
    static unsigned generation = 0;
    TextRenderer& text = TextRenderer::instance();
    if (generation != text.generation() || labels.size() >= kMostLabels) {
        labels.clear();
        generation = text.generation();
    }
    const auto found = labels.find(name);
    if (found != labels.end()) {
        return found->second;
    }
    TextStyle style;
    style.fontSize = kLabelFontSize;
    return labels.emplace(name, text.render(name, style)).first->second;
}

std::uint8_t scaled(std::uint8_t alpha, std::uint8_t opacity) {
    return static_cast<std::uint8_t>((alpha * opacity + 127) / 255);
}

}  // namespace

void drawPlaceholder(Canvas& canvas, const AffineTransform& toCanvas, const Rect& local, const std::string& name,
                     std::uint8_t opacity) {
    if (!(local.size.width > 0 && local.size.height > 0) || opacity == 0) {
        return;
    }
    canvas.fillRect(local, toCanvas, Color4B(kFill, scaled(kFillAlpha, opacity)));
    // One framebuffer pixel, whatever the node's scale.
    const float scale = std::sqrt(std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c));
    if (scale > 0) {
        canvas.strokeRect(local, toCanvas, Color4B(kFrame, opacity), 1 / scale);
    }
    if (name.empty()) {
        return;
    }
    const std::optional<Image>& label = labelFor(name);
    if (!label) {
        return;
    }
    // Shrunk to fit inside the frame, never enlarged.
    const float fit = std::min({1.0f, (local.size.width - 4) / label->width(), (local.size.height - 4) / label->height()});
    if (!(fit > 0)) {
        return;
    }
    const Size size(label->width() * fit, label->height() * fit);
    const Rect where(local.midX() - size.width / 2, local.midY() - size.height / 2, size.width, size.height);
    QuadSource source;
    source.image = &*label;
    source.source = Rect(0, 0, static_cast<float>(label->width()), static_cast<float>(label->height()));
    canvas.drawQuad(source, where, toCanvas, Color4B(255, 255, 255, opacity));
}

}  // namespace engine
