#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tools/sheetpainter/SheetLayout.h"
#include "tools/sheetpainter/SheetPainter.h"

namespace sheetpainter {

// A sheet description as data/sheets/NAME.plist holds it: a frame list in
// the engine's property-list form whose frames give names and sizes (the
// positions are the build's to choose), and the picture's file name.
struct SheetDescription {
    std::string textureFileName;
    std::vector<SheetFrame> frames;
    // Frames whose "placeholderColor" ("{r,g,b}" or "{r,g,b,a}") or
    // "placeholderShape" ("diamond") say how to draw them.
    std::map<std::string, Placeholder> looks;
    // metadata "trim" true: the frames' clear margins are left out of the
    // picture (the sprites are laid out as if they were there).
    bool trim = false;
};

// nullopt (with the reason) when the file is no frame list or names no picture.
std::optional<SheetDescription> readDescription(const engine::Bytes& xml, const std::string& name,
                                                std::string& error);

// The frame list of the laid-out sheet, in the description's frame order;
// a trimmed frame gives its offset and whole size.
std::string writeFrameList(const SheetLayout& layout, const std::string& textureFileName);

}  // namespace sheetpainter
