/*
 * Drives the glyph atlas through its whole life: the first fill with ASCII, new characters,
 * refusals, reuse of old cells when full, mipmap refreshes and rendering again after a reload.
 * Glyph sizes come from the fake rasteriser and time from the manual clock, so places, ages and
 * pixels can be worked out exactly. The atlas is a singleton built at the first atlas() call of a
 * test, and getWord() both looks a character up and adds it. What is due later is done by
 * onIdel().
 */
#include <gtest/gtest.h>

#include "AtlasTestKit.h"
#include "engine/textures/PixelFormat.h"
#include "support/LogCapture.h"

namespace {

using atlas_test::utf8;
using engine::Color4B;
using engine::Rect;
using lumen::MapFont2Mgr;

class MapFont2MgrTest : public atlas_test::AtlasTest {
protected:
    Color4B atlasPixel(int x, int y) { return atlas().getTexture()->image().pixel(x, y); }

    // Counts the cells still waiting to be rendered again after a reload.
    std::size_t dirtyCells() {
        std::size_t dirty = 0;
        for (const auto& entry : atlas().cells()) {
            dirty += entry.second.dirty ? 1 : 0;
        }
        return dirty;
    }
};

// Channel values of 0 and 255 are exact even with four bits a channel, so the pixels can be
// compared without tolerance.
const Color4B kBlack(0, 0, 0, 255);
const Color4B kLight(255, 255, 255, 255);

TEST_F(MapFont2MgrTest, StartsWithPrintableAsciiInRowsOfA16BitTexture) {
    const engine::Texture* texture = atlas().getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 1024);
    EXPECT_EQ(texture->pixelsHigh(), 1024);
    EXPECT_EQ(texture->pixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_EQ(engine::defaultPixelFormat(), engine::PixelFormat::RGBA8888) << "the default format is restored";

    ASSERT_EQ(atlas().cells().size(), 95u);
    // The loop ends with c at 127, which still fits in a signed char.
    for (char c = ' '; c <= '~'; ++c) {
        // 41 blocks of 21 pixels, 25 apart, fit in a row.
        const int k = c - ' ';
        const MapFont2Mgr::_Node& cell = atlas().cells().at(std::string(1, c));
        EXPECT_EQ(cell.x, k % 41 * 25) << c;
        EXPECT_EQ(cell.y, k / 41 * 40) << c;
        EXPECT_EQ(cell.w, 15);
        EXPECT_EQ(cell.h, 30);
        EXPECT_EQ(cell.frame->rect(), Rect(static_cast<float>(cell.x), static_cast<float>(cell.y), 19, 34)) << c;
        EXPECT_EQ(cell.frame->texture(), texture);
    }
    // 95 characters are two rows of 41 and 13 more, so the third row, at y 80, goes on at x 325.
    EXPECT_EQ(atlas().rows().nextX(), 13 * 25);
    EXPECT_EQ(atlas().rows().nextY(), 80);

    // "A" is a light box with its outline and shadow.
    const MapFont2Mgr::_Node& a = atlas().cells().at("A");
    EXPECT_EQ(atlasPixel(a.x + 1, a.y + 1), kLight);
    EXPECT_EQ(atlasPixel(a.x, a.y), kBlack) << "outline";
    // The glyph fills columns 1 to 15 and rows 1 to 30; one pixel of outline and two of shadow
    // reach (18,33), the last pixel of the 19 x 34 frame. The block is 21 wide, so column 19 is
    // clear margin.
    EXPECT_EQ(atlasPixel(a.x + 18, a.y + 33), kBlack) << "shadow";
    EXPECT_EQ(atlasPixel(a.x + 19, a.y + 33).a, 0);
    EXPECT_EQ(atlasPixel(1, 1).a, 0) << "the space is blank";
}

TEST_F(MapFont2MgrTest, ANewCharacterGetsTheNextPlaceAndIsFoundAgain) {
    const std::int64_t start = engine::wallTime().seconds;
    engine::SpriteFrame* frame = atlas().getWord("中");
    ASSERT_TRUE(frame);
    // Thirty pixels of glyph and four of outline and shadow, at the first place after the ASCII
    // cells.
    EXPECT_EQ(frame->rect(), Rect(325, 80, 34, 34));
    EXPECT_EQ(atlas().cells().at("中").lastUse, start);

    clock.advanceMillis(5000);
    EXPECT_EQ(atlas().getWord("中"), frame);
    // Asking for a known character also renews its age, in whole seconds, and takes no new place.
    EXPECT_EQ(atlas().cells().at("中").lastUse, start + 5);
    EXPECT_EQ(atlas().rows().nextX(), 325 + 40);
}

TEST_F(MapFont2MgrTest, RefusesWhatIsNoCharacterOrHasNoPicture) {
    // Builds the atlas before the log is captured, so the messages below come from the refusals.
    atlas();
    testing_support::LogCapture log;
    // In order: nothing, two characters, a sequence cut short, a byte that starts no character, a
    // lone continuation byte, and a private-use character without a picture.
    const std::string refused[] = {"", "ab", "\xE4\xB8", "\xFF", "\x80", utf8(0xE000)};
    for (const std::string& text : refused) {
        EXPECT_EQ(atlas().getWord(text), nullptr) << testing::PrintToString(text);
    }
    EXPECT_EQ(atlas().cells().size(), 95u);
    EXPECT_EQ(atlas().rows().nextX(), 325) << "nothing was placed";
}

TEST_F(MapFont2MgrTest, CharactersTooWideForTheAtlasAreRefused) {
    // The margin of 6 makes these 1025 and 1024 wide, one pixel too many and an exact fit.
    useWidths({{0x4E00, 1019}, {0x4E01, 1018}});
    testing_support::LogCapture log;
    EXPECT_EQ(atlas().getWord(utf8(0x4E00)), nullptr);
    EXPECT_TRUE(log.contains("does not fit")) << log.text();

    engine::SpriteFrame* widest = atlas().getWord(utf8(0x4E01));
    ASSERT_TRUE(widest);
    // The row at y 80 is already used up to x 325, so a block as wide as the atlas opens the next
    // one, at 120.
    EXPECT_EQ(widest->rect(), Rect(0, 120, 1022, 34)) << "a row of its own";
}

TEST_F(MapFont2MgrTest, AFullAtlasReusesTheLeastRecentlyUsedCellOfTheSameSize) {
    useWidths({{0x2000, 20}});
    char32_t code = 0x4E00;
    std::size_t before = 0;
    do {
        before = atlas().cells().size();
        // A new cell makes the map grow; once a character replaces another the size stays the
        // same, which ends the loop. After it, `code` is the first character not asked for.
        atlas().getWord(utf8(code++));
    } while (atlas().cells().size() > before);
    // 17 fit in what is left of the third row, then 22 rows of 25; the next
    // one finds the atlas full and, every cell being equally old, takes the
    // place of the first text.
    EXPECT_EQ(code - 0x4E00, 17u + 22 * 25 + 1);
    EXPECT_EQ(atlas().cells().count(utf8(0x4E00)), 0u);
    EXPECT_EQ(atlas().cells().at(utf8(code - 1)).frame->rect().origin, engine::Vec2(325, 80));
    const std::size_t cellCount = atlas().cells().size();

    // A second later everything is used again but two characters.
    clock.advanceMillis(1000);
    // Starts after 0x4E00, which has lost its cell: asking for it would bring it back and push out
    // another character.
    for (char32_t c = 0x4E01; c < code; ++c) {
        if (c != 0x4E01 && c != 0x4E03) {
            atlas().getWord(utf8(c));
        }
    }
    // Copies, not references, since the steps below remove these cells from the map.
    const MapFont2Mgr::_Node oldest = atlas().cells().at(utf8(0x4E01));
    const MapFont2Mgr::_Node older = atlas().cells().at(utf8(0x4E03));
    const engine::RefPtr<engine::SpriteFrame> shownByALabel = oldest.frame;

    const struct {
        char32_t code;
        int x, y;
        char32_t replaced;
    } steps[] = {
        {code, oldest.x, oldest.y, 0x4E01},   // both are equally old: the first text goes
        {code + 1, older.x, older.y, 0x4E03},
        // Now every square cell was used this second: the first text of all goes.
        {code + 2, atlas().cells().at(utf8(0x4E02)).x, atlas().cells().at(utf8(0x4E02)).y, 0x4E02},
    };
    for (const auto& step : steps) {
        engine::SpriteFrame* frame = atlas().getWord(utf8(step.code));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect().origin, engine::Vec2(static_cast<float>(step.x), static_cast<float>(step.y)));
        // UTF-8 text sorts like its code points, so among equally old cells the lowest character
        // goes first.
        EXPECT_EQ(atlas().cells().count(utf8(step.replaced)), 0u);
        EXPECT_EQ(atlas().cells().size(), cellCount);
    }
    EXPECT_EQ(shownByALabel->rect().origin, atlas().cells().at(utf8(code)).frame->rect().origin)
        << "a label showing the old character now shows the new one";

    testing_support::LogCapture log;
    // The cells are 15 or 30 wide; a wider one is not used for a narrower glyph, so the request
    // fails.
    EXPECT_EQ(atlas().getWord(utf8(0x2000)), nullptr) << "no cell is 20 wide";
    EXPECT_TRUE(log.contains("full")) << log.text();
}

TEST_F(MapFont2MgrTest, NewGlyphsRefreshTheMipmapsAtMostOnceASecond) {
    atlas().getWord("中");
    EXPECT_TRUE(atlas().hasNewGlyphs());
    atlas().onIdel(0.5f);
    EXPECT_FALSE(atlas().getTexture()->sampling().mipmaps);
    // 0.5 + 0.6 = 1.1 s passes the second, so the mipmaps are made now and the mark for new glyphs
    // is cleared.
    atlas().onIdel(0.6f);
    EXPECT_TRUE(atlas().getTexture()->sampling().mipmaps);
    EXPECT_FALSE(atlas().hasNewGlyphs());
    const engine::TextureSampling& sampling = atlas().getTexture()->sampling();
    EXPECT_EQ(sampling.minify, engine::TextureSampling::Filter::Linear);
    EXPECT_EQ(sampling.magnify, engine::TextureSampling::Filter::Linear);
    EXPECT_EQ(sampling.wrapS, engine::TextureSampling::Wrap::ClampToEdge);
    EXPECT_EQ(sampling.wrapT, engine::TextureSampling::Wrap::ClampToEdge);

    atlas().getWord("文");
    atlas().onIdel(0.9f);
    EXPECT_TRUE(atlas().hasNewGlyphs()) << "the second is counted from the last refresh";
    atlas().onIdel(0.2f);
    EXPECT_FALSE(atlas().hasNewGlyphs());
}

TEST_F(MapFont2MgrTest, AfterAReloadAskedCellsComeBackAtOnceAndTheRestTenPerFrame) {
    engine::Texture* texture = atlas().getTexture();
    const MapFont2Mgr::_Node a = atlas().cells().at("A");
    atlas().reload();
    EXPECT_EQ(atlas().getTexture(), texture) << "the same texture object gets new storage";
    EXPECT_EQ(engine::defaultPixelFormat(), engine::PixelFormat::RGBA8888);
    EXPECT_FALSE(atlas().isValid());
    EXPECT_EQ(dirtyCells(), 95u);
    EXPECT_EQ(atlasPixel(a.x + 1, a.y + 1).a, 0);

    // The frame object is the same as before the reload, so a label holding it needs no new one.
    EXPECT_EQ(atlas().getWord("A"), a.frame.get());
    EXPECT_EQ(atlasPixel(a.x + 1, a.y + 1), kLight) << "rendered at once";
    EXPECT_EQ(dirtyCells(), 94u);

    std::vector<std::size_t> perFrame;
    // The limit of 20 frames keeps the loop finite if the atlas never becomes valid.
    for (int frame = 0; frame < 20 && !atlas().isValid(); ++frame) {
        atlas().onIdel(0.016f);
        perFrame.push_back(dirtyCells());
    }
    // 94 cells at ten a frame take nine full frames and a last one of four.
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{84, 74, 64, 54, 44, 34, 24, 14, 4, 0}));
    EXPECT_TRUE(atlas().isValid());
    EXPECT_EQ(atlasPixel(atlas().cells().at("~").x + 1, atlas().cells().at("~").y + 1), kLight);
}

TEST_F(MapFont2MgrTest, ACellRenderedAgainAtAnotherSizeStaysInsideItsBlock) {
    const MapFont2Mgr::_Node a = atlas().cells().at("A");
    const MapFont2Mgr::_Node b = atlas().cells().at("B");
    atlas().reload();
    // Set after the atlas was built, so "A" has a cell 15 wide but now renders 60 wide.
    useWidths({{U'A', 60}});
    atlas().getWord("A");
    EXPECT_EQ(atlas().cells().at("A").w, 15);
    EXPECT_EQ(atlasPixel(a.x + 15, a.y + 1), kLight);
    EXPECT_EQ(atlasPixel(a.x + 16, a.y + 1), kBlack) << "outlined at the stored width";
    // "B" has not been asked for since the reload, so its block is still blank and a spill would
    // show. Uncut, "A" would fill x 826 to 885, across the block of "B" from 850 to 870.
    for (int x = b.x; x < b.x + 21; ++x) {
        EXPECT_EQ(atlasPixel(x, b.y + 1).a, 0) << "the next cell is untouched at " << x;
    }
}

}  // namespace
