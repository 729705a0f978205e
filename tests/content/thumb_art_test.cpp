#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "tools/artgen/canvas.hpp"

namespace {

struct Peak {
    uint32_t alpha = 0, grey = 0;  // the most opaque pixel, and its own (straight) grey level
};

// The most opaque pixel of a thumbnail.
Peak peak_of(const std::vector<uint8_t>& png) {
    cairo_surface_t* s = artgen::decode_png(png);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    Peak out;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            const uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const uint32_t a = px >> 24;
            if (a > out.alpha) out = {a, (px & 0xff) * 255 / a};
        }
    cairo_surface_destroy(s);
    return out;
}

// A 3 px dark line across a 1024 px wide layer: shrunk eightfold it covers under half a pixel.
TEST(ThumbArtTest, ThinLineArtStaysLegibleWhenShrunkFar) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 256);
    cairo_t* cr = cairo_create(layer);
    cairo_set_source_rgb(cr, 0.32, 0.32, 0.32);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 8, 84);
    cairo_line_to(cr, 1016, 84);
    cairo_stroke(cr);
    cairo_destroy(cr);
    const artgen::Rect all{0, 0, 1024, 256};
    const Peak fill = peak_of(artgen::encode_thumb(layer, all, 128, false));
    const Peak line = peak_of(artgen::encode_thumb(layer, all, 128, true));
    // As a colour layer the line fades to a faint trace; as line art it stays nearly solid
    // and keeps its colour.
    EXPECT_LT(fill.alpha, 128u);
    EXPECT_GE(line.alpha, 200u);
    EXPECT_NEAR(static_cast<int>(line.grey), 82, 3);
    // A layer that is hardly shrunk is left as it is.
    const artgen::Rect part{0, 20, 200, 128};
    EXPECT_EQ(artgen::encode_thumb(layer, part, 128, true),
              artgen::encode_thumb(layer, part, 128, false));
    cairo_surface_destroy(layer);
}

}  // namespace
