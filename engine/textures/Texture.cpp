#include "engine/textures/Texture.h"

#include "engine/base/Log.h"

namespace engine {

Texture* Texture::create(const Image& image) {
    return create(image, defaultPixelFormat());
}

Texture* Texture::create(const Image& image, PixelFormat format) {
    RefPtr<Texture> texture = make(image, format);
    if (!texture) {
        return nullptr;
    }
    texture->retain();
    texture->autorelease();
    return texture.get();
}

RefPtr<Texture> Texture::make(const Image& image, PixelFormat format) {
    auto* texture = new Texture();
    RefPtr<Texture> held(texture);
    texture->release();
    if (!texture->initWithImage(image, format)) {
        return {};
    }
    return held;
}

bool Texture::initWithImage(const Image& image) {
    return initWithImage(image, defaultPixelFormat());
}

bool Texture::initWithImage(const Image& image, PixelFormat format) {
    if (image.empty()) {
        logWarning("texture refused: empty picture");
        return false;
    }
    if (image.width() > kMaxSize || image.height() > kMaxSize) {
        logWarning("texture refused: %dx%d is larger than %d", image.width(), image.height(), kMaxSize);
        return false;
    }
    m_image = image;
    m_format = format;
    m_premultiplied = false;
    m_sampling.mipmaps = false;
    return true;
}

bool Texture::updateSubImage(const Image& image, int x, int y) {
    const bool fits = !image.empty() && x >= 0 && y >= 0 && image.width() <= pixelsWide() - x &&
                      image.height() <= pixelsHigh() - y;
    if (!fits) {
        logWarning("texture upload refused: %dx%d at (%d, %d) outside %dx%d", image.width(), image.height(), x, y,
                   pixelsWide(), pixelsHigh());
        return false;
    }
    m_image.paste(image, x, y);
    return true;
}

std::size_t Texture::memoryBytes() const {
    return static_cast<std::size_t>(pixelsWide()) * pixelsHigh() * bitsPerPixel(m_format) / 8;
}

}  // namespace engine
