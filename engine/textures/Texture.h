#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/TextureCopy.h"
#include "engine/textures/TextureSampling.h"

namespace engine {

class AlphaBlocks;

// A rectangle of a texture's pixels, top-left origin, y downward.
struct TextureRegion {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const TextureRegion& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// A picture ready to be drawn. Sprites and sprite frames retain the texture
// they show, so a texture lives as long as anything still draws it, whatever
// the texture cache does.
//
// A texture the cache made from a file may be deferred: it knows its size
// from the file's header and decodes its pixels when they are first asked
// for (image()), then keeps them. Main thread only.
class Texture : public Ref {
public:
    // The largest side a texture may have, as on the devices the game targets.
    static constexpr int kMaxSize = 4096;

    // An autoreleased texture of the picture in the default pixel format, or
    // null (logged) when the picture is empty or too large.
    static Texture* create(const Image& image);
    static Texture* create(const Image& image, PixelFormat format);

    // Gives the texture new contents; the same object stays valid for every
    // sprite that shows it. On refusal the old contents stay.
    bool initWithImage(const Image& image);
    bool initWithImage(const Image& image, PixelFormat format);

    // Writes a picture into the texture with its top-left corner at (x, y).
    // Refused (logged, nothing written) unless it fits wholly inside.
    bool updateSubImage(const Image& image, int x, int y);

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return {static_cast<float>(pixelsWide()), static_cast<float>(pixelsHigh())}; }
    Rect bounds() const { return {Vec2(), contentSize()}; }
    PixelFormat pixelFormat() const { return m_format; }
    // What the texture would take on a device, from its pixel format.
    std::size_t memoryBytes() const;

    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

    const TextureSampling& sampling() const { return m_sampling; }
    void setSampling(const TextureSampling& sampling) { m_sampling = sampling; }

    // The pixels, always RGBA8888 in memory; a deferred texture decodes them
    // now (a picture that fails to decode shows clear, logged).
    const Image& image() const {
        if (m_decode) {
            settle();
        }
        return m_image;
    }
    // False while a deferred texture has not decoded its pixels yet.
    bool isDecoded() const { return !m_decode; }
    // Starts decoding a deferred texture's pixels on the worker pool now, so
    // that its first use finds them ready, or waits only for the rest. Nothing
    // for a texture decoded or decoding already.
    void decodeAhead() const;

    // Grows with every change of the pixels: a device that keeps a copy
    // compares it with the version it copied.
    std::uint64_t version() const { return m_version; }
    // The regions written since `version`, oldest first; nullopt when the
    // whole picture was given anew since then, or it is too long ago to say.
    std::optional<std::vector<TextureRegion>> changesSince(std::uint64_t version) const;

    // Which parts of the picture are wholly clear or opaque, judged on
    // first use and brought up to date with the pixels (AlphaBlocks.cpp).
    const AlphaBlocks& alphaBlocks() const;

    // The drawing device's copy; it dies with the texture. Set by the device
    // while it draws, hence const.
    TextureCopy* deviceCopy() const { return m_deviceCopy.get(); }
    void setDeviceCopy(std::unique_ptr<TextureCopy> copy) const { m_deviceCopy = std::move(copy); }

private:
    friend class TextureCache;
    using Decode = std::function<std::optional<Image>()>;

    Texture();
    ~Texture() override;
    // The caller's own reference, not autoreleased; null when refused.
    static RefPtr<Texture> make(Image image, PixelFormat format);
    // A texture of that size whose pixels `decode` gives on first use.
    static RefPtr<Texture> makeDeferred(int width, int height, PixelFormat format, Decode decode);

    // Past this many regions a device copies the whole picture again.
    static constexpr std::size_t kMostRegions = 256;

    bool adopt(Image image, PixelFormat format);
    // The texture becomes deferred: that size, its pixels from `decode` on first use.
    bool defer(int width, int height, PixelFormat format, Decode decode);
    void settle() const;

    // Mutable: decoding on first use changes what the texture holds, not what it shows.
    mutable Image m_image;
    mutable Decode m_decode;
    mutable bool m_decodingAhead = false;
    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultiplied = false;
    TextureSampling m_sampling;
    std::uint64_t m_version = 0;
    // m_regions lists every region written after version m_regionsSince.
    std::uint64_t m_regionsSince = 0;
    std::vector<std::pair<std::uint64_t, TextureRegion>> m_regions;
    mutable std::unique_ptr<TextureCopy> m_deviceCopy;
    mutable std::unique_ptr<AlphaBlocks> m_alphaBlocks;
    mutable std::uint64_t m_alphaBlocksVersion = 0;
};

}  // namespace engine
