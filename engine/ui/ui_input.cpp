/*
 * Turns SDL events into UI events and hands them to the listeners and controls of one scene tree.
 * handle_sdl maps window coordinates and calls dispatch, which lays out first if this frame has no
 * layout yet, then sends pointer events by owner or position and the rest by focus. The records in
 * _pointers join the calls of one gesture: a press creates a record, moves update it, a release or
 * cancel removes it. A clock node in the tree calls tick for long presses and layout late in the
 * frame. Controls remembered between events are held as Ref, since handlers may remove them.
 */
#include "engine/ui/ui_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/draw_list.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/app_notices.hpp"
#include "engine/platform/screen_keyboard.hpp"
#include "engine/render/render_target.hpp"

namespace pt {

namespace {

// Keyed by tree, so one router per tree is assumed. The pointers do not own: the constructor
// enters the router and the destructor takes it out.
std::map<const SceneTree*, UiInput*>& registry() {
    static std::map<const SceneTree*, UiInput*> r;
    return r;
}

// Accepts null, so set_focus can ask about a missing old or new focus.
bool is_text_entry(const Control* c) {
    return c && (c->kind() == UiKind::LineEdit || c->kind() == UiKind::TextEdit);
}

// Arrow leaves the switch by break, so it shares the final return with a value that matches no
// case.
SDL_SystemCursor sdl_cursor_of(CursorShape s) {
    switch (s) {
        case CursorShape::PointingHand:
            return SDL_SYSTEM_CURSOR_HAND;
        case CursorShape::IBeam:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case CursorShape::Cross:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case CursorShape::Move:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case CursorShape::Wait:
            return SDL_SYSTEM_CURSOR_WAIT;
        case CursorShape::Arrow:
            break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// Does nothing until SDL's video part is up, so a router can run without a window.
void set_sdl_cursor(CursorShape s) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    static std::map<CursorShape, SDL_Cursor*> made;
    // The entry starts null and is filled on first use, so a shape's cursor is created once. After
    // a failed creation it stays null and the next call tries again.
    SDL_Cursor*& c = made[s];
    if (!c) c = SDL_CreateSystemCursor(sdl_cursor_of(s));
    if (c) SDL_SetCursor(c);
}

}  // namespace

// Gives the router its two per-frame moments without taking over the tree's input hook.
class UiClockNode : public Node {
public:
    explicit UiClockNode(UiInput& ui) : Node("_UiInputClock"), _ui(&ui) {
        set_process(true);
        set_late_process(true);
    }
    // Cleared by the router's destructor, because this node may outlive the router until its
    // queued deletion is carried out.
    UiInput* _ui;

protected:
    void on_process(double) override {
        if (_ui) _ui->tick();
    }
    void on_late_process(double) override {
        if (_ui) _ui->layout();
    }
};

// The tree owns the clock node and the router keeps a plain pointer to it. cursor_sink is public
// and starts as the SDL cursor, so a caller can put its own in place.
UiInput::UiInput(SceneTree& tree) : _tree(tree) {
    registry()[&tree] = this;
    _clock_node = tree.root()->add(std::make_unique<UiClockNode>(*this));
    cursor_sink = set_sdl_cursor;
}

UiInput::~UiInput() {
    // Leaves the registry first, so UiInput::of no longer finds a router that is going away.
    registry().erase(&_tree);
    _self.reset();  // notice callbacks still queued with the clock node see it gone
    if (_clock_node && _clock_node->parent()) {
        static_cast<UiClockNode*>(_clock_node)->_ui = nullptr;
        _clock_node->queue_free();
    }
}

UiInput* UiInput::of(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto it = registry().find(tree);
    return it == registry().end() ? nullptr : it->second;
}

// Stops first, so one listener never holds two connections. The tree is remembered with the id
// because stop needs it to find the router again; with no router both stay cleared.
void UiInputListener::listen(const Node& owner, Signal<InputEvent&>::Slot fn) {
    stop();
    UiInput* ui = UiInput::of(owner.tree());
    if (!ui) return;
    _tree = owner.tree();
    _id = (ui->*_pass).connect(&owner, std::move(fn));
}

// Disconnects if the tree still has a router and otherwise just forgets the id. A second call does
// nothing, since the tree is already null and the id 0.
void UiInputListener::stop() {
    if (UiInput* ui = UiInput::of(_tree); ui && _id) (ui->*_pass).disconnect(_id);
    _id = 0;
    _tree = nullptr;
}

// to_screen maps window units to screen units; window_size scales finger positions, which SDL
// gives as fractions of the window.
void UiInput::set_window_mapping(std::function<Vector2(Vector2)> to_screen,
                                 std::function<Vector2()> window_size) {
    _to_screen = std::move(to_screen);
    _window_size = std::move(window_size);
}

// The lambdas hold plain pointers both ways: the app must outlive this router's layouts and
// events, and the router must outlive the events the app feeds to its sink.
void UiInput::attach(App& app) {
    App* a = &app;
    set_window_mapping([a](Vector2 p) { return a->window_to_screen(p); },
                       [a] { return a->window().window_size(); });
    _origin_source = [a] { return a->canvas_origin(); };
    _visible_source = [a] { return a->viewport().visible; };
    app.set_input_sink([this](const SDL_Event& e) { handle_sdl(e); });
    // Sets the screen area at once; later layouts refresh it from the two sources above.
    set_ui_screen(DesignViewport::DESIGN_SIZE, app.viewport().visible, app.canvas_origin());
}

// Both callbacks hold a weak reference to _self, so one that runs after the router is destroyed
// fails to lock and does nothing.
void UiInput::attach_notices(AppNotices& notices) {
    std::weak_ptr<UiInput*> self = _self;
    notices.on_focus_lost(
        [self] {
            if (auto s = self.lock()) (*s)->cancel_pointers();
        },
        _clock_node);
    notices.on_back_request(
        [self] {
            auto s = self.lock();
            if (!s) return;
            InputEvent ev;
            ev.type = InputType::Action;
            ev.action = Action::Cancel;
            (*s)->dispatch(ev);
        },
        _clock_node);
}

void UiInput::layout() {
    // Until attach is called both sources are empty, and the screen area stays as it was last set.
    if (_origin_source && _visible_source)
        set_ui_screen(DesignViewport::DESIGN_SIZE, _visible_source(), _origin_source());
    // Twice: a wrapped label's height depends on the width its container gave it, so the
    // second pass settles it in the same frame instead of one frame late.
    layout_controls(*_tree.root());
    layout_controls(*_tree.root());
    // Tells dispatch that events in this frame need no further layout.
    _laid_out_frame = _tree.frame_number();
}

namespace {

// The topmost control of one canvas under a point: the highest draw layer, then the latest in
// tree order, among visible controls that take the pointer. Transforms are built on the way
// down, and a clipping control the point misses hides its whole subtree.
struct Picker {
    // In the walked canvas's coordinates, with the canvas offset already taken off.
    Vector2 point;
    int best_z = 0;
    std::size_t best_order = 0, order = 0;
    Control* best = nullptr;

    // xf maps n's space to the canvas and z is the draw layer reached so far. n itself is not
    // tested, just its descendants.
    void walk(const Node& n, const Transform2D& xf, int z) {
        for (const auto& ch : n.children()) {
            // Canvas layers are left out here because control_at walks them separately, with their
            // own offset.
            if (ch->is_queued_for_deletion() || ch->as_canvas_layer()) continue;
            auto* n2 = ch->as_node2d();
            // A node that is not a Node2D adds no transform or layer, so its children get the ones
            // passed in.
            if (!n2) {
                walk(*ch, xf, z);
                continue;
            }
            if (!n2->visible()) continue;
            const Transform2D g = xf * n2->transform();
            // Under a parent at layer 2, a z_index of 3 gives 5 when relative and 3 when not.
            const int cz = n2->z_as_relative() ? z + n2->z_index() : n2->z_index();
            // Counts a parent before its children and siblings in turn, so at equal layers a child
            // beats its parent and a later sibling an earlier one.
            const std::size_t my_order = ++order;
            if (auto* c = n2->as_control()) {
                const bool inside = c->has_point(g.inverse().apply(point));
                if (inside && c->mouse_filter() != MouseFilter::Ignore &&
                    (!best || cz > best_z || (cz == best_z && my_order > best_order))) {
                    best = const_cast<Control*>(c);
                    best_z = cz;
                    best_order = my_order;
                }
                // Applies to controls that ignore the pointer as well: they cannot be picked, but
                // they still clip what lies inside them.
                if (c->clip_contents() && !inside) continue;
            }
            walk(*ch, g, cz);
        }
    }
};

}  // namespace

// Goes from the topmost canvas down and stops at the first that yields a control, so draw layers
// are compared within one canvas and never across two.
Control* UiInput::control_at(Vector2 screen) const {
    Node& root = *_tree.root();
    const auto canvases = canvases_in_draw_order(root);
    for (auto cit = canvases.rbegin(); cit != canvases.rend(); ++cit) {
        if (cit->layer && dynamic_cast<RenderTarget*>(cit->layer)) continue;
        Picker picker;
        // A screen point (300, 200) on a layer offset by (100, 50) becomes (200, 150).
        picker.point = screen - (cit->layer ? cit->layer->offset() : ui_canvas_origin());
        picker.walk(cit->layer ? static_cast<Node&>(*cit->layer) : root, Transform2D(), 0);
        if (picker.best) return picker.best;
    }
    return nullptr;
}

UiInput::Hit UiInput::hit(Vector2 screen) const {
    Hit h;
    h.control = control_at(screen);
    if (h.control) h.kind = h.control->kind();
    return h;
}

// Null when the pointer has no record, when no control took its press, or when the owner has left
// the tree.
Control* UiInput::pointer_owner(int pointer) const {
    auto it = _pointers.find(pointer);
    return it == _pointers.end() ? nullptr : it->second.owner.get();
}

// The new focus is stored before anyone is told, so a handler of the old control's loss that asks
// focused() already gets the new one.
void UiInput::set_focus(Control* c) {
    Control* old = _focus.get();
    if (old == c) return;
    _focus = Ref(c);
    if (old) {
        old->_on_focus_changed(false);
        old->focus_exited.emit();
    }
    if (c) {
        c->_on_focus_changed(true);
        c->focus_entered.emit();
    }
    if (_keyboard) {
        // Moving between two text entries calls show alone, so the keyboard is not told to hide in
        // between.
        if (is_text_entry(c)) {
            _keyboard->show();
        } else if (is_text_entry(old)) {
            _keyboard->hide();
        }
    }
}

void UiInput::set_cursor_override(std::optional<CursorShape> shape) {
    _override = shape;
    _apply_cursor();
}

void UiInput::_apply_cursor() {
    CursorShape s = CursorShape::Arrow;
    if (_override) {
        s = *_override;
    } else if (Control* h = _hover.get()) {
        s = h->cursor_shape();
    }
    // Pointer moves come here often, so the sink hears about changes of shape and not about
    // repeats.
    if (s == _cursor) return;
    _cursor = s;
    if (cursor_sink) cursor_sink(s);
}

// local is worked out anew for each receiver, because one event can visit several controls with
// different transforms.
void UiInput::_deliver(Control* c, InputEvent& ev) {
    ev.local = c->screen_to_local(ev.position);
    c->deliver(ev);
}

// Climbs from `from` through its parent controls until one handles the event or stops it by its
// filter, and returns true with that control in taker. On false taker is left untouched, so
// callers start it at null.
bool UiInput::_bubble(Control* from, InputEvent& ev, Control** taker) {
    for (Control* c = from; c; c = parent_control(*c)) {
        if (c->mouse_filter() == MouseFilter::Ignore) continue;
        if (!c->is_visible_in_tree()) continue;
        _deliver(c, ev);
        // The wheel goes on past controls that stop presses, up to one that scrolls.
        const bool stops = c->mouse_filter() == MouseFilter::Stop && ev.type != InputType::Wheel;
        if (ev.handled || stops) {
            if (taker) *taker = c;
            return true;
        }
    }
    return false;
}

// A touch leaves the hover and the cursor as they were.
void UiInput::_update_hover(Vector2 screen, bool from_touch) {
    if (from_touch) return;
    Control* now = control_at(screen);
    Control* old = _hover.get();
    if (now != old) {
        _hover = Ref(now);
        if (old) {
            old->_hovered = false;
            old->_on_hover_changed(false);
            old->mouse_exited.emit();
        }
        if (now) {
            now->_hovered = true;
            now->_on_hover_changed(true);
            now->mouse_entered.emit();
        }
    }
    // Runs even when the hovered control is the same, since it may now want another cursor shape.
    _apply_cursor();
}

// Works on its own copy, which the passes share by reference, so a `handled` set by one receiver
// is seen by the next step.
void UiInput::dispatch(InputEvent ev) {
    // An event can arrive before this frame's late layout; without this, hit tests would use the
    // places of an earlier frame.
    if (_laid_out_frame != _tree.frame_number()) layout();
    if (ev.is_pointer() || ev.type == InputType::Wheel) {
        _dispatch_pointer(ev);
        return;
    }
    // A pinch belongs to two pointers, so it starts at the control under its midpoint instead of
    // going to an owner.
    if (ev.type == InputType::Pinch) {
        before_controls.emit(ev);
        if (ev.handled) return;
        Control* taker = nullptr;
        if (_bubble(control_at(ev.position), ev, &taker)) return;
        unhandled.emit(ev);
        return;
    }
    _dispatch_focused(ev);
}

// The focused control gets the event without any bubbling to its parents, and is passed over while
// hidden.
void UiInput::_dispatch_focused(InputEvent& ev) {
    before_controls.emit(ev);
    if (ev.handled) return;
    if (Control* f = _focus.get()) {
        if (f->is_visible_in_tree()) {
            f->deliver(ev);
            if (ev.handled) return;
        }
    }
    // The focused control has had its chance at Tab by now. The press ends here without reaching
    // unhandled, while the release goes on to it.
    if (ev.type == InputType::Key && ev.pressed && ev.key == SDLK_TAB) {
        focus_next((ev.mods & KMOD_SHIFT) ? -1 : 1);
        return;
    }
    unhandled.emit(ev);
}

namespace {
// Lists controls in tree order. A hidden node drops its whole subtree, while a disabled control
// drops out alone and its children are still searched.
void collect_focusable(Node& n, std::vector<Control*>& out) {
    if (auto* c = n.as_control()) {
        if (!c->visible()) return;
        if (c->focus_mode() == FocusMode::All && !c->disabled()) out.push_back(c);
    } else if (auto* n2 = n.as_node2d(); n2 && !n2->visible()) {
        return;
    }
    for (const auto& ch : n.children())
        if (!ch->is_queued_for_deletion()) collect_focusable(*ch, out);
}
}  // namespace

void UiInput::focus_next(int direction) {
    std::vector<Control*> all;
    collect_focusable(*_tree.root(), all);
    if (all.empty()) return;
    const auto it = std::find(all.begin(), all.end(), _focus.get());
    // With nothing focused, starting at -1 forwards or at 0 backwards lands on the first or the
    // last control.
    long i = it == all.end() ? (direction > 0 ? -1 : 0) : long(it - all.begin());
    const long n = long(all.size());
    // C++ remainders can be negative, hence the added n: with n = 3, index 0 and direction -1, -1
    // % 3 is -1, and adding 3 gives index 2.
    i = ((i + direction) % n + n) % n;
    set_focus(all[std::size_t(i)]);
}

// Brings the pointer's record up to date, then hover and pinch, then asks before_controls, and at
// last delivers to the owner or, without one, to the control under the point. A record can exist
// without an owner, so the two are tested separately.
void UiInput::_dispatch_pointer(InputEvent& ev) {
    PointerState* st = nullptr;
    if (ev.type == InputType::PointerDown) {
        // A second press on a pointer whose release never came: end the first gesture.
        if (auto old = _pointers.find(ev.pointer); old != _pointers.end()) {
            if (Control* c = old->second.owner.get()) {
                InputEvent cancel = ev;
                cancel.type = InputType::PointerCancel;
                _deliver(c, cancel);
            }
        }
        PointerState fresh;
        fresh.start = fresh.last = ev.position;
        fresh.since = _tree.time();
        fresh.touch = ev.touch;
        // Overwrites any old record along with its owner. std::map keeps element addresses on
        // insertion, so st stays valid when another pointer goes down.
        st = &(_pointers[ev.pointer] = fresh);
    } else {
        auto it = _pointers.find(ev.pointer);
        if (it != _pointers.end()) st = &it->second;
    }
    if (st && ev.type == InputType::PointerMove) {
        // Has to come before last is overwritten: from (100, 50) to (104, 47) the step is (4, -3).
        ev.relative = ev.position - st->last;
        st->last = ev.position;
        // far stays set for the rest of the gesture, so coming back does not re-arm the long
        // press. With a slop of 24, a point (20, 15) from the start is 25 away and counts.
        if ((ev.position - st->start).length() > long_press_slop) st->far = true;
        ev.button_held = true;
    }
    if (ev.type == InputType::PointerMove || ev.type == InputType::PointerDown)
        _update_hover(ev.position, ev.touch);
    // Needs last already updated, as the distance is taken between last positions. Running before
    // the listeners lets a touch they consume still count towards a pinch.
    if (ev.touch && ev.type != InputType::PointerUp) _pinch(ev);

    const bool ends = ev.type == InputType::PointerUp || ev.type == InputType::PointerCancel;
    before_controls.emit(ev);
    before_controls_done.emit(ev);
    // A consumed press keeps its record without an owner, so later moves are still measured. A
    // consumed release must drop the record here, because of the early return.
    if (ev.handled) {
        if (ends) _pointers.erase(ev.pointer);
        return;
    }

    Control* owner = st ? st->owner.get() : nullptr;
    // An owned pointer stays with its owner even outside the owner's area, and its events do not
    // reach unhandled.
    if (owner && ev.type != InputType::PointerDown) {
        // Ancestors that watch their descendants' gestures (scroll areas) may take over.
        const bool keep = owner->_keeps_pointer();
        for (Control* a = parent_control(*owner); a; a = parent_control(*a)) {
            if (keep && ev.type == InputType::PointerMove) break;
            ev.local = a->screen_to_local(ev.position);
            if (a->_intercept(ev)) {
                InputEvent cancel = ev;
                cancel.type = InputType::PointerCancel;
                // _intercept may have marked the event handled, and the copy would carry that mark
                // to the old owner. The same event then goes to the new owner below.
                cancel.handled = false;
                _deliver(owner, cancel);
                st->owner = Ref(a);
                owner = a;
                break;
            }
        }
        ev.handled = false;
        _deliver(owner, ev);
        if (ends) _pointers.erase(ev.pointer);
        return;
    }

    // A cancel without an owner has no control to end, so it goes on to unhandled.
    Control* target = ev.type == InputType::PointerCancel ? nullptr : control_at(ev.position);
    if (target && ev.type == InputType::PointerDown) {
        // On a press the ancestors can just take note: their answer is not used, and handled is
        // cleared so the target still gets the press.
        for (Control* a = parent_control(*target); a; a = parent_control(*a)) {
            ev.local = a->screen_to_local(ev.position);
            a->_intercept(ev);
        }
        ev.handled = false;
    }
    Control* taker = nullptr;
    const bool taken = target && _bubble(target, ev, &taker);
    if (ev.type == InputType::PointerDown) {
        if (taken && st) st->owner = Ref(taker);
        Control* f = _focus.get();
        // A press taken by a control that cannot take focus, or by none, clears the focus, unless
        // the taker is the focused control or lies inside it.
        if (taken && taker->focus_mode() != FocusMode::None && !taker->disabled()) {
            set_focus(taker);
        } else if (f && f != taker && !(taker && f->is_ancestor_of(taker))) {
            set_focus(nullptr);
        }
    }
    if (ends) _pointers.erase(ev.pointer);
    if (!taken) unhandled.emit(ev);
}

// Works with exactly two touches. Any other number resets the distance, so the next pair starts
// afresh.
void UiInput::_pinch(const InputEvent& ev) {
    std::vector<Vector2> touches;
    for (auto& [id, p] : _pointers)
        if (p.touch) touches.push_back(p.last);
    if (touches.size() != 2) {
        _pinch_distance = 0;
        return;
    }
    const float d = (touches[0] - touches[1]).length();
    // The scale is the change since the previous event, not since the start: going from 100 to 110
    // apart gives 1.1. A press just stores the distance, so a second finger landing causes no
    // jump.
    if (_pinch_distance > 0 && d > 0 && ev.type == InputType::PointerMove) {
        InputEvent pe;
        pe.type = InputType::Pinch;
        pe.touch = true;
        pe.pointer = ev.pointer;
        pe.position = (touches[0] + touches[1]) * 0.5f;
        pe.pinch_scale = d / _pinch_distance;
        dispatch(pe);
    }
    _pinch_distance = d;
}

// The records are moved out first, so handlers that ask for a pointer's owner find none, and a
// gesture they start does not disturb the loop.
void UiInput::cancel_pointers() {
    auto pointers = std::move(_pointers);
    _pointers.clear();
    _pinch_distance = 0;
    for (auto& [id, p] : pointers) {
        InputEvent ev;
        ev.type = InputType::PointerCancel;
        ev.pointer = id;
        ev.touch = p.touch;
        ev.position = p.last;
        before_controls.emit(ev);
        if (Control* c = p.owner.get()) {
            // Owners must end their gesture even when a listener consumed the cancel.
            ev.handled = false;
            _deliver(c, ev);
        }
    }
}

// Fires once per press that has stayed near its start: pressed at 10.0 with a delay of 0.5, it
// fires on the first tick at 10.5 or later.
void UiInput::tick() {
    const double now = _tree.time();
    // Collected first and looked up again below, because handlers run by dispatch may add or
    // remove records.
    std::vector<int> due;
    for (auto& [id, p] : _pointers)
        if (!p.long_fired && !p.far && now - p.since >= long_press_seconds) due.push_back(id);
    for (int id : due) {
        auto it = _pointers.find(id);
        if (it == _pointers.end()) continue;
        it->second.long_fired = true;
        InputEvent ev;
        ev.type = InputType::LongPress;
        ev.pointer = id;
        ev.touch = it->second.touch;
        ev.button = PointerButton::Left;
        ev.position = it->second.last;
        dispatch(ev);
    }
}

// Gives a finger a small number that it keeps until it lifts. With 1 and 2 held, lifting the first
// frees 1, and the next finger gets 1 again.
int UiInput::_finger_pointer(std::int64_t finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    // The lowest pointer number no finger holds.
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [id](const auto& held) { return held.second == id; }))
        ++id;
    _fingers[finger] = id;
    return id;
}

void UiInput::handle_sdl(const SDL_Event& e) {
    auto to_screen = [this](float x, float y) {
        return _to_screen ? _to_screen({x, y}) : Vector2{x, y};
    };
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is delivered
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp;
            // A button that is neither left nor right is reported as Middle.
            ev.button = e.button.button == SDL_BUTTON_LEFT    ? PointerButton::Left
                        : e.button.button == SDL_BUTTON_RIGHT ? PointerButton::Right
                                                              : PointerButton::Middle;
            ev.position = to_screen(float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputType::PointerMove;
            ev.position = to_screen(float(e.motion.x), float(e.motion.y));
            ev.button_held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            ev.type = InputType::Wheel;
            ev.wheel = {float(e.wheel.x), float(e.wheel.y)};
            {
                // The position is the mouse's current one, so the wheel acts on what lies under
                // the pointer.
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                ev.position = to_screen(float(mx), float(my));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse dressed as a touch
            const Vector2 ws = _window_size ? _window_size() : Vector2{1, 1};
            // SDL gives finger positions from 0 to 1, so 0.5 in a window 1080 wide becomes 540
            // before the mapping.
            ev.position = to_screen(e.tfinger.x * ws.x, e.tfinger.y * ws.y);
            ev.touch = true;
            ev.button = PointerButton::Left;
            ev.pointer = _finger_pointer(std::int64_t(e.tfinger.fingerId));
            ev.type = e.type == SDL_FINGERDOWN ? InputType::PointerDown
                      : e.type == SDL_FINGERUP ? InputType::PointerUp
                                               : InputType::PointerMove;
            // The release already carries its number in ev.pointer, so the number can be freed
            // before dispatch.
            if (e.type == SDL_FINGERUP) _fingers.erase(std::int64_t(e.tfinger.fingerId));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = InputType::Key;
            ev.key = int(e.key.keysym.sym);
            ev.mods = e.key.keysym.mod;
            ev.pressed = e.type == SDL_KEYDOWN;
            ev.repeat = e.key.repeat != 0;
            // The key event itself carries the cancel action, on the press and its repeats but not
            // on the release.
            if (ev.pressed && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                ev.action = Action::Cancel;
            break;
        case SDL_TEXTINPUT:
            ev.type = InputType::Text;
            ev.text = e.text.text;
            break;
        default:
            return;
    }
    dispatch(ev);
}

}  // namespace pt
