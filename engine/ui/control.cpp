/*
 * Places controls in the node tree, converts points between screen and local space, looks up theme
 * entries and passes on drawing and input. A layout pass runs downwards: layout_controls starts
 * it, layout sizes a top-level control from its canvas, and _layout_children carries on through
 * the subtree, while minimum sizes are gathered from the content through combined_min_size. Canvas
 * sizes come from what set_ui_screen stored, so a change there reaches the controls at their next
 * layout. Rectangles are committed through _set_rect, which also announces size changes.
 */
#include "engine/ui/control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_layer.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

namespace {

// The defaults let a layout run before set_ui_screen is called. The origin is used when converting
// points for nodes that are under no canvas layer.
struct UiScreen {
    Vector2 design{1920, 1080};
    Vector2 visible{1920, 1080};
    Vector2 origin{};
};

// While a layout pass runs, each control's least size is worked out once per pass.
std::uint64_t g_layout_pass = 0;
// Also switches the cache: outside a pass combined_min_size measures afresh on each call, so
// changed content counts at once.
bool g_in_layout = false;

UiScreen& ui_screen() {
    static UiScreen s;
    return s;
}

const CanvasLayer* canvas_layer_of(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent())
        if (auto* layer = n->as_canvas_layer()) return layer;
    return nullptr;
}

// Goes down through plain nodes and stops at the first control on each branch, since its layout()
// covers everything beneath it.
void layout_below(Node& node) {
    for (const auto& ch : node.children()) {
        if (auto* c = ch->as_control()) {
            c->layout();
        } else {
            layout_below(*ch);
        }
    }
}

}  // namespace

void set_ui_screen(Vector2 design_size, Vector2 visible_size, Vector2 canvas_origin) {
    ui_screen() = {design_size, visible_size, canvas_origin};
}
Vector2 ui_design_size() {
    return ui_screen().design;
}
Vector2 ui_visible_size() {
    return ui_screen().visible;
}
Vector2 ui_canvas_origin() {
    return ui_screen().origin;
}

Vector2 canvas_size_of(const Node& node) {
    const CanvasLayer* layer = canvas_layer_of(node);
    return layer && !layer->design_space() ? ui_screen().visible : ui_screen().design;
}

// Looks one level up only. A plain node between two controls breaks the link, and the lower one is
// then laid out as a top-level control.
Control* parent_control(const Node& node) {
    return node.parent() ? node.parent()->as_control() : nullptr;
}

// Only the outermost call opens and closes the pass. A nested call, say from a resized handler,
// joins it and reuses minimums already measured, so content changed during the pass may not count
// until the next one.
void layout_controls(Node& root) {
    const bool outer = !g_in_layout;
    if (outer) {
        g_in_layout = true;
        ++g_layout_pass;
    }
    if (auto* c = root.as_control()) {
        c->layout();
    } else {
        layout_below(root);
    }
    if (outer) g_in_layout = false;
}

Control::Control(std::string name) : Node2D(std::move(name)) {}

void Control::set_anchors(float l, float t, float r, float b) {
    _anchor[0] = l;
    _anchor[1] = t;
    _anchor[2] = r;
    _anchor[3] = b;
}

void Control::set_offsets(float l, float t, float r, float b) {
    _offset[0] = l;
    _offset[1] = t;
    _offset[2] = r;
    _offset[3] = b;
}

// Applies the rectangle at once and keeps it in the offsets for later layouts. Only the set
// minimum is enforced here; what the content needs comes in with the next layout.
void Control::set_bounds(const RectF& r) {
    set_anchors(0, 0, 0, 0);
    set_offsets(r.position.x, r.position.y, r.end().x, r.end().y);
    _set_rect(r.position, {std::max(r.size.x, _min_size.x), std::max(r.size.y, _min_size.y)});
}

void Control::set_preset(LayoutPreset preset, float m) {
    switch (preset) {
        case LayoutPreset::TopLeft:
            set_anchors(0, 0, 0, 0);
            break;
        case LayoutPreset::TopRight:
            set_anchors(1, 0, 1, 0);
            break;
        case LayoutPreset::BottomLeft:
            set_anchors(0, 1, 0, 1);
            break;
        case LayoutPreset::BottomRight:
            set_anchors(1, 1, 1, 1);
            break;
        case LayoutPreset::Center:
            set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
            break;
        case LayoutPreset::FullRect:
            set_anchors(0, 0, 1, 1);
            break;
        case LayoutPreset::TopWide:
            set_anchors(0, 0, 1, 0);
            break;
        case LayoutPreset::BottomWide:
            set_anchors(0, 1, 1, 1);
            break;
        case LayoutPreset::LeftWide:
            set_anchors(0, 0, 0, 1);
            break;
        case LayoutPreset::RightWide:
            set_anchors(1, 0, 1, 1);
            break;
        case LayoutPreset::CenterTop:
            set_anchors(0.5f, 0, 0.5f, 0);
            break;
        case LayoutPreset::CenterBottom:
            set_anchors(0.5f, 1, 0.5f, 1);
            break;
    }
    // The right and bottom offsets are negative so that the margin points inwards: FullRect with
    // margin 10 in a 200 x 100 parent runs from 10, 10 to 190, 90.
    set_offsets(m, m, -m, -m);
}

// In an 800 x 600 parent, a size of 200 x 100 shifted by 0, 20 puts the top-left corner at 300,
// 270. If the minimum is larger than the size, layout grows the control right and down, off
// centre.
void Control::set_centered(Vector2 size, Vector2 shift) {
    set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    set_offsets(-size.x / 2 + shift.x, -size.y / 2 + shift.y, size.x / 2 + shift.x,
                size.y / 2 + shift.y);
}

RectF Control::global_rect() const {
    return transformed_bounds(global_transform(), local_rect());
}

Vector2 Control::combined_min_size() const {
    // The pass number is raised before the first pass begins, so the 0 of a control not yet
    // measured never matches.
    if (g_in_layout && _min_pass == g_layout_pass) return _min_cached;
    Vector2 c = _content_min_size();
    c = {std::max(c.x, _min_size.x), std::max(c.y, _min_size.y)};
    if (g_in_layout) {
        _min_pass = g_layout_pass;
        _min_cached = c;
    }
    return c;
}

void Control::_set_rect(Vector2 pos, Vector2 size) {
    _rect_pos = pos;
    const Vector2 s = scale();
    // Keeps the pivot in place under scaling. At position 100, pivot 50 and scale 0.9 the node
    // goes to 105, and the pivot is drawn at 105 + 45 = 150, where it would be unscaled. _rect_pos
    // keeps the plain 100.
    set_position(pos + _pivot - _pivot * s);
    if (size != _size) {
        _size = size;
        // Sent after the new size is stored but before the layout code places the children, so a
        // handler that reads a child's rectangle still sees the old one.
        resized.emit();
    }
}

Vector2 Control::_parent_size() const {
    if (Control* p = parent_control(*this)) return p->size();
    return canvas_size_of(*this);
}

// A control with a control parent keeps the rectangle that parent gave it, since working it out
// from anchors here could undo a container's placing. Only its subtree is laid out then.
void Control::layout() {
    if (!parent_control(*this)) {
        const Vector2 ps = canvas_size_of(*this);
        const float l = _anchor[0] * ps.x + _offset[0], t = _anchor[1] * ps.y + _offset[1];
        const float r = _anchor[2] * ps.x + _offset[2], b = _anchor[3] * ps.y + _offset[3];
        const Vector2 m = combined_min_size();
        _set_rect({l, t}, {std::max(r - l, m.x), std::max(b - t, m.y)});
    }
    _layout_children();
}

// Unlike the containers, this places hidden children too.
void Control::_layout_children() {
    for (const auto& ch : children()) {
        auto* c = ch->as_control();
        if (!c) {
            // Controls under a plain node are anchored to the canvas, not to this control.
            layout_below(*ch);
            continue;
        }
        const float l = c->_anchor[0] * _size.x + c->_offset[0];
        const float t = c->_anchor[1] * _size.y + c->_offset[1];
        const float r = c->_anchor[2] * _size.x + c->_offset[2];
        const float b = c->_anchor[3] * _size.y + c->_offset[3];
        const Vector2 m = c->combined_min_size();
        // The child's size must be set before its own children are placed, because their anchors
        // are fractions of it.
        c->_set_rect({l, t}, {std::max(r - l, m.x), std::max(b - t, m.y)});
        c->_layout_children();
    }
}

void Control::fit_child_in_rect(Control& child, const RectF& r) {
    const Vector2 m = child.combined_min_size();
    Vector2 pos = r.position, size = r.size;
    // Works on one axis, changing position and size in place. Without fill the child keeps its
    // minimum: 31 units centred in 100 move by floor(34.5) = 34, and by 69 at the end. With fill
    // it may still overrun the room when its minimum is larger.
    auto axis = [](const SizeFlags& f, float avail, float min, float& p, float& s) {
        if (f.fill) {
            s = std::max(avail, min);
            return;
        }
        s = min;
        if (f.align == SizeFlags::Align::Center) p += std::floor((avail - min) * 0.5f);
        if (f.align == SizeFlags::Align::End) p += avail - min;
    };
    axis(child.h_flags, r.size.x, m.x, pos.x, size.x);
    axis(child.v_flags, r.size.y, m.y, pos.y, size.y);
    child._set_rect(pos, size);
    child._layout_children();
}

// The right and bottom edges are outside, so two controls that touch do not both claim a point on
// their shared border.
bool Control::has_point(Vector2 local) const {
    return local.x >= 0 && local.y >= 0 && local.x < _size.x && local.y < _size.y;
}

// Takes off the canvas position first and undoes the node transform second; local_to_screen does
// the reverse. A canvas layer's offset replaces the screen origin, it does not add to it.
Vector2 Control::screen_to_local(Vector2 screen) const {
    const CanvasLayer* layer = canvas_layer_of(*this);
    const Vector2 canvas = screen - (layer ? layer->offset() : ui_screen().origin);
    return global_transform().inverse().apply(canvas);
}

Vector2 Control::local_to_screen(Vector2 local) const {
    const Vector2 canvas = global_transform().apply(local);
    const CanvasLayer* layer = canvas_layer_of(*this);
    return canvas + (layer ? layer->offset() : ui_screen().origin);
}

// Each clipping ancestor tests the point in its own local space, up to the nearest canvas layer;
// clipping controls above that layer have no say.
bool Control::is_hittable_at(Vector2 screen) const {
    if (!is_inside_tree() || !is_visible_in_tree()) return false;
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* c = n->as_control();
        if (c && c->_clip && !c->has_point(c->screen_to_local(screen))) return false;
        if (n->as_canvas_layer()) break;
    }
    return has_point(screen_to_local(screen));
}

void Control::grab_focus() {
    if (UiInput* ui = UiInput::of(tree())) ui->set_focus(this);
}

// Checks the holder first, so a control without the focus cannot take it from another.
void Control::release_focus() {
    UiInput* ui = UiInput::of(tree());
    if (ui && ui->focused() == this) ui->set_focus(nullptr);
}

bool Control::has_focus() const {
    UiInput* ui = UiInput::of(tree());
    return ui && ui->focused() == this;
}

// The nearest theme, the control's own included, is used whole: this search does not go on to a
// farther ancestor for entries it lacks.
const Theme& Control::active_theme() const {
    for (const Node* n = this; n; n = n->parent()) {
        auto* c = n->as_control();
        if (c && c->theme) return *c->theme;
    }
    return Theme::current();
}

// The reference points into this control's overrides or into the theme, so do not keep it past a
// change to either.
const FlatBox& Control::box(std::string_view name) const {
    auto it = _boxes.find(name);
    return it != _boxes.end() ? it->second : active_theme().box(name);
}

Color Control::colour(std::string_view name) const {
    auto it = _colours.find(name);
    return it != _colours.end() ? it->second : active_theme().colour(name);
}

float Control::size_value(std::string_view name, float fallback) const {
    auto it = _sizes.find(name);
    return it != _sizes.end() ? it->second : active_theme().size(name, fallback);
}

std::shared_ptr<Font> Control::font() const {
    return _font ? _font : active_theme().font;
}

// A size of 0 or less means no override.
int Control::font_size() const {
    return _font_size > 0 ? _font_size : active_theme().font_size;
}

// Listeners hear of real changes only, and after the new state is set.
void Control::set_shown(bool v) {
    if (v == visible()) return;
    set_visible(v);
    visibility_changed.emit();
}

void Control::draw(DrawContext& context, const DrawItem& item) {
    Painter* p = painter_of(context);
    if (!p) return;
    // The material must be set before _draw for the control's own drawing to use it.
    if (material) p->set_material(material);
    _draw(*p, item.transform, item.color);
    if (custom_draw) custom_draw(*p, item.transform, *this);
}

// Listeners get the event even when the control has consumed it, so they must look at handled
// themselves. A false result from _input leaves an earlier handled mark in place.
void Control::deliver(InputEvent& event) {
    if (_input(event)) event.handled = true;
    gui_input.emit(event);
}

}  // namespace pt
