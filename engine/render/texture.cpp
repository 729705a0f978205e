/*
 * Makes textures, counts the ones alive and their pixels, and passes their GL names on for
 * disposal when they die. Both factories take a fresh id and add to two process-wide totals; the
 * destructor takes the same amounts off again, and set_image adjusts the pixel total by the
 * difference. Nothing here calls GL, so a texture can be made or dropped with no context current.
 */
#include "engine/render/texture.hpp"

#include <atomic>

#include "engine/render/gl_garbage.hpp"
#include "engine/render/texture_stats.hpp"

namespace pt {

namespace {
std::atomic<std::uint64_t> g_next_id{1};
std::atomic<int> g_max_size{0};
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_pixels{0};

// Widened to 64 bits before multiplying: 70000 x 70000 is 4,900,000,000, past a 32-bit int. A
// negative side counts as 0.
std::int64_t pixels_of(int width, int height) {
    return std::int64_t(width > 0 ? width : 0) * (height > 0 ? height : 0);
}
}  // namespace

// The two loads are separate, so a texture made or dropped on another thread between them can show
// in one number and not the other.
TextureStats texture_stats() {
    return {g_live.load(std::memory_order_relaxed), g_pixels.load(std::memory_order_relaxed)};
}

TextureRef Texture::create(Image image) {
    TextureRef t(new Texture());
    t->_id = g_next_id.fetch_add(1, std::memory_order_relaxed);
    t->_width = image.width();
    t->_height = image.height();
    t->_image = std::move(image);
    g_live.fetch_add(1, std::memory_order_relaxed);
    g_pixels.fetch_add(pixels_of(t->_width, t->_height), std::memory_order_relaxed);
    return t;
}

TextureRef Texture::create_gpu_only(int width, int height) {
    TextureRef t(new Texture());
    t->_id = g_next_id.fetch_add(1, std::memory_order_relaxed);
    t->_width = width > 0 ? width : 0;
    t->_height = height > 0 ? height : 0;
    t->_gpu_only = true;
    g_live.fetch_add(1, std::memory_order_relaxed);
    g_pixels.fetch_add(pixels_of(t->_width, t->_height), std::memory_order_relaxed);
    return t;
}

Texture::~Texture() {
    // Must mirror what the factories and set_image added, or the totals drift over a long run.
    g_live.fetch_sub(1, std::memory_order_relaxed);
    g_pixels.fetch_sub(pixels_of(_width, _height), std::memory_order_relaxed);
    if (_gpu.framebuffer) gl_garbage_framebuffer(_gpu.context, _gpu.framebuffer);
    if (_gpu.name) gl_garbage_texture(_gpu.context, _gpu.name);
}

void Texture::set_image(Image image) {
    // Runs before _width and _height are overwritten, since the old size is needed for the
    // difference: 10x10 replaced by 20x10 adds 100.
    g_pixels.fetch_add(pixels_of(image.width(), image.height()) - pixels_of(_width, _height),
                       std::memory_order_relaxed);
    _width = image.width();
    _height = image.height();
    _image = std::move(image);
    _gpu_only = false;
    // _gpu is left alone; the revision moving away from the uploaded one is what marks the GPU
    // copy stale.
    ++_revision;
}

int Texture::max_size() {
    return g_max_size.load(std::memory_order_relaxed);
}
void Texture::set_max_size(int size) {
    g_max_size.store(size, std::memory_order_relaxed);
}

}  // namespace pt
