#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pt {

// A rectangle of whole pixels; w or h of 0 or less is empty.
struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    RectI intersected(const RectI& o) const;
    bool operator==(const RectI&) const = default;
};

using Rgba8 = std::array<std::uint8_t, 4>;

// A picture in memory: 8 bits per channel, RGBA, straight (not premultiplied) alpha, rows top
// to bottom with no padding.
class Image {
public:
    // Nearest takes each target pixel from the source pixel under its centre, unblended.
    enum class Filter { Bilinear, Lanczos, Nearest };

    Image() = default;
    // A fully transparent image; sizes of 0 or less give an empty image.
    static Image blank(int width, int height);
    // Takes ownership of width * height * 4 bytes; a size mismatch gives an empty image.
    static Image from_pixels(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    RectI rect() const { return {0, 0, _width, _height}; }

    const std::uint8_t* data() const { return _pixels.data(); }
    std::uint8_t* data() { return _pixels.data(); }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::size_t byte_size() const { return _pixels.size(); }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 pixel(int x, int y) const;
    void set_pixel(int x, int y, Rgba8 value);
    void fill(Rgba8 value);
    void fill_rect(RectI r, Rgba8 value);

    // Copies src_rect of src to (dst_x, dst_y), replacing pixels (no blending), clipped to
    // both images.
    void copy_rect(const Image& src, RectI src_rect, int dst_x, int dst_y);
    // Draws src over this image with its top-left at (dst_x, dst_y), straight-alpha "over"
    // compositing, clipped to this image; each channel rounded to the nearest step.
    void blend_over(const Image& src, int dst_x, int dst_y);
    // The smallest rectangle holding every pixel whose alpha is not 0; empty when none is.
    RectI used_rect() const;
    // A new image of r (clipped to this image); empty when nothing is left.
    Image cropped(RectI r) const;
    // Resampled in premultiplied space so transparent pixels never darken the edges.
    Image resized(int width, int height, Filter filter = Filter::Bilinear) const;
    // The same resize of a white silhouette: the alpha channel filtered exactly as `resized`
    // filters it, every colour channel 255. Equal to whitening the result of `resized`, for a
    // quarter of its work and memory.
    Image resized_silhouette(int width, int height, Filter filter = Filter::Bilinear) const;

    // The next level of a mip chain: each side halved (rounded down, at least 1 pixel), each
    // pixel the linear blend of the source at its centre, as a GPU makes its mip levels: the
    // mean of each 2 x 2 block when both sides are even. Channels are filtered as they are,
    // so give it premultiplied pixels for pictures with transparency.
    Image half_level() const;

    void flip_vertical();
    void premultiply();
    void unpremultiply();

    bool operator==(const Image&) const = default;

private:
    Image _nearest(int width, int height) const;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace pt
