/*
 * Tests the steps of sheet painting as plain function calls, without art or the program around
 * them. A description is read into frames, layoutSheet gives each a place, and that one layout
 * then feeds both paintSheet and writeFrameList, so the picture and the list agree. Placed
 * positions are taken from the layout and not fixed in the tests, which leaves the packing free to
 * change as long as frames stay apart, inside and close together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/plist/PropertyListReader.h"
#include "engine/textures/SpriteSheet.h"
#include "tools/sheetpainter/SheetLayout.h"
#include "tools/sheetpainter/SheetPainter.h"
#include "tools/sheetpainter/SheetPlist.h"

namespace {

using sheetpainter::SheetFrame;

engine::Bytes bytes(const std::string& text) {
    return engine::Bytes(text.begin(), text.end());
}

// Right and bottom edges are exclusive, so frames that merely touch do not overlap: one at x 0
// with width 10 and one at x 10 are apart.
bool overlap(const sheetpainter::PlacedFrame& a, const sheetpainter::PlacedFrame& b) {
    return a.x < b.x + b.frame.width && b.x < a.x + a.frame.width && a.y < b.y + b.frame.height &&
           b.y < a.y + a.frame.height;
}

TEST(DrawSheets, LayoutKeepsEveryFrameApartAndInside) {
    std::vector<SheetFrame> frames;
    for (int i = 0; i < 40; ++i) {
        // The remainders spread the sizes without randomness, so a failure repeats: widths stay
        // within 10 to 99 and heights within 8 to 77. For i = 1 the frame is 47x61.
        frames.push_back({"f" + std::to_string(i) + ".png", 10 + (i * 37) % 90, 8 + (i * 53) % 70});
    }
    // Seven times as wide as any other frame, so the sheet cannot be sized for the small ones
    // alone.
    frames.push_back({"wide.png", 700, 20});
    std::string error;
    const auto layout = sheetpainter::layoutSheet(frames, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& placed = layout->frames[i];
        // Whatever order the packing works in, the result must be in the caller's order; the
        // comparison by index below depends on it.
        EXPECT_EQ(placed.frame.name, frames[i].name);  // the description's order
        EXPECT_GE(placed.x, sheetpainter::kPadding);
        EXPECT_GE(placed.y, sheetpainter::kPadding);
        EXPECT_LE(placed.x + placed.frame.width, layout->width);
        EXPECT_LE(placed.y + placed.frame.height, layout->height);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(placed, layout->frames[j])) << placed.frame.name << " and " << frames[j].name;
        }
    }
}

TEST(DrawSheets, LayoutWastesLittleRoomAroundLargeFrames) {
    // The map's sheet: two large ground pictures and a few small frames.
    std::vector<SheetFrame> frames = {{"left.png", 2048, 2048}, {"right.png", 512, 2048}};
    for (int i = 1; i <= 5; ++i) {
        frames.push_back({"tile" + std::to_string(i) + ".png", 56 * i, 42 * i});
    }
    long long framesArea = 0;
    for (const SheetFrame& frame : frames) {
        framesArea += static_cast<long long>(frame.width) * frame.height;
    }
    std::string error;
    const auto layout = sheetpainter::layoutSheet(frames, error);
    ASSERT_TRUE(layout) << error;
    // At most a tenth may be lost, padding included. The two ground pictures cover 5,242,880
    // pixels and the tiles 129,360, together 5,372,240, so the limit is 5,909,464. Rounding a side
    // up to the next power of two would break it.
    EXPECT_LE(static_cast<long long>(layout->width) * layout->height, framesArea * 11 / 10)
        << layout->width << "x" << layout->height << ": the whole picture is decoded and kept";
}

// Sizes must be positive and not too large on either side, and a name may appear once only, even
// when the sizes differ. The error has to say which of these rules was broken.
TEST(DrawSheets, LayoutRefusesFramesThatCannotBeDrawn) {
    struct Case {
        std::vector<SheetFrame> frames;
        const char* reason;
    };
    const Case cases[] = {
        {{{"a.png", 0, 10}}, "size"},
        {{{"a.png", 10, -1}}, "size"},
        {{{"a.png", 5000, 10}}, "size"},
        {{{"a.png", 10, 10}, {"a.png", 12, 12}}, "twice"},
        {std::vector<SheetFrame>(5, SheetFrame{"", 0, 0}), "size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sheetpainter::layoutSheet(c.frames, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::vector<SheetFrame> tooMany;
    for (int i = 0; i < 20; ++i) {
        // Each of these is smaller than the 2048x2048 frame accepted above, so it is their sum of
        // 80 million pixels that is refused, not a single size.
        tooMany.push_back({"big" + std::to_string(i) + ".png", 2000, 2000});
    }
    std::string error;
    EXPECT_FALSE(sheetpainter::layoutSheet(tooMany, error));
}

// When a description has a sourceSize it wins over the frame's rect: trimmed.png says 10x10 there
// but is laid out, written and read back as 30x20. The clear flag must survive the reading too,
// since painting depends on it.
TEST(DrawSheets, FrameListReadsBackWithTheSizesOfTheDescription) {
    const std::string description =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>btn.png</key><dict><key>frame</key><string>{{0,0},{120,50}}</string></dict>"
        "<key>trimmed.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string>"
        "<key>sourceSize</key><string>{30,20}</string></dict>"
        "<key>mask.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>clear</key><true/></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>ui.png</string></dict></dict></plist>";
    std::string error;
    const auto sheet = sheetpainter::readDescription(bytes(description), "ui.plist", error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFileName, "ui.png");
    ASSERT_EQ(sheet->frames.size(), 3u);
    EXPECT_FALSE(sheet->frames[0].clear);
    EXPECT_TRUE(sheet->frames[2].clear);
    const auto layout = sheetpainter::layoutSheet(sheet->frames, error);
    ASSERT_TRUE(layout) << error;

    const auto root = engine::parsePropertyList(bytes(sheetpainter::writeFrameList(*layout, "ui.png")), "out");
    ASSERT_TRUE(root);
    const auto read = engine::SpriteSheet::read(*root, "out");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textureFileName, "ui.png");
    ASSERT_EQ(read->frames.size(), 3u);
    EXPECT_EQ(read->frames[0].name, "btn.png");
    EXPECT_EQ(read->frames[0].rect.size, engine::Size(120, 50));
    // The description puts every frame at {0,0}; the written list must carry the layout's places
    // instead.
    EXPECT_EQ(read->frames[0].rect.origin, engine::Vec2(static_cast<float>(layout->frames[0].x),
                                                        static_cast<float>(layout->frames[0].y)));
    EXPECT_EQ(read->frames[1].rect.size, engine::Size(30, 20));
    EXPECT_EQ(read->frames[1].sourceSize, engine::Size(30, 20));
}

TEST(DrawSheets, DescriptionsWithoutAPictureOrFramesAreRefused) {
    const char* const descriptions[] = {
        "not a property list",
        "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>",
        ("<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key><dict>"
         "<key>textureFileName</key><string>../up.png</string></dict></dict></plist>"),
    };
    // In turn: text that is no property list, frames that are a string, no picture name, and a
    // picture name that leads out of the folder. Each must also leave a message, since an empty
    // optional alone would not tell the user what to mend.
    for (const char* description : descriptions) {
        std::string error;
        EXPECT_FALSE(sheetpainter::readDescription(bytes(description), "bad.plist", error)) << description;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DrawSheets, EachFrameIsABoxOfItsOwnSizeAndColour) {
    std::string error;
    const auto layout =
        sheetpainter::layoutSheet({{"a.png", 20, 10}, {"b.png", 8, 30}, {"mask.png", 12, 12, true}}, error);
    ASSERT_TRUE(layout) << error;
    const auto picture = sheetpainter::paintSheet(*layout);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), layout->width);
    ASSERT_EQ(picture->height(), layout->height);
    for (const auto& frame : layout->frames) {
        if (frame.frame.clear) {
            // The second point lies well inside the 12x12 frame, where a box would show its fill;
            // the first is the corner, where it would show its border.
            for (const auto& [x, y] : {std::pair{frame.x, frame.y}, std::pair{frame.x + 5, frame.y + 5}}) {
                EXPECT_EQ(picture->pixel(x, y).a, 0) << "a clear frame stays clear";
            }
            continue;
        }
        const int x0 = frame.x;
        const int y0 = frame.y;
        // The last pixel that belongs to the frame, hence the -1: a width of 20 starting at x ends
        // at x + 19.
        const int x1 = frame.x + frame.frame.width - 1;
        const int y1 = frame.y + frame.frame.height - 1;
        // The border on the frame's own edge, clear just outside it.
        for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}, std::pair{x0, y1}, std::pair{x1, y0}}) {
            EXPECT_EQ(picture->pixel(x, y), sheetpainter::kBorderColor) << frame.frame.name << " " << x << "," << y;
        }
        // Reading one pixel outside relies on the padding round each frame; without it this would
        // hit a neighbour or leave the picture.
        EXPECT_EQ(picture->pixel(x0 - 1, y0).a, 0) << frame.frame.name;
        EXPECT_EQ(picture->pixel(x1 + 1, y1).a, 0) << frame.frame.name;
        // One step in from the corner is already the fill, so the border is a single pixel wide.
        EXPECT_EQ(picture->pixel(x0 + 1, y0 + 1), sheetpainter::frameColor(frame.frame.name)) << frame.frame.name;
    }
}

TEST(DrawSheets, ADescriptionMayGiveAFramesColourAndDiamondShape) {
    const std::string description =
        "<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>tile.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>"
        "<key>placeholderColor</key><string>{200,40,40,150}</string>"
        "<key>placeholderShape</key><string>diamond</string></dict>"
        "<key>ground.png</key><dict><key>frame</key><string>{{0,0},{12,12}}</string>"
        "<key>placeholderColor</key><string>{90,140,70}</string></dict>"
        "<key>odd.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
        "<key>placeholderColor</key><string>{300,0,0}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>";
    std::string error;
    const auto sheet = sheetpainter::readDescription(bytes(description), "s.plist", error);
    ASSERT_TRUE(sheet) << error;
    const auto layout = sheetpainter::layoutSheet(sheet->frames, error);
    ASSERT_TRUE(layout) << error;
    // The looks travel beside the layout and are matched to frames when painting; the test above
    // leaves them out and gets the default boxes.
    const auto picture = sheetpainter::paintSheet(*layout, sheet->looks);
    ASSERT_TRUE(picture);
    for (const auto& frame : layout->frames) {
        const std::string& name = frame.frame.name;
        // For the 20x10 tile this is 10 right and 5 down, the centre of the diamond. Its corner
        // pixel lies outside the shape and must stay clear.
        const engine::Color4B middle = picture->pixel(frame.x + frame.frame.width / 2, frame.y + frame.frame.height / 2);
        const engine::Color4B corner = picture->pixel(frame.x, frame.y);
        if (name == "tile.png") {
            EXPECT_EQ(middle, engine::Color4B(200, 40, 40, 150));
            EXPECT_EQ(corner.a, 0) << "outside the diamond, no border";
        } else if (name == "ground.png") {
            // Three numbers are enough for a colour; the missing alpha becomes 255. The shape was
            // not given either, so this frame stays a bordered box.
            EXPECT_EQ(picture->pixel(frame.x + 1, frame.y + 1), engine::Color4B(90, 140, 70, 255));
            EXPECT_EQ(corner, sheetpainter::kBorderColor);
        } else {
            // 300 is beyond the 255 a channel can hold. The description is still accepted, and
            // only this frame falls back to the colour made from its name.
            EXPECT_EQ(picture->pixel(frame.x + 1, frame.y + 1), sheetpainter::frameColor(name)) << "a bad colour is left out";
        }
    }
}

}  // namespace
