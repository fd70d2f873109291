#pragma once

namespace engine {

// What a drawing device keeps of a texture: its own copy of the pixels. The
// texture owns it, so the copy goes when the texture goes (and so with the
// texture cache's entry once nothing else holds the texture).
class TextureCopy {
public:
    virtual ~TextureCopy() = default;
};

}  // namespace engine
