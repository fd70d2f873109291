#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/textures/TextureCopy.h"
#include "engine/textures/TextureSampling.h"

namespace engine {

class Texture;

// One drawing context: the renderer while it lives. Copies made in it hold
// it, and free their device textures only while the renderer is still there
// (destroying the renderer frees them all).
struct DeviceContext {
    SDL_Renderer* renderer = nullptr;
};

// A picture on the card, cut into tiles when it is larger than the card's
// largest texture. Tiles run left to right, then top to bottom.
class DeviceCopy : public TextureCopy {
public:
    struct Tile {
        SDL_Texture* texture = nullptr;
        Rect area;  // picture pixels, y downward
    };

    DeviceCopy(std::shared_ptr<DeviceContext> context, int tileSize) : m_context(std::move(context)), m_tileSize(tileSize) {}
    ~DeviceCopy() override;
    DeviceCopy(const DeviceCopy&) = delete;
    DeviceCopy& operator=(const DeviceCopy&) = delete;

    const std::vector<Tile>& tiles() const { return m_tiles; }
    // The tile a picture point lies on, its edges reaching out past the
    // picture's own (sources may read past it, taking its edge).
    Rect reach(std::size_t tile) const;

    // The whole picture anew (false, with SDL's reason, when the card refused).
    bool upload(const Image& image, std::string& error);
    // A region of the picture anew, in every tile it touches.
    bool update(const Image& image, const Rect& region, std::string& error);
    void setSampling(const TextureSampling& sampling);

    bool inContext(const DeviceContext* context) const { return m_context.get() == context; }

    // What the copy holds: the texture's version and the context generation.
    std::uint64_t version = 0;
    std::uint64_t generation = 0;
    bool filled = false;

private:
    void destroyTiles();

    std::shared_ptr<DeviceContext> m_context;
    int m_tileSize;
    int m_width = 0;
    int m_height = 0;
    std::vector<Tile> m_tiles;
    bool m_samplingSet = false;
    TextureSampling m_sampling;
};

// Keeps every texture's copy on the card up to date: made when a texture is
// first drawn, its changed regions sent when it changed by parts (the glyph
// atlas), the whole picture when it was given anew or the context was
// restored. The copy lives with the texture. Pictures drawn without a
// texture get a copy for the frame only.
class DeviceTextures {
public:
    DeviceTextures(SDL_Renderer* renderer, int largestTexture);
    // Lets go of the renderer: the copies made here no longer touch it.
    ~DeviceTextures();
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    // The texture's copy, brought up to date; null when the card refused
    // (the reason in `error`).
    const DeviceCopy* copyOf(const Texture& texture, std::string& error);
    // A copy of a picture that has no texture, freed by endFrame.
    const DeviceCopy* frameCopyOf(const Image& image, std::string& error);
    void endFrame();

    int largestTexture() const { return m_largestTexture; }

    // How many pixels went to the card, whole pictures and regions, since
    // the start (for tests and the benchmarks).
    std::uint64_t uploadedPixels() const { return m_uploadedPixels; }

private:
    bool refresh(const Texture& texture, DeviceCopy& copy, std::string& error);

    std::shared_ptr<DeviceContext> m_context;
    int m_largestTexture;
    std::vector<std::unique_ptr<DeviceCopy>> m_frameCopies;
    std::uint64_t m_uploadedPixels = 0;
};

}  // namespace engine
