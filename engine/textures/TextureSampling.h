#pragma once

namespace engine {

// How a device would sample a texture. The software renderer always samples
// the nearest texel; these are kept so callers can set and read them.
struct TextureSampling {
    enum class Filter { Linear, Nearest };
    enum class Wrap { ClampToEdge, Repeat };

    Filter minify = Filter::Linear;
    Filter magnify = Filter::Linear;
    Wrap wrapS = Wrap::ClampToEdge;
    Wrap wrapT = Wrap::ClampToEdge;
    bool mipmaps = false;

    bool operator==(const TextureSampling& o) const {
        return minify == o.minify && magnify == o.magnify && wrapS == o.wrapS && wrapT == o.wrapT &&
               mipmaps == o.mipmaps;
    }
    bool operator!=(const TextureSampling& o) const { return !(*this == o); }
};

}  // namespace engine
