/*
 * Keeps one cairo surface and context per named layer and turns ARGB32 surfaces into PNG bytes and
 * back. Drawing goes through contexts that LayerSet hands out but still owns. The pixel helpers
 * work straight on surface memory, so they flush cairo first and, where they write, mark the
 * surface dirty afterwards. Saving and thumbnails both end in encode_png, which undoes the
 * premultiplied alpha, while decode_png applies it on the way in. Errors raised inside libpng come
 * out as an empty vector or a null surface.
 */
#include "tools/artgen/canvas.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace artgen {

// Each context holds its own reference to its surface, so both maps have to be released. Pointers
// obtained from layer() or surfaces() are dead after this.
LayerSet::~LayerSet() {
    for (auto& [name, cr] : _contexts) cairo_destroy(cr);
    for (auto& [name, s] : _surfaces) cairo_surface_destroy(s);
}

// The returned context is borrowed and must not be destroyed by the caller. Both maps are filled
// together, so a name is in either both or neither.
cairo_t* LayerSet::layer(const std::string& name) {
    auto it = _contexts.find(name);
    if (it != _contexts.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_W, CANVAS_H);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A layer first asked for after set_base() must start with the same matrix as the older ones,
    // or its drawing would not line up with theirs.
    if (_has_base) cairo_set_matrix(cr, &_base);
    _surfaces[name] = s;
    _contexts[name] = cr;
    return cr;
}

// Each cairo call here puts its step in front of those before it, so a point is moved by (-cx,
// -cy), scaled, turned and moved back, and (cx, cy) stays put. With centre (100, 100), scale 2 and
// no turn, (110, 100) lands on (120, 100). A second call replaces the first instead of adding to
// it, and pixels already drawn do not move.
void LayerSet::set_base(double cx, double cy, double scale, double turn) {
    cairo_matrix_init_translate(&_base, cx, cy);
    cairo_matrix_rotate(&_base, turn);
    cairo_matrix_scale(&_base, scale, scale);
    cairo_matrix_translate(&_base, -cx, -cy);
    _has_base = true;
    for (auto& [name, cr] : _contexts) cairo_set_matrix(cr, &_base);
}

// The function gets and returns whole 32-bit words with alpha in the top byte. It must keep each
// colour channel no larger than alpha, as premultiplied pixels require.
void map_pixels(cairo_surface_t* surface, const std::function<uint32_t(uint32_t)>& f) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        // The stride counts bytes and may be more than four times the width, so the row is found
        // before the cast to 32-bit pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) row[x] = f(row[x]);
    }
    cairo_surface_mark_dirty(surface);
}

void flip_horizontal(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        std::reverse(row, row + w);
    }
    cairo_surface_mark_dirty(surface);
}

Rect alpha_bounds(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // These starting values lose to the first pixel found in every min and max, and x1 stays at -1
    // when no row has one.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if (row[x] >> 24) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        // This scan cannot miss, since the pixel at `first` is itself visible; it only saves
        // looking at the middle of the row.
        for (int x = w - 1; x >= first; --x) {
            if (row[x] >> 24) {
                last = x;
                break;
            }
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {};
    // The right and bottom limits are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The far edges are clipped as coordinates, not as sizes, so cutting the near side does not shift
// the far one. Growing {10, 10, 20, 20} by 15 gives {0, 0, 45, 45}. A rectangle wholly outside
// comes back empty.
Rect grow_clip(const Rect& r, int by, int w, int h) {
    const int x0 = std::max(0, r.x - by), y0 = std::max(0, r.y - by);
    const int x1 = std::min(w, r.x + r.w + by), y1 = std::min(h, r.y + r.h + by);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

void write_cb(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

// Straight-alpha RGBA rows of a rectangle of a premultiplied ARGB32 surface.
std::vector<uint8_t> rgba_rows(cairo_surface_t* surface, const Rect& r) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(r.w) * r.h * 4);
    for (int y = 0; y < r.h; ++y) {
        // There is no clipping here, so the rectangle must lie inside the surface.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (r.y + y) * stride) + r.x;
        uint8_t* o = out.data() + static_cast<size_t>(y) * r.w * 4;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t cr = (p >> 16) & 0xff, cg = (p >> 8) & 0xff, cb = p & 0xff;
            // Dividing by alpha restores the straight colour, and a / 2 makes it round: alpha 128
            // with a stored 64 gives (16320 + 64) / 128 = 128. Fully opaque pixels need no change,
            // and zero alpha would divide by zero.
            if (a != 0 && a != 255) {
                cr = (cr * 255 + a / 2) / a;
                cg = (cg * 255 + a / 2) / a;
                cb = (cb * 255 + a / 2) / a;
            } else if (a == 0) {
                cr = cg = cb = 0;
            }
            o[x * 4 + 0] = static_cast<uint8_t>(std::min<uint32_t>(cr, 255));
            o[x * 4 + 1] = static_cast<uint8_t>(std::min<uint32_t>(cg, 255));
            o[x * 4 + 2] = static_cast<uint8_t>(std::min<uint32_t>(cb, 255));
            o[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

std::vector<uint8_t> encode_rgba(const std::vector<uint8_t>& rgba, int w, int h, int level) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value, which drops
    // whatever was written so far. A width or height of 0 ends up here as well.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_cb, nullptr);
    png_set_compression_level(png, level);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * w * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The read position for read_cb. The bytes are borrowed and must outlive the decoding.
struct ReadState {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

void read_cb(png_structp png, png_bytep data, png_size_t len) {
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the handler in decode_png, so truncated input never
    // reaches the copy below.
    if (st->pos + len > st->bytes->size()) png_error(png, "short");
    std::memcpy(data, st->bytes->data() + st->pos, len);
    st->pos += len;
}

}  // namespace

std::vector<uint8_t> encode_png(cairo_surface_t* surface, const Rect& r, int level) {
    return encode_rgba(rgba_rows(surface, r), r.w, r.h, level);
}

bool save_png(cairo_surface_t* surface, const std::filesystem::path& path) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const auto bytes = encode_png(surface, {0, 0, w, h}, 6);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

namespace {

// Line art shrunk far thins below a pixel and fades to a faint grey at grid size; its cover is
// raised by `gain` (each pixel keeps its own colour) so the lines stay about a pixel wide.
void thicken_lines(cairo_surface_t* t, double gain) {
    // The gain becomes a fixed-point factor in 256ths. With gain 2 a pixel of alpha 60 goes to
    // 120, and a channel of 30 goes to 60, keeping its share of the alpha. Capping each channel at
    // the new alpha keeps the pixel validly premultiplied.
    const uint32_t g = static_cast<uint32_t>(std::lround(gain * 256));
    map_pixels(t, [g](uint32_t px) {
        const uint32_t a = px >> 24;
        if (a == 0 || a == 255) return px;
        const uint32_t na = std::min<uint32_t>(255, (a * g + 128) >> 8);
        auto scale = [&](int shift) {
            const uint32_t c = (px >> shift) & 0xff;
            return std::min(na, (c * na + a / 2) / a) << shift;
        };
        return (na << 24) | scale(16) | scale(8) | scale(0);
    });
}

}  // namespace

// Never enlarges, as k stops at 1: a 1000 by 500 rectangle with max_side 200 gives k = 0.2 and 200
// by 100 pixels. The rectangle must not be empty, because its sides are divisors below.
std::vector<uint8_t> encode_thumb(cairo_surface_t* surface, const Rect& r, int max_side,
                                  bool line_art) {
    const double k = std::min(1.0, static_cast<double>(max_side) / std::max(r.w, r.h));
    const int tw = std::max(1, static_cast<int>(std::lround(r.w * k)));
    const int th = std::max(1, static_cast<int>(std::lround(r.h * k)));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    // The two axes get their own factors because tw and th were rounded; a shared k could leave a
    // thin uncovered strip at an edge.
    cairo_scale(cr, static_cast<double>(tw) / r.w, static_cast<double>(th) / r.h);
    cairo_set_source_surface(cr, surface, -r.x, -r.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // From half size down the lines get up to three times their cover.
    if (line_art && k < 0.5) thicken_lines(t, std::min(3.0, 0.5 / k));
    auto out = encode_png(t, {0, 0, tw, th}, 6);
    cairo_surface_destroy(t);
    return out;
}

// The caller owns the returned surface and has to destroy it.
cairo_surface_t* decode_png(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    cairo_surface_t* s = nullptr;
    ReadState st{&bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (s) cairo_surface_destroy(s);
        return nullptr;
    }
    png_set_read_fn(png, &st, read_cb);
    png_read_info(png, info);
    // These four transforms bring palette, grey, 16-bit and alpha-less images to 8-bit RGBA. The
    // buffer below counts on exactly four bytes a pixel, and png_read_update_info must come after
    // them to take them into account.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            const uint32_t a = p[3];
            // Premultiplies with rounding: a channel of 200 at alpha 128 becomes (25600 + 127) /
            // 255 = 100.
            const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255,
                           b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace artgen
