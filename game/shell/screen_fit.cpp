/*
 * Fits a screen to a window larger than the design area by working out one margin per axis, pad,
 * and applying it to canvas layers, full-rect fills, backgrounds and docked controls. A resize
 * refits the current screen at once, while a canvas layer entering the tree schedules a fit of its
 * screen through a timer. Controls that enter later are docked straight away with the pad of the
 * last fit. Authored offsets are kept as keys on the nodes, so a fit can be repeated without
 * drift.
 */
#include "game/shell/screen_fit.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/picture.hpp"
#include "game/shell/screen_registry.hpp"

#include <cmath>
#include <span>

namespace pt {

namespace {

constexpr float ANCHOR_TOLERANCE = 0.001f;

bool is_full_rect(const Control& c) {
    // Sides run left, top, right, bottom, the order that anchor, offset and set_offsets share
    // here.
    const float want[4] = {0, 0, 1, 1};
    for (int side = 0; side < 4; ++side)
        if (std::fabs(c.anchor(side) - want[side]) > ANCHOR_TOLERANCE) return false;
    return true;
}

// The screen root a node belongs to: its ancestor whose parent is the tree's root.
Node* screen_root_of(Node* node) {
    Node* root = node->tree() ? node->tree()->root() : nullptr;
    for (Node* n = node; n; n = n->parent())
        if (n->parent() == root) return n;
    // Reached when the node is the tree's root itself, which has no ancestor directly below the
    // root.
    return nullptr;
}

}  // namespace

// A dock group: the two offsets it moves (left and right, or top and bottom), the meta that
// keeps their authored values, and the shift of each in units of the margin on that axis.
struct ScreenFit::Shift {
    const char* group;
    bool vertical;
    float first, second;
    int first_side() const { return vertical ? 1 : 0; }
    int second_side() const { return vertical ? 3 : 2; }
    const char* home_key() const { return vertical ? DOCK_HOME_V : DOCK_HOME; }
};

namespace {

// With pad.x 240, DOCK_RIGHT moves both edges by 240 and keeps the width, while DOCK_SPAN moves
// them apart and adds 480.
constexpr ScreenFit::Shift H_GROUPS[] = {{ScreenFit::DOCK_RIGHT, false, 1, 1},
                                         {ScreenFit::DOCK_LEFT, false, -1, -1},
                                         {ScreenFit::DOCK_RIGHT_STRETCH, false, 1, -1},
                                         {ScreenFit::DOCK_SPAN, false, -1, 1}};
constexpr ScreenFit::Shift V_GROUPS[] = {{ScreenFit::DOCK_TOP, true, -1, -1},
                                         {ScreenFit::DOCK_BOTTOM, true, 1, 1}};

}  // namespace

ScreenFit::ScreenFit(SceneTree& tree, Window window) : _tree(tree), _window(std::move(window)) {
    _entered = _tree.node_entered.connect([this](Node* node) { _on_node_entered(node); });
    size_changed();
}

ScreenFit::~ScreenFit() {
    // The connected lambda captures this, so it must not outlive the object.
    _tree.node_entered.disconnect(_entered);
}

void ScreenFit::attach(App& app) {
    // Kept as a raw pointer in the window callbacks, so the App must exist whenever a fit runs.
    App* a = &app;
    _window.visible_size = [a] { return a->viewport().visible; };
    _window.set_canvas_origin = [a](Vector2 origin) { a->set_canvas_origin(origin); };
    // The App may hold the resize callback longer than this object lives; the weak token turns a
    // late call into a no-op before this is touched.
    std::weak_ptr<char> alive = _alive;
    app.set_resize_callback([this, alive](const DesignViewport&) {
        if (alive.lock()) size_changed();
    });
}

Vector2 ScreenFit::screen_size() const {
    return _window.visible_size ? _window.visible_size() : ui_visible_size();
}

void ScreenFit::size_changed() {
    // The keyboard coming up or going down must not move the screen under the player's
    // fingers; the text-entry overlay refits once it closes.
    if (_window.keyboard_height && _window.keyboard_height() > 0) return;
    refit();
}

void ScreenFit::refit() {
    if (Node* screen = ScreenRegistry::current_screen(_tree)) fit(screen);
}

void ScreenFit::refit_backgrounds() {
    Node* screen = ScreenRegistry::current_screen(_tree);
    if (!screen) return;
    const Vector2 size = screen_size();
    for (const char* name : BACKGROUNDS) {
        for (const auto& child : screen->children()) {
            // Skipping a node queued for deletion lets a live sibling of the same name be found
            // instead.
            if (child->name() != name || child->is_queued_for_deletion()) continue;
            if (auto* picture = dynamic_cast<Picture*>(child.get())) _cover(*picture, size);
            break;
        }
    }
}

void ScreenFit::fit(Node* root) {
    if (!root || !root->is_inside_tree() || root->is_queued_for_deletion()) return;
    const Vector2 size = screen_size();
    // Computed before anything else because the layer, fill, cover and dock steps all read pad. A
    // window 480 wider than BASE and no taller gives (240, 0); a smaller one gives 0, never a
    // negative margin.
    pad = {std::floor(std::max(0.0f, (size.x - BASE.x) * 0.5f)),
           std::floor(std::max(0.0f, (size.y - BASE.y) * 0.5f))};

    if (_window.set_canvas_origin) _window.set_canvas_origin(pad);
    set_ui_screen(ui_design_size(), size, pad);

    for (const auto& child : root->children()) {
        auto* layer = dynamic_cast<CanvasLayer*>(child.get());
        if (!layer || child->is_queued_for_deletion()) continue;
        layer->set_offset(pad);
        layer->set_design_space(true);
        _grow_fills(*layer);
    }
    refit_backgrounds();
    for (std::span<const Shift> groups :
         {std::span<const Shift>(H_GROUPS), std::span<const Shift>(V_GROUPS)})
        for (const Shift& s : groups)
            for (Node* n : _tree.nodes_in_group(s.group))
                if (auto* c = dynamic_cast<Control*>(n)) _dock(*c, s);
}

void ScreenFit::_grow_fills(Node& node) {
    for (const auto& child : node.children()) {
        if (auto* fill = dynamic_cast<ColorRect*>(child.get()); fill && is_full_rect(*fill)) {
            // Saved on the first visit only. A left inset of 0 goes to -240 at pad.x 240 and then
            // to -100 at pad.x 100; starting from the current offset would give -340.
            if (!fill->has_key(FIT_INSETS)) {
                fill->set_key(FIT_INSETS,
                              JsonValue{Json::array({fill->offset(0), fill->offset(1),
                                                     fill->offset(2), fill->offset(3)})});
            }
            const Json& insets = fill->key_as<JsonValue>(FIT_INSETS)->value;
            if (insets.is_array() && insets.size() == 4) {
                fill->set_offsets(insets[0].get<float>() - pad.x, insets[1].get<float>() - pad.y,
                                  insets[2].get<float>() + pad.x, insets[3].get<float>() + pad.y);
            }
        }
        _grow_fills(*child);
    }
}

void ScreenFit::_cover(Picture& background, Vector2 size) {
    const Vector2 present = background.rect().position;
    const Vector2 previous = background.key_or<Vector2>(BG_HOME, present);
    // Whatever moved the picture since the last cover counts as pan and is carried over: home -240
    // and present -200 give 40, so a new pad.x of 100 puts it at -60. On the first cover BG_HOME
    // is unset and the pan is 0.
    const Vector2 pan = present - previous;
    const Vector2 home = -pad;
    background.set_key(BG_HOME, home);
    background.expand_to_texture = false;
    background.stretch = StretchMode::KeepAspectCovered;
    // Keeps scaling centred on the visible area, so the pivot has to follow each size change.
    background.set_pivot(size * 0.5f);
    background.set_bounds(RectF(home + pan, size));
}

void ScreenFit::_dock(Control& control, const Shift& shift) {
    const char* key = shift.home_key();
    // Each axis has its own key, so a control docked both ways keeps two separate homes. Once
    // present, the key is the source for every later dock, not the current offsets.
    if (!control.has_key(key)) {
        control.set_key(
            key, Vector2{control.offset(shift.first_side()), control.offset(shift.second_side())});
    }
    const Vector2 home = control.key_or<Vector2>(key, {});
    const float margin = shift.vertical ? pad.y : pad.x;
    // For DOCK_RIGHT with home (-300, -20) and pad.x 240, the offsets become -60 and 220.
    control.set_offset(shift.first_side(), home.x + shift.first * margin);
    control.set_offset(shift.second_side(), home.y + shift.second * margin);
}

void ScreenFit::_dock_entering(Control& control) {
    // One group per axis is applied here; if a control is in several, the array order decides.
    for (const Shift& s : H_GROUPS) {
        if (control.is_in_group(s.group)) {
            _dock(control, s);
            break;
        }
    }
    for (const Shift& s : V_GROUPS) {
        if (control.is_in_group(s.group)) {
            _dock(control, s);
            break;
        }
    }
}

void ScreenFit::_on_node_entered(Node* node) {
    if (dynamic_cast<CanvasLayer*>(node)) {
        Node* root = screen_root_of(node);
        // Layers outside a registered screen are left alone.
        if (root && ScreenRegistry::is_screen(root)) _schedule_fit(root);
        return;
    }
    if (auto* control = dynamic_cast<Control*>(node)) _dock_entering(*control);
}

void ScreenFit::_schedule_fit(Node* root) {
    // Fitted once the layer's screen is whole: in the next timer phase, before it is drawn
    // again. Several layers arriving together share one fit.
    if (_due.count(root)) return;
    // The raw root pointer serves as a map key until the timer fires; the life token then tells
    // whether the node still exists.
    _due[root] = root->life_token();
    std::weak_ptr<char> alive = _alive;
    _tree.create_timer(0.0, [this, alive, root] {
        // Must come before _due is read, since the map is gone if this object was destroyed while
        // the timer was pending.
        if (!alive.lock()) return;
        auto it = _due.find(root);
        if (it == _due.end()) return;
        const bool live = !it->second.expired();
        // Erased before fitting, so a layer that enters during the fit can schedule another one.
        _due.erase(it);
        if (live) fit(root);
    });
}

}  // namespace pt
