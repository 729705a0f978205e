#include "engine/render/render_target.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"

namespace pt {

RenderTarget::RenderTarget(std::string name, int width, int height)
    : CanvasLayer(std::move(name), 0),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _texture(Texture::create_gpu_only(_width, _height)) {}

RenderTarget::RenderTarget(const RenderTarget& other)
    : CanvasLayer(other),
      _width(other._width),
      _height(other._height),
      _transparent(other._transparent),
      _clear(other._clear),
      _mode(other._mode),
      _requested(other._mode != UpdateMode::OnRequest || other._requested),
      _texture(Texture::create_gpu_only(_width, _height)) {}

void RenderTarget::set_size(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _texture = Texture::create_gpu_only(_width, _height);
    _requested = true;
}

void RenderTarget::set_update_mode(UpdateMode m) {
    _mode = m;
    if (m == UpdateMode::Once) _requested = true;
}

bool RenderTarget::wants_draw() const {
    return _mode == UpdateMode::Always || _requested;
}

void RenderTarget::mark_drawn() {
    ++_draws;
    _requested = false;
}

Image RenderTarget::read_image() const {
    Renderer* r = Renderer::current();
    if (!r || _draws == 0) return {};
    return r->read_texture(*_texture);
}

}  // namespace pt
