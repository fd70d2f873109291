/*
 * Runs the built sheet-drawing program on small folders and judges it by its exit status, its
 * error text and the files it leaves behind. Each Fixture owns a temporary folder with sheet
 * descriptions, art, a cache and the output, so one test can draw several times and see what the
 * cache carried over, while different tests share nothing. The frame list is read back with the
 * engine's own reader to find where each frame was placed, and the pixels are then checked at
 * those places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/image/PngCodec.h"
#include "engine/plist/PropertyListReader.h"
#include "engine/textures/SpriteSheet.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "tools/sheetpainter/SheetPainter.h"

namespace {

namespace fs = std::filesystem;

// The frames all start at {0,0} and would overlap if taken literally. Only their sizes matter
// here: the program chooses the places, and the tests look them up in the written list.
const char* const kSheet =
    "<plist version=\"1.0\"><dict><key>frames</key><dict>"
    "<key>box1.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string></dict>"
    "<key>box2.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
    "<key>bare.png</key><dict><key>frame</key><string>{{0,0},{12,12}}</string></dict>"
    "</dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>";

// The rectangle has no fill of its own. The palette sets fill to currentColor and its classes set
// color, so "red" decides what is painted and a paint edit can swap it.
const char* const kBox =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">"
    "<rect id=\"box\" class=\"red\" width=\"20\" height=\"10\"/></svg>";

// A sheet folder and an art folder that draws two of its three frames.
struct Fixture {
    // Lives as long as the fixture, so the cache folder survives from one draw() to the next
    // within a test.
    testing_support::TempDir dir;

    Fixture() {
        dir.write("sheets/s.plist", kSheet);
        dir.write("art/palette.css", "svg { fill: currentColor; }\n.red { color: #ff0000; }\n.blue { color: #0000ff; }\n");
        dir.write("art/things/box.svg", kBox);
        dir.write("art/things/box.family", "frames box{n} n=1..2 from box.svg\n  paint box blue if n == 2\n");
    }

    // The options come first, then the source folder and the output folder. Each call is a
    // separate process, so anything a later run knows about an earlier one was read from disk.
    testing_support::ProgramOutcome draw(bool strict = false) const {
        std::vector<std::string> args = {"--art", dir.file("art"), "--cache", dir.file("cache"),
                                         "--contact", dir.file("contact")};
        if (strict) {
            args.push_back("--strict");
        }
        args.push_back(dir.file("sheets"));
        args.push_back(dir.file("out"));
        return testing_support::runProgram(VELLUM_DRAWSHEETS_PATH, args);
    }

    // The middle pixel of each frame of the sheet drawn last.
    std::map<std::string, engine::Color4B> middles() const {
        // Both files go through the engine's readers, so a list or picture the engine could not
        // load shows up as a failure and an empty map. The lookups that follow then compare a
        // default colour instead of crashing.
        const std::string list = dir.read("out/s.plist");
        const auto root = engine::parsePropertyList(engine::Bytes(list.begin(), list.end()), "s.plist");
        const auto sheet = root ? engine::SpriteSheet::read(*root, "s.plist") : std::nullopt;
        const std::string png = dir.read("out/s.png");
        const auto picture = engine::decodePng(engine::Bytes(png.begin(), png.end()));
        std::map<std::string, engine::Color4B> out;
        if (!sheet || !picture) {
            ADD_FAILURE() << "no sheet was written";
            return out;
        }
        for (const auto& frame : sheet->frames) {
            // The middle is well away from the edge, where a placeholder has its border: for the
            // 20x10 box it is 10 to the right and 5 down from the frame's corner.
            out[frame.name] = picture->pixel(static_cast<int>(frame.rect.midX()), static_cast<int>(frame.rect.midY()));
        }
        return out;
    }
};

TEST(DrawSheetsRun, DrawsFramesFromTheirArtAndListsTheRest) {
    Fixture fixture;
    const auto run = fixture.draw();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("1 of 3 frames have no art yet"), std::string::npos) << run.err;
    auto middles = fixture.middles();
    EXPECT_EQ(middles["box1.png"], engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(middles["box2.png"], engine::Color4B(0, 0, 255, 255));
    EXPECT_EQ(middles["bare.png"], sheetpainter::frameColor("bare.png")) << "a labelled box meanwhile";
    EXPECT_EQ(fixture.dir.read("contact/missing-art.txt"), "s: bare.png\n");
    const std::string contact = fixture.dir.read("contact/s.png");
    EXPECT_TRUE(engine::decodePng(engine::Bytes(contact.begin(), contact.end()))) << "a contact sheet for review";
}

TEST(DrawSheetsRun, AStrictBuildFailsOnAFrameWithoutArtByItsName) {
    Fixture fixture;
    // The same folder passes without the flag, with a count of what is missing; strict turns that
    // frame into status 1. The message must name the frame without art and leave out those that
    // have it.
    const auto run = fixture.draw(true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no art for s: bare.png"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("box1"), std::string::npos) << run.err;

    // Drawing the missing frame in the same folder is enough to make the strict run pass, so the
    // failed run left nothing behind that blocks the next one.
    fixture.dir.write("art/things/bare.svg", kBox);
    fixture.dir.write("art/things/bare.family", "frames bare n=1 from bare.svg\n");
    const auto drawn = fixture.draw(true);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
}

// The names of the cached files of a kind ("frame", "sheet", "contact").
std::vector<std::string> cachedFiles(const Fixture& fixture, const std::string& kind) {
    std::vector<std::string> names;
    // Directory order is unspecified, so callers may rely on the number of names and on the set,
    // not on which comes first.
    for (const auto& entry : fs::directory_iterator(fixture.dir.file("cache"))) {
        if (entry.path().filename().string().rfind(kind + "-", 0) == 0) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

TEST(DrawSheetsRun, UnchangedFramesComeFromTheCache) {
    Fixture fixture;
    ASSERT_EQ(fixture.draw().status, 0);
    const std::vector<std::string> sheets = cachedFiles(fixture, "sheet");
    ASSERT_EQ(sheets.size(), 1u);
    const std::string painted = fixture.dir.read("cache/" + sheets[0]);
    // The text is no PNG at all. Finding it unchanged in the output shows that the cached file was
    // passed on as it is, neither decoded nor painted anew.
    fixture.dir.write("cache/" + sheets[0], "from the cache");
    ASSERT_EQ(fixture.draw().status, 0);
    EXPECT_EQ(fixture.dir.read("out/s.png"), "from the cache") << "an unchanged sheet is not painted again";
    fixture.dir.write("cache/" + sheets[0], painted);
    // Every cached frame made green: what the next run shows came from the cache.
    int cached = 0;
    for (const std::string& name : cachedFiles(fixture, "frame")) {
        const std::string png = fixture.dir.read("cache/" + name);
        auto picture = engine::decodePng(engine::Bytes(png.begin(), png.end()));
        ASSERT_TRUE(picture);
        // The size is kept and only the colour changes. No art here uses green, so a green frame
        // in the next sheet can only have come from these files.
        auto green = engine::Image::create(picture->width(), picture->height(), engine::Color4B(0, 255, 0, 255));
        fixture.dir.write("cache/" + name, *engine::encodePng(*green));
        ++cached;
    }
    // Two of the three frames: bare.png has no art and leaves no frame file in the cache.
    EXPECT_EQ(cached, 2);
    // The family file changes but box1 comes out of it with the same art and edits, so its cached
    // picture must still be used. Only box2 goes from blue to red, which shows that frames are
    // matched one by one and not by the family file as a whole.
    fixture.dir.write("art/things/box.family", "frames box{n} n=1..2 from box.svg\n  paint box red if n == 2\n");
    ASSERT_EQ(fixture.draw().status, 0);
    auto middles = fixture.middles();
    EXPECT_EQ(middles["box1.png"], engine::Color4B(0, 255, 0, 255)) << "unchanged: not drawn again";
    EXPECT_EQ(middles["box2.png"], engine::Color4B(255, 0, 0, 255)) << "its description changed";
    EXPECT_EQ(cachedFiles(fixture, "frame").size(), 2u) << "the blue box2 nobody asks for any more is pruned";
    EXPECT_EQ(cachedFiles(fixture, "sheet").size(), 1u);
}

TEST(DrawSheetsRun, ATrimmedSheetKeepsOnlyTheDrawnPartOfEachFrame) {
    Fixture fixture;
    fixture.dir.write("sheets/t.plist",
                      "<plist version=\"1.0\"><dict><key>frames</key><dict>"
                      "<key>dot.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string></dict>"
                      "<key>none.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
                      "</dict><key>metadata</key><dict><key>textureFileName</key><string>t.png</string>"
                      "<key>trim</key><true/></dict></dict></plist>");
    // Both frames use one drawing. Hiding the group that holds its only shape leaves none.png with
    // no visible pixel, the edge case for trimming.
    fixture.dir.write("art/things/dot.family", "frames dot n=1 from dot.svg\nframes none n=1 from dot.svg\n  hide all\n");
    fixture.dir.write("art/things/dot.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\"><g id=\"all\">"
                      "<rect class=\"red\" x=\"12\" y=\"2\" width=\"4\" height=\"4\"/></g></svg>");
    ASSERT_EQ(fixture.draw().status, 0);
    const std::string list = fixture.dir.read("out/t.plist");
    const auto root = engine::parsePropertyList(engine::Bytes(list.begin(), list.end()), "t.plist");
    const auto sheet = root ? engine::SpriteSheet::read(*root, "t.plist") : std::nullopt;
    ASSERT_TRUE(sheet);
    std::map<std::string, engine::SpriteSheet::Frame> frames;
    for (const auto& frame : sheet->frames) {
        frames[frame.name] = frame;
    }
    const auto& dot = frames["dot.png"];
    EXPECT_EQ(dot.rect.size, engine::Size(4, 4));
    EXPECT_EQ(dot.sourceSize, engine::Size(20, 10)) << "laid out as the whole frame";
    // The square covers x 12 to 16 and y 2 to 6, so its centre is (14, 4) and the whole frame's is
    // (10, 5). That is 4 to the right and, counted upwards, 5 - 4 = 1.
    EXPECT_EQ(dot.offset, engine::Vec2(4, 1)) << "the part's centre from the whole's, y up";
    const auto& none = frames["none.png"];
    EXPECT_EQ(none.rect.size, engine::Size(1, 1)) << "a clear frame keeps one pixel";
    EXPECT_EQ(none.sourceSize, engine::Size(8, 8));
    const std::string png = fixture.dir.read("out/t.png");
    const auto picture = engine::decodePng(engine::Bytes(png.begin(), png.end()));
    ASSERT_TRUE(picture);
    // One pixel in from the corner lies inside the 4x4 square. The place comes from the frame's
    // rect in the sheet, not from its position in the drawing.
    EXPECT_EQ(picture->pixel(static_cast<int>(dot.rect.minX()) + 1, static_cast<int>(dot.rect.minY()) + 1),
              engine::Color4B(255, 0, 0, 255));
}

// The frames of a sheet drawn last, by name, and its picture.
struct DrawnSheet {
    std::map<std::string, engine::Rect> frames;
    engine::Image picture;
};

// On failure the result has no frames and an empty picture, with the failure already recorded.
// Callers check the number of frames before they touch a pixel.
DrawnSheet readDrawn(const Fixture& fixture, const std::string& name) {
    const std::string list = fixture.dir.read("out/" + name + ".plist");
    const auto root = engine::parsePropertyList(engine::Bytes(list.begin(), list.end()), name);
    const auto sheet = root ? engine::SpriteSheet::read(*root, name) : std::nullopt;
    const std::string png = fixture.dir.read("out/" + name + ".png");
    auto picture = engine::decodePng(engine::Bytes(png.begin(), png.end()));
    DrawnSheet drawn;
    if (!sheet || !picture) {
        ADD_FAILURE() << "no sheet " << name << " was written";
        return drawn;
    }
    for (const auto& frame : sheet->frames) {
        drawn.frames[frame.name] = frame.rect;
    }
    drawn.picture = std::move(*picture);
    return drawn;
}

TEST(DrawSheetsRun, PartsOfOnePictureAreCutFromOneDrawingWithTheirNeighboursRound) {
    Fixture fixture;
    fixture.dir.write("sheets/p.plist",
                      "<plist version=\"1.0\"><dict><key>frames</key><dict>"
                      "<key>whole.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string></dict>"
                      "<key>half0.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>"
                      "<key>half1.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>"
                      "</dict><key>metadata</key><dict><key>textureFileName</key><string>p.png</string>"
                      "</dict></dict></plist>");
    // A blur across the middle, which two drawings of each half would not continue alike.
    fixture.dir.write("art/things/soft.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\">"
                      "<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"3\"/></filter></defs>"
                      "<rect class=\"blue\" width=\"40\" height=\"20\"/>"
                      "<ellipse class=\"red\" cx=\"21\" cy=\"9\" rx=\"9\" ry=\"5\" filter=\"url(#f)\"/></svg>");
    // The part line gives the left and top of the cut and then the size of the full drawing: n*20
    // puts half0 at 0 and half1 at 20 of a drawing 40 wide. The width and height of the cut are
    // the frame's own 20x20.
    fixture.dir.write("art/things/soft.family",
                      "frames whole n=1 from soft.svg\nframes half{n} n=0..1 from soft.svg\n  part n*20 0 40 20\n");
    ASSERT_EQ(fixture.draw().status, 0);
    const DrawnSheet drawn = readDrawn(fixture, "p");
    ASSERT_EQ(drawn.frames.size(), 3u);
    const engine::Rect whole = drawn.frames.at("whole.png");
    const auto wholeAt = [&](int x, int y) {
        // Past the drawing's edge the nearest pixel is expected again: for half1, x = 20 means
        // column 40, held to 39. On the inner side nothing is held: for half0, x = 20 reads column
        // 20, the first one of the other half. So the ring continues the picture where there is
        // more of it and repeats the edge where there is not.
        return drawn.picture.pixel(static_cast<int>(whole.minX()) + std::clamp(x, 0, 39),
                                   static_cast<int>(whole.minY()) + std::clamp(y, 0, 19));
    };
    for (int half = 0; half < 2; ++half) {
        const engine::Rect frame = drawn.frames.at("half" + std::to_string(half) + ".png");
        const int x0 = static_cast<int>(frame.minX());
        const int y0 = static_cast<int>(frame.minY());
        // The frame and the ring of a pixel round it, in the sheet's padding.
        for (int y = -1; y <= 20; ++y) {
            for (int x = -1; x <= 20; ++x) {
                ASSERT_EQ(drawn.picture.pixel(x0 + x, y0 + y), wholeAt(half * 20 + x, y))
                    << "half " << half << " at " << x << "," << y;
            }
        }
    }
}

// Each case replaces or adds one file of a fixture that draws without fault, so the message can
// only come from that file. In the last one the drawing is 20 wide and the cut starts at 10 with
// the frame's width of 20, reaching 30. The copy case has a second family claim box1.png, which is
// refused rather than letting one of them win.
TEST(DrawSheetsRun, ArtFaultsFailTheBuildWithTheirPlace) {
    const struct {
        const char* file;
        const char* contents;
        const char* message;
    } cases[] = {
        {"art/things/box.family", "frames box{n} n=1..2 from box.svg\n  paint box green\n",
         "things/box.family:1: box1.png: the palette has no colour \"green\""},
        {"art/things/box.family", "frames box{n} n=1..2 from box.svg\n  hide lid\n", "no element has the id \"lid\""},
        {"art/things/box.family", "frames box{n} n=1..2 from nothing.svg\n", "cannot read things/nothing.svg"},
        {"art/things/copy.family", "frames box1 n=1 from box.svg\n", "box1.png is drawn already by"},
        {"art/things/box.svg", "<svg><rect></svg>", "things/box.svg:"},
        {"art/palette.css", "svg { fill: currentColor; }\n", "palette.css: the palette names no colour"},
        {"art/things/box.family", "frames box{n} n=1..2 from box.svg\n  part 10 0 20 10\n",
         "box1.png: the part of 20x10 at 10,0 lies outside its drawing of 20x10"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so neither a broken file nor a cached picture carries over
        // to the next.
        Fixture fixture;
        fixture.dir.write(c.file, c.contents);
        const auto run = fixture.draw();
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
