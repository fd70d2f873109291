#pragma once

#include <optional>
#include <string>

#include "engine/image/Image.h"

namespace sheetpainter {

// Draws an SVG document into a clear picture of the given size: the
// document's view box fitted to the whole picture (centred when the shapes
// differ). nullopt, with the reason, when the document cannot be read or
// drawn. Pixels come out straight (not premultiplied) RGBA.
std::optional<engine::Image> rasteriseSvg(const std::string& svg, int width, int height, std::string& error);

}  // namespace sheetpainter
