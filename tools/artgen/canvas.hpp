#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace artgen {

constexpr int CANVAS_W = 1120;
constexpr int CANVAS_H = 1180;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// One drawing surface per layer name ("c1".."c8", "lineart", or an overlay name), made on first
// use at full canvas size.
class LayerSet {
public:
    LayerSet() = default;
    LayerSet(const LayerSet&) = delete;
    LayerSet& operator=(const LayerSet&) = delete;
    ~LayerSet();

    cairo_t* layer(const std::string& name);
    const std::map<std::string, cairo_surface_t*>& surfaces() const { return _surfaces; }

    // Scales and turns everything drawn from now on about a point of the canvas.
    void set_base(double cx, double cy, double scale, double turn);

private:
    cairo_matrix_t _base;
    bool _has_base = false;
    std::map<std::string, cairo_surface_t*> _surfaces;
    std::map<std::string, cairo_t*> _contexts;
};

// Bounding box of the pixels whose alpha is above 0; empty when there are none.
Rect alpha_bounds(cairo_surface_t* surface);

// Replaces every pixel of an ARGB32 surface (premultiplied) by `f` of it, in place.
void map_pixels(cairo_surface_t* surface, const std::function<uint32_t(uint32_t)>& f);

// Mirrors a surface about its vertical centre line, in place.
void flip_horizontal(cairo_surface_t* surface);

// Grows a rectangle by `by` on every side and clips it to the canvas.
Rect grow_clip(const Rect& r, int by, int w = CANVAS_W, int h = CANVAS_H);

// PNG bytes of a rectangle of an ARGB32 surface (straight alpha RGBA, no time stamps).
std::vector<uint8_t> encode_png(cairo_surface_t* surface, const Rect& r, int level = 3);

// Writes the whole surface as a PNG file; false when the file could not be written.
bool save_png(cairo_surface_t* surface, const std::filesystem::path& path);

// PNG bytes of the rectangle scaled down so that its longer side is at most `max_side`; line art
// shrunk a lot is thickened so that it still reads at that size.
std::vector<uint8_t> encode_thumb(cairo_surface_t* surface, const Rect& r, int max_side,
                                  bool line_art = false);

// Decodes PNG bytes into an ARGB32 surface (premultiplied); nullptr on failure.
cairo_surface_t* decode_png(const std::vector<uint8_t>& bytes);

}  // namespace artgen
