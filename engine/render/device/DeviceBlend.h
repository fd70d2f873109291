#pragma once

#include <SDL.h>

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"

namespace engine {

// The card's blending for what the canvas does with a blend mode:
//   alpha:    colour = source x alpha + destination x (1 - alpha),
//             alpha = alpha + destination alpha x (1 - alpha);
//   additive: colour = destination + source x alpha, alpha = destination + alpha;
//   opaque:   the source replaces the destination.
// A premultiplied picture's colour already holds its alpha: its factor is one.
SDL_BlendMode deviceBlendMode(BlendMode blend, bool premultiplied);

// The vertex colour of a tint: a premultiplied picture takes the opacity in
// its colour channels too, as the canvas multiplies it in.
SDL_Color deviceColour(Color4B tint, bool premultiplied);

}  // namespace engine
