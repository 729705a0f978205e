/*
 * Turns a picture description into pixels, packs pixels into a PNG in memory, and reads PNG files
 * back. The functions share one layout: straight-alpha RGBA, four bytes a pixel, rows from the top
 * without padding, so what render returns can go directly to encode. Cairo works in premultiplied
 * colour at a larger size, and render converts on the way out. Failures in encode and decode_file
 * come back as an empty vector.
 */
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

constexpr int SS = 2;  // samples per pixel along each axis

// libpng calls this with each run of finished bytes; the io pointer is the output vector that
// encode registered.
void write_cb(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

}  // namespace

std::vector<uint8_t> render(const Picture& p) {
    std::vector<uint8_t> rgba(static_cast<size_t>(p.w) * p.h * 4, 0);
    // Exact pixels win over drawing and skip the supersampling. A picture with neither stays fully
    // transparent.
    if (p.pixels) {
        p.pixels(rgba, p.w, p.h);
        return rgba;
    }
    const int W = p.w * SS, H = p.h * SS;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, SS, SS);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (p.draw) p.draw(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Average premultiplied samples, then return to straight alpha.
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < SS; ++sy) {
                // The stride counts bytes and may include padding, so the row is found in bytes
                // first and only then indexed in whole pixels.
                const auto* row =
                    reinterpret_cast<const uint32_t*>(data + (y * SS + sy) * stride) + x * SS;
                for (int sx = 0; sx < SS; ++sx) {
                    const uint32_t px = row[sx];
                    sum[0] += (px >> 16) & 0xff;
                    sum[1] += (px >> 8) & 0xff;
                    sum[2] += px & 0xff;
                    sum[3] += px >> 24;
                }
            }
            const uint32_t n = SS * SS;
            // Adding half the count rounds to nearest: two opaque samples of four give (510 + 2) /
            // 4 = 128.
            const uint32_t a = (sum[3] + n / 2) / n;
            uint8_t* o = rgba.data() + (static_cast<size_t>(y) * p.w + x) * 4;
            o[3] = static_cast<uint8_t>(a);
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha weights colour by coverage. Two opaque red samples
                // and two empty ones give 510 * 255 / 510 = 255, full red at half alpha, where
                // dividing by the sample count would darken the edge.
                const uint32_t v = (sum[c] * 255 + sum[3] / 2) / std::max<uint32_t>(sum[3], 1);
                o[c] = static_cast<uint8_t>(std::min<uint32_t>(v, 255));
            }
        }
    }
    cairo_surface_destroy(s);
    return rgba;
}

std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, int w, int h, Store store) {
    const int type = store == Store::Rgb         ? PNG_COLOR_TYPE_RGB
                     : store == Store::GreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                     : store == Store::Grey      ? PNG_COLOR_TYPE_GRAY
                                                 : PNG_COLOR_TYPE_RGBA;
    // Must agree with the colour type, since libpng takes the row's length from the header.
    const int channels = store == Store::Rgb         ? 3
                         : store == Store::GreyAlpha ? 2
                         : store == Store::Grey      ? 1
                                                     : 4;
    std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here; the partial output is then dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_cb, nullptr);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, w, h, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = in + x * 4;
            uint8_t* o = row.data() + static_cast<size_t>(x) * channels;
            // Grey layers are drawn grey already; the green channel stands for all three.
            switch (store) {
                case Store::Rgba:
                    std::memcpy(o, p, 4);
                    break;
                // Alpha is dropped, not blended: a half-covered orange pixel comes out fully
                // orange and an empty one from render black.
                case Store::Rgb:
                    std::memcpy(o, p, 3);
                    break;
                case Store::GreyAlpha:
                    o[0] = p[1], o[1] = p[3];
                    break;
                case Store::Grey:
                    o[0] = p[1];
                    break;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// w and h are written only on success. An unreadable file yields no bytes, which libpng rejects.
std::vector<uint8_t> decode_file(const std::filesystem::path& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    // Set before the size is computed, because PNG_IMAGE_SIZE depends on it; libpng converts other
    // colour types to this one.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.data(), 0, nullptr)) return {};
    w = static_cast<int>(img.width);
    h = static_cast<int>(img.height);
    return out;
}

}  // namespace uiart
