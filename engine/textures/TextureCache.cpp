#include "engine/textures/TextureCache.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (Texture* cached = textureForKey(fileName)) {
        return cached;
    }
    if (fileName.empty()) {
        logWarning("texture not loaded: no file name");
        return nullptr;
    }
    const std::optional<Image> image = loadPngFile(fileName);
    RefPtr<Texture> texture = image ? Texture::make(*image, defaultPixelFormat()) : RefPtr<Texture>();
    if (!texture) {
        logWarning("texture not loaded: %s", fileName.c_str());
        return nullptr;
    }
    m_textures[fileName] = Entry{texture, true};
    return texture.get();
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (Texture* cached = textureForKey(key)) {
        return cached;
    }
    RefPtr<Texture> texture = Texture::make(image, defaultPixelFormat());
    if (!texture) {
        return nullptr;
    }
    m_textures[key] = Entry{texture, false};
    return texture.get();
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    const auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.texture.get();
}

std::string TextureCache::keyForTexture(const Texture* texture) const {
    for (const auto& [key, entry] : m_textures) {
        if (entry.texture.get() == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTextureForKey(const std::string& key) {
    m_textures.erase(key);
}

void TextureCache::removeTexture(const Texture* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.texture.get() == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.texture->referenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, entry] : m_textures) {
        if (!entry.fromFile) {
            continue;
        }
        const std::optional<Image> image = loadPngFile(key);
        const PixelFormat format = entry.texture->pixelFormat();
        if (!image || !entry.texture->initWithImage(*image, format)) {
            logWarning("texture not reloaded: %s", key.c_str());
        }
    }
}

std::string TextureCache::usageReport() const {
    std::string report;
    std::size_t totalBytes = 0;
    char line[512];
    for (const auto& [key, entry] : m_textures) {
        const Texture& texture = *entry.texture;
        totalBytes += texture.memoryBytes();
        std::snprintf(line, sizeof line, "\"%s\" rc=%u %dx%d %s %zu KB\n", key.c_str(), texture.referenceCount(),
                      texture.pixelsWide(), texture.pixelsHigh(), pixelFormatName(texture.pixelFormat()),
                      texture.memoryBytes() / 1024);
        report += line;
    }
    std::snprintf(line, sizeof line, "texture cache: %zu textures, %zu KB", m_textures.size(), totalBytes / 1024);
    report += line;
    logInfo("%s", report.c_str());
    return report;
}

}  // namespace engine
