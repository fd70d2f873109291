#include "engine/render/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/render/RenderTarget.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

constexpr int kLabelFontSize = 12;
constexpr std::size_t kMostLabels = 512;
constexpr Color3B kFill(128, 0, 128);
constexpr std::uint8_t kFillAlpha = 96;
constexpr Color3B kFrame(255, 0, 255);

// Label textures by name (null when the name cannot be drawn), dropped when
// the font changes or too many gather.
const Texture* labelFor(const std::string& name) {
    static std::map<std::string, RefPtr<Texture>> labels;
    static unsigned generation = 0;
    TextRenderer& text = TextRenderer::instance();
    // Clearing frees the cached textures, so a pointer returned earlier is good only until a later
    // call clears the map.
    if (generation != text.generation() || labels.size() >= kMostLabels) {
        labels.clear();
        generation = text.generation();
    }
    const auto found = labels.find(name);
    if (found != labels.end()) {
        return found->second.get();
    }
    TextStyle style;
    style.fontSize = kLabelFontSize;
    const std::optional<Image> picture = text.render(name, style);
    return labels.emplace(name, RefPtr<Texture>(picture ? Texture::create(*picture) : nullptr)).first->second.get();
}

std::uint8_t scaled(std::uint8_t alpha, std::uint8_t opacity) {
    // Rounds to nearest in int arithmetic: alpha 96 at opacity 128 gives (12288 + 127) / 255 = 48.
    return static_cast<std::uint8_t>((alpha * opacity + 127) / 255);
}

}  // namespace

void drawPlaceholder(RenderTarget& target, const AffineTransform& toTarget, const Rect& local, const std::string& name,
                     std::uint8_t opacity) {
    if (!(local.size.width > 0 && local.size.height > 0) || opacity == 0) {
        return;
    }
    target.fillRect(local, toTarget, Color4B(kFill, scaled(kFillAlpha, opacity)));
    // One framebuffer pixel, whatever the node's scale.
    const float scale = std::sqrt(std::fabs(toTarget.a * toTarget.d - toTarget.b * toTarget.c));
    // The square root of the determinant is the mean scale of the two axes; at scale 2 the frame
    // is 0.5 local units thick. A collapsed transform gives 0 and must not reach the division.
    if (scale > 0) {
        target.strokeRect(local, toTarget, Color4B(kFrame, opacity), 1 / scale);
    }
    if (name.empty()) {
        return;
    }
    const Texture* const label = labelFor(name);
    if (!label) {
        return;
    }
    // Shrunk to fit inside the frame, never enlarged.
    const float fit =
        std::min({1.0f, (local.size.width - 4) / label->pixelsWide(), (local.size.height - 4) / label->pixelsHigh()});
    // Two units stay free on each side: a 72 x 18 label in a 40 x 20 box gets min(1, 36/72, 16/18)
    // = 0.5. A box 4 units or less in either direction has no room for a name.
    if (!(fit > 0)) {
        return;
    }
    const Size size(label->pixelsWide() * fit, label->pixelsHigh() * fit);
    const Rect where(local.midX() - size.width / 2, local.midY() - size.height / 2, size.width, size.height);
    target.drawQuad(QuadSource::of(*label), where, toTarget, Color4B(255, 255, 255, opacity));
}

}  // namespace engine
