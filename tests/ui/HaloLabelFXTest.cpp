/*
 * Checks a label that renders its text, with a shadow and a fill colour, into a texture. Labels
 * come from one factory with shadow offset (3, 4) and blur 2.5, so other values on a label were
 * put there by the label itself. The tests cover the shadow chosen by font size, when the texture
 * is built again, and the process-wide pixel format around a build. The last one drives the
 * texture class directly, without a label.
 */
#include <gtest/gtest.h>

#include "engine/textures/PixelFormat.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "ui/HaloLabelFX.h"
#include "ui/LabelFXTexture.h"

namespace {

using engine::Color4B;
using engine::Size;

class HaloLabels : public testing_support::EngineTest {
protected:
    static HaloLabelFX* make(const std::string& text, float size) {
        return HaloLabelFX::create(text, "Arial", size, Size(), 0, 0, Size(3, 4), 2.5f, Color4B(0, 0, 0, 255),
                                   Color4B(255, 200, 0, 255));
    }
    // Spans the whole test body, because one test changes the default pixel format, which is
    // global.
    testing_support::ScopedRenderState renderState;
};

TEST_F(HaloLabels, SmallFontsUseTheFixedShadow) {
    struct Case {
        float size;
        Size offset;
        float blur;
    };
    // 16 still counts as small and 16.5 does not: up to 16 the requested (3, 4) and 2.5 give way
    // to (1, -1) and -0.1.
    const Case cases[] = {{16, Size(1, -1), -0.1f}, {16.5f, Size(3, 4), 2.5f}, {12, Size(1, -1), -0.1f}};
    for (const Case& c : cases) {
        HaloLabelFX* const label = make("战", c.size);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->shadowOffset, c.offset) << c.size;
        EXPECT_FLOAT_EQ(label->shadowBlur, c.blur) << c.size;
    }
    EXPECT_EQ(make("a", 20)->description(),
              "HaloLabelFX font Arial, size 20.0, shadow offset 3.0, 4.0, shadow blur 2.500000");
}

TEST_F(HaloLabels, TheTextureIsRebuiltOnlyForANewTextOrColour) {
    HaloLabelFX* const label = make("城池", 20);
    EXPECT_EQ(label->textureBuilds(), 1);
    EXPECT_GT(label->contentSize().width, 0);
    label->setString("城池");
    EXPECT_EQ(label->textureBuilds(), 1);
    // Empty text only hides the label. The count goes from 1 to 2 with the next real text, so
    // nothing was built here.
    label->setString("");
    EXPECT_FALSE(label->isVisible());
    label->setString("兵营");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->textureBuilds(), 2);
    label->setFillColor(Color4B(10, 20, 30, 255));
    EXPECT_EQ(label->textureBuilds(), 3);
    EXPECT_FALSE(label->colorsChanged);
    EXPECT_EQ(label->fillColor, Color4B(10, 20, 30, 255));

    testing_support::LogCapture logged;
    label->setString(static_cast<const char*>(nullptr));
    EXPECT_TRUE(logged.contains("Invalid string"));
    EXPECT_FALSE(label->isVisible());
}

TEST_F(HaloLabels, TheSixteenBitFormatIsPutBackAfterTheTexture) {
    engine::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    // Created empty so that the texture examined below comes from setString, after the default
    // format was set.
    HaloLabelFX* const label = make("", 20);
    label->setString("粮草");
    EXPECT_EQ(label->fxTexture()->pixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_EQ(engine::defaultPixelFormat(), engine::PixelFormat::RGBA8888);
}

TEST_F(HaloLabels, AnUnknownVerticalAlignmentIsReportedAndTheTextStillRenders) {
    testing_support::LogCapture logged;
    LabelFXTexture texture;
    // The bad alignment is only logged: the call succeeds and the texture keeps the requested 100
    // by 40. Empty text, below, makes it return false.
    EXPECT_TRUE(texture.initWithString("a", "Arial", 20, Size(100, 40), 1, 7, Size(), 0, Color4B(), Color4B()));
    EXPECT_TRUE(logged.contains("Not supported alignment format!"));
    EXPECT_EQ(texture.texture()->contentSize(), Size(100, 40));
    EXPECT_FALSE(texture.initWithString("", "Arial", 20, Size(), 0, 0, Size(), 0, Color4B(), Color4B()));
}

}  // namespace
