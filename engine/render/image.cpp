/*
 * Does the pixel work on in-memory RGBA pictures: clipped fills and copies, blending, cropping,
 * mip halving and resampling. Rectangles are cut to the image before the row loops, which then
 * index the byte buffer unchecked. A filtered resize builds a weight table per axis, filters rows
 * into a float buffer, then filters that buffer's columns into the result; the silhouette variant
 * runs the same two passes on alpha alone. Invalid sizes give an empty image, with both sides 0
 * and no bytes, instead of an error.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pt {

RectI RectI::intersected(const RectI& o) const {
    int x0 = std::max(x, o.x);
    int y0 = std::max(y, o.y);
    int x1 = std::min(right(), o.right());
    int y1 = std::min(bottom(), o.bottom());
    // Rectangles that merely touch count as disjoint. Both sides become 0 here, so row loops over
    // the result do not run and no negative width gets out.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Image Image::blank(int width, int height) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img._width = width;
    img._height = height;
    // The sides are widened before multiplying because the byte count can pass the int range:
    // 30000 x 30000 pixels need 3.6 billion bytes.
    img._pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return img;
}

Image Image::from_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    // Pixel access computes offsets from the sides alone, so a buffer of another length must not
    // become an image.
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4) return img;
    img._width = width;
    img._height = height;
    img._pixels = std::move(rgba);
    return img;
}

Rgba8 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Pixels lie row after row, four bytes each: in an image 10 wide, (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const std::uint8_t* p = &_pixels[(std::size_t(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set_pixel(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::memcpy(&_pixels[(std::size_t(y) * _width + x) * 4], value.data(), 4);
}

void Image::fill(Rgba8 value) {
    fill_rect(rect(), value);
}

void Image::fill_rect(RectI r, Rgba8 value) {
    // Clipping comes first because the loops below write through raw row pointers. A rectangle
    // wholly outside ends up with height 0 and writes nothing.
    r = r.intersected(rect());
    for (int y = r.y; y < r.bottom(); ++y) {
        std::uint8_t* row = &_pixels[(std::size_t(y) * _width + r.x) * 4];
        for (int x = 0; x < r.w; ++x) std::memcpy(row + x * 4, value.data(), 4);
    }
}

void Image::copy_rect(const Image& src, RectI src_rect, int dst_x, int dst_y) {
    src_rect = src_rect.intersected(src.rect());
    if (src_rect.empty()) return;
    // Clip against the destination, moving the source corner with it.
    RectI dst{dst_x, dst_y, src_rect.w, src_rect.h};
    RectI clipped = dst.intersected(rect());
    if (clipped.empty()) return;
    // What was cut off the left or top of the target is skipped in the source too: with src_rect.x
    // 10 and dst_x -3, clipped.x is 0 and reading starts at column 13.
    int sx = src_rect.x + (clipped.x - dst.x);
    int sy = src_rect.y + (clipped.y - dst.y);
    for (int y = 0; y < clipped.h; ++y) {
        const std::uint8_t* from = &src._pixels[(std::size_t(sy + y) * src._width + sx) * 4];
        std::uint8_t* to = &_pixels[(std::size_t(clipped.y + y) * _width + clipped.x) * 4];
        std::memmove(to, from, std::size_t(clipped.w) * 4);
    }
}

RectI Image::used_rect() const {
    // The bounds start inside out, so the first used pixel replaces them. x1 still at -1 after the
    // scan means that no pixel had alpha.
    int x0 = _width, y0 = _height, x1 = -1, y1 = -1;
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* row = &_pixels[std::size_t(y) * _width * 4];
        int first = -1, last = -1;
        for (int x = 0; x < _width; ++x) {
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        // Rows are visited top to bottom, so the latest used row is the lowest and needs no max.
        y1 = y;
    }
    if (x1 < 0) return {};
    // Both bounds are inclusive, hence the + 1: used columns 2 to 5 give a width of 4.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Image::cropped(RectI r) const {
    // Clipping before allocating makes the result the size of the part that exists, rather than
    // padding it with transparent pixels.
    r = r.intersected(rect());
    if (r.empty()) return {};
    Image out = blank(r.w, r.h);
    out.copy_rect(*this, r, 0, 0);
    return out;
}

void Image::flip_vertical() {
    std::size_t stride = std::size_t(_width) * 4;
    std::vector<std::uint8_t> tmp(stride);
    // Swaps rows from the outside in through one spare row. Going only to half the height keeps
    // pairs from being swapped back, and the middle row of an odd height stays put.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* a = &_pixels[y * stride];
        std::uint8_t* b = &_pixels[(_height - 1 - y) * stride];
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}

Image Image::half_level() const {
    if (empty()) return {};
    const int w = std::max(1, _width / 2), h = std::max(1, _height / 2);
    Image out = blank(w, h);
    const std::uint8_t* src = _pixels.data();
    std::uint8_t* dst = out._pixels.data();
    const std::size_t stride = std::size_t(_width) * 4;
    // A side of 1 pixel fails this test, since w is held at 1 and 1 is not 2, so it goes through
    // the weighted path below.
    if (_width == w * 2 && _height == h * 2) {
        // Even sides: each 2 x 2 block's mean, rounded to nearest.
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* r0 = src + std::size_t(y) * 2 * stride;
            const std::uint8_t* r1 = r0 + stride;
            // Adding 2 before dividing by 4 rounds the sum: 10 / 4 is 2.5, and (10 + 2) / 4 gives
            // 3.
            for (int x = 0; x < w; ++x, r0 += 8, r1 += 8, dst += 4)
                for (int c = 0; c < 4; ++c)
                    dst[c] = std::uint8_t((r0[c] + r0[c + 4] + r1[c] + r1[c + 4] + 2) / 4);
        }
        return out;
    }
    // Otherwise the two source pixels either side of each target centre and the second one's
    // weight, per axis (an odd side leaves target centres off the source's pixel edges).
    struct Tap {
        int a, b;
        float wb;
    };
    const auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<std::size_t>(to));
        const float scale = float(from) / float(to);
        for (int i = 0; i < to; ++i) {
            // Maps a target pixel's centre to source coordinates in which pixel centres are whole
            // numbers. From 5 to 2 the scale is 2.5: target 0 lands on 0.75 (pixels 0 and 1, wb
            // 0.75) and target 1 on 3.25 (pixels 3 and 4, wb 0.25).
            const float s = std::clamp((float(i) + 0.5f) * scale - 0.5f, 0.0f, float(from - 1));
            const int a = int(s);
            // The second tap is held on the last pixel, so a side of 1 reads pixel 0 twice instead
            // of running off the row.
            t[std::size_t(i)] = {a, std::min(a + 1, from - 1), s - float(a)};
        }
        return t;
    };
    const std::vector<Tap> tx = taps(_width, w), ty = taps(_height, h);
    for (const Tap& row : ty) {
        const std::uint8_t* r0 = src + std::size_t(row.a) * stride;
        const std::uint8_t* r1 = src + std::size_t(row.b) * stride;
        for (const Tap& col : tx) {
            const std::size_t a = std::size_t(col.a) * 4, b = std::size_t(col.b) * 4;
            for (int c = 0; c < 4; ++c) {
                const float top = r0[a + c] + (r0[b + c] - r0[a + c]) * col.wb;
                const float bottom = r1[a + c] + (r1[b + c] - r1[a + c]) * col.wb;
                *dst++ = std::uint8_t(std::lround(top + (bottom - top) * row.wb));
            }
        }
    }
    return out;
}

void Image::premultiply() {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        // The 127 rounds to nearest: colour 200 at alpha 128 is 25600 / 255, stored as 100. Alpha
        // 255 leaves a colour unchanged.
        for (int c = 0; c < 3; ++c) _pixels[i + c] = std::uint8_t((_pixels[i + c] * a + 127) / 255);
    }
}

void Image::unpremultiply() {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        // Alpha 0 would divide by zero, and its colour cannot be recovered anyway; at alpha 255
        // the two forms are equal.
        if (a == 0 || a == 255) continue;
        // The round trip is lossy: 100 at alpha 128 comes back as 199, not the 200 it may have
        // started as. The cap at 255 catches colours larger than their alpha, which would
        // otherwise wrap.
        for (int c = 0; c < 3; ++c)
            _pixels[i + c] = std::uint8_t(std::min(255u, (_pixels[i + c] * 255u + a / 2) / a));
    }
}

namespace {

// One axis of a separable resample: for each output sample, the source taps and weights.
struct Taps {
    // May be negative or reach past the last pixel; the resize loops clamp each tap to the edge.
    std::vector<int> start;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] weights per sample, laid out one after another
    // Index in weights of each sample's first weight.
    std::vector<std::size_t> offset;
};

float lanczos3(float x) {
    x = std::fabs(x);
    // The formula below is 0 / 0 at the centre, where its limit is 1.
    if (x < 1e-6f) return 1.0f;
    if (x >= 3.0f) return 0.0f;
    float px = std::numbers::pi_v<float> * x;
    return 3.0f * std::sin(px) * std::sin(px / 3.0f) / (px * px);
}

Taps make_taps(int src, int dst, Image::Filter filter) {
    Taps t;
    float scale = float(src) / float(dst);
    bool lanczos = filter == Image::Filter::Lanczos;
    // Widen the kernel when shrinking so every source pixel contributes.
    float support_scale = lanczos ? std::max(1.0f, scale) : 1.0f;
    float radius = lanczos ? 3.0f * support_scale : 1.0f;
    for (int i = 0; i < dst; ++i) {
        // Enlarging 4 to 8 puts the first centre at -0.25. The bilinear taps are then -1 and 0
        // with weights 0.25 and 0.75, and clamping sends both to pixel 0.
        float centre = (i + 0.5f) * scale - 0.5f;
        int lo = lanczos ? int(std::floor(centre - radius)) : int(std::floor(centre));
        int hi = lanczos ? int(std::ceil(centre + radius)) : lo + 1;
        t.start.push_back(lo);
        t.count.push_back(hi - lo + 1);
        t.offset.push_back(t.weights.size());
        float sum = 0;
        for (int s = lo; s <= hi; ++s) {
            float w = lanczos ? lanczos3((s - centre) / support_scale)
                              : std::max(0.0f, 1.0f - std::fabs(float(s) - centre));
            t.weights.push_back(w);
            sum += w;
        }
        // Scaling the weights to a sum of 1 keeps flat areas at their own level, as cut-off
        // Lanczos weights do not add up to exactly 1.
        if (sum != 0)
            for (int k = 0; k < t.count.back(); ++k) t.weights[t.offset.back() + k] /= sum;
    }
    return t;
}

}  // namespace

Image Image::_nearest(int width, int height) const {
    Image out = blank(width, height);
    // Whole-number arithmetic finds the source pixel under each target centre: from 4 rows to 2,
    // rows 0 and 1 read source rows 1 and 3. The 64-bit products cannot overflow for int sides.
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(
            int((std::int64_t(y) * 2 + 1) * _height / (std::int64_t(height) * 2)), _height - 1);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(
                int((std::int64_t(x) * 2 + 1) * _width / (std::int64_t(width) * 2)), _width - 1);
            std::memcpy(&out._pixels[(std::size_t(y) * width + x) * 4],
                        &_pixels[(std::size_t(sy) * _width + sx) * 4], 4);
        }
    }
    return out;
}

void Image::blend_over(const Image& src, int dst_x, int dst_y) {
    // After clipping, y - dst_y and target.x - dst_x are never negative, even when src starts
    // above or left of this image.
    const RectI target = RectI{dst_x, dst_y, src._width, src._height}.intersected(rect());
    for (int y = target.y; y < target.bottom(); ++y) {
        const std::uint8_t* s =
            src.data() + (std::size_t(y - dst_y) * src._width + std::size_t(target.x - dst_x)) * 4;
        std::uint8_t* d = data() + (std::size_t(y) * _width + std::size_t(target.x)) * 4;
        for (int x = target.x; x < target.right(); ++x, s += 4, d += 4) {
            const int sa = s[3];
            if (sa == 0) continue;
            if (sa == 255) {
                std::copy(s, s + 4, d);
                continue;
            }
            // In units of 255 * 255, so the weights stay whole numbers.
            const int da = d[3] * (255 - sa);
            // At least 255 here, because sa of 0 was skipped, so the divisions below are defined.
            // Source alpha 128 over an opaque pixel gives 32640 + 32385 = 65025, which is alpha
            // 255 again.
            const int out_a = sa * 255 + da;
            // Colours are divided by the combined alpha to stay straight. The sums stay below 17
            // million, well within int.
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * sa * 255 + d[c] * da + out_a / 2) / out_a);
            d[3] = std::uint8_t((out_a + 127) / 255);
        }
    }
}

Image Image::resized(int width, int height, Filter filter) const {
    if (empty() || width <= 0 || height <= 0) return {};
    if (width == _width && height == _height) return *this;
    if (filter == Filter::Nearest) return _nearest(width, height);
    // Premultiplied floats, so colour under transparent pixels never bleeds in.
    std::vector<float> src(_pixels.size());
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        float a = _pixels[i + 3] / 255.0f;
        src[i + 0] = _pixels[i + 0] / 255.0f * a;
        src[i + 1] = _pixels[i + 1] / 255.0f * a;
        src[i + 2] = _pixels[i + 2] / 255.0f * a;
        src[i + 3] = a;
    }
    Taps tx = make_taps(_width, width, filter);
    Taps ty = make_taps(_height, height, filter);
    // Holds the horizontal pass: already the target width, still the source height. Values stay
    // unclamped floats so that rounding happens once, at the end.
    std::vector<float> mid(std::size_t(width) * _height * 4, 0.0f);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < tx.count[x]; ++k) {
                int s = std::clamp(tx.start[x] + k, 0, _width - 1);
                float w = tx.weights[tx.offset[x] + k];
                const float* p = &src[(std::size_t(y) * _width + s) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
            }
            std::memcpy(&mid[(std::size_t(y) * width + x) * 4], acc, sizeof acc);
        }
    }
    Image out = blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[y]; ++k) {
                int s = std::clamp(ty.start[y] + k, 0, _height - 1);
                float w = ty.weights[ty.offset[y] + k];
                const float* p = &mid[(std::size_t(s) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
            }
            // Lanczos has negative weights, so sums can fall below 0 or rise above 1 near hard
            // edges.
            float a = std::clamp(acc[3], 0.0f, 1.0f);
            std::uint8_t* o = &out._pixels[(std::size_t(y) * width + x) * 4];
            o[3] = std::uint8_t(std::lround(a * 255.0f));
            for (int c = 0; c < 3; ++c) {
                float v = a > 0 ? std::clamp(acc[c] / a, 0.0f, 1.0f) : 0.0f;
                // A pixel whose alpha rounds to 0 is stored as transparent black, even if a trace
                // of colour was left.
                o[c] = o[3] ? std::uint8_t(std::lround(v * 255.0f)) : 0;
            }
        }
    }
    return out;
}

Image Image::resized_silhouette(int width, int height, Filter filter) const {
    if (empty() || width <= 0 || height <= 0) return {};
    // No filtering is needed in these cases, so the plain resize does the work and its colours are
    // whitened afterwards.
    if ((width == _width && height == _height) || filter == Filter::Nearest) {
        Image out = resized(width, height, filter);
        for (std::size_t i = 0; i < out._pixels.size(); i += 4)
            std::memset(&out._pixels[i], 255, 3);
        return out;
    }
    Taps tx = make_taps(_width, width, filter);
    Taps ty = make_taps(_height, height, filter);
    std::vector<float> mid(std::size_t(width) * _height, 0.0f);
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* row = &_pixels[std::size_t(y) * _width * 4];
        for (int x = 0; x < width; ++x) {
            float acc = 0;
            for (int k = 0; k < tx.count[x]; ++k) {
                const int s = std::clamp(tx.start[x] + k, 0, _width - 1);
                // Uses the same weights and tap order as the alpha channel in resized; changing
                // one without the other would make the two results differ.
                acc += row[std::size_t(s) * 4 + 3] / 255.0f * tx.weights[tx.offset[x] + k];
            }
            mid[std::size_t(y) * width + x] = acc;
        }
    }
    Image out = blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float acc = 0;
            for (int k = 0; k < ty.count[y]; ++k) {
                const int s = std::clamp(ty.start[y] + k, 0, _height - 1);
                acc += mid[std::size_t(s) * width + x] * ty.weights[ty.offset[y] + k];
            }
            std::uint8_t* o = &out._pixels[(std::size_t(y) * width + x) * 4];
            // Colour is white even where alpha comes out as 0, unlike resized, which writes black
            // there.
            std::memset(o, 255, 3);
            o[3] = std::uint8_t(std::lround(std::clamp(acc, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace pt
