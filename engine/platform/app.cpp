/*
 * Opens an SDL window with a GL context and drives a scene tree's frames in it. The App
 * constructor hooks event pumping and drawing into the tree, so frame() just iterates the tree,
 * which calls back into _pump_events() and _draw(). _draw() records in _drew whether a picture was
 * shown, and frame() uses that to wait when no buffer swap paced the loop. If the window cannot be
 * opened the hooks are not set, ok() stays false, and frame() and run() return at once.
 */
#include "engine/platform/app.hpp"

#include <malloc.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/platform/app_notices.hpp"
#include "engine/platform/child_process.hpp"
#include "engine/platform/sdl_app_notices.hpp"
#include "engine/render/texture_stats.hpp"

namespace pt {

namespace {

// With PIPATAVI_STATS=SECONDS, a line that often of what a long-play run cannot read from
// /proc: the heap in use and the freed memory the allocator keeps (resident memory counts
// both), and the live textures with their pixels.
void log_stats_now_and_then() {
    // Read once, on the first call; an unset or non-numeric variable gives 0, which turns the
    // statistics off.
    static const double every = [] {
        const char* value = std::getenv("PIPATAVI_STATS");
        return value != nullptr ? std::atof(value) : 0.0;
    }();
    // Written as a negation so that NaN, which atof can return, also counts as off.
    if (!(every > 0)) return;
    static std::uint64_t next = 0;
    const std::uint64_t now = SDL_GetTicks64();
    if (now < next) return;
    // Counted from now rather than from the previous deadline, so a long stall gives one late line
    // and not a burst. A setting of 2.5 puts the next line at least 2500 ms away.
    next = now + std::uint64_t(every * 1000.0);
    const struct mallinfo2 heap = ::mallinfo2();
    const TextureStats textures = texture_stats();
    // Large blocks that the allocator maps directly are counted apart from the heap proper, so
    // both are added. Textures are reckoned at four bytes a pixel: 512 by 512 comes to 1024 KB.
    Log::infof("stats: heap_kb=%zu kept_free_kb=%zu textures=%lld texture_kb=%lld",
               (heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024,
               static_cast<long long>(textures.live),
               static_cast<long long>(textures.pixels * 4 / 1024));
}

// Makes one attempt with one GL profile. It returns either a window with its context or nullptr
// with no window left behind, so the caller can try again with the other profile.
SDL_Window* try_context(const WindowConfig& config, bool gles, SDL_GLContext& context) {
    // The attributes must be in place before the window is created, and the reset keeps a second
    // attempt from inheriting settings of the first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowConfig& config) {
    // A tap arrives once: touches also come as mouse events (marked SDL_TOUCH_MOUSEID), while
    // the mouse never makes touch events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::errorf("No display: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GlWindow> w(new GlWindow());
    // PIPATAVI_GL=es asks for the phone path on a desktop, to try it there.
    const char* want = std::getenv("PIPATAVI_GL");
    bool es_only = want && std::string_view(want) == "es";
    if (!es_only) w->_window = try_context(config, false, w->_context);
    // Reached with no window either because the desktop profile failed or because it was skipped
    // on request; both lead to the ES attempt.
    if (!w->_window) {
        w->_gles = true;
        w->_window = try_context(config, true, w->_context);
    }
    if (!w->_window) {
        Log::errorf("Could not open the game window with OpenGL 3.3 or OpenGL ES 3.0: %s",
                    SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was created for, and the video subsystem after both.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 GlWindow::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {float(w), float(h)};
}

Vector2 GlWindow::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {float(w), float(h)};
}

void GlWindow::set_size(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(_window);
}

App::App(WindowConfig config) : _vsync(config.vsync) {
    _window = GlWindow::open(config);
    // Leaving here keeps the hooks unset; they use the window and renderer without checking for
    // null.
    if (!_window) return;
    // The renderer is made only now, when open() has left a GL context current.
    _renderer = std::make_unique<Renderer>();
    _renderer->set_skip_unchanged(true);
    _update_viewport();
    _tree.set_input_hook([this] { _pump_events(); });
    _tree.set_draw_hook([this] { _draw(); });
    FrameReader::install(&_tree, this);
}

App::~App() {
    FrameReader::uninstall(&_tree, this);
    // The notices may be gone already; the quit hook checks _alive instead of being removed.
    _renderer.reset();
    // Must follow the renderer, since closing the window also deletes the GL context.
    _window.reset();
    // The app goes last: every handle of a child (a file dialog, a folder window) is gone by
    // now, and those children that have ended are waited for rather than left as zombies.
    ChildProcess::reap_dropped();
}

void App::set_notices(AppNotices* notices) {
    // The old service is called here, so it must still exist at this point.
    if (_notices && _quit_hook) _notices->disconnect(_quit_hook);
    _notices = notices;
    _quit_hook = 0;
    if (_notices)
        _quit_hook = _notices->on_quit([this, alive = std::weak_ptr<char>(_alive)] {
            // The weak pointer expires with the App, so a quit raised later does not write to a
            // destroyed object.
            if (alive.lock()) _running = false;
        });
}

void App::set_skip_still_frames(bool on) {
    if (_renderer) _renderer->set_skip_unchanged(on);
}

void App::set_canvas_origin(Vector2 origin) {
    // From now on _update_viewport() leaves the origin alone when the window changes size.
    _auto_centre = false;
    _origin = origin;
}

Vector2 App::window_to_screen(Vector2 p) const {
    if (!_window) return p;
    Vector2 ws = _window->window_size(), ds = _window->drawable_size();
    // SDL reports the mouse in window units while the viewport works in pixels. A window 1280 wide
    // with a drawable of 2560 has ratio 2, so x = 100 becomes pixel 200. A zero size falls back to
    // 1 to avoid dividing by zero.
    Vector2 ratio{ws.x > 0 ? ds.x / ws.x : 1.0f, ws.y > 0 ? ds.y / ws.y : 1.0f};
    return _viewport.pixels_to_screen(p * ratio);
}

void App::_update_viewport() {
    _viewport = DesignViewport::fit(_window->drawable_size());
    // The margin depends on the window's size, so the centred origin is taken anew with every fit.
    if (_auto_centre) _origin = _viewport.pad;
}

void App::_pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            _update_viewport();
            if (_on_resize) _on_resize(_viewport);
            continue;
        }
        // The system may have dropped what the window showed.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            _renderer->request_redraw();
        // The notices service gets the first look at an event, and what it takes does not reach
        // the input sink. Without a service, the quit event ends the loop directly.
        if (_notices) {
            if (raise_app_notice(*_notices, e)) continue;
            // On desktops Escape is the system's back request.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
                _notices->raise_back_request();
                continue;
            }
        } else if (e.type == SDL_QUIT) {
            _running = false;
            continue;
        }
        if (_input) _input(e);
    }
}

void App::_draw() {
    Vector2 px = _window->drawable_size();
    // Catches a change of drawable size that no resize event has announced yet, so the canvas and
    // the viewport agree for this frame.
    if (px != _viewport.window_pixels) {
        _update_viewport();
        if (_on_resize) _on_resize(_viewport);
    }
    WindowCanvas canvas;
    canvas.width = int(px.x);
    canvas.height = int(px.y);
    canvas.main_to_pixels = _viewport.canvas_to_pixels(_origin);
    canvas.screen_to_pixels = _viewport.screen_to_pixels();
    canvas.clear_color = _clear;
    // A read-back wants this frame's pixels in the back buffer, even when nothing changed.
    if (_capture || !_frame_reads.empty()) _renderer->request_redraw();
    std::optional<StartupTrace::Step> first;
    if (!_first_frame_shown) first.emplace("first frame's draw");
    // When nothing was drawn there is no swap, _drew stays false, and queued reads wait for a
    // later frame.
    if (!_renderer->draw_tree(*_tree.root(), canvas)) return;
    _drew = true;
    // Read before the swap, because the back buffer's contents are not defined after it.
    if (_capture) _last_frame = _renderer->read_window(canvas.width, canvas.height);
    std::vector<Callback> reads;
    // The queue is emptied before the callbacks run, so one that calls read_next_frame() again is
    // served by a later frame and does not alter the list being walked.
    reads.swap(_frame_reads);
    if (!reads.empty()) {
        const Image frame =
            _capture ? _last_frame : _renderer->read_window(canvas.width, canvas.height);
        for (Callback& done : reads)
            if (done) done(frame);
    }
    _window->swap();
    if (!_first_frame_shown) {
        // Ends the traced step after the swap, so that its span covers showing the picture too.
        first.reset();
        _first_frame_shown = true;
        StartupTrace::note("first frame drawn");
    }
}

void App::read_next_frame(Callback done) {
    // With no working window the callback runs at once, before this function returns, and gets an
    // empty image.
    if (!ok()) {
        if (done) done(Image());
        return;
    }
    _frame_reads.push_back(std::move(done));
}

void App::frame() {
    if (!ok()) return;
    // Taken before the tree runs, so that the wait can subtract the time this frame has already
    // used.
    const std::uint64_t start = SDL_GetPerformanceCounter();
    _drew = false;
    _tree.iterate();
    log_stats_now_and_then();
    // With vsync the swap normally paces the loop. A frame that drew nothing did not swap, and
    // without this wait run() would spin.
    if (!_drew && _vsync) _wait_out_frame(start);
}

void App::_wait_out_frame(std::uint64_t frame_start) {
    int hz = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window->sdl_window());
    // Stays at 60 when the display or its refresh rate is unknown.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const double spent =
        double(SDL_GetPerformanceCounter() - frame_start) / double(SDL_GetPerformanceFrequency());
    // At 60 Hz with 4 ms spent, 12.67 ms remain and are cut to 12. A frame that overran gives a
    // value of zero or less and is not followed by a wait.
    const int ms = int((1.0 / hz - spent) * 1000.0);
    // A null event leaves whatever arrives in the queue for the next frame's input phase.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

int App::run() {
    // A window or renderer that failed to start gives exit code 1. A quit during a frame takes
    // effect once that frame has finished.
    if (!ok()) return 1;
    while (_running) frame();
    return 0;
}

}  // namespace pt
