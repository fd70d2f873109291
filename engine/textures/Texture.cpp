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
    ++m_version;
    m_regionsSince = m_version;
    m_regions.clear();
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
    ++m_version;
    m_regions.emplace_back(m_version, TextureRegion{x, y, image.width(), image.height()});
    if (m_regions.size() > kMostRegions) {
        m_regionsSince = m_regions.front().first;
        m_regions.erase(m_regions.begin());
    }
    return true;
}

std::optional<std::vector<TextureRegion>> Texture::changesSince(std::uint64_t version) const {
    if (version < m_regionsSince) {
        return std::nullopt;
    }
    std::vector<TextureRegion> regions;
    for (const auto& [written, region] : m_regions) {
        if (written > version) {
            regions.push_back(region);
        }
    }
    return regions;
}

std::size_t Texture::memoryBytes() const {
    return static_cast<std::size_t>(pixelsWide()) * pixelsHigh() * bitsPerPixel(m_format) / 8;
}

}  // namespace engine
