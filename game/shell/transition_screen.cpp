#include "game/shell/transition_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/containers.hpp"
#include "game/figure/figure_services.hpp"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pt {

namespace {

void give_back_freed_memory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace

TransitionScreen::TransitionScreen(ScreenRegistry& screens, BusyIndicator& busy,
                                   std::function<void()> suspend_pose_animation)
    : CanvasLayer("TransitionScreen", LAYER),
      _screens(screens),
      _busy(busy),
      _suspend_pose(std::move(suspend_pose_animation)) {
    _fade = make<ColorRect>("FadeRect", Color(0, 0, 0, 0));
    _fade->set_preset(LayoutPreset::FullRect);
    _fade->set_mouse_filter(MouseFilter::Ignore);
}

TransitionScreen::~TransitionScreen() = default;

void TransitionScreen::on_enter_tree() {
    set_layer(LAYER);
    // A change asked for before the service joined the tree starts now.
    if (_next && !_running) {
        _running = true;
        start_task(_drive());
    }
}

bool TransitionScreen::blocks_input() const {
    return _fade->mouse_filter() == MouseFilter::Stop;
}

void TransitionScreen::_block(bool on) {
    _fade->set_mouse_filter(on ? MouseFilter::Stop : MouseFilter::Ignore);
}

void TransitionScreen::stash_scene(const std::string& path, std::shared_ptr<LoadedScreen> packed) {
    if (!packed) return;
    _stash[path] = std::move(packed);
}

void TransitionScreen::change_scene(const std::string& path, bool wait) {
    _next = Request{path, wait};
    if (_running || !is_inside_tree()) return;
    _running = true;
    start_task(_drive());
}

void TransitionScreen::lift_curtain() {
    // Only the change waiting for its screen, or none at all, gives the input back: a late
    // call from a screen being replaced must not open a curtain that is still coming down.
    if (!_running || _waiting_for_lift) _block(false);
    safe_to_lift.emit();
}

std::shared_ptr<LoadedScreen> TransitionScreen::_take_stashed(const std::string& path) {
    auto it = _stash.find(path);
    if (it == _stash.end()) return nullptr;
    std::shared_ptr<LoadedScreen> packed = std::move(it->second);
    _stash.erase(it);
    return packed;
}

std::shared_ptr<Tween> TransitionScreen::_fade_to(float alpha) {
    auto tween = tree()->create_tween(this);
    ColorRect* fade = _fade;
    tween->tween_property<float>([fade] { return fade->color.a; },
                                 [fade](float a) { fade->color.a = a; }, alpha, FADE_SECONDS);
    return tween;
}

void TransitionScreen::_enter(std::unique_ptr<Node> screen) {
    // The new screen joins the tree at the end of this frame, after the wait below is in place,
    // so a screen that lifts the curtain during its set-up is always heard.
    auto held = std::make_shared<std::unique_ptr<Node>>(std::move(screen));
    tree()->frame_drawn.connect_once(this, [this, held] {
        Node* added = tree()->root()->add_child(std::move(*held));
        // For scripts that drive the game from outside (tools/soak) and need to know where
        // they are.
        Log::debugf("screen entered: %s",
                    added->key_or<std::string>(ScreenRegistry::SCREEN_KEY, "").c_str());
        screen_entered.emit(added);
    });
}

Task TransitionScreen::_drive() {
    while (_next) {
        const Request request = *_next;
        _next.reset();

        if (_suspend_pose) _suspend_pose();
        _block(true);
        {
            auto tween = _fade_to(1.0f);
            co_await wait_signal(tween->finished);
        }
        BusyScope busy(_busy);
        // One frame of spinner on black before the heavy work.
        co_await wait_frames(1);

        if (Node* old = ScreenRegistry::current_screen(*tree())) old->queue_free();

        ScreenError error = ScreenError::None;
        std::unique_ptr<Node> screen;
        auto attempt = [&](std::shared_ptr<LoadedScreen> packed) {
            if (screen || !packed) return;
            screen = packed->instantiate();
            if (!screen) error = ScreenError::BuildFailed;
        };
        if (auto stashed = _take_stashed(request.path)) {
            attempt(stashed);
        } else if (_screens.request(request.path)) {
            while (_screens.status(request.path) == LoadStatus::InProgress) co_await wait_frames(1);
            attempt(_screens.fetch(request.path));
        } else {
            attempt(_screens.load_now(request.path, &error));
        }
        if (!screen) attempt(_screens.load_now(request.path, &error));
        if (!screen && request.path != MAIN_MENU) attempt(_screens.load_now(MAIN_MENU, &error));

        bool wait = request.wait;
        if (screen) {
            _enter(std::move(screen));
        } else {
            Log::errorf("TransitionScreen: scene failed to load: %s (error %d)",
                        request.path.c_str(), int(error));
            wait = false;
        }

        if (wait) {
            auto lifted = std::make_shared<bool>(false);
            const ConnectionId id = safe_to_lift.connect_once(this, [lifted] { *lifted = true; });
            _waiting_for_lift = true;
            double waited = 0.0;
            while (!*lifted && waited < LIFT_TIMEOUT) {
                co_await wait_frames(1);
                waited += tree()->last_delta();
            }
            _waiting_for_lift = false;
            safe_to_lift.disconnect(id);
        } else {
            co_await wait_frames(2);
        }

        // The old screen is gone by now; what it freed goes back to the system while the
        // curtain is still down, or the allocator keeps it and each visit to a big screen
        // leaves the game's resident memory higher (the soak showed it).
        give_back_freed_memory();
        busy.release();
        {
            auto tween = _fade_to(0.0f);
            co_await wait_signal(tween->finished);
        }
        _block(false);
    }
    _running = false;
}

}  // namespace pt
