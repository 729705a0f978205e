#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/color.hpp"
#include "engine/core/node.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"

namespace pt {

class RenderTarget;

// Where the window's canvases go: the drawable size in pixels and the two canvas spaces.
struct WindowCanvas {
    int width = 0;
    int height = 0;
    Transform2D main_to_pixels;    // the main canvas (design area, centred)
    Transform2D screen_to_pixels;  // overlay canvas layers
    Color clear_color = Color::black();
};

// Draws scene trees with GL: render targets first, then the window's canvases in layer order.
// Needs its context current on the calling (main) thread for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running app, for read-backs from nodes; null when there is none.
    static Renderer* current();

    bool ok() const { return _device.ok(); }
    GlDevice& device() { return _device; }
    int max_texture_size() const { return _device.max_texture_size(); }

    // Off: one draw per primitive (to measure what batching saves).
    void set_batching(bool on) { _batching = on; }
    bool batching() const { return _batching; }

    // One frame of a tree: every render target due this frame, then the window. Gives whether
    // the window was drawn: with skipping on, a window picture that would come out exactly as
    // the last one drawn is not drawn again (the window keeps showing it).
    bool draw_tree(Node& root, const WindowCanvas& window);

    // Off by default, so benchmarks and read-backs of the renderer always draw; the app turns it
    // on for its window.
    void set_skip_unchanged(bool on) {
        // The picture compared against is only kept while skipping; a stale one must not count.
        if (on && !_skip_unchanged) _redraw = true;
        _skip_unchanged = on;
    }
    bool skip_unchanged() const { return _skip_unchanged; }
    // The next draw_tree draws the window whatever it holds (its pixels may have been lost).
    void request_redraw() { _redraw = true; }

    // Draws recorded content into the window (flip: GL's rows run bottom-up) or into a
    // target texture. clear: fill first.
    void render_to_window(const Painter& painter, int width, int height,
                          std::optional<Color> clear);
    void render_to_texture(const Painter& painter, const Texture& target,
                           std::optional<Color> clear);

    // GL draw calls of the last draw_tree (or of the render_* calls since the last one).
    std::uint64_t draw_calls_last_frame() const { return _last_frame_calls; }
    std::uint64_t draw_calls_total() const { return _total_calls; }
    // Window frames drawn, and those left out because nothing in them had changed.
    std::uint64_t frames_drawn() const { return _frames; }
    std::uint64_t frames_skipped() const { return _skipped; }

    // The window's back buffer as drawn so far this frame (call before the swap), straight
    // alpha, top row first.
    Image read_window(int width, int height);
    // A texture's pixels, straight alpha: the CPU copy, or a read-back for a GPU-only one.
    Image read_texture(const Texture& texture);

private:
    void _render(const Painter& painter, unsigned framebuffer, int width, int height, bool flip,
                 std::optional<Color> clear);
    void _draw_batch(const Painter& painter, const DrawBatch& b, int width, int height, bool flip);
    void _copy_screen(int width, int height);
    void _draw_canvases(Node& root, RenderTarget* owner, const WindowCanvas* window);
    unsigned _framebuffer_for(const Texture& texture);
    void _draw_items(Node& canvas_root);
    // The clip in canvas space that the ancestors of a node impose, if any.
    std::optional<RectF> _clip_above(Node* node, Node* canvas_root);
    std::unordered_map<Node*, std::optional<RectF>> _clip_memo;
    // Everything that decides the window's pixels, as bytes, for the frame just recorded.
    void _sign_window(const WindowCanvas& window, std::string& out) const;
    bool _skip_unchanged = false;
    bool _redraw = true;
    std::string _signature;
    std::string _last_signature;
    std::uint64_t _skipped = 0;

    GlDevice _device;
    Painter _painter;
    TextureRef _white;
    bool _batching = true;
    std::uint64_t _frame_calls = 0;
    std::uint64_t _last_frame_calls = 0;
    std::uint64_t _total_calls = 0;
    std::uint64_t _frames = 0;
    unsigned _screen_tex = 0;
    int _screen_w = 0, _screen_h = 0;
    // Uniform state last sent, so unchanged materials are not sent again.
    const Material* _sent_material = nullptr;
    std::uint64_t _sent_revision = 0;
    const ParamSet* _sent_instance = nullptr;
    unsigned _sent_program = 0;
};

}  // namespace pt
