#pragma once

#include <cstdint>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/color.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace pt {

// An off-screen picture: its 2D descendants draw into its texture, in its own canvas space
// (origin at the picture's top-left, one unit per pixel), never into the window. Show it with a
// Sprite carrying texture(); read its pixels back with read_image() once it has been drawn.
class RenderTarget : public CanvasLayer {
    PT_NODE_COPY(RenderTarget)
public:
    enum class UpdateMode {
        Always,     // every frame
        Once,       // the next frame, then never again
        OnRequest,  // only in frames after request_update()
    };

    explicit RenderTarget(std::string name = {}, int width = 512, int height = 512);
    // A copy draws into a picture of its own.
    RenderTarget(const RenderTarget& other);

    int width() const { return _width; }
    int height() const { return _height; }
    // A new size gives a new (blank) texture.
    void set_size(int width, int height);

    bool transparent() const { return _transparent; }
    void set_transparent(bool t) { _transparent = t; }
    // Used when not transparent.
    Color clear_color() const { return _clear; }
    void set_clear_color(Color c) { _clear = c; }

    UpdateMode update_mode() const { return _mode; }
    void set_update_mode(UpdateMode m);
    void request_update() { _requested = true; }

    // The picture; GPU-only, premultiplied on the GPU like every texture.
    const TextureRef& texture() const { return _texture; }
    // The drawn picture, straight alpha, top row first; empty before the first draw or without
    // a running renderer.
    Image read_image() const;

    // How many times it has been drawn.
    std::uint64_t draw_count() const { return _draws; }

    // Renderer side: whether this frame draws it, and the mark that it was drawn.
    bool wants_draw() const;
    void mark_drawn();

private:
    int _width;
    int _height;
    bool _transparent = true;
    Color _clear = Color::black();
    UpdateMode _mode = UpdateMode::Always;
    bool _requested = true;
    std::uint64_t _draws = 0;
    TextureRef _texture;
};

}  // namespace pt
