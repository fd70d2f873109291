/*
 * Checks the image-font label and the font registry behind it. The fixture writes a small sheet,
 * registers it with the shared image manager and maps characters to its frames. Labels built on
 * those maps are given text and asked for sprite positions, measures and colours. The registry
 * tests need no sheet: they check that first entries win and that the two scene fonts hold the
 * expected glyphs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumen/font/FontMgr.h"
#include "lumen/font/MapFont.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace {

class MapFontTest : public testing_support::EngineTest {
protected:
    // The sheet files must exist before addSpriteFrames reads them, and the table must name the
    // sheet before it can be added. Since the image manager is shared by all tests, removeRes
    // first drops a sheet of the same name left by an earlier one.
    MapFontTest() {
        std::vector<testing_support::FixtureFrame> frames{{"g_a", 16, 30}, {"g_b", 14, 30}};
        // Each digit has its own width, 10 plus its value, so a mixed-up glyph shows in the
        // positions: "1" is 11 wide and "2" is 12.
        for (int digit = 0; digit <= 9; ++digit) {
            frames.push_back({"numadd0_" + std::to_string(digit), 10 + digit, 16});
        }
        testing_support::writeSheet("glyphs", frames);
        const std::string table = "imgname,plistname,imgfile,format\nglyphs,glyphs.plist,glyphs.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.reloadFromMem(table.data(), table.size());
        images.removeRes("glyphs");
        images.addSpriteFrames("glyphs");
        // With these numbers "a" advances by 16 - 2 = 14 and sits 3 lower, while "b" advances by
        // its full 14. The "x" has an entry whose image does not exist.
        lumen::FontMgr::insertWord2Font(letters, 'a', "g_a", 2, 3);
        lumen::FontMgr::insertWord2Font(letters, 'b', "g_b", 0, 0);
        lumen::FontMgr::insertWord2Font(letters, 'x', "no_such_image", 0, 0);
    }

    static std::vector<engine::Vec2> positions(const lumen::MapFont& label) {
        std::vector<engine::Vec2> at;
        for (const auto& sprite : label.glyphSprites()) {
            at.push_back(sprite->position());
        }
        return at;
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
    lumen::GlyphMap digits = lumen::sceneNumaddGlyphs();
    lumen::GlyphMap letters;
};

TEST_F(MapFontTest, DigitsAtSize30And20) {
    struct Case {
        int size;
        float raise;
        int spaceWidth;
    };
    for (const Case c : {Case{30, 0, 15}, Case{20, 10, 10}}) {
        // The label is given a pointer to the glyph map, so the map is a fixture member that lives
        // as long as the test.
        lumen::MapFont* label = lumen::MapFont::create(&digits, c.size, 300, 0);
        ASSERT_NE(label, nullptr);
        label->setString("12");
        // The single line is raised by 30 minus the size. The second digit starts at 11 for both
        // sizes, because the size acts through the label's scale and not through the positions.
        EXPECT_EQ(positions(*label), (std::vector<engine::Vec2>{{0, c.raise}, {11, c.raise}})) << c.size;
        EXPECT_EQ(label->width(), 11 + 12);
        EXPECT_EQ(label->height(), c.size);
        EXPECT_EQ(label->lineCount(), 1);
        EXPECT_FLOAT_EQ(label->scale(), c.size / 30.0f);
        EXPECT_EQ(label->spaceWidth(), c.spaceWidth);
        EXPECT_EQ(label->anchorPoint(), engine::Vec2(0, 0));
        ASSERT_EQ(label->childCount(), 2u);
        EXPECT_EQ(label->glyphSprites()[0]->anchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(label->glyphSprites()[0]->parent(), label);
    }
}

TEST_F(MapFontTest, SetSizeResetsHeightAndSpaceWithoutANewLayout) {
    lumen::MapFont* label = lumen::MapFont::create(&letters, 30, 300, 0);
    // The text holds a backslash and the letter n, two characters that the label reads as a line
    // break.
    label->setString("a\\nb");
    EXPECT_EQ(label->height(), 67);
    EXPECT_EQ(label->lineCount(), 2);
    // "a" is lowered by 3 and "b" is not, so they lie 34 apart and not 37. The raise common to
    // both lines cancels out.
    EXPECT_EQ(positions(*label)[1].y - positions(*label)[0].y, -37 + 3);
    label->setSize(20);
    EXPECT_EQ(label->height(), 20);
    EXPECT_EQ(label->spaceWidth(), 10);
    EXPECT_EQ(label->glyphSprites().size(), 2u);  // still the old layout
    // The scale follows the size only at the next layout, so between setSize and setString the
    // height and the scale disagree.
    EXPECT_FLOAT_EQ(label->scale(), 1.0f);
}

TEST_F(MapFontTest, BytesWithoutAGlyphOrImageAdvanceByTheSpaceWidth) {
    lumen::MapFont* label = lumen::MapFont::create(&letters, 30, 300, 0);
    // The space width must be set before the text, as the layout uses the value it finds.
    label->setSpaceWidth(20);
    testing_support::LogCapture log;
    // A backslash before anything but "n" is a byte like any other.
    label->setString("ax\\b");
    EXPECT_TRUE(log.contains("no_such_image")) << log.text();
    // "x" has no image and the backslash has no glyph, so each moves the pen by 20 and makes no
    // sprite: "b" starts at 14 + 20 + 20 = 54.
    EXPECT_EQ(positions(*label), (std::vector<engine::Vec2>{{0, -3}, {14 + 20 + 20, 0}}));
    EXPECT_EQ(label->width(), 14 + 20 + 20 + 14);

    lumen::MapFont* fontless = lumen::MapFont::create(nullptr, 30, 300, 0);
    ASSERT_NE(fontless, nullptr);
    fontless->setString("ab");
    EXPECT_TRUE(fontless->glyphSprites().empty());
    // With no font both bytes count as spaces, half the size each: 2 x 15 = 30.
    EXPECT_EQ(fontless->width(), 30);
}

TEST_F(MapFontTest, ColourAndOpacityAreNotRemembered) {
    lumen::MapFont* label = lumen::MapFont::create(&letters, 30, 300, 0);
    label->setString("ab");
    label->setColor(255, 0, 0);
    label->setOpacity(100);
    EXPECT_EQ(label->glyphSprites()[1]->color(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->glyphSprites()[1]->opacity(), 100);
    // Channels keep their low eight bits and are not clamped: 300 - 256 = 44, while -1 and 511
    // both give 255.
    label->setColor(300, -1, 511);
    EXPECT_EQ(label->glyphSprites()[0]->color(), engine::Color3B(44, 255, 255));

    // New text makes fresh white, opaque sprites, so a caller has to set colour and opacity again
    // after each setString.
    label->setString("ba");
    EXPECT_EQ(label->glyphSprites()[0]->color(), engine::Color3B::white());
    EXPECT_EQ(label->glyphSprites()[0]->opacity(), 255);
}

TEST_F(MapFontTest, ReleaseAllEmptiesTheLabel) {
    lumen::MapFont* label = lumen::MapFont::create(&letters, 30, 300, 0);
    label->setString("abab");
    label->releaseAll();
    EXPECT_EQ(label->childCount(), 0u);
    EXPECT_TRUE(label->glyphSprites().empty());
    EXPECT_EQ(label->getString(), "");
}

TEST(FontMgr, FirstGlyphAndFirstFontWin) {
    lumen::GlyphMap glyphs;
    lumen::FontMgr::insertWord2Font(glyphs, 'a', "first", 1, 2);
    // A second insert for the same character is ignored, and addFont treats a repeated font name
    // the same way: the old map stays whole and nothing is merged.
    lumen::FontMgr::insertWord2Font(glyphs, 'a', "second", 3, 4);
    EXPECT_EQ(glyphs.at('a').imageName, "first");

    lumen::FontMgr fonts;
    EXPECT_EQ(fonts.getFont("f"), nullptr);
    fonts.addFont("f", glyphs);
    lumen::GlyphMap other;
    lumen::FontMgr::insertWord2Font(other, 'b', "b", 0, 0);
    fonts.addFont("f", other);
    ASSERT_NE(fonts.getFont("f"), nullptr);
    EXPECT_EQ(fonts.getFont("f")->count('a'), 1u);
    EXPECT_EQ(fonts.getFont("f")->count('b'), 0u);
}

TEST(FontMgr, TheTwoRegisteredFonts) {
    lumen::FontMgr fonts;
    lumen::registerSceneNormalFont(fonts);
    lumen::registerSceneNumaddFont(fonts);
    const lumen::GlyphMap* normal = fonts.getFont(lumen::kSceneNormalFont);
    const lumen::GlyphMap* numadd = fonts.getFont(lumen::kSceneNumaddFont);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(numadd, nullptr);
    EXPECT_EQ(normal->size(), 73u);
    EXPECT_EQ(numadd->size(), 10u);
    EXPECT_EQ(numadd->at('7').imageName, "numadd0_7");

    struct Case {
        char code;
        const char* image;
        int xAdjust;
        int yOffset;
    };
    // Image names carry a suffix by case, as in a1 for "a" and a2 for "A", while digits have none.
    // A larger offset puts a glyph lower, as for the tails of "g", "y" and "Q"; the negative one
    // lifts the minus sign.
    const Case cases[] = {
        {'0', "font1_0", 2, 3},   {'a', "font1_a1", 2, 3},  {'f', "font1_f1", 3, 3},   {'h', "font1_h1", 1, 3},
        {'g', "font1_g1", 2, 9},  {'y', "font1_y1", 3, 9},  {'z', "font1_z1", 3, 3},   {'K', "font1_k2", 3, 2},
        {'B', "font1_b2", 3, 3},  {'Q', "font1_q2", 3, 9},  {'A', "font1_a2", 4, 2},   {'S', "font1_s2", 4, 3},
        {'.', "font1_jh", 4, 2},  {'`', "font1_dh", 4, 2},  {'/', "font1_xx", 4, 4},   {'-', "font1_sub", 4, -7},
        {'>', "font1_ph", 4, 2},  {'%', "font1_bfh", 4, 2},
    };
    for (const Case& c : cases) {
        // Checked first because at() throws for a missing character.
        ASSERT_EQ(normal->count(c.code), 1u) << c.code;
        const lumen::FontState& glyph = normal->at(c.code);
        EXPECT_EQ(glyph.imageName, c.image) << c.code;
        EXPECT_EQ(glyph.xAdjust, c.xAdjust) << c.code;
        EXPECT_EQ(glyph.yOffset, c.yOffset) << c.code;
    }
    // A space has no glyph, which makes the label advance by its space width.
    EXPECT_EQ(normal->count(' '), 0u);
}

}  // namespace
