#include "engine/platform/app.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/platform/app_notices.hpp"
#include "engine/platform/sdl_app_notices.hpp"

namespace pt {

namespace {

SDL_Window* try_context(const WindowConfig& config, bool gles, SDL_GLContext& context) {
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

App::App(WindowConfig config) {
    _window = GlWindow::open(config);
    if (!_window) return;
    _renderer = std::make_unique<Renderer>();
    _update_viewport();
    _tree.set_input_hook([this] { _pump_events(); });
    _tree.set_draw_hook([this] { _draw(); });
}

App::~App() {
    // The notices may be gone already; the quit hook checks _alive instead of being removed.
    _renderer.reset();
    _window.reset();
}

void App::set_notices(AppNotices* notices) {
    if (_notices && _quit_hook) _notices->disconnect(_quit_hook);
    _notices = notices;
    _quit_hook = 0;
    if (_notices)
        _quit_hook = _notices->on_quit([this, alive = std::weak_ptr<char>(_alive)] {
            if (alive.lock()) _running = false;
        });
}

void App::set_canvas_origin(Vector2 origin) {
    _auto_centre = false;
    _origin = origin;
}

Vector2 App::window_to_screen(Vector2 p) const {
    if (!_window) return p;
    Vector2 ws = _window->window_size(), ds = _window->drawable_size();
    Vector2 ratio{ws.x > 0 ? ds.x / ws.x : 1.0f, ws.y > 0 ? ds.y / ws.y : 1.0f};
    return _viewport.pixels_to_screen(p * ratio);
}

void App::_update_viewport() {
    _viewport = DesignViewport::fit(_window->drawable_size());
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
    _renderer->draw_tree(*_tree.root(), canvas);
    if (_capture) _last_frame = _renderer->read_window(canvas.width, canvas.height);
    _window->swap();
}

void App::frame() {
    if (!ok()) return;
    _tree.iterate();
}

int App::run() {
    if (!ok()) return 1;
    while (_running) frame();
    return 0;
}

}  // namespace pt
