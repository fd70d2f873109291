/*
 * Keeps textures in one map, by file name or by a key the caller chose. Both file loads go through
 * addFile, which returns a cached entry before reading anything; otherwise deferFile reads the
 * bytes, takes the size from the PNG header and leaves the pixels for later. Pictures already in
 * memory enter the same map with fromFile false. Reloading writes into the existing Texture
 * objects, so whoever holds one sees the new pixels without looking it up again.
 */
#include "engine/textures/TextureCache.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

namespace {

// The file's pixels, for a deferred texture. The file's bytes are read
// before, on the main thread: the file road is not for worker threads.
std::function<std::optional<Image>()> decodeLater(std::shared_ptr<const Bytes> file, const std::string& fileName) {
    // A std::function must be copyable, so the bytes sit behind a shared pointer: copies of the
    // function, such as the one a worker job takes, share one buffer, freed with the last of them.
    return [file, fileName]() {
        std::optional<Image> image = decodePng(*file);
        if (!image) {
            logWarning("texture pixels not decoded: %s", fileName.c_str());
        }
        return image;
    };
}

}  // namespace

Texture* TextureCache::addImage(const std::string& fileName) {
    return addFile(fileName, false);
}

Texture* TextureCache::addImageInBackground(const std::string& fileName) {
    return addFile(fileName, true);
}

// The file read and its texture deferred; false (logged) when it cannot be read or is no PNG.
bool TextureCache::deferFile(Texture& texture, const std::string& fileName, PixelFormat format, bool background) {
    std::optional<Bytes> file = FileUtils::instance().getFileData(fileName, "rb");
    const std::optional<PngSize> size = file ? readPngSize(*file) : std::nullopt;
    // The test of size comes first, so the bytes are moved only when a file was read. A failure at
    // either step leaves the texture with what it held before.
    if (!size ||
        !texture.defer(size->width, size->height, format, decodeLater(std::make_shared<const Bytes>(std::move(*file)), fileName))) {
        return false;
    }
    // Decoded on the first use, or on a worker thread from now on.
    if (background) {
        // Must follow defer, since decodeAhead does nothing for a texture without a pending
        // decode.
        texture.decodeAhead();
    }
    return true;
}

Texture* TextureCache::addFile(const std::string& fileName, bool background) {
    if (Texture* cached = textureForKey(fileName)) {
        return cached;
    }
    if (fileName.empty()) {
        logWarning("texture not loaded: no file name");
        return nullptr;
    }
    RefPtr<Texture> texture(new Texture());
    // Leaves the RefPtr as the only owner. Once the entry holds its copy and the local one goes,
    // the count is 1, which removeUnusedTextures relies on.
    texture->release();
    if (!deferFile(*texture, fileName, defaultPixelFormat(), background)) {
        logWarning("texture not loaded: %s", fileName.c_str());
        return nullptr;
    }
    // Stored only after success, so a name that failed is tried again on the next call.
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
    // Marked as not from a file, or reloadAllTextures would take the key for a file name.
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
            // One match is enough, because each entry is made with a texture of its own. The loop
            // must end here anyway: the erase has invalidated the iterator.
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. A texture held by a cached sprite frame
        // counts higher, so the frames must be dropped first for it to go. erase returns the next
        // entry, which keeps the loop valid.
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
        Texture& texture = *entry.texture;
        if (!texture.isDecoded()) {
            // Still to be drawn: it decodes the file as it is now when it is.
            if (!deferFile(texture, key, texture.pixelFormat(), false)) {
                logWarning("texture not reloaded: %s", key.c_str());
            }
            continue;
        }
        // A texture already decoded is read and decoded at once. adopt runs only on a good picture
        // and raises the version, which tells a device its copy is out of date.
        std::optional<Image> image = loadPngFile(key);
        if (!image || !texture.adopt(std::move(*image), texture.pixelFormat())) {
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
        // Summed in bytes and divided once at the end, so the total can exceed the sum of the
        // lines: two textures of 1536 bytes print 1 KB each but 3 KB together.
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
