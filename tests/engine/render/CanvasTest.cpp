/*
 * Draws small quads on a canvas and checks the resulting pixels exactly, which pins down
 * placement, colour mixing, clipping and the handling of unusable input. The table-driven tests
 * draw each row on a new canvas, so rows cannot affect one another. Placement is read through
 * labelOf and labels, which turn pixels into text. Two row orders meet here: pixels() gives an
 * image whose row 0 is the top, while pixelAt() and the drawing rectangles count y from the
 * bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/image/PngCodec.h"
#include "engine/render/Canvas.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Canvas;
using engine::Color4B;
using engine::Image;
using engine::QuadSource;
using engine::Rect;

// Texels of the 2 x 2 gradient: A top-left, B top-right, C bottom-left, D bottom-right.
char labelOf(Color4B pixel) {
    const Image texels = testing_support::gradientImage(2, 2);
    const char* labels = "ABCD";
    // Goes through the texels row by row: i = 2 gives column 0, row 1, which is C. The four
    // colours must differ, or a letter would stand for the wrong texel.
    for (int i = 0; i < 4; ++i) {
        if (pixel == texels.pixel(i % 2, i / 2)) {
            return labels[i];
        }
    }
    // Opaque black is what an undrawn canvas holds. A question mark, such as for a mix of two
    // texels, matches no expected row and fails.
    return pixel == Color4B(0, 0, 0, 255) ? '.' : '?';
}

// The canvas as rows of labels from the top.
std::vector<std::string> labels(const Canvas& canvas) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.width(); ++x) {
            row += labelOf(canvas.pixels().pixel(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

// x goes to a*x + c*y + tx and y to b*x + d*y + ty. With the left turn (0, 1, -1, 0, 2, 0) the
// centre of A, (0.5, 1.5), lands at (0.5, 0.5), the bottom-left pixel.
AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
    return t;
}

// Untransformed, the quad fills the two lower rows of text. Flips and rotated change which texel
// is read, not where the quad lies: rotated expects BD over AC, because the upright top-left is
// the stored top-right, B.
TEST(Canvas, TransformsPlaceTexelsWhereTheyBelong) {
    const Image texels = testing_support::gradientImage(2, 2);
    const struct Case {
        const char* what;
        AffineTransform transform;
        bool flipX, flipY, rotated;
        std::vector<std::string> rows;
    } cases[] = {
        {"identity", AffineTransform(), false, false, false, {"....", "....", "AB..", "CD.."}},
        {"moved", AffineTransform::translation(2, 2), false, false, false, {"..AB", "..CD", "....", "...."}},
        {"scaled", make(2, 0, 0, 2, 0, 0), false, false, false, {"AABB", "AABB", "CCDD", "CCDD"}},
        {"wide", make(2, 0, 0, 1, 0, 0), false, false, false, {"....", "....", "AABB", "CCDD"}},
        {"turned left", make(0, 1, -1, 0, 2, 0), false, false, false, {"....", "....", "BD..", "AC.."}},
        {"turned half", make(-1, 0, 0, -1, 4, 4), false, false, false, {"..DC", "..BA", "....", "...."}},
        {"flipped x", AffineTransform(), true, false, false, {"....", "....", "BA..", "DC.."}},
        {"flipped y", AffineTransform(), false, true, false, {"....", "....", "CD..", "AB.."}},
        {"rotated in its sheet", AffineTransform(), false, false, true, {"....", "....", "BD..", "AC.."}},
    };
    for (const Case& c : cases) {
        std::optional<Canvas> canvas = Canvas::create(4, 4);
        ASSERT_TRUE(canvas);
        QuadSource source{&texels, Rect(0, 0, 2, 2), c.rotated, c.flipX, c.flipY, false};
        canvas->drawQuad(source, Rect(0, 0, 2, 2), c.transform, Color4B(255, 255, 255, 255));
        EXPECT_EQ(labels(*canvas), c.rows) << c.what;
    }
}

// The source rectangle gives its corner in the sheet but its size upright, so (1, 0, 2, 1) reads
// one column and two rows. Without the swap the second pixel would come from (2, 0), not (1, 1).
TEST(Canvas, ARotatedFrameReadsItsSidesSwapped) {
    // Upright 2 x 1, stored turned a quarter clockwise as the column x = 1, rows 0 and 1.
    const Image sheet = testing_support::gradientImage(3, 3);
    std::optional<Canvas> canvas = Canvas::create(3, 1);
    QuadSource source{&sheet, Rect(1, 0, 2, 1), true, false, false, false};
    canvas->drawQuad(source, Rect(0, 0, 2, 1), AffineTransform(), Color4B(255, 255, 255, 255));
    EXPECT_EQ(canvas->pixelAt(0, 0), sheet.pixel(1, 0));
    EXPECT_EQ(canvas->pixelAt(1, 0), sheet.pixel(1, 1));
    EXPECT_EQ(canvas->pixelAt(2, 0), Color4B(0, 0, 0, 255));
}

TEST(Canvas, BlendsColourOpacityAndModes) {
    const struct Case {
        const char* what;
        Color4B destination;
        Color4B texel;
        Color4B tint;
        bool premultiplied;
        BlendMode blend;
        Color4B expected;
    } cases[] = {
        {"half red over blue", {0, 0, 255, 255}, {255, 0, 0, 128}, {255, 255, 255, 255}, false, BlendMode::Alpha,
         {128, 0, 127, 255}},
        {"opaque replaces", {9, 9, 9, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, false, BlendMode::Alpha,
         {255, 0, 0, 255}},
        {"clear leaves", {9, 9, 9, 255}, {255, 0, 0, 0}, {255, 255, 255, 255}, false, BlendMode::Alpha,
         {9, 9, 9, 255}},
        {"tinted", {0, 0, 0, 255}, {200, 100, 50, 255}, {128, 255, 0, 255}, false, BlendMode::Alpha,
         {100, 100, 0, 255}},
        {"faded", {0, 0, 0, 255}, {200, 100, 50, 255}, {255, 255, 255, 51}, false, BlendMode::Alpha,
         {40, 20, 10, 255}},
        {"fully faded", {7, 7, 7, 255}, {200, 100, 50, 255}, {255, 255, 255, 0}, false, BlendMode::Alpha,
         {7, 7, 7, 255}},
        {"premultiplied", {0, 0, 0, 255}, {100, 50, 25, 128}, {255, 255, 255, 255}, true, BlendMode::Alpha,
         {100, 50, 25, 255}},
        {"additive", {100, 100, 100, 255}, {200, 50, 0, 128}, {255, 255, 255, 255}, false, BlendMode::Additive,
         {200, 125, 100, 255}},
        {"additive saturates", {200, 200, 200, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, false,
         BlendMode::Additive, {255, 255, 255, 255}},
        {"opaque mode", {1, 2, 3, 255}, {10, 20, 30, 40}, {255, 255, 255, 255}, false, BlendMode::Opaque,
         {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        std::optional<Canvas> canvas = Canvas::create(1, 1);
        canvas->clear(c.destination);
        const Image texel = *Image::create(1, 1, c.texel);
        canvas->drawQuad(QuadSource{&texel, Rect(0, 0, 1, 1), false, false, false, c.premultiplied}, Rect(0, 0, 1, 1),
                         AffineTransform(), c.tint, c.blend);
        EXPECT_EQ(canvas->pixelAt(0, 0), c.expected) << c.what;
    }
}

TEST(Canvas, ClipsToTheIntersectionOfPushedRectangles) {
    std::optional<Canvas> canvas = Canvas::create(4, 4);
    const Color4B white(255, 255, 255, 255);
    // Reads the rows from the top, then blanks the canvas, so the next drawing is judged without
    // ink left from this one.
    const auto inked = [&] {
        std::string rows;
        for (int y = 3; y >= 0; --y) {
            for (int x = 0; x < 4; ++x) {
                rows += canvas->pixelAt(x, y) == white ? '#' : '.';
            }
            rows += y ? "/" : "";
        }
        canvas->clear(Color4B(0, 0, 0, 255));
        return rows;
    };
    canvas->pushClip(Rect(1, 1, 2, 2));
    canvas->fillRect(Rect(0, 0, 4, 4), AffineTransform(), white);
    EXPECT_EQ(inked(), "..../.##./.##./....");
    // The first clip spans 1 to 3 on both axes and this one 0 to 2, leaving only pixel (1, 1). Had
    // it replaced the first, four pixels would be inked.
    canvas->pushClip(Rect(0, 0, 2, 2));
    canvas->fillRect(Rect(0, 0, 4, 4), AffineTransform(), white);
    EXPECT_EQ(inked(), "..../..../.#../....");
    canvas->popClip();
    canvas->popClip();
    canvas->strokeRect(Rect(0, 0, 4, 4), AffineTransform(), white, 1);
    EXPECT_EQ(inked(), "####/#..#/#..#/####");
}

// A zero x scale makes the determinant 0, so no inverse can map pixels back to texels. Ordered
// comparisons with NaN are false, so a range check must be written to reject it. 1e30 does not fit
// an int, so bounds must be limited before conversion.
TEST(Canvas, DegenerateQuadsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Image texels = testing_support::gradientImage(2, 2);
    const struct Case {
        const char* what;
        AffineTransform transform;
        Rect local;
        Rect source;
    } cases[] = {
        {"scaled to nothing", make(0, 0, 0, 1, 0, 0), Rect(0, 0, 2, 2), Rect(0, 0, 2, 2)},
        {"not a number", make(nan, 0, 0, 1, 0, 0), Rect(0, 0, 2, 2), Rect(0, 0, 2, 2)},
        {"infinite", make(inf, 0, 0, 1, 0, 0), Rect(0, 0, 2, 2), Rect(0, 0, 2, 2)},
        {"far away", AffineTransform::translation(1e30f, -1e30f), Rect(0, 0, 2, 2), Rect(0, 0, 2, 2)},
        {"empty quad", AffineTransform(), Rect(0, 0, 0, 2), Rect(0, 0, 2, 2)},
        {"empty source", AffineTransform(), Rect(0, 0, 2, 2), Rect(0, 0, 0, 2)},
        {"negative source", AffineTransform(), Rect(0, 0, 2, 2), Rect(-1, 0, 2, 2)},
    };
    for (const Case& c : cases) {
        std::optional<Canvas> canvas = Canvas::create(4, 4);
        const Image before = canvas->pixels();
        canvas->drawQuad(QuadSource{&texels, c.source}, c.local, c.transform, Color4B(255, 255, 255, 255));
        EXPECT_EQ(canvas->pixels().data(), before.data()) << c.what;
    }
}

TEST(Canvas, ASourceReachingPastItsPictureNeverReadsOutside) {
    const Image texels = testing_support::gradientImage(2, 2);
    std::optional<Canvas> canvas = Canvas::create(4, 4);
    // Unlike a negative origin, running past the far edges still draws. One canvas pixel spans 8 /
    // 4 = 2 texels, so the bottom-right one asks for 1 + 3.5 * 2 = 8 on both axes, which is held
    // at 1.
    canvas->drawQuad(QuadSource{&texels, Rect(1, 1, 8, 8)}, Rect(0, 0, 4, 4), AffineTransform(),
                     Color4B(255, 255, 255, 255));
    EXPECT_EQ(canvas->pixelAt(3, 0), texels.pixel(1, 1)) << "the edge texel, clamped";
}

TEST(Canvas, SavesAsPng) {
    testing_support::ScopedFileRoots roots;
    std::optional<Canvas> canvas = Canvas::create(3, 2);
    canvas->fillRect(Rect(0, 0, 1, 1), AffineTransform(), Color4B(255, 0, 0, 255));
    ASSERT_TRUE(canvas->savePng(roots.writable().file("frame.png")));
    const std::optional<Image> back = engine::loadPngFile(roots.writable().file("frame.png"));
    ASSERT_TRUE(back);
    // PNG is lossless, so the bytes must come back equal, alpha included.
    EXPECT_EQ(back->data(), canvas->pixels().data());
    EXPECT_EQ(back->pixel(0, 1), Color4B(255, 0, 0, 255)) << "window y 0 is the bottom row";
}

}  // namespace
