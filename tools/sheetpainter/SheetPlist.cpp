/*
 * Translates between property lists and the painter's own structures. readDescription parses the
 * XML, lets the engine's sprite sheet reader extract names and sizes, and then goes back to the
 * raw tree for the keys used by this tool: trim, clear and the placeholder ones. writeFrameList
 * goes the other way and builds the finished sheet's list as text, with positions from the layout.
 * Offsets and whole sizes there come from the trim fields of each frame.
 */
#include "tools/sheetpainter/SheetPlist.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/plist/PropertyListReader.h"
#include "engine/textures/SpriteSheet.h"

namespace sheetpainter {

namespace {

// Quotes stay as they are, which is enough because the result only ever goes between tags, not
// into an attribute.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// A frame of the description marked <key>clear</key><true/>.
bool markedClear(const engine::PlistValue& root, const std::string& frameName) {
    // Each step down yields null when a level is missing or is no dictionary, and the frame then
    // counts as not clear.
    const engine::PlistValue* const frames = root.find("frames");
    const engine::PlistValue* const frame = frames && frames->isDict() ? frames->find(frameName) : nullptr;
    const engine::PlistValue* const clear = frame && frame->isDict() ? frame->find("clear") : nullptr;
    return clear && clear->asBool();
}

std::string sizeText(const int width, const int height) {
    return "{" + std::to_string(width) + "," + std::to_string(height) + "}";
}

// The trimmed part's centre from the whole frame's, y upward (whole pixels
// or halves).
std::string offsetText(const SheetFrame& frame) {
    // Worked in doubled pixels to keep halves exact. A part 5 wide at trimLeft 2 in a frame 10
    // wide gives 4 + 5 - 10 = -1, so -0.5; a part 5 high at trimTop 1 in a frame 10 high gives 10
    // - 2 - 5 = 3, so 1.5 upward.
    const int twiceX = 2 * frame.trimLeft + frame.width - frame.fullWidth();
    const int twiceY = frame.fullHeight() - 2 * frame.trimTop - frame.height;
    const auto half = [](int twice) {
        std::string text = std::to_string(twice / 2);
        // Integer division rounds toward zero, so -1 / 2 is 0 and loses its sign, which is put
        // back by hand. For -3 the quotient -1 still carries it, giving "-1.5".
        if (twice % 2 != 0) {
            text = (twice < 0 && twice / 2 == 0 ? "-" : "") + text + ".5";
        }
        return text;
    };
    return "{" + half(twiceX) + "," + half(twiceY) + "}";
}

// "{r,g,b,a}" or "{r,g,b}" with 0 to 255 each; nullopt for anything else.
std::optional<engine::Color4B> readColor(const std::string& text) {
    // Alpha starts opaque and keeps that value for the three-part form, as a failed four-part scan
    // never gets as far as writing it.
    int c[4] = {0, 0, 0, 255};
    int used = 0;
    const bool four = std::sscanf(text.c_str(), "{%d,%d,%d,%d}%n", &c[0], &c[1], &c[2], &c[3], &used) == 4;
    if (!four) {
        used = 0;
        if (std::sscanf(text.c_str(), "{%d,%d,%d}%n", &c[0], &c[1], &c[2], &used) != 3) {
            return std::nullopt;
        }
    }
    // The scan's return value does not show whether the closing brace matched. used is set only
    // past that brace, so "{1,2,3" leaves it 0 and "{1,2,3}x" leaves it 7 of 8; both are refused.
    if (used != static_cast<int>(text.size())) {
        return std::nullopt;
    }
    for (const int part : c) {
        if (part < 0 || part > 255) {
            return std::nullopt;
        }
    }
    return engine::Color4B(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                           static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[3]));
}

// The frame's optional "placeholderColor" and "placeholderShape" keys;
// false when it has neither.
bool readPlaceholder(const engine::PlistValue& frames, const std::string& name, Placeholder& look) {
    const engine::PlistValue* frame = frames.find(name);
    if (!frame || (!frame->contains("placeholderColor") && !frame->contains("placeholderShape"))) {
        return false;
    }
    if (const engine::PlistValue* color = frame->find("placeholderColor")) {
        // Text that is no colour leaves the field empty, and paintSheet then takes the colour from
        // the frame's name.
        look.color = readColor(color->asString());
    }
    if (const engine::PlistValue* shape = frame->find("placeholderShape")) {
        // A shape other than "diamond" keeps the labelled box.
        look.diamond = shape->asString() == "diamond";
    }
    return true;
}

}  // namespace

std::optional<SheetDescription> readDescription(const engine::Bytes& xml, const std::string& name,
                                                std::string& error) {
    // The tree is kept beside the sheet read from it, since the tool's own keys are looked up in
    // it below.
    const std::optional<engine::PlistValue> root = engine::parsePropertyList(xml, name);
    const std::optional<engine::SpriteSheet> sheet =
        root ? engine::SpriteSheet::read(*root, name) : std::optional<engine::SpriteSheet>();
    if (!sheet) {
        error = name + " is no frame list";
        return std::nullopt;
    }
    // The picture has to lie beside the description, so a name with a folder in it is refused.
    if (sheet->textureFileName.empty() || sheet->textureFileName.find('/') != std::string::npos) {
        error = name + " names no picture beside it (metadata textureFileName)";
        return std::nullopt;
    }
    SheetDescription description;
    description.textureFileName = sheet->textureFileName;
    const engine::PlistValue* const metadata = root->find("metadata");
    const engine::PlistValue* const trim = metadata && metadata->isDict() ? metadata->find("trim") : nullptr;
    description.trim = trim && trim->asBool();
    // The trim fields are left at 0 here, so each frame counts as untrimmed until trimFrame fills
    // them in.
    for (const engine::SpriteSheet::Frame& frame : sheet->frames) {
        // A trimmed frame is drawn at its source size: that is the picture's size.
        description.frames.push_back({frame.name, static_cast<int>(std::lround(frame.sourceSize.width)),
                                      static_cast<int>(std::lround(frame.sourceSize.height)),
                                      markedClear(*root, frame.name)});
        Placeholder look;
        // Only frames with a placeholder key get an entry; paintSheet draws the others in the
        // default look.
        if (readPlaceholder((*root)["frames"], frame.name, look)) {
            description.looks[frame.name] = look;
        }
    }
    return description;
}

std::string writeFrameList(const SheetLayout& layout, const std::string& textureFileName) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    xml += "  <key>frames</key>\n  <dict>\n";
    for (const PlacedFrame& placed : layout.frames) {
        const SheetFrame& frame = placed.frame;
        xml += "    <key>" + escaped(frame.name) + "</key>\n    <dict>\n";
        // A 30x20 frame at (2, 2) is written as {{2,2},{30,20}}, y counted from the top as in the
        // layout.
        xml += "      <key>frame</key><string>{{" + std::to_string(placed.x) + "," + std::to_string(placed.y) + "}," +
               sizeText(frame.width, frame.height) + "}</string>\n";
        // An untrimmed frame comes out as {0,0}, because its full size equals its own.
        xml += "      <key>offset</key><string>" + offsetText(frame) + "</string>\n";
        // The layout places frames upright only, so this holds for each of them.
        xml += "      <key>rotated</key><false/>\n";
        xml += "      <key>sourceSize</key><string>" + sizeText(frame.fullWidth(), frame.fullHeight()) + "</string>\n";
        xml += "    </dict>\n";
    }
    xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    xml += "    <key>format</key><integer>2</integer>\n";
    xml += "    <key>size</key><string>" + sizeText(layout.width, layout.height) + "</string>\n";
    xml += "    <key>textureFileName</key><string>" + escaped(textureFileName) + "</string>\n";
    xml += "  </dict>\n</dict>\n</plist>\n";
    return xml;
}

}  // namespace sheetpainter
