#include "engine/render/texture.hpp"

#include <atomic>

#include "engine/render/gl_garbage.hpp"

namespace pt {

namespace {
std::atomic<std::uint64_t> g_next_id{1};
std::atomic<int> g_max_size{0};
}  // namespace

TextureRef Texture::create(Image image) {
    TextureRef t(new Texture());
    t->_id = g_next_id.fetch_add(1, std::memory_order_relaxed);
    t->_width = image.width();
    t->_height = image.height();
    t->_image = std::move(image);
    return t;
}

TextureRef Texture::create_gpu_only(int width, int height) {
    TextureRef t(new Texture());
    t->_id = g_next_id.fetch_add(1, std::memory_order_relaxed);
    t->_width = width > 0 ? width : 0;
    t->_height = height > 0 ? height : 0;
    t->_gpu_only = true;
    return t;
}

Texture::~Texture() {
    if (_gpu.framebuffer) gl_garbage_framebuffer(_gpu.context, _gpu.framebuffer);
    if (_gpu.name) gl_garbage_texture(_gpu.context, _gpu.name);
}

void Texture::set_image(Image image) {
    _width = image.width();
    _height = image.height();
    _image = std::move(image);
    _gpu_only = false;
    ++_revision;
}

int Texture::max_size() {
    return g_max_size.load(std::memory_order_relaxed);
}
void Texture::set_max_size(int size) {
    g_max_size.store(size, std::memory_order_relaxed);
}

}  // namespace pt
