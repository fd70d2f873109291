/*
 * Renders SVG text through librsvg onto a cairo surface in memory and converts the result to an
 * engine image. The target image is made first, so an impossible size fails before the document is
 * parsed. The C libraries' objects are held in unique_ptrs with their own deleters, which releases
 * them on every return.
 */
#include "tools/sheetpainter/SvgRaster.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <cairo.h>
#include <librsvg/rsvg.h>

// Fontconfig, which librsvg and cairo draw text through, keeps its caches
// until the process ends; the leak checker of sanitized builds is told so.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact name, hence the C linkage.
    return "leak:libfontconfig.so\n";
}

namespace sheetpainter {

namespace {

// RsvgHandle is a GObject, so it is released by dropping a reference and not with delete.
struct HandleFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes over the error: the text is copied before the GError is freed, and the caller must not use
// the pointer afterwards.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown fault";
    if (error) {
        g_error_free(error);
    }
    return message;
}

// Cairo's premultiplied native-endian ARGB words into straight RGBA bytes.
void copyPixels(cairo_surface_t* surface, engine::Image& image) {
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y) {
        // The stride counts bytes and may exceed 4 * width, so each row is found through it and
        // not by running on from the last.
        const auto* const row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t word = row[x];
            const unsigned a = word >> 24;
            // A clear pixel has no colour to recover and would divide by zero below; the image
            // keeps what it was created with.
            if (a == 0) {
                continue;
            }
            const auto straight = [a](unsigned premultiplied) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // The cap keeps a component larger than its alpha from wrapping around in 8 bits.
                return static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255 + a / 2) / a));
            };
            image.setPixel(x, y,
                           engine::Color4B(straight((word >> 16) & 0xff), straight((word >> 8) & 0xff),
                                           straight(word & 0xff), static_cast<std::uint8_t>(a)));
        }
    }
}

}  // namespace

std::optional<engine::Image> rasteriseSvg(const std::string& svg, int width, int height, std::string& error) {
    std::optional<engine::Image> image = engine::Image::create(width, height);
    if (!image) {
        error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " cannot be made";
        return std::nullopt;
    }
    // GLib wants the error pointer null before a call. It is still null after a successful read,
    // so the render call can share it.
    GError* fault = nullptr;
    const std::unique_ptr<RsvgHandle, HandleFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &fault));
    if (!handle) {
        error = "the SVG cannot be read: " + takeMessage(fault);
        return std::nullopt;
    }
    const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &fault)) {
        error = "the SVG cannot be drawn: " + takeMessage(fault);
        return std::nullopt;
    }
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface.get());
    copyPixels(surface.get(), *image);
    return image;
}

}  // namespace sheetpainter
