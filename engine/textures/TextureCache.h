#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/textures/Texture.h"

namespace engine {

// Textures by file name. The cache holds one reference to each; removing an
// entry drops only that reference, so a texture still shown by a sprite or
// held by a sprite frame lives on until they let go.
class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture of the file, or the file read through the file road
    // (packs first) and cached in the default pixel format, deferred: its
    // size comes from the header, its pixels are decoded when first drawn.
    // Null (logged) when it cannot be read or its header is no PNG's. Not
    // autoreleased: the pointer stays valid while the entry is cached;
    // retain it to keep it.
    Texture* addImage(const std::string& fileName);
    // The same, with the decoding begun at once on a worker thread (a loader
    // behind a loading screen); its first use waits for it if need be.
    Texture* addImageInBackground(const std::string& fileName);
    // Caches a texture made from a picture under a key; an existing entry wins.
    Texture* addImage(const Image& image, const std::string& key);

    Texture* textureForKey(const std::string& key) const;
    // The key of a cached texture, or "" when it is not cached.
    std::string keyForTexture(const Texture* texture) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(const Texture* texture);
    // Drops the entries that nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // Reads every file-backed entry again into the same texture objects, as
    // after the drawing context was lost. Entries whose file fails keep their pixels.
    void reloadAllTextures();

    std::size_t size() const { return m_textures.size(); }

    // One line per texture (key, references, size, format, memory) and a
    // total; written to the log and returned.
    std::string usageReport() const;

private:
    TextureCache() = default;
    Texture* addFile(const std::string& fileName, bool background);
    static bool deferFile(Texture& texture, const std::string& fileName, PixelFormat format, bool background);

    struct Entry {
        RefPtr<Texture> texture;
        bool fromFile = false;
    };
    std::map<std::string, Entry> m_textures;
};

}  // namespace engine
