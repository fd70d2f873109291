/*
 * Turns a parsed property list into a SpriteSheet at two levels. SpriteSheet::read first checks
 * what condemns the whole list, the "frames" dictionary and the format number. It then hands each
 * entry to readFrame, which fills a Frame or returns the reason for refusing it. A refused entry
 * is logged and skipped, so one bad frame costs only itself.
 */
#include "engine/textures/SpriteSheet.h"

#include "engine/base/Log.h"
#include "engine/plist/GeometryText.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

// Both limits are inclusive: 0x0 and 4096x4096 pass, 4097x1 does not. A NaN side fails its
// comparisons and is refused too.
bool isSane(Size size) {
    return size.width >= 0 && size.height >= 0 && size.width <= Texture::kMaxSize && size.height <= Texture::kMaxSize;
}

// The reason a frame entry is refused, or "" when it was read into `frame`.
std::string readFrame(const PlistValue& entry, SpriteSheet::Frame& frame) {
    if (!entry.isDict()) {
        return "not a dictionary";
    }
    const std::optional<Rect> rect = parseRectText(entry["frame"].asString());
    if (!rect) {
        return "bad \"frame\" \"" + entry["frame"].asString() + "\"";
    }
    if (!isSane(rect->size) || rect->minX() < 0 || rect->minY() < 0) {
        return "absurd \"frame\" \"" + entry["frame"].asString() + "\"";
    }
    frame.rect = *rect;
    frame.rotated = entry["rotated"].asBool();
    frame.offset = Vec2();
    if (entry.contains("offset")) {
        const std::optional<Vec2> offset = parsePointText(entry["offset"].asString());
        if (!offset) {
            return "bad \"offset\" \"" + entry["offset"].asString() + "\"";
        }
        frame.offset = *offset;
    }
    // The default for an entry without "sourceSize": a 30x20 frame gets a 30x20 source.
    frame.sourceSize = rect->size;
    if (entry.contains("sourceSize")) {
        const std::optional<Size> source = parseSizeText(entry["sourceSize"].asString());
        if (!source || !isSane(*source)) {
            return "bad \"sourceSize\" \"" + entry["sourceSize"].asString() + "\"";
        }
        frame.sourceSize = *source;
    }
    return {};
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::read(const PlistValue& root, const std::string& name) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        logWarning("sprite sheet refused (%s): no \"frames\" dictionary", name.c_str());
        return std::nullopt;
    }
    const PlistValue& metadata = root["metadata"];
    // A list that names no format is read as format 2; any number but 1 and 2 refuses the whole
    // list.
    const std::int64_t format = metadata.contains("format") ? metadata["format"].asInteger() : 2;
    if (format != 1 && format != 2) {
        logWarning("sprite sheet refused (%s): frame list format %lld is not read", name.c_str(),
                   static_cast<long long>(format));
        return std::nullopt;
    }
    SpriteSheet sheet;
    sheet.textureFileName = metadata["textureFileName"].asString();
    for (const auto& [frameName, entry] : frames.entries()) {
        Frame frame;
        frame.name = frameName;
        const std::string reason = readFrame(entry, frame);
        if (!reason.empty()) {
            // The reason quotes text from the list itself, so it is cut to 200 characters to keep
            // the log line short.
            logWarning("sprite frame \"%s\" of %s left out: %s", frameName.c_str(), name.c_str(),
                       reason.substr(0, 200).c_str());
            continue;
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace engine
