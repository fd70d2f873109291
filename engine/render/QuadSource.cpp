/*
 * Fills in an upright, unflipped source from a texture; image and texture are both borrowed from
 * it, so it must outlive the draw.
 */
#include "engine/render/QuadSource.h"

#include "engine/textures/Texture.h"

namespace engine {

QuadSource QuadSource::of(const Texture& texture) {
    return of(texture, texture.bounds());
}

QuadSource QuadSource::of(const Texture& texture, const Rect& rect) {
    QuadSource source;
    source.image = &texture.image();
    source.source = rect;
    source.premultiplied = texture.hasPremultipliedAlpha();
    source.texture = &texture;
    return source;
}

}  // namespace engine
