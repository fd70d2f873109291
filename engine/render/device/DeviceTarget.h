#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/ClipStack.h"
#include "engine/render/QuadPicture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/device/DeviceParts.h"
#include "engine/render/device/DeviceTextures.h"

namespace engine {

// The accelerated face: draws into a window through SDL's renderer on the
// graphics card. Quads go to the card as textured triangles (consecutive ones
// that share a texture and a blend mode in one call), clips as the
// renderer's clip rectangle, pictures as device copies kept with their
// textures (DeviceTextures). Scaled pictures are filtered smoothly unless
// their texture asks for the nearest texel. A quad of a texture goes as the
// part of it the clip can show, cut to the blocks of its picture that show
// something, wide opaque runs without blending (DeviceParts): a software
// rasteriser on the processor pays for every pixel it is sent.
//
// A call SDL refuses marks the target failed, with the first reason; from
// then on nothing more is drawn and the owner is expected to change faces.
// Main thread only.
class DeviceTarget : public RenderTarget {
public:
    // The window's accelerated renderer; null with the reason when SDL has
    // none for it. `largestTexture` > 0 cuts pictures into tiles of at most
    // that side even when the card takes larger ones.
    static std::unique_ptr<DeviceTarget> create(SDL_Window* window, std::string& error, int largestTexture = 0);
    ~DeviceTarget() override;
    DeviceTarget(const DeviceTarget&) = delete;
    DeviceTarget& operator=(const DeviceTarget&) = delete;

    // Starts a frame of width x height target pixels (the director's window
    // size), scaled to the window's drawing area when they differ; no clip.
    void beginFrame(int width, int height);
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    void clear(Color4B color) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    using RenderTarget::drawQuad;
    using RenderTarget::fillRect;
    void drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toTarget, Color4B tint,
                  BlendMode blend) override;
    void fillRect(const Rect& local, const AffineTransform& toTarget, Color4B color, BlendMode blend) override;

    // Shows the frame in the window; false when the device failed.
    bool present();
    // The frame drawn so far, rows from the top as the canvas holds them;
    // nullopt when the device cannot read it back.
    std::optional<Image> readPixels();

    // What the frame since beginFrame sent to the card: triangles pairs,
    // calls, and the target pixels they cover inside the clip, blended and
    // not (for tests and the benchmarks).
    struct Work {
        int quads = 0;
        int calls = 0;
        double blendedPixels = 0;
        double opaquePixels = 0;
    };
    const Work& work() const { return m_work; }

    // Empty while all is well; else why the device failed first.
    const std::string& failure() const { return m_failure; }
    // The renderer's name and its largest texture, for the log.
    std::string description() const;

    DeviceTextures& textures() { return *m_textures; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    DeviceTarget(SDL_Renderer* renderer, int largestTexture);

    // Quads waiting to go to the card in one call.
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // The part of the quad's picture whose image can fall inside the clip.
    Rect visiblePart(const QuadPicture& picture, const AffineTransform& toTarget) const;
    void queueParts(const DevicePicture& picture, const DeviceCopy::Tile& tile, const QuadPicture& quad,
                    const Rect& piece, const AffineTransform& toTarget, SDL_Color colour, SDL_BlendMode mode,
                    float opaqueWidth);
    void queuePiece(const DeviceCopy::Tile& tile, const std::array<QuadCorner, 4>& corners, SDL_Color colour,
                    SDL_BlendMode mode);
    void count(SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
    void queue(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
    void flush();
    void applyClip();
    void fail(const std::string& why);
    bool drawing() const { return m_failure.empty() && !m_clipEmpty; }

    SDL_Renderer* m_renderer;
    std::unique_ptr<DeviceTextures> m_textures;
    int m_width = 0;
    int m_height = 0;
    ClipStack m_clips;
    bool m_clipEmpty = false;
    PixelBox m_box;
    std::vector<DevicePart> m_parts;
    Work m_work;
    Batch m_batch;
    std::string m_failure;
};

}  // namespace engine
