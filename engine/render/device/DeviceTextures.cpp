/*
 * Brings pictures from memory into SDL textures and works out how much of a picture has to travel
 * again. A drawn texture goes through copyOf, which makes or reuses the copy held by the texture;
 * refresh then compares version and context generation and sends nothing, the changed regions or
 * the whole picture. A picture without a texture goes through frameCopyOf. The copies made here
 * share one context, and its renderer pointer turning null is what tells a copy outliving
 * DeviceTextures to leave SDL alone.
 */
#include "engine/render/device/DeviceTextures.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

// SDL keeps one scale mode per texture, so the magnify filter decides for shrinking as well.
SDL_ScaleMode scaleModeOf(const TextureSampling& sampling) {
    return sampling.magnify == TextureSampling::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Picture pixels of a rectangle known to lie inside the picture.
const std::uint8_t* pixelsAt(const Image& image, int x, int y) {
    // Four bytes a pixel match the RGBA32 format the tiles are created with.
    return image.data().data() + static_cast<std::size_t>(y) * image.stride() + static_cast<std::size_t>(x) * 4;
}

}  // namespace

DeviceCopy::~DeviceCopy() {
    destroyTiles();
}

void DeviceCopy::destroyTiles() {
    if (m_context->renderer) {
        for (const Tile& tile : m_tiles) {
            SDL_DestroyTexture(tile.texture);
        }
    }
    m_tiles.clear();
    // Tiles made later start with SDL's own scale mode, so the next setSampling must not be
    // skipped as unchanged.
    m_samplingSet = false;
}

Rect DeviceCopy::reach(std::size_t tile) const {
    // Past any picture (8192 at most), and small enough that tile edges stay exact in a float.
    constexpr float kFar = 1 << 20;
    const Rect& area = m_tiles[tile].area;
    // Only edges on the picture's border reach out. A picture 3000 wide in tiles of 2048 gives x
    // from -kFar to 2048 and from 2048 to kFar, so inner edges meet without overlapping.
    const float x0 = area.minX() == 0 ? -kFar : area.minX();
    const float y0 = area.minY() == 0 ? -kFar : area.minY();
    const float x1 = area.maxX() >= static_cast<float>(m_width) ? kFar : area.maxX();
    const float y1 = area.maxY() >= static_cast<float>(m_height) ? kFar : area.maxY();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool DeviceCopy::upload(const Image& image, std::string& error) {
    // Tiles of the right size are refilled in place; a new size or a copy without tiles builds
    // them.
    if (image.width() != m_width || image.height() != m_height || m_tiles.empty()) {
        destroyTiles();
        m_width = image.width();
        m_height = image.height();
        for (int y = 0; y < m_height; y += m_tileSize) {
            for (int x = 0; x < m_width; x += m_tileSize) {
                // The last column and row take what remains: a width of 5000 at tile size 2048
                // gives 2048, 2048 and 904.
                const int w = std::min(m_tileSize, m_width - x);
                const int h = std::min(m_tileSize, m_height - y);
                SDL_Texture* const texture = SDL_CreateTexture(m_context->renderer, SDL_PIXELFORMAT_RGBA32,
                                                               SDL_TEXTUREACCESS_STATIC, w, h);
                if (!texture) {
                    error = std::string("a texture of ") + std::to_string(w) + "x" + std::to_string(h) +
                            " was refused: " + SDL_GetError();
                    return false;
                }
                m_tiles.push_back(Tile{texture, Rect(static_cast<float>(x), static_cast<float>(y),
                                                     static_cast<float>(w), static_cast<float>(h))});
            }
        }
        if (m_tiles.size() > 1) {
            logInfo("device: a picture of %dx%d is larger than the card takes (%d); it goes in %zu tiles", m_width,
                    m_height, m_tileSize, m_tiles.size());
        }
    }
    // Cleared before sending, so that after a failed transfer refresh sends the whole picture
    // again instead of trusting a half-filled copy.
    filled = false;
    if (!update(image, Rect(0, 0, static_cast<float>(m_width), static_cast<float>(m_height)), error)) {
        return false;
    }
    filled = true;
    return true;
}

bool DeviceCopy::update(const Image& image, const Rect& region, std::string& error) {
    for (const Tile& tile : m_tiles) {
        // The region is cut to each tile. Columns 2000 to 2100 over tiles of 2048 become 48
        // columns at x 2000 of the first tile and 52 at x 0 of the second.
        const int x0 = static_cast<int>(std::max(region.minX(), tile.area.minX()));
        const int y0 = static_cast<int>(std::max(region.minY(), tile.area.minY()));
        const int x1 = static_cast<int>(std::min(region.maxX(), tile.area.maxX()));
        const int y1 = static_cast<int>(std::min(region.maxY(), tile.area.maxY()));
        if (x0 >= x1 || y0 >= y1) {
            continue;
        }
        // The destination is in the tile's own pixels, while the source pointer and stride stay
        // those of the whole picture, so no rows have to be copied out first.
        const SDL_Rect within{x0 - static_cast<int>(tile.area.minX()), y0 - static_cast<int>(tile.area.minY()),
                              x1 - x0, y1 - y0};
        if (SDL_UpdateTexture(tile.texture, &within, pixelsAt(image, x0, y0), static_cast<int>(image.stride())) != 0) {
            error = std::string("a texture could not be filled: ") + SDL_GetError();
            return false;
        }
    }
    return true;
}

void DeviceCopy::setSampling(const TextureSampling& sampling) {
    if (m_samplingSet && sampling == m_sampling) {
        return;
    }
    for (const Tile& tile : m_tiles) {
        SDL_SetTextureScaleMode(tile.texture, scaleModeOf(sampling));
    }
    m_sampling = sampling;
    m_samplingSet = true;
}

DeviceTextures::DeviceTextures(SDL_Renderer* renderer, int largestTexture)
    : m_context(std::make_shared<DeviceContext>(DeviceContext{renderer})), m_largestTexture(largestTexture) {}

DeviceTextures::~DeviceTextures() {
    // Frame copies go while the context still has the renderer, so their textures can be
    // destroyed. After the null, copies still held by textures drop their tiles without calling
    // SDL.
    m_frameCopies.clear();
    m_context->renderer = nullptr;
}

const DeviceCopy* DeviceTextures::copyOf(const Texture& texture, std::string& error) {
    auto* copy = dynamic_cast<DeviceCopy*>(texture.deviceCopy());
    // A texture without a copy, or with one from another context, gets an empty one, which refresh
    // fills because it is not marked filled.
    if (!copy || !copy->inContext(m_context.get())) {
        auto made = std::make_unique<DeviceCopy>(m_context, m_largestTexture);
        copy = made.get();
        texture.setDeviceCopy(std::move(made));
    }
    if (!refresh(texture, *copy, error)) {
        return nullptr;
    }
    copy->setSampling(texture.sampling());
    return copy;
}

bool DeviceTextures::refresh(const Texture& texture, DeviceCopy& copy, std::string& error) {
    const Image& image = texture.image();
    const std::uint64_t generation = Renderer::contextGeneration();
    if (copy.filled && copy.version == texture.version() && copy.generation == generation) {
        return true;
    }
    // Regions only make sense on top of a complete copy of the same generation; otherwise, or when
    // changesSince has no answer, the whole picture goes.
    const std::optional<std::vector<TextureRegion>> regions =
        copy.filled && copy.generation == generation ? texture.changesSince(copy.version) : std::nullopt;
    if (regions) {
        for (const TextureRegion& r : *regions) {
            const Rect region(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                              static_cast<float>(r.height));
            if (!copy.update(image, region, error)) {
                return false;
            }
            m_uploadedPixels += static_cast<std::uint64_t>(r.width) * r.height;
        }
    } else {
        if (!copy.upload(image, error)) {
            return false;
        }
        m_uploadedPixels += static_cast<std::uint64_t>(image.width()) * image.height();
    }
    // Noted only after success: a failed send leaves the old version, so the next call tries again
    // from there.
    copy.version = texture.version();
    copy.generation = generation;
    return true;
}

const DeviceCopy* DeviceTextures::frameCopyOf(const Image& image, std::string& error) {
    auto copy = std::make_unique<DeviceCopy>(m_context, m_largestTexture);
    if (!copy->upload(image, error)) {
        return nullptr;
    }
    copy->setSampling(TextureSampling());
    m_uploadedPixels += static_cast<std::uint64_t>(image.width()) * image.height();
    // Held by pointer, so the copy stays at its address while the vector grows during the frame.
    m_frameCopies.push_back(std::move(copy));
    return m_frameCopies.back().get();
}

void DeviceTextures::endFrame() {
    m_frameCopies.clear();
}

}  // namespace engine
