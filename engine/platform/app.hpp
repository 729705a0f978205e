#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/design_viewport.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace pt {

class AppNotices;

struct WindowConfig {
    std::string title = "PipaTavi";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
};

// An SDL window with a current GL context: OpenGL 3.3 core where the system has it, else
// OpenGL ES 3.0.
class GlWindow {
public:
    // nullptr (with a logged error) when no window or context can be had.
    static std::unique_ptr<GlWindow> open(const WindowConfig& config);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl_window() const { return _window; }
    bool gles() const { return _gles; }
    // In pixels (may differ from the window size on high-density screens).
    Vector2 drawable_size() const;
    Vector2 window_size() const;
    void set_size(int width, int height);
    void swap();

private:
    GlWindow() = default;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _gles = false;
};

// The game's window and frame driver: pumps SDL events (app notices to the notices service,
// raw input to the input sink), runs the scene tree's frame, draws it and shows it. It is its
// tree's frame reader.
class App : public FrameReader {
public:
    using InputSink = std::function<void(const SDL_Event&)>;

    explicit App(WindowConfig config = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool ok() const { return _window && _renderer && _renderer->ok(); }
    SceneTree& tree() { return _tree; }
    Renderer& renderer() { return *_renderer; }
    GlWindow& window() { return *_window; }

    // Where low memory, pause, close, focus lost and back go; without one the close button
    // just ends the loop. The app hooks its exit to the notices' quit. Either may be destroyed
    // first; a replaced service must still exist when it is replaced.
    void set_notices(AppNotices* notices);
    // Mouse, touch, keys, text: every event that is not an app notice. With a notices service,
    // Escape is its back request and does not reach the sink. A touch also arrives as mouse
    // events (which == SDL_TOUCH_MOUSEID); the mouse makes no touch events.
    void set_input_sink(InputSink sink) { _input = std::move(sink); }

    // The design area's fit to the present window.
    const DesignViewport& viewport() const { return _viewport; }
    // Origin of the main canvas in screen units; by default the margin (pad), which centres the
    // design area. Setting it turns the automatic centring off.
    void set_canvas_origin(Vector2 origin);
    Vector2 canvas_origin() const { return _origin; }
    // A point in window coordinates (SDL mouse and touch positions) in screen units.
    Vector2 window_to_screen(Vector2 window_point) const;
    void set_clear_color(Color c) { _clear = c; }
    // Called after every change of the window's size, with the new fit.
    void set_resize_callback(std::function<void(const DesignViewport&)> cb) {
        _on_resize = std::move(cb);
    }

    // One frame: events, the tree's frame (which draws), then the picture is shown.
    void frame();
    // Frames until quit() or the window is closed; returns the exit code.
    int run();
    void quit() { _running = false; }
    bool running() const { return _running; }

    // The last drawn window frame (straight alpha, top row first). Capturing costs a read-back
    // per frame, so it is off until asked for; while it is on, every frame is drawn.
    void set_capture_frames(bool on) { _capture = on; }

    // A frame whose picture would be the one already shown is not drawn (the window keeps it),
    // and with vsync the rest of the frame is waited out instead of the display's swap. On by
    // default.
    void set_skip_still_frames(bool on);
    // Whether the last frame() drew the window.
    bool drew_last_frame() const { return _drew; }
    const Image& last_frame() const { return _last_frame; }
    // One read-back of the next drawn frame, however many callers asked for it.
    void read_next_frame(Callback done) override;

private:
    void _pump_events();
    void _update_viewport();
    void _draw();
    // Sleeps out the rest of a frame that showed nothing new, waking for input.
    void _wait_out_frame(std::uint64_t frame_start);

    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<Renderer> _renderer;
    SceneTree _tree;
    AppNotices* _notices = nullptr;
    std::uint64_t _quit_hook = 0;
    InputSink _input;
    DesignViewport _viewport;
    Vector2 _origin{};
    bool _auto_centre = true;
    Color _clear = Color::black();
    std::function<void(const DesignViewport&)> _on_resize;
    bool _running = true;
    bool _capture = false;
    bool _first_frame_shown = false;
    bool _vsync = true;
    bool _drew = false;
    Image _last_frame;
    std::vector<Callback> _frame_reads;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace pt
