/*
 * Translates the canvas's blend modes and tints into SDL's terms; both functions must be given the
 * same premultiplied flag for a picture, or its opacity is counted twice or not at all.
 */
#include "engine/render/device/DeviceBlend.h"

namespace engine {

SDL_BlendMode deviceBlendMode(BlendMode blend, bool premultiplied) {
    switch (blend) {
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_ComposeCustomBlendMode(premultiplied ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_SRC_ALPHA,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        case BlendMode::Alpha:
            break;
    }
    if (!premultiplied) {
        return SDL_BLENDMODE_BLEND;
    }
    // SDL's ready-made blend mode would multiply the colour by its alpha once more and darken
    // translucent edges.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color deviceColour(Color4B tint, bool premultiplied) {
    if (!premultiplied) {
        return SDL_Color{tint.r, tint.g, tint.b, tint.a};
    }
    // Adding 127 rounds to the nearest: 200 at opacity 128 gives 25727 / 255 = 100.
    const auto times = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * tint.a + 127) / 255); };
    return SDL_Color{times(tint.r), times(tint.g), times(tint.b), tint.a};
}

}  // namespace engine
