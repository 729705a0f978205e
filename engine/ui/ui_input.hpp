#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/input_event.hpp"

// The SDL event type, declared so the router's users need no SDL header.
union SDL_Event;

namespace pt {

class App;
class AppNotices;
class ScreenKeyboard;

// Routes input to the UI of one scene tree, in three passes: `before_controls` listeners
// (which may consume), then the control under the pointer or with the focus (bubbling up
// through controls that pass), then `unhandled` listeners for what no control took.
//
// Each physical tap arrives once: touches and mouse presses that SDL emulates from each other
// are dropped. A control that takes a press keeps the pointer until the release; a scroll
// area above it may take the pointer over once it moves past its dead zone, and the control
// then gets a PointerCancel instead of a release.
class UiInput {
public:
    explicit UiInput(SceneTree& tree);
    ~UiInput();
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // The router of a tree, or null.
    static UiInput* of(const SceneTree* tree);
    SceneTree& tree() { return _tree; }

    Signal<InputEvent&> before_controls;
    // A pointer event once every `before_controls` listener has seen it (handled when one
    // consumed it), for watchers that act only on what reaches the controls.
    Signal<const InputEvent&> before_controls_done;
    Signal<InputEvent&> unhandled;

    // Feeds one event through the three passes.
    void dispatch(InputEvent event);
    // Turns an SDL event into UI events (window coordinates mapped to the screen).
    void handle_sdl(const SDL_Event& e);
    // Uses the app's event pump, its window mapping and its canvas origin.
    void attach(App& app);
    // Focus lost ends every gesture; the back request becomes the cancel action.
    void attach_notices(AppNotices& notices);
    void set_screen_keyboard(ScreenKeyboard* keyboard) { _keyboard = keyboard; }
    // How SDL window coordinates become screen units (tests may leave the identity).
    void set_window_mapping(std::function<Vector2(Vector2)> to_screen,
                            std::function<Vector2()> window_size);

    // Lays out every control of the tree now.
    void layout();

    // The topmost control that takes pointer input at a screen point; null over nothing.
    Control* control_at(Vector2 screen) const;
    struct Hit {
        Control* control = nullptr;
        UiKind kind = UiKind::Plain;
    };
    Hit hit(Vector2 screen) const;

    Control* focused() const { return _focus.get(); }
    void set_focus(Control* c);
    Control* hovered() const { return _hover.get(); }
    // Moves the focus to the next (or previous) visible control that takes any focus, in tree
    // order, wrapping; Tab and Shift+Tab do it when the focused control leaves them.
    void focus_next(int direction = 1);
    Control* pointer_owner(int pointer) const;
    // Ends every press and drag: owners get a PointerCancel.
    void cancel_pointers();

    // Cursor shape: the hovered control's unless an override is set.
    void set_cursor_override(std::optional<CursorShape> shape);
    CursorShape cursor() const { return _cursor; }
    std::function<void(CursorShape)> cursor_sink;

    double long_press_seconds = 0.5;
    float long_press_slop = 24;
    // Once a frame: long presses, and the layout (late in the frame, before drawing).
    void tick();

private:
    // A control the router remembers: null once it is freed, queued or out of the tree.
    struct Ref {
        NodeRef<Control> control;
        Ref() = default;
        explicit Ref(Control* c) : control(c) {}
        Control* get() const {
            Control* c = control.get();
            return c && c->is_inside_tree() ? c : nullptr;
        }
    };
    struct PointerState {
        Vector2 start, last;
        double since = 0;
        bool long_fired = false;
        bool far = false;
        bool touch = false;
        Ref owner;
    };

    void _dispatch_pointer(InputEvent& ev);
    void _dispatch_focused(InputEvent& ev);
    bool _bubble(Control* from, InputEvent& ev, Control** taker);
    void _deliver(Control* c, InputEvent& ev);
    void _update_hover(Vector2 screen, bool from_touch);
    void _apply_cursor();
    void _pinch(const InputEvent& ev);
    int _finger_pointer(std::int64_t finger);

    SceneTree& _tree;
    std::map<int, PointerState> _pointers;
    std::map<std::int64_t, int> _fingers;
    float _pinch_distance = 0;
    Ref _focus;
    Ref _hover;
    std::optional<CursorShape> _override;
    CursorShape _cursor = CursorShape::Arrow;
    std::function<Vector2(Vector2)> _to_screen;
    std::function<Vector2()> _window_size;
    std::function<Vector2()> _origin_source;
    std::function<Vector2()> _visible_source;
    ScreenKeyboard* _keyboard = nullptr;
    Node* _clock_node = nullptr;
    std::uint64_t _laid_out_frame = ~std::uint64_t(0);
    std::shared_ptr<UiInput*> _self = std::make_shared<UiInput*>(this);
    friend class UiClockNode;
};

// One listener on a pass of a tree's router (`before_controls` or `unhandled`). It lets go
// through the router looked up again, so stopping is safe after the router is gone (a tree
// shutting down). A copy starts out not listening.
class UiInputListener {
public:
    using Pass = Signal<InputEvent&> UiInput::*;
    explicit UiInputListener(Pass pass) : _pass(pass) {}
    UiInputListener(const UiInputListener& o) : _pass(o._pass) {}
    UiInputListener& operator=(const UiInputListener&) = delete;
    ~UiInputListener() { stop(); }

    // Stops any earlier listening, then connects `fn` for `owner` on its tree's router; does
    // nothing when the owner's tree has none.
    void listen(const Node& owner, Signal<InputEvent&>::Slot fn);
    void stop();

private:
    Pass _pass;
    ConnectionId _id = 0;
    const SceneTree* _tree = nullptr;
};

}  // namespace pt
