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
#include "engine/render/device/DeviceTextures.h"

namespace engine {

// The accelerated face: draws into a window through SDL's renderer on the
// graphics card. Quads go to the card as textured triangles (consecutive ones
// that share a texture and a blend mode in one call), clips as the
// renderer's clip rectangle, pictures as device copies kept with their
// textures (DeviceTextures). Scaled pictures are filtered smoothly unless
// their texture asks for the nearest texel.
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
    void queuePiece(const DeviceCopy::Tile& tile, const std::array<QuadCorner, 4>& corners, SDL_Color colour,
                    SDL_BlendMode mode);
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
    Batch m_batch;
    std::string m_failure;
};

}  // namespace engine
