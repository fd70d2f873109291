#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// The quick road for the form the build writes every sheet in: 8-bit RGBA,
// not interlaced, its image data one zlib stream inflated whole (libdeflate)
// and unfiltered in place, without the general decoder's row machinery.
// The sheets come from packs the server can replace: every length is
// checked against the file and the picture's size.
struct PlainPng {
    enum class Outcome {
        Decoded,
        NotPlain,  // another form (or a doubtful file): the general decoder's
        Refused,   // plain, but its data is broken (logged)
    };
    Outcome outcome = Outcome::NotPlain;
    std::optional<Image> image;
};
PlainPng readPlainPng(const Bytes& file);

// Undoes the PNG filters of `height` rows laid out as the zlib stream holds
// them (a filter byte, then `rowBytes` bytes, per row), in place: the rows
// end up packed from the start of the buffer. 4 bytes a pixel. False on a
// filter byte that is no filter.
bool unfilterRowsInPlace(std::uint8_t* data, std::size_t rowBytes, std::size_t height);

}  // namespace engine
