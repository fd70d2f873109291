/*
 * Checks how property lists that cut a picture into named frames are read, and which frames the
 * shared SpriteFrameCache keeps. The helpers build list text from entries; a test writes it under
 * the fixture's asset root, loads it with a picture, and looks frames up by name. Rectangles are
 * judged against the 40x32 picture the fixture writes, so the numbers in the entries depend on
 * that size. Later tests cover overlapping lists, repeated loads, a missing picture, and refusals,
 * where one bad frame is dropped but a bad list adds nothing.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

// Name and body go in unescaped, so a name must hold no markup characters.
std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

// Frames is a run of entries joined end to end. Metadata passed by a caller replaces the default
// entirely, so it has to state the format again.
std::string sheet(const std::string& frames, const std::string& metadata = "<key>format</key><integer>2</integer>") {
    return "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"plist.dtd\"><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

const std::string kPlain = frameEntry("btn_ok.png",
    "<key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string>");
// The size in a rotated entry is that of the upright picture: 16x8 here covers 8 across and 16
// down in the sheet, from x 20 to 28.
const std::string kRotated = frameEntry("flag.png",
    "<key>frame</key><string>{{20,0},{16,8}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/><key>sourceSize</key><string>{16,8}</string>");
// A trimmed picture: 12x14 texels are stored out of a source of 20x24, and the offset records
// where they sat within it.
const std::string kTrimmed = frameEntry("hero_001.png",
    "<key>frame</key><string>{{0,10},{12,14}}</string><key>offset</key><string>{-2,3}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{20,24}</string>");

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the picture is written under this test's own
    // asset root.
    void SetUp() override { testing_support::writePngAsset("ui/sheet.png", testing_support::gradientImage(40, 32)); }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState state;
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, ReadsRectanglesRotationOffsetsAndSourceSizes) {
    roots.assets().write("ui/sheet.plist", sheet(kPlain + kRotated + kTrimmed));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui/sheet.plist", "ui/sheet.png"));
    const struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size source;
    } cases[] = {
        {"btn_ok.png", Rect(0, 0, 20, 10), false, Vec2(0, 0), Size(20, 10)},
        {"flag.png", Rect(20, 0, 16, 8), true, Vec2(0, 0), Size(16, 8)},
        {"hero_001.png", Rect(0, 10, 12, 14), false, Vec2(-2, 3), Size(20, 24)},
    };
    // This lookup does not load anything, so a texture found here was put in the cache by adding
    // the list.
    engine::Texture* const texture = engine::TextureCache::instance().textureForKey("ui/sheet.png");
    ASSERT_NE(texture, nullptr);
    for (const Case& c : cases) {
        const SpriteFrame* frame = cache.spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->rect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->offset(), c.offset) << c.name;
        // The source size stays apart from the stored rectangle: hero_001.png reports 20x24 though
        // its rectangle is 12x14.
        EXPECT_EQ(frame->originalSize(), c.source) << c.name;
        EXPECT_EQ(frame->texture(), texture) << c.name;
        EXPECT_EQ(frame->name(), c.name);
    }
    EXPECT_EQ(cache.spriteFrameByName("absent.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TakesTheSheetsOwnImageBesideTheList) {
    // The list names a bare "sheet.png", which is looked for in the list's own folder: from
    // ui/own.plist it becomes "ui/sheet.png".
    roots.assets().write("ui/own.plist", sheet(kPlain, "<key>format</key><integer>2</integer>"
                                                       "<key>textureFileName</key><string>sheet.png</string>"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui/own.plist"));
    EXPECT_EQ(cache.spriteFrameByName("btn_ok.png")->texture(),
              engine::TextureCache::instance().textureForKey("ui/sheet.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingAListDropsOnlyTheFramesItAdded) {
    roots.assets().write("a.plist", sheet(kPlain + kRotated));
    roots.assets().write("b.plist", sheet(kPlain + kTrimmed));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist", "ui/sheet.png"));
    // The pointer is kept because both lists carry the same btn_ok.png entry; comparing contents
    // could not tell whether the second list had replaced it.
    const SpriteFrame* const first = cache.spriteFrameByName("btn_ok.png");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("b.plist", "ui/sheet.png"));
    EXPECT_EQ(cache.spriteFrameByName("btn_ok.png"), first) << "the first frame of a name stays";
    // Two frames from a.plist and one new one from b.plist; the shared name is not counted twice.
    EXPECT_EQ(cache.size(), 3u);

    cache.removeSpriteFramesFromFile("b.plist");
    EXPECT_EQ(cache.spriteFrameByName("btn_ok.png"), first) << "b never owned it";
    EXPECT_EQ(cache.spriteFrameByName("hero_001.png"), nullptr);
    cache.removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(cache.size(), 0u);
    // The loaded mark has to go with the frames. If it stayed, adding the list again would return
    // early and bring nothing back.
    EXPECT_FALSE(cache.isSheetLoaded("a.plist"));

    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist", "ui/sheet.png"));
    EXPECT_NE(cache.spriteFrameByName("flag.png"), nullptr) << "a removed list can come back";
}

TEST_F(SpriteFrameCacheTest, AddingAListTwiceReadsItOnce) {
    roots.assets().write("a.plist", sheet(kPlain));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist", "ui/sheet.png"));
    const SpriteFrame* const first = cache.spriteFrameByName("btn_ok.png");
    // A second read would now fail on this text and log it, so success, the same frame and an
    // empty log together show the file was not opened again.
    roots.assets().write("a.plist", "changed and broken");
    testing_support::LogCapture log;
    EXPECT_TRUE(cache.addSpriteFramesWithFile("a.plist", "ui/sheet.png"));
    EXPECT_EQ(cache.spriteFrameByName("btn_ok.png"), first);
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(SpriteFrameCacheTest, FramesWithoutTheirImageKeepRealSizes) {
    roots.assets().write("a.plist", sheet(kPlain + kTrimmed));
    testing_support::LogCapture log;
    // Adding succeeds though the picture does not exist. The frames have a null texture, which
    // users of texture() must allow for, but their sizes come from the list and can still be used
    // for layout.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist", "missing.png"));
    const SpriteFrame* frame = cache.spriteFrameByName("hero_001.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture(), nullptr);
    EXPECT_EQ(frame->rect().size, Size(12, 14));
    EXPECT_EQ(frame->originalSize(), Size(20, 24));
    EXPECT_TRUE(log.contains("added without their image missing.png")) << log.text();
}

TEST_F(SpriteFrameCacheTest, RefusesBadFramesAndKeepsTheGoodOnes) {
    // On the 40 wide sheet, wide.png ends at 30 + 20 = 50. Turned.png would fit as written, ending
    // at 38, but rotated it covers 16 across and ends at 46. Numbers that parse but cannot be a
    // rectangle here are "absurd"; text that is no rectangle, and a negative source size, are
    // "bad". Flat.png has a string where its dictionary belongs.
    const struct Case {
        std::string entry;
        std::string reason;
    } cases[] = {
        {frameEntry("wide.png", "<key>frame</key><string>{{30,0},{20,10}}</string>"), "outside its texture"},
        {frameEntry("turned.png", "<key>frame</key><string>{{30,0},{8,16}}</string><key>rotated</key><true/>"),
         "outside its texture"},
        {frameEntry("huge.png", "<key>frame</key><string>{{0,0},{99999,10}}</string>"), "absurd \"frame\""},
        {frameEntry("neg.png", "<key>frame</key><string>{{-1,0},{2,2}}</string>"), "absurd \"frame\""},
        {frameEntry("text.png", "<key>frame</key><string>{{0,0},{a,b}}</string>"), "bad \"frame\""},
        {frameEntry("off.png", "<key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>x</string>"),
         "bad \"offset\""},
        {frameEntry("src.png",
                    "<key>frame</key><string>{{0,0},{2,2}}</string><key>sourceSize</key><string>{-5,2}</string>"),
         "bad \"sourceSize\""},
        {"<key>flat.png</key><string>{{0,0},{2,2}}</string>", "not a dictionary"},
    };
    for (const Case& c : cases) {
        // Also has to forget that bad.plist was loaded, or the next round's call would return at
        // once without reading the new text.
        cache.removeAllSpriteFrames();
        roots.assets().write("bad.plist", sheet(kPlain + c.entry));
        testing_support::LogCapture log;
        ASSERT_TRUE(cache.addSpriteFramesWithFile("bad.plist", "ui/sheet.png")) << c.entry;
        // Each list holds btn_ok.png beside the bad entry, so a count of one means the bad entry
        // alone was dropped.
        EXPECT_EQ(cache.size(), 1u) << c.entry;
        EXPECT_NE(cache.spriteFrameByName("btn_ok.png"), nullptr);
        EXPECT_TRUE(log.contains(c.reason)) << c.entry << "\n" << log.text();
    }
}

TEST_F(SpriteFrameCacheTest, RefusesListsThatAreNoSheet) {
    // In turn: markup that breaks off, "frames" as an array, a format number that is not
    // supported, and an array at the root.
    const struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"<plist><dict><key>frames</key>", "property list refused"},
        {"<plist><dict><key>frames</key><array/></dict></plist>", "no \"frames\" dictionary"},
        {sheet(kPlain, "<key>format</key><integer>3</integer>"), "format 3 is not read"},
        {"<plist><array/></plist>", "not a dictionary"},
    };
    for (const Case& c : cases) {
        roots.assets().write("bad.plist", c.text);
        testing_support::LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile("bad.plist", "ui/sheet.png")) << c.text;
        EXPECT_TRUE(log.contains(c.reason)) << c.text << "\n" << log.text();
        // A refused list is not marked as loaded, so a later call under the same name reads the
        // file again, as the next round of this loop needs.
        EXPECT_FALSE(cache.isSheetLoaded("bad.plist"));
    }
    // The list of format 3 holds a good btn_ok.png entry, so this also shows the format is checked
    // before frames are kept.
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
