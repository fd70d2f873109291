#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Image;
class Texture;

// The part of a picture a quad shows. `source` is in picture pixels (origin
// top-left, y downward) with the upright size; a rotated source lies in the
// picture turned a quarter clockwise, covering the size with sides swapped.
// The pointers are borrowed for the call that draws the quad.
struct QuadSource {
    const Image* image = nullptr;
    Rect source;
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
    bool premultiplied = false;  // the picture's colours are already multiplied by alpha
    // The texture whose picture `image` is, when there is one: a drawing
    // device keeps its own copy of a texture, and draws pictures without one
    // more slowly.
    const Texture* texture = nullptr;

    // A rectangle of a texture's picture (the whole picture by default).
    static QuadSource of(const Texture& texture);
    static QuadSource of(const Texture& texture, const Rect& rect);
};

}  // namespace engine
