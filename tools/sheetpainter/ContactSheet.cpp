/*
 * Draws an overview picture of a sheet: a title, then each placed frame on a checkerboard with its
 * name below. The layout runs first, against a throwaway context, because the picture's height
 * depends on how the cells wrap and must be known before the real surface is made. Each cell is
 * then painted from the sheet's pixels, and the finished cairo surface is copied into an engine
 * image. Pixels are premultiplied on the way into cairo and need no reverse step on the way out,
 * since the background is opaque.
 */
#include "tools/sheetpainter/ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <cairo.h>

namespace sheetpainter {

namespace {

constexpr int kGap = 10;
constexpr int kLabelHeight = 14;
constexpr int kTitleHeight = 28;
constexpr int kChecker = 8;

// Cairo objects are reference counted and destroying one drops our reference. A context holds its
// own reference to its surface, so the two may be released in either order.
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// A frame's pixels as a premultiplied cairo surface.
Surface frameSurface(const engine::Image& sheet, const PlacedFrame& frame) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.frame.width, frame.frame.height));
    unsigned char* const data = cairo_image_surface_get_data(surface.get());
    // Cairo chooses the stride, in bytes, and it may exceed width * 4, so rows are found through
    // it and not by counting pixels.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < frame.frame.height; ++y) {
        auto* const row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < frame.frame.width; ++x) {
            const engine::Color4B c = sheet.pixel(frame.x + x, frame.y + y);
            // Cairo expects colours already multiplied by alpha; adding 127 rounds to the nearest
            // value. For 200 at alpha 128: (25600 + 127) / 255 = 100.
            const auto times = [&c](unsigned v) { return (v * c.a + 127) / 255; };
            row[x] = (std::uint32_t{c.a} << 24) | (times(c.r) << 16) | (times(c.g) << 8) | times(c.b);
        }
    }
    // Tells cairo that the pixels were written behind its back; without it, it may go on using
    // what it knew of the surface before.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Points into the layout's frames, so the layout must outlive the cells and its frame list must
// not change meanwhile.
struct Cell {
    const PlacedFrame* frame;
    double scale;
    int x, y, width, height;  // the cell, label included
};

// Cells in rows left to right, each as wide as its frame or its label.
std::vector<Cell> layoutCells(const SheetLayout& layout, cairo_t* measure, int& totalHeight) {
    std::vector<Cell> cells;
    int x = kGap;
    int y = kTitleHeight + kGap;
    int rowHeight = 0;
    for (const PlacedFrame& frame : layout.frames) {
        // Sizes use the full frame, with its trimmed margins, so the cell shows the frame as it
        // was before trimming. Large frames shrink to fit kContactMostSide and small ones are
        // never enlarged: with a limit of 200, a 400x100 frame gets scale 0.5 and shows as 200x50.
        const int side = std::max(frame.frame.fullWidth(), frame.frame.fullHeight());
        const double scale = side > kContactMostSide ? static_cast<double>(kContactMostSide) / side : 1.0;
        const int shownWidth = static_cast<int>(frame.frame.fullWidth() * scale + 0.5);
        const int shownHeight = static_cast<int>(frame.frame.fullHeight() * scale + 0.5);
        cairo_text_extents_t label;
        cairo_text_extents(measure, frame.frame.name.c_str(), &label);
        const int width = std::max(shownWidth, static_cast<int>(label.x_advance) + 2);
        const int height = shownHeight + kLabelHeight;
        // The second test keeps a cell that is too wide even for an empty row in that row;
        // otherwise it would wrap and leave a blank row above it.
        if (x + width + kGap > kContactWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cells.push_back({&frame, scale, x, y, width, height});
        x += width + kGap;
        rowHeight = std::max(rowHeight, height);
    }
    // With no frames this is 38 + 0 + 10 = 48, enough for the title alone.
    totalHeight = y + rowHeight + kGap;
    return cells;
}

void drawChecker(cairo_t* cr, const Cell& cell, int width, int height) {
    for (int cy = 0; cy < height; cy += kChecker) {
        for (int cx = 0; cx < width; cx += kChecker) {
            const bool dark = ((cx / kChecker) + (cy / kChecker)) % 2 != 0;
            cairo_set_source_rgb(cr, dark ? 0.62 : 0.74, dark ? 0.62 : 0.74, dark ? 0.62 : 0.74);
            // The last tiles are cut to the picture's edge: at width 20 they start at 0, 8 and 16,
            // and the third is 4 wide.
            cairo_rectangle(cr, cell.x + cx, cell.y + cy, std::min(kChecker, width - cx), std::min(kChecker, height - cy));
            cairo_fill(cr);
        }
    }
}

void drawCell(cairo_t* cr, const engine::Image& sheet, const Cell& cell) {
    const PlacedFrame& frame = *cell.frame;
    // Must round exactly as layoutCells does, or the picture and label would not fill the space
    // reserved for them.
    const int shownWidth = static_cast<int>(frame.frame.fullWidth() * cell.scale + 0.5);
    const int shownHeight = static_cast<int>(frame.frame.fullHeight() * cell.scale + 0.5);
    drawChecker(cr, cell, shownWidth, shownHeight);
    const Surface picture = frameSurface(sheet, frame);
    cairo_save(cr);
    // The transform set last acts first on the pixels: they move by the trim offset in frame
    // pixels, then scale, then move to the cell. At scale 0.5 a trimLeft of 6 shifts the picture
    // by 3. Restoring afterwards keeps the label at normal size.
    cairo_translate(cr, cell.x, cell.y);
    cairo_scale(cr, cell.scale, cell.scale);
    cairo_translate(cr, frame.frame.trimLeft, frame.frame.trimTop);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, cell.x, cell.y + shownHeight + kLabelHeight - 3);
    cairo_show_text(cr, frame.frame.name.c_str());
}

}  // namespace

std::optional<engine::Image> drawContactSheet(const SheetLayout& layout, const engine::Image& sheet,
                                              const std::string& title) {
    const Surface probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    const Context measure(cairo_create(probe.get()));
    // The same size as set before the cells are drawn; if the two differed, labels would no longer
    // fit the widths measured here.
    cairo_set_font_size(measure.get(), 10);
    int height = 0;
    const std::vector<Cell> cells = layoutCells(layout, measure.get(), height);
    // Checked before anything is drawn, so an overlong sheet costs no large surface and the image
    // creation below gets a size already accepted.
    if (!engine::Image::isAcceptableSize(kContactWidth, height)) {
        return std::nullopt;
    }
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kContactWidth, height));
    const Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0.93, 0.92, 0.88);
    cairo_paint(cr.get());
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
    cairo_set_font_size(cr.get(), 16);
    cairo_move_to(cr.get(), kGap, 20);
    cairo_show_text(cr.get(), title.c_str());
    cairo_set_font_size(cr.get(), 10);
    for (const Cell& cell : cells) {
        drawCell(cr.get(), sheet, cell);
    }
    // Finishes pending drawing, which must happen before the pixels are read directly.
    cairo_surface_flush(surface.get());
    std::optional<engine::Image> image = engine::Image::create(kContactWidth, height);
    const unsigned char* const data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const auto* const row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < kContactWidth; ++x) {
            const std::uint32_t w = row[x];  // opaque: the background covers everything
            image->setPixel(x, y, engine::Color4B((w >> 16) & 0xff, (w >> 8) & 0xff, w & 0xff, 255));
        }
    }
    return image;
}

}  // namespace sheetpainter
