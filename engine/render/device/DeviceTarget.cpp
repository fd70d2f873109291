/*
 * Draws quads through an accelerated SDL renderer, gathering them into batches. A picture's quad
 * is tested, cut to what the clip can show, split over the tiles of its device copy and, when
 * large and partly clear, into the parts worth drawing; each piece ends in queue, which flushes
 * when the texture or blend mode changes. Anything that alters the renderer's state must flush
 * first, since queued quads are drawn under the state of the moment of the flush. A frame runs
 * from beginFrame through the drawing to present, and the first failure is kept and stops
 * presenting.
 */
#include "engine/render/device/DeviceTarget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/QuadCoverage.h"
#include "engine/render/QuadPicture.h"
#include "engine/render/QuadRaster.h"
#include "engine/render/device/DeviceBlend.h"
#include "engine/render/device/DeviceParts.h"
#include "engine/textures/AlphaBlocks.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

// When the renderer does not say how large a texture it takes.
constexpr int kAssumedLargestTexture = 4096;

// Turns upward y into SDL's downward y: at height 320, y 20 becomes 300.
SDL_Vertex vertex(Vec2 position, int height, SDL_Color colour, Vec2 texture) {
    return SDL_Vertex{SDL_FPoint{position.x, static_cast<float>(height) - position.y}, colour,
                      SDL_FPoint{texture.x, texture.y}};
}

// Rectangles that do not meet give a width or height of 0, never a negative one, so callers need
// only test for a positive size.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Pieces covering fewer target pixels than this go whole: trimming them saves little.
constexpr float kTrimmedPixels = 4096;
// Opaque runs narrower than this on the target blend with the rest of their
// band: a call of their own would cost more than blending them.
constexpr float kOpaqueRunPixels = 128;

// How large a texel of the picture lands on the target: its width (along
// the picture's rows) and its area.
struct TexelSize {
    float width = 0;
    float area = 0;
};

// Corners 0 to 1 run along the picture's rows and 0 to 3 down its columns; the cross product of
// the two is the area on the target, also when turned or sheared. A 32 x 16 region drawn at double
// size spans 64 by 32, so a texel is 2 wide and 2048 / 512 = 4 in area.
TexelSize texelSizeOf(const QuadPicture& picture, const AffineTransform& toTarget) {
    const Rect& region = picture.region();
    const std::array<QuadCorner, 4> corners = picture.corners(region, toTarget);
    const Vec2 across = corners[1].position - corners[0].position;
    const Vec2 down = corners[3].position - corners[0].position;
    const float texels = region.size.width * region.size.height;
    return TexelSize{std::hypot(across.x, across.y) / region.size.width,
                     std::fabs(across.x * down.y - across.y * down.x) / texels};
}

// A span cut where a tile begins and ends: the part before it, on it and past it.
struct Spans {
    float from[3], to[3];
    int count = 0;
};

// Clamping both tile edges into the span makes the missing parts empty, and empty parts are
// dropped. A span from 0 to 300 over a tile from 0 to 256 gives the edges 0, 0, 256, 300 and so
// two parts, 0 to 256 and 256 to 300. Only the first count entries of from and to are set.
Spans cut(float lo, float hi, float start, float end) {
    Spans spans;
    const float edges[4] = {lo, std::clamp(start, lo, hi), std::clamp(end, lo, hi), hi};
    for (int i = 0; i < 3; ++i) {
        if (edges[i + 1] > edges[i]) {
            spans.from[spans.count] = edges[i];
            spans.to[spans.count] = edges[i + 1];
            ++spans.count;
        }
    }
    return spans;
}

}  // namespace

std::unique_ptr<DeviceTarget> DeviceTarget::create(SDL_Window* window, std::string& error, int largestTexture) {
    // SDL reads this hint when the renderer is created, so it has to be set beforehand.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Flat drawing needs no depth or stencil buffer; without them a software
    // rasteriser (Mesa's) fills the frame much faster.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Renderer* const renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        error = std::string("no accelerated renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        error = "the renderer SDL offers is not accelerated";
        // No DeviceTarget owns the renderer yet, so it must be destroyed here by hand.
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    int largest = std::min(info.max_texture_width, info.max_texture_height);
    largest = largest > 0 ? largest : kAssumedLargestTexture;
    // The caller's limit can lower the renderer's own but not raise it: 2048 against a reported
    // 16384 gives 2048. Zero or less sets no limit.
    if (largestTexture > 0) {
        largest = std::min(largest, largestTexture);
    }
    return std::unique_ptr<DeviceTarget>(new DeviceTarget(renderer, largest));
}

DeviceTarget::DeviceTarget(SDL_Renderer* renderer, int largestTexture)
    : m_renderer(renderer), m_textures(std::make_unique<DeviceTextures>(renderer, largestTexture)) {}

DeviceTarget::~DeviceTarget() {
    // The copies let go of the renderer first; destroying it frees their textures.
    m_textures.reset();
    SDL_DestroyRenderer(m_renderer);
}

std::string DeviceTarget::description() const {
    // Zeroed first, so that a failed query leaves a null name and the line says "unnamed".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    char line[160];
    std::snprintf(line, sizeof line, "%s, textures up to %d pixels", info.name ? info.name : "unnamed",
                  m_textures->largestTexture());
    return line;
}

void DeviceTarget::fail(const std::string& why) {
    // Later failures often follow from the first, so its reason is the one kept.
    if (m_failure.empty()) {
        m_failure = why;
    }
}

void DeviceTarget::beginFrame(int width, int height) {
    m_width = width;
    m_height = height;
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight) != 0 || width <= 0 || height <= 0) {
        fail(std::string("no drawing area: ") + SDL_GetError());
        return;
    }
    // From here on quads and clips are given in width x height units whatever the size of the
    // output: a 480 x 320 frame on a 960 x 640 output is scaled by 2.
    SDL_RenderSetScale(m_renderer, static_cast<float>(outputWidth) / static_cast<float>(width),
                       static_cast<float>(outputHeight) / static_cast<float>(height));
    m_clips.clear();
    // The renderer may still hold the last frame's clip, and m_box has to follow the new size.
    applyClip();
    m_work = Work();
}

void DeviceTarget::clear(Color4B color) {
    if (!m_failure.empty()) {
        return;
    }
    // Quads queued before the clear must reach the renderer before it, or they would appear on top
    // of the cleared frame.
    flush();
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    if (SDL_RenderClear(m_renderer) != 0) {
        fail(std::string("the frame could not be cleared: ") + SDL_GetError());
    }
}

void DeviceTarget::pushClip(const Rect& rect) {
    // The quads queued so far belong under the old clip, but the renderer would apply the new one
    // to the whole batch.
    flush();
    m_clips.push(rect);
    applyClip();
}

void DeviceTarget::popClip() {
    flush();
    m_clips.pop();
    applyClip();
}

// Brings m_box, m_clipEmpty and the renderer's clip in line with the clip stack; needed after each
// change of the stack or the frame size.
void DeviceTarget::applyClip() {
    const PixelBox box = m_clips.box(m_width, m_height);
    m_box = box;
    m_clipEmpty = box.empty();
    // With an empty box the renderer's clip is switched off, so it is m_clipEmpty that tells that
    // nothing may show.
    if (m_clips.empty() || m_clipEmpty) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // The renderer's rows run downward.
    const SDL_Rect rect{box.x0, m_height - box.y1, box.x1 - box.x0, box.y1 - box.y0};
    // In a frame 320 high, a box from y 20 to 120 becomes a rectangle starting at row 200, 100
    // rows high.
    if (SDL_RenderSetClipRect(m_renderer, &rect) != 0) {
        fail(std::string("the clip was refused: ") + SDL_GetError());
    }
}

// Goes from cheap tests to dearer work: quads that cannot show are dropped before a device copy is
// asked for, and the copy is needed before the quad can be split over tiles.
void DeviceTarget::drawQuad(const QuadSource& source, const Rect& local, const AffineTransform& toTarget,
                            Color4B tint, BlendMode blend) {
    // The canvas's test of what can be drawn, so that both faces skip the same quads.
    if (!drawing() || tint.a == 0 || !raster::usableSource(source) || !raster::QuadMapping::make(local, toTarget)) {
        return;
    }
    // Clear quads cost the card as much as any other; opaque ones less without blending.
    const QuadCoverage coverage = coverageOf(source, tint, blend);
    if (coverage == QuadCoverage::Clear) {
        return;
    }
    std::string error;
    const DeviceCopy* const copy = source.texture ? m_textures->copyOf(*source.texture, error)
                                                  : m_textures->frameCopyOf(*source.image, error);
    if (!copy) {
        fail(error);
        return;
    }
    // In the opaque mode the source simply replaces the target, so the tint's colour is not
    // multiplied by its opacity.
    const SDL_Color colour = deviceColour(tint, source.premultiplied && blend != BlendMode::Opaque);
    const SDL_BlendMode mode =
        coverage == QuadCoverage::Opaque ? SDL_BLENDMODE_NONE : deviceBlendMode(blend, source.premultiplied);
    const QuadPicture picture(source, local);
    const Rect shown = visiblePart(picture, toTarget);
    // Mixed quads of a texture go as their parts that show something.
    const AlphaBlocks* const blocks =
        coverage == QuadCoverage::Mixed && source.texture ? &source.texture->alphaBlocks() : nullptr;
    const std::optional<DevicePicture> judged =
        blocks ? std::optional<DevicePicture>(DevicePicture{*blocks, source.image->width(), source.image->height(),
                                                            source.premultiplied})
               : std::nullopt;
    const TexelSize texel = texelSizeOf(picture, toTarget);
    // Parts may skip blending only under plain alpha with a full-opacity tint: a translucent tint
    // makes opaque texels translucent, and additive quads must still add to what lies below.
    const bool opaqueAllowed = blend == BlendMode::Alpha && tint.a == 255 && texel.width > 0;
    // The limit is turned from target pixels into texels: at 2 pixels a texel, 128 pixels are 64
    // texels. 0 allows no opaque parts.
    const float opaqueWidth = opaqueAllowed ? kOpaqueRunPixels / texel.width : 0;
    for (std::size_t i = 0; i < copy->tiles().size(); ++i) {
        const Rect part = intersection(shown, copy->reach(i));
        if (!(part.size.width > 0 && part.size.height > 0)) {
            continue;
        }
        // A source reaching past the picture shows the picture's edge there,
        // as the canvas does: the parts off the tile take its edge texels.
        const DeviceCopy::Tile& tile = copy->tiles()[i];
        const Spans across = cut(part.minX(), part.maxX(), tile.area.minX(), tile.area.maxX());
        const Spans down = cut(part.minY(), part.maxY(), tile.area.minY(), tile.area.maxY());
        // At most three by three pieces: the one on the tile and those beyond its sides and
        // corners.
        for (int x = 0; x < across.count; ++x) {
            for (int y = 0; y < down.count; ++y) {
                const Rect piece(across.from[x], down.from[y], across.to[x] - across.from[x], down.to[y] - down.from[y]);
                // A 64 x 64 piece at one pixel a texel covers 4096 pixels and is trimmed; at half
                // size it covers 1024 and goes whole.
                if (judged && piece.size.width * piece.size.height * texel.area >= kTrimmedPixels) {
                    queueParts(*judged, tile, picture, piece, toTarget, colour, mode, opaqueWidth);
                } else {
                    queuePiece(tile, picture.corners(piece, toTarget), colour, mode);
                }
            }
        }
    }
}

// The part of the picture's region that can show inside m_box, found by taking the box's corners
// back into the picture. It may be larger than what shows, as for turned quads, and has no area
// when the quad lies well outside the box.
Rect DeviceTarget::visiblePart(const QuadPicture& picture, const AffineTransform& toTarget) const {
    // The picture point under a target point, by the affine map the region's corners span.
    const Rect& region = picture.region();
    const std::array<QuadCorner, 4> corners = picture.corners(region, toTarget);
    const Vec2 origin = corners[0].position;
    const Vec2 across = corners[1].position - origin, down = corners[3].position - origin;
    const float det = across.x * down.y - across.y * down.x;
    // A quad squeezed almost to a line has no usable inverse, so the whole region is kept; written
    // with a negation, the test catches NaN too.
    if (!(std::fabs(det) > 1e-6f)) {
        return region;
    }
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    for (const Vec2 q : {Vec2(m_box.x0, m_box.y0), Vec2(m_box.x1, m_box.y0), Vec2(m_box.x1, m_box.y1),
                         Vec2(m_box.x0, m_box.y1)}) {
        const Vec2 d = q - origin;
        // Solves d = u * across + v * down by cross products; u and v are fractions of the region,
        // 0 to 1 inside it. The map is affine, so the extremes over the box lie at its corners.
        const float u = (d.x * down.y - d.y * down.x) / det, v = (across.x * d.y - across.y * d.x) / det;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    // Whole texels, and one more around for what filtering and rounding reach.
    const float x0 = std::floor(region.minX() + u0 * region.size.width) - 1;
    const float x1 = std::ceil(region.minX() + u1 * region.size.width) + 1;
    const float y0 = std::floor(region.minY() + v0 * region.size.height) - 1;
    const float y1 = std::ceil(region.minY() + v1 * region.size.height) + 1;
    return intersection(region, Rect(x0, y0, x1 - x0, y1 - y0));
}

void DeviceTarget::queueParts(const DevicePicture& picture, const DeviceCopy::Tile& tile, const QuadPicture& quad,
                              const Rect& piece, const AffineTransform& toTarget, SDL_Color colour,
                              SDL_BlendMode mode, float opaqueWidth) {
    // DeviceParts::of appends, so the parts of the previous piece must go first; the member vector
    // keeps its memory between pieces.
    m_parts.clear();
    DeviceParts::of(picture, piece, opaqueWidth, m_parts);
    // The parts do not overlap: the opaque ones first, so that the quad takes two calls at most.
    for (const bool opaque : {true, false}) {
        for (const DevicePart& part : m_parts) {
            if (part.opaque == opaque) {
                queuePiece(tile, quad.corners(part.area, toTarget), colour, opaque ? SDL_BLENDMODE_NONE : mode);
            }
        }
    }
}

// Texture coordinates are fractions of the tile. On a tile from x 256 to 512, picture x 320 gives
// 64 / 256 = 0.25, and x 520 is clamped to 1. The clamp is right only because pieces are cut at
// the tile's edges: one lying across an edge would have its texels squeezed together instead of
// the edge texel repeated.
void DeviceTarget::queuePiece(const DeviceCopy::Tile& tile, const std::array<QuadCorner, 4>& corners, SDL_Color colour,
                              SDL_BlendMode mode) {
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k) {
        const Vec2 texel(std::clamp((corners[k].picture.x - tile.area.minX()) / tile.area.size.width, 0.0f, 1.0f),
                         std::clamp((corners[k].picture.y - tile.area.minY()) / tile.area.size.height, 0.0f, 1.0f));
        vertices[k] = vertex(corners[k].position, m_height, colour, texel);
    }
    queue(tile.texture, mode, vertices);
}

void DeviceTarget::fillRect(const Rect& local, const AffineTransform& toTarget, Color4B color, BlendMode blend) {
    if (!drawing() || color.a == 0 || !raster::QuadMapping::make(local, toTarget)) {
        return;
    }
    const SDL_Color colour = deviceColour(color, false);
    // The corners go round the rectangle in order, which both the two triangles in queue and the
    // area sum in count rely on.
    const Vec2 points[4] = {Vec2(local.minX(), local.minY()), Vec2(local.maxX(), local.minY()),
                            Vec2(local.maxX(), local.maxY()), Vec2(local.minX(), local.maxY())};
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k) {
        vertices[k] = vertex(toTarget.apply(points[k]), m_height, colour, Vec2());
    }
    // No texture is set, so the texture coordinates have no effect and the vertex colour alone
    // fills the quad.
    queue(nullptr, deviceBlendMode(blend, false), vertices);
}

void DeviceTarget::count(SDL_BlendMode blend, const SDL_Vertex (&corners)[4]) {
    // The quad's area, cut by the clip as its bounds are (exact for upright quads).
    float area = 0, x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
    for (int k = 0; k < 4; ++k) {
        const SDL_FPoint& a = corners[k].position;
        const SDL_FPoint& b = corners[(k + 1) % 4].position;
        // Cross products summed round the outline give twice the signed area, hence the fabs and
        // the half below.
        area += a.x * b.y - b.x * a.y;
        x0 = std::min(x0, a.x), x1 = std::max(x1, a.x), y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
    }
    const float h = static_cast<float>(m_height);
    const float w = std::min(x1, static_cast<float>(m_box.x1)) - std::max(x0, static_cast<float>(m_box.x0));
    // m_box has y upward and the vertices downward, so its y1 becomes the upper bound h - y1.
    const float t = std::min(y1, h - static_cast<float>(m_box.y0)) - std::max(y0, h - static_cast<float>(m_box.y1));
    const float bounds = (x1 - x0) * (y1 - y0);
    // A 100 x 50 quad of which the clip leaves the left half: 5000 * (50 * 50 / 5000) = 2500
    // pixels. For turned quads this is an estimate.
    const double shown = w > 0 && t > 0 && bounds > 0 ? std::fabs(area) / 2 * (w * t / bounds) : 0;
    (blend == SDL_BLENDMODE_NONE ? m_work.opaquePixels : m_work.blendedPixels) += shown;
    ++m_work.quads;
}

// Joins a quad to the batch while texture and blend mode stay the same. Quads are never reordered
// here, since later ones must cover earlier ones.
void DeviceTarget::queue(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]) {
    count(blend, corners);
    if (!m_batch.vertices.empty() && (texture != m_batch.texture || blend != m_batch.blend)) {
        flush();
    }
    m_batch.texture = texture;
    m_batch.blend = blend;
    const int first = static_cast<int>(m_batch.vertices.size());
    m_batch.vertices.insert(m_batch.vertices.end(), corners, corners + 4);
    // Two triangles sharing the diagonal from corner 0 to 2; a batch's second quad gets the
    // indices 4, 5, 6, 4, 6, 7.
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        m_batch.indices.push_back(first + k);
    }
}

void DeviceTarget::flush() {
    if (m_batch.vertices.empty()) {
        return;
    }
    // SDL takes the blend mode from the texture for textured geometry and from the renderer's draw
    // state otherwise.
    const int set = m_batch.texture ? SDL_SetTextureBlendMode(m_batch.texture, m_batch.blend)
                                    : SDL_SetRenderDrawBlendMode(m_renderer, m_batch.blend);
    ++m_work.calls;
    const int drawn = set != 0 ? set
                               : SDL_RenderGeometry(m_renderer, m_batch.texture, m_batch.vertices.data(),
                                                    static_cast<int>(m_batch.vertices.size()), m_batch.indices.data(),
                                                    static_cast<int>(m_batch.indices.size()));
    if (drawn != 0) {
        fail(std::string("quads were refused: ") + SDL_GetError());
    }
    // Emptied after a failure as well, so that refused quads are not sent again.
    m_batch.vertices.clear();
    m_batch.indices.clear();
}

bool DeviceTarget::present() {
    // The last batch has nothing after it to force it out, and its failure must be known before
    // the frame is shown.
    flush();
    if (m_failure.empty()) {
        SDL_RenderPresent(m_renderer);
    }
    // Runs for failed frames too, so the device copies see the end of each frame.
    m_textures->endFrame();
    return m_failure.empty();
}

// Reads the frame at the output's real size, which can differ from the size given to beginFrame.
// Call it before present, since SDL does not keep the back buffer's contents after that.
std::optional<Image> DeviceTarget::readPixels() {
    flush();
    int width = 0, height = 0;
    if (!m_failure.empty() || SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
        return std::nullopt;
    }
    std::optional<Image> image = Image::create(width, height);
    if (!image || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->data().data(),
                                       static_cast<int>(image->stride())) != 0) {
        logWarning("device: the frame cannot be read back: %s", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
