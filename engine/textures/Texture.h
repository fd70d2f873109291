#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/TextureSampling.h"

namespace engine {

// A picture ready to be drawn. Sprites and sprite frames retain the texture
// they show, so a texture lives as long as anything still draws it, whatever
// the texture cache does.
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

    int pixelsWide() const { return m_image.width(); }
    int pixelsHigh() const { return m_image.height(); }
    Size contentSize() const { return {static_cast<float>(pixelsWide()), static_cast<float>(pixelsHigh())}; }
    Rect bounds() const { return {Vec2(), contentSize()}; }
    PixelFormat pixelFormat() const { return m_format; }
    // What the texture would take on a device, from its pixel format.
    std::size_t memoryBytes() const;

    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

    const TextureSampling& sampling() const { return m_sampling; }
    void setSampling(const TextureSampling& sampling) { m_sampling = sampling; }

    // The pixels, always RGBA8888 in memory.
    const Image& image() const { return m_image; }

private:
    friend class TextureCache;

    Texture() = default;
    // The caller's own reference, not autoreleased; null when refused.
    static RefPtr<Texture> make(const Image& image, PixelFormat format);

    Image m_image;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultiplied = false;
    TextureSampling m_sampling;
};

}  // namespace engine
