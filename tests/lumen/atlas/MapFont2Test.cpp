#include <gtest/gtest.h>

#include "AtlasTestKit.h"
#include "engine/director/Director.h"
#include "lumen/atlas/MapFont2.h"

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using lumen::MapFont2;

// Glyph frames of the fake rasteriser: ASCII 19 x 34, others 34 x 34.
constexpr float kAscii = 19;
constexpr float kWide = 34;

class MapFont2Test : public atlas_test::AtlasTest {
protected:
    // Text goes in last: create ignores its text argument, and the wrap width depends on the
    // scale, so the first layout already uses the final one. The default width of 1000 keeps short
    // texts on one line.
    MapFont2* label(const std::string& text, float width = 1000, int alignment = MapFont2::kAlignLeft,
                    float scale = 1) {
        MapFont2* made = MapFont2::create("", width, alignment);
        made->setScale(scale);
        made->setString(text);
        return made;
    }

    static std::vector<Vec2> positions(const MapFont2& shown) {
        std::vector<Vec2> at;
        for (int i = 0; i < shown.getGlyphCount(); ++i) {
            at.push_back(shown.getGlyph(i)->position());
        }
        return at;
    }
};

TEST_F(MapFont2Test, MarkupColoursAndEscapesTheGlyphs) {
    // Six hex digits after # colour the glyphs up to the next code, and ## yields one #. A code
    // cut short by the end of the text is dropped whole, so "ab#12" shows two glyphs. If the
    // digits are not hex only the # goes, so "#zz1234" shows six white glyphs.
    const struct {
        std::string text;
        std::vector<Color3B> colours;
    } cases[] = {
        {"#ff0000abc#00ff00de", {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 255, 0}}},
        {"a##b", {Color3B::white(), Color3B::white(), Color3B::white()}},
        {"ab#12", {Color3B::white(), Color3B::white()}},
        {"#zz1234", std::vector<Color3B>(6, Color3B::white())},
        {"ab#", {Color3B::white(), Color3B::white()}},
    };
    for (const auto& c : cases) {
        const MapFont2* shown = label(c.text);
        ASSERT_EQ(shown->getGlyphCount(), static_cast<int>(c.colours.size())) << c.text;
        for (int i = 0; i < shown->getGlyphCount(); ++i) {
            EXPECT_EQ(shown->getGlyph(i)->color(), c.colours[static_cast<std::size_t>(i)]) << c.text << " glyph " << i;
            // Tags count shown glyphs, not bytes: in the first case the "d" behind the second
            // colour code has tag 3.
            EXPECT_EQ(shown->getGlyph(i)->tag(), i);
            EXPECT_EQ(shown->getGlyph(i)->parent(), shown);
        }
    }
    const MapFont2* escaped = label("a##b");
    EXPECT_TRUE(escaped->getGlyph(1)->isFrameDisplayed(atlas().getWord("#")));
    EXPECT_EQ(positions(*escaped), (std::vector<Vec2>{{0, 0}, {kAscii, 0}, {2 * kAscii, 0}}));
}

TEST_F(MapFont2Test, CharactersWithoutACellAreLeftOutWithoutMovingThePen) {
    // U+E000 has no cell in the atlas, and the last two bytes are a three-byte UTF-8 sequence cut
    // short. Neither makes a glyph or adds width, so "b" sits right behind "a" and the line is 2 x
    // 19 = 38 wide.
    const MapFont2* shown = label("a" + atlas_test::utf8(0xE000) + "b\xE4\xB8");
    EXPECT_EQ(positions(*shown), (std::vector<Vec2>{{0, 0}, {kAscii, 0}}));
    EXPECT_EQ(shown->getLaidOutWidth(), 38);
}

TEST_F(MapFont2Test, WrapsAtTheWidthDividedByTheScale) {
    // The content scale factor divides the content size only; positions and the laid-out width
    // stay in label units.
    engine::Director::instance().setContentScaleFactor(2);
    // 300 at scale 0.5 wraps at 600 label units: 17 wide glyphs (578) fit a line.
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "中";
    }
    const MapFont2* shown = label(text, 300, MapFont2::kAlignCenter, 0.5f);
    ASSERT_EQ(shown->getGlyphCount(), 20);
    EXPECT_EQ(shown->getGlyph(16)->position(), Vec2(16 * kWide, 0));
    // An eighteenth glyph would end at 18 x 34 = 612, past 600, so index 17 opens the second line.
    // Alignment shifts text of one line only.
    EXPECT_EQ(shown->getGlyph(17)->position(), Vec2(0, -45)) << "left-aligned though centred";
    EXPECT_EQ(shown->getLineCount(), 2);
    // Wrapped text reports the whole wrap width, not the 578 units its longest line covers.
    EXPECT_EQ(shown->getLaidOutWidth(), 600);
    EXPECT_EQ(shown->contentSize(), Size(600 / 2.0f, (30 + 45) / 0.5f / 2.0f));
}

TEST_F(MapFont2Test, LinesAndAlignment) {
    std::vector<Vec2> elevenX;
    for (int i = 0; i < 10; ++i) {
        elevenX.emplace_back(i * kAscii, 0);
    }
    elevenX.emplace_back(0, -45);
    // Height is 30 plus 45 for each line after the first, so three lines give 120, and an empty
    // text keeps 30 although it has no line. One line reports its own width, 3 x 19 = 57; several
    // lines report the wrap width of 200.
    const struct {
        std::string text;
        int alignment;
        std::vector<Vec2> at;
        int lines;
        int laidOut;
        float height;
    } cases[] = {
        {"abc", MapFont2::kAlignLeft, {{0, 0}, {19, 0}, {38, 0}}, 1, 57, 30},
        // A single short line moves by half the free width, in whole units: (200 - 57) / 2.
        {"abc", MapFont2::kAlignCenter, {{71, 0}, {90, 0}, {109, 0}}, 1, 57, 30},
        {"abc", MapFont2::kAlignRight, {{143, 0}, {162, 0}, {181, 0}}, 1, 57, 30},
        {"ab\ncd", MapFont2::kAlignRight, {{0, 0}, {19, 0}, {0, -45}, {19, -45}}, 2, 200, 75},
        {"a\n\nb", MapFont2::kAlignLeft, {{0, 0}, {0, -90}}, 3, 200, 120},
        // Eleven glyphs of 19 cross 200: the eleventh starts a line.
        {std::string(11, 'x'), MapFont2::kAlignCenter, elevenX, 2, 200, 75},
        {"", MapFont2::kAlignCenter, {}, 0, 0, 30},
    };
    for (const auto& c : cases) {
        const MapFont2* shown = label(c.text, 200, c.alignment);
        EXPECT_EQ(positions(*shown), c.at) << testing::PrintToString(c.text) << " alignment " << c.alignment;
        EXPECT_EQ(shown->getLineCount(), c.lines) << testing::PrintToString(c.text);
        EXPECT_EQ(shown->getLaidOutWidth(), c.laidOut) << testing::PrintToString(c.text);
        EXPECT_EQ(shown->contentSize(), Size(200, c.height)) << testing::PrintToString(c.text);
    }

    MapFont2* moved = label("abc", 200);
    // A new alignment applies at once to the text already set: the free width 200 - 57 = 143
    // becomes the x of the first glyph.
    moved->setAlignment(MapFont2::kAlignRight);
    EXPECT_EQ(moved->getGlyph(0)->position(), Vec2(143, 0));
}

TEST_F(MapFont2Test, AGlyphWiderThanTheWidthStartsANewLine) {
    const MapFont2* shown = label("中a", 20);
    // The wrap test also runs for the first glyph: 34 exceeds 20, so line one stays empty and the
    // wide glyph lands at -45. The pen is then at 34, and 19 more crosses 20 again, which puts "a"
    // on a third line.
    EXPECT_EQ(positions(*shown), (std::vector<Vec2>{{0, -45}, {0, -90}}));
    EXPECT_EQ(shown->getLineCount(), 3);
    EXPECT_EQ(shown->getLaidOutWidth(), 20);
}

TEST_F(MapFont2Test, CreateTakesNoTextUntilSetString) {
    MapFont2* shown = MapFont2::create("abc", 100, MapFont2::kAlignLeft);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->childCount(), 0u);
    EXPECT_EQ(shown->getString(), "");
    // Until setString runs there has been no layout, so even the 30 units that an empty text gets
    // are absent.
    EXPECT_EQ(shown->contentSize(), Size());
    EXPECT_EQ(shown->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(shown->texture(), atlas().getTexture());
    shown->setString("abc");
    EXPECT_EQ(shown->getString(), "abc");
    EXPECT_EQ(shown->childCount(), 3u);
}

TEST_F(MapFont2Test, ScaleChangesMoveThePlainGlyphsAndRedoMarkedUpOnes) {
    MapFont2* plain = label("abcdef", 100);
    const Sprite* first = plain->getGlyph(0);
    plain->setScale(0.5f);  // wraps at 200 now: all on one line
    EXPECT_EQ(plain->getGlyph(0), first) << "the same glyphs, moved";
    // 100 / 0.5 gives 200 label units, and six glyphs need only 114, so the sixth moves up to the
    // first line.
    EXPECT_EQ(positions(*plain)[5], Vec2(5 * kAscii, 0));
    EXPECT_EQ(plain->getLineCount(), 1);
    // Both sides are divided by the scale: 100 / 0.5 wide and 30 / 0.5 high.
    EXPECT_EQ(plain->contentSize(), Size(200, 60));
    plain->setScale(1);
    EXPECT_EQ(positions(*plain)[5], Vec2(0, -45)) << "five of 19 fit 100";
    EXPECT_EQ(plain->getLineCount(), 2);

    MapFont2* marked = label("#ff0000abcdef", 100);
    const Sprite* markedFirst = marked->getGlyph(0);
    marked->setScale(0.5f);
    EXPECT_NE(marked->getGlyph(0), markedFirst) << "laid out anew";
    // The new glyphs get their colour from the markup again, so a rebuild must start from the full
    // string and not from the shown characters.
    EXPECT_EQ(marked->getGlyph(0)->color(), Color3B(255, 0, 0));
    EXPECT_EQ(positions(*marked)[5], Vec2(5 * kAscii, 0));

    const Sprite* same = marked->getGlyph(0);
    marked->setScale(0.5f);
    EXPECT_EQ(marked->getGlyph(0), same) << "an unchanged scale does nothing";
}

TEST_F(MapFont2Test, TheShowRectangleCutsGlyphsAtItsEdges) {
    // Glyph "a" sits at 0..19 x 0..34, "b" at 19..38.
    const Rect a = atlas().getWord("a")->rect();
    const Rect b = atlas().getWord("b")->rect();
    const struct {
        Rect show;
        bool aVisible, bVisible;
        Vec2 aAt;
        Rect aTexture;
        Vec2 bAt;
        Rect bTexture;
    } cases[] = {
        // Half of "b" horizontally.
        {Rect(0, -10, 28.5f, 60), true, true, {0, 0}, a, {19, 0}, Rect(b.origin, Size(9.5f, 34))},
        {Rect(25, -10, 100, 60), false, true, {0, 0}, a, {25, 0},
         Rect(b.origin.x + 6, b.origin.y, 13, 34)},
        // The bottom 10 units are cut: the picture's last rows go, the rest stays in place.
        {Rect(0, 10, 100, 100), true, true, {0, 10}, Rect(a.origin, Size(19, 24)), {19, 10},
         Rect(b.origin, Size(19, 24))},
        // The top 14 units are cut: the picture's first rows go.
        {Rect(0, -10, 100, 30), true, true, {0, 0}, Rect(a.origin.x, a.origin.y + 14, 19, 20), {19, 0},
         Rect(b.origin.x, b.origin.y + 14, 19, 20)},
        {Rect(0, 40, 100, 10), false, false, {0, 0}, a, {19, 0}, b},
    };
    MapFont2* shown = label("ab");
    for (const auto& c : cases) {
        // One label goes through all cases, so each cut has to start from the full glyph and not
        // from what the previous rectangle left.
        shown->setShowRect(c.show);
        const Sprite* glyphA = shown->getGlyph(0);
        const Sprite* glyphB = shown->getGlyph(1);
        EXPECT_EQ(glyphA->isVisible(), c.aVisible);
        EXPECT_EQ(glyphB->isVisible(), c.bVisible);
        // For a hidden glyph the position and texture in the table are fillers that nothing
        // compares.
        if (c.aVisible) {
            EXPECT_EQ(glyphA->position(), c.aAt);
            EXPECT_EQ(glyphA->textureRect(), c.aTexture);
        }
        if (c.bVisible) {
            EXPECT_EQ(glyphB->position(), c.bAt);
            EXPECT_EQ(glyphB->textureRect(), c.bTexture);
            EXPECT_EQ(glyphB->contentSize(), c.bTexture.size);
        }
    }
    shown->setShowRect(Rect());
    EXPECT_TRUE(shown->getGlyph(0)->isVisible() && shown->getGlyph(1)->isVisible()) << "a zero rectangle shows all";
    EXPECT_EQ(positions(*shown), (std::vector<Vec2>{{0, 0}, {19, 0}}));
    EXPECT_EQ(shown->getGlyph(1)->textureRect(), b);
}

TEST_F(MapFont2Test, ColourAndOpacityTintTheMarkupAndCascade) {
    MapFont2* shown = label("#c86432ab");
    shown->setColor(Color3B(128, 128, 128));
    // Each channel x 128 / 255, truncated.
    EXPECT_EQ(shown->getGlyph(0)->displayedColor(), Color3B(100, 50, 25));
    EXPECT_EQ(shown->getGlyph(0)->color(), Color3B(200, 100, 50)) << "the markup colour stays";
    shown->setOpacity(128);
    EXPECT_EQ(shown->getGlyph(1)->displayedOpacity(), 128);

    shown->setString("#c86432c");
    EXPECT_EQ(shown->getGlyph(0)->displayedColor(), Color3B(100, 50, 25)) << "new glyphs take the label's colour";
    EXPECT_EQ(shown->getGlyph(0)->displayedOpacity(), 128);

    engine::Node* parent = engine::Node::create();
    parent->setCascadeColorEnabled(true);
    // Tints multiply down the tree: the white label takes the parent's colour, and the markup's
    // 200, 100, 50 becomes 0, 100, 50.
    parent->setColor(Color3B(0, 255, 255));
    MapFont2* inside = label("#c86432x");
    parent->addChild(inside);
    EXPECT_EQ(inside->displayedColor(), Color3B(0, 255, 255));
    EXPECT_EQ(inside->getGlyph(0)->displayedColor(), Color3B(0, 100, 50));

    // Like colour and opacity, this flag reaches the glyphs present now and is handed to those a
    // later setString makes.
    shown->setOpacityModifyRGB(true);
    EXPECT_TRUE(shown->getGlyph(0)->isOpacityModifyRGB());
    shown->setString("z");
    EXPECT_TRUE(shown->getGlyph(0)->isOpacityModifyRGB());
}

}  // namespace
