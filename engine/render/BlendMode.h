#pragma once

namespace engine {

// How a drawn pixel meets the framebuffer.
enum class BlendMode {
    Alpha,     // source over destination by the source's alpha
    Additive,  // source added by its alpha (glows, flashes)
    Opaque,    // source replaces destination
};

}  // namespace engine
