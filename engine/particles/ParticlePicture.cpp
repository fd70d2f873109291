/*
 * Finds the picture a particle is drawn with, falling back from sprite frame to image file to a
 * generated dot. The dot is drawn once and then found again in the texture cache under its own
 * key.
 */
#include "engine/particles/ParticlePicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kDotKey = "engine:particle-dot";
constexpr int kDotSide = 32;

// White, with an alpha that falls smoothly from the middle to nothing at the rim.
Image dotImage() {
    std::optional<Image> image = Image::create(kDotSide, kDotSide);
    // Pixel indices run from 0 to 31, so the middle is 15.5 and the dot is symmetric.
    const float middle = (kDotSide - 1) / 2.0f;
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            const float d = std::hypot(x - middle, y - middle) / (kDotSide / 2.0f);
            // Corners lie at a distance of about 1.37, where the clamp keeps the squared fall from
            // turning positive again; at 0.5 the fall is 0.75 and the alpha 143.
            const float fall = std::max(0.0f, 1.0f - d * d);
            image->setPixel(x, y, Color4B(255, 255, 255, static_cast<std::uint8_t>(std::lround(fall * fall * 255))));
        }
    }
    return std::move(*image);
}

RefPtr<SpriteFrame> wholeTexture(Texture* texture) {
    return RefPtr<SpriteFrame>(SpriteFrame::create(texture, texture->bounds()));
}

RefPtr<SpriteFrame> dot() {
    TextureCache& cache = TextureCache::instance();
    Texture* texture = cache.textureForKey(kDotKey);
    if (!texture) {
        texture = cache.addImage(dotImage(), kDotKey);
    }
    return wholeTexture(texture);
}

}  // namespace

RefPtr<SpriteFrame> particlePicture(const std::string& name) {
    if (name.empty()) {
        return dot();
    }
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (frame && frame->texture()) {
        return RefPtr<SpriteFrame>(frame);
    }
    // The image file is tried only when no frame has the name; a frame without a texture goes
    // straight to the warning and the dot.
    if (Texture* texture = frame ? nullptr : TextureCache::instance().addImage(name)) {
        return wholeTexture(texture);
    }
    logWarning("particle picture %s cannot be shown: drawing dots", name.c_str());
    return dot();
}

}  // namespace engine
