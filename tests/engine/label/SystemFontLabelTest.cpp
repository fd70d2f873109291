/*
 * Measures and draws labels with a fake rasteriser whose glyph sizes are simple, so each expected
 * size can be worked out by hand. A label lays its text out when it is created and again after
 * each change to the text, font size or dimensions, and its content size shows the result. The
 * last test renders a label to a small canvas and reads single pixels back.
 */
#include <gtest/gtest.h>

#include "engine/label/SystemFontLabel.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::SystemFontLabel;
using engine::TextAlign;
using engine::TextVerticalAlign;

// The fake rasteriser: at size s a line is s high, an ASCII glyph s / 2 wide, any other s.
class SystemFontLabelTest : public testing_support::EngineTest {
protected:
    testing_support::ScopedRenderState state;
};

TEST_F(SystemFontLabelTest, TheContentSizeIsTheMeasuredText) {
    // A dimension of 0 leaves that side to the text. "abcdef" at size 20 would be 60 wide; in a
    // width of 30 it takes two lines of three glyphs, 40 high. Size 19.6 measures 9.8 by 19.6 and
    // becomes 10 by 20.
    const struct {
        std::string text;
        float size;
        Size dimensions;
        Size content;
    } cases[] = {
        {"abc", 20, {}, {30, 20}},
        {"中文", 20, {}, {40, 20}},
        {"ab\ncd", 20, {}, {20, 40}},
        {"abcdef", 20, {30, 0}, {30, 40}},  // wraps at the dimension width
        {"a", 19.6f, {}, {10, 20}},         // whole pixels
        {"a", 20, {100, 50}, {100, 50}},
        {"", 20, {}, {0, 0}},
        {"", 20, {100, 50}, {100, 50}},
    };
    for (const auto& c : cases) {
        const SystemFontLabel* label = SystemFontLabel::create(c.text, "", c.size, c.dimensions);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->contentSize(), c.content) << testing::PrintToString(c.text);
    }
}

TEST_F(SystemFontLabelTest, ChangesLayTheTextOutAgain) {
    SystemFontLabel* label = SystemFontLabel::create("", "Arial", 20);
    // With no text there is nothing to draw, so there is no texture.
    EXPECT_EQ(label->texture(), nullptr);
    label->setString("abcd");
    EXPECT_EQ(label->string(), "abcd");
    EXPECT_EQ(label->contentSize(), Size(40, 20));
    label->setFontSize(10);
    // Four glyphs, each 5 wide now, give 20.
    EXPECT_EQ(label->contentSize(), Size(20, 10));
    label->setDimensions(Size(10, 0));
    // Two glyphs of 5 fit in the width of 10, so "abcd" takes two lines of 10.
    EXPECT_EQ(label->contentSize(), Size(10, 20));
    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(10, 10)) << "an empty line in the dimension width";
    EXPECT_EQ(label->fontName(), "Arial");
}

TEST_F(SystemFontLabelTest, UnusableFontSizesDrawNothingAndAreLogged) {
    // Zero, negative and far too large: creation still gives a label, but an empty one, so callers
    // needn't check for null because of the size.
    for (const float size : {0.0f, -3.0f, 100000.0f}) {
        testing_support::LogCapture log;
        const SystemFontLabel* label = SystemFontLabel::create("abc", "", size);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->texture(), nullptr) << size;
        EXPECT_EQ(label->contentSize(), Size()) << size;
        EXPECT_TRUE(log.contains("font size")) << log.text();
    }
}

TEST_F(SystemFontLabelTest, DrawsInItsColourAlignedInItsBox) {
    SystemFontLabel* label =
        SystemFontLabel::create("a", "", 10, Size(20, 10), TextAlign::Right, TextVerticalAlign::Top);
    // Puts the corner of the 20 x 10 label on the corner of the canvas, so the two match pixel for
    // pixel.
    label->setAnchorPoint(engine::Vec2());
    label->setColor(Color3B(255, 0, 0));
    std::optional<engine::Canvas> canvas = engine::Canvas::create(20, 10);
    canvas->clear(Color4B(0, 0, 0, 255));
    engine::Renderer::render(*label, *canvas);
    // The glyph is 5 wide and ends at the right edge, so it covers x from 15 to 20; the point at x
    // = 5 keeps the background.
    EXPECT_EQ(canvas->pixelAt(17, 5), Color4B(255, 0, 0, 255)) << "the glyph sits at the right";
    EXPECT_EQ(canvas->pixelAt(5, 5), Color4B(0, 0, 0, 255));

    label->setOpacity(0);
    // The red glyph of the first drawing has to be wiped, or the check below would find it.
    canvas->clear(Color4B(0, 0, 0, 255));
    engine::Renderer::render(*label, *canvas);
    EXPECT_EQ(canvas->pixelAt(17, 5), Color4B(0, 0, 0, 255));
}

}  // namespace
