#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace uiart {

// How a picture is stored: tintable layers keep only grey and alpha, opaque scenes no alpha.
enum class Store { Rgba, Rgb, GreyAlpha, Grey };

struct Picture {
    std::string path;  // under the data root
    int w = 0, h = 0;
    Store store = Store::Rgba;
    // Draws in shown pixels (0..w, 0..h); the surface is twice that size and scaled, and the
    // result is averaged down, so every edge is antialiased at four samples a pixel.
    std::function<void(cairo_t*)> draw;
    // Instead of drawing: straight-alpha RGBA of each pixel, worked out exactly.
    std::function<void(std::vector<uint8_t>& rgba, int w, int h)> pixels;
};

inline Picture pic(std::string path, int w, int h, std::function<void(cairo_t*)> draw,
                   Store store = Store::Rgba) {
    Picture p;
    p.path = std::move(path);
    p.w = w;
    p.h = h;
    p.store = store;
    p.draw = std::move(draw);
    return p;
}

struct Fonts {
    std::string logo;  // font file of the lettered logos
};

// Every picture of the interface, in path order.
std::vector<Picture> all_pictures(const Fonts& fonts);

// Families, each adding its pictures.
void add_logos(std::vector<Picture>& out, const Fonts& fonts);
void add_backgrounds(std::vector<Picture>& out);
void add_cards(std::vector<Picture>& out);
void add_icons(std::vector<Picture>& out);
void add_chat(std::vector<Picture>& out);
void add_glyphs(std::vector<Picture>& out);
void add_colour(std::vector<Picture>& out);

// Straight-alpha RGBA of a picture at its stored size.
std::vector<uint8_t> render(const Picture& p);
// PNG bytes in the picture's store, no time stamps.
std::vector<uint8_t> encode(const std::vector<uint8_t>& rgba, int w, int h, Store store);
// Straight-alpha RGBA of a PNG file; empty on failure.
std::vector<uint8_t> decode_file(const std::filesystem::path& path, int& w, int& h);

// The folders and files this step owns under the data root; a run clears them first.
const std::vector<std::string>& owned_paths();

// Writes every picture under the data root. Returns 0, or 1 with a reason printed.
int generate(const std::filesystem::path& out, const Fonts& fonts, int jobs);

// Contact sheet of every picture found under the data root, each with its path and size.
int sheet(const std::filesystem::path& data_root, const std::filesystem::path& out_png,
          const Fonts& fonts);

}  // namespace uiart
