#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/drawable.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/material.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/theme.hpp"

namespace pt {

// Whether a control takes pointer input (Stop), takes it but lets what it does not handle
// go on to its parent (Pass), or is transparent to it (Ignore).
enum class MouseFilter { Stop, Pass, Ignore };
enum class FocusMode { None, Click, All };
enum class CursorShape { Arrow, PointingHand, IBeam, Cross, Move, Wait };

// What kind of control sits under a point, for handlers that leave some presses alone.
enum class UiKind {
    Plain,
    Label,
    Picture,
    Button,
    Range,
    LineEdit,
    TextEdit,
    Container,
    Grid,
    ScrollArea
};

// How a container child uses the room it is given, per axis.
struct SizeFlags {
    bool fill = true;
    bool expand = false;
    float ratio = 1;  // share of the extra room among expanding siblings
    enum class Align { Begin, Center, End } align = Align::Begin;  // without fill
};

enum class LayoutPreset {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center,
    FullRect,
    TopWide,
    BottomWide,
    LeftWide,
    RightWide,
    CenterTop,
    CenterBottom
};

// A rectangle in its parent control's space, placed by anchors (fractions of the parent's
// rectangle) plus offsets in units; a container places its children itself. A top-level
// control is placed in its canvas: the 1920 x 1080 design area, or the visible screen for
// controls on a CanvasLayer.
class Control : public Node2D, public Drawable, public ClipsChildren {
    PT_NODE_COPY(Control)
public:
    explicit Control(std::string name = {});
    Drawable* as_drawable() override { return this; }
    Control* as_control() override { return this; }
    const Control* as_control() const override { return this; }

    // --- placement ------------------------------------------------------------------------
    float anchor(int side) const { return _anchor[side]; }  // 0 left, 1 top, 2 right, 3 bottom
    float offset(int side) const { return _offset[side]; }
    void set_anchor(int side, float v) { _anchor[side] = v; }
    void set_offset(int side, float v) { _offset[side] = v; }
    void set_anchors(float l, float t, float r, float b);
    void set_offsets(float l, float t, float r, float b);
    // Anchors at the top-left corner and offsets giving this rectangle.
    void set_bounds(const RectF& r);
    void set_bounds(float x, float y, float w, float h) { set_bounds(RectF(x, y, w, h)); }
    // Anchors of a preset with offsets 0 (margins inset the rectangle).
    void set_preset(LayoutPreset preset, float margin = 0);
    // Anchors centred, the control `size` big around the parent's centre, moved by `shift`.
    void set_centered(Vector2 size, Vector2 shift = {});

    Vector2 size() const { return _size; }
    RectF rect() const { return {_rect_pos, _size}; }  // in the parent's space, unscaled
    RectF local_rect() const { return {{}, _size}; }
    // The rectangle in canvas units (ignores rotation; scale applies).
    RectF global_rect() const;
    Vector2 min_size() const { return _min_size; }
    void set_min_size(Vector2 s) { _min_size = s; }
    // The least size of the control: its own minimum and what its content needs.
    Vector2 combined_min_size() const;

    SizeFlags h_flags, v_flags;
    void set_expand(bool h, bool v) {
        h_flags.expand = h;
        v_flags.expand = v;
    }

    // Scale about this point (local units); the squeeze of a button pressed uses its centre.
    Vector2 pivot() const { return _pivot; }
    void set_pivot(Vector2 p) { _pivot = p; }

    // Children are cut to this control's rectangle when drawn and hit. The renderer does the
    // drawing part for every descendant, controls or not.
    bool clip_contents() const { return _clip; }
    void set_clip_contents(bool c) { _clip = c; }
    bool clips_children() const override { return _clip; }
    RectF child_clip_rect() const override { return local_rect(); }

    // Places this control and its subtree now (the UI lays everything out once a frame).
    void layout();
    // Places a child in a rectangle of this control's space (containers use it).
    static void fit_child_in_rect(Control& child, const RectF& r);

    // --- input ----------------------------------------------------------------------------
    MouseFilter mouse_filter() const { return _mouse_filter; }
    void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
    FocusMode focus_mode() const { return _focus_mode; }
    void set_focus_mode(FocusMode f) { _focus_mode = f; }
    CursorShape cursor_shape() const { return _cursor; }
    void set_cursor_shape(CursorShape c) { _cursor = c; }
    virtual UiKind kind() const { return UiKind::Plain; }
    bool disabled() const { return _disabled; }
    virtual void set_disabled(bool d) { _disabled = d; }

    // Whether a point of local space counts as on the control (touch targets reach wider).
    virtual bool has_point(Vector2 local) const;
    // Screen point to this control's local space (through its canvas).
    Vector2 screen_to_local(Vector2 screen) const;
    Vector2 local_to_screen(Vector2 local) const;
    // Visible in the tree and not cut away by a clipping ancestor at this screen point.
    bool is_hittable_at(Vector2 screen) const;

    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const { return _hovered; }

    // Every pointer, key and text event that reaches this control; set `handled` to consume.
    Signal<InputEvent&> gui_input;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> resized;
    Signal<> visibility_changed;

    // --- look -----------------------------------------------------------------------------
    std::shared_ptr<Theme> theme;  // null: the current theme
    const Theme& active_theme() const;
    // Own overrides of theme entries.
    void set_box(const std::string& name, FlatBox box) { _boxes[name] = std::move(box); }
    // Whether the control has a look of its own under that name (else the theme's).
    bool has_own_box(std::string_view name) const { return _boxes.find(name) != _boxes.end(); }
    void set_colour(const std::string& name, Color c) { _colours[name] = c; }
    void set_size_value(const std::string& name, float v) { _sizes[name] = v; }
    void set_font(std::shared_ptr<Font> font) { _font = std::move(font); }
    void set_font_size(int size) { _font_size = size; }
    const FlatBox& box(std::string_view name) const;
    Color colour(std::string_view name) const;
    float size_value(std::string_view name, float fallback = 0) const;
    std::shared_ptr<Font> font() const;
    int font_size() const;

    // Shader of the control's own drawing (not its children's); none draws plainly.
    MaterialRef material;

    // Custom drawing on top of the control's own (the chevron of a drop-down, a dial).
    std::function<void(Painter&, const Transform2D&, const Control&)> custom_draw;

    void draw(DrawContext& context, const DrawItem& item) override;

    // Shows or hides and tells listeners.
    void set_shown(bool v);

    // Input entry point the router calls; gives the control's own handling first, then the
    // gui_input listeners.
    void deliver(InputEvent& event);

protected:
    friend class UiInput;
    Control(const Control&) = default;

    virtual void _draw(Painter& /*p*/, const Transform2D& /*xf*/, const Color& /*modulate*/) {}
    // The control's own reaction; return true to consume.
    virtual bool _input(InputEvent& /*event*/) { return false; }
    // What the content needs, without the minimum size.
    virtual Vector2 _content_min_size() const { return {}; }
    // Places children; the default anchors each child control in this rectangle.
    virtual void _layout_children();
    // Called for a pointer event on its way to a descendant; returning true takes the
    // pointer over (the descendant gets a PointerCancel). Scroll areas use it.
    virtual bool _intercept(InputEvent& /*event*/) { return false; }
    // While true, no ancestor may take the pointer over (a slider being dragged).
    virtual bool _keeps_pointer() const { return false; }
    virtual void _on_focus_changed(bool /*focused*/) {}
    virtual void _on_hover_changed(bool /*hovered*/) {}
    void _set_rect(Vector2 pos, Vector2 size);

    // The canvas-space size of the control's parent rectangle.
    Vector2 _parent_size() const;

private:
    float _anchor[4] = {0, 0, 0, 0};
    float _offset[4] = {0, 0, 0, 0};
    Vector2 _size{};
    Vector2 _min_size{};
    Vector2 _pivot{};
    Vector2 _rect_pos{};
    bool _clip = false;
    MouseFilter _mouse_filter = MouseFilter::Stop;
    FocusMode _focus_mode = FocusMode::None;
    CursorShape _cursor = CursorShape::Arrow;
    bool _disabled = false;
    bool _hovered = false;
    std::map<std::string, FlatBox, std::less<>> _boxes;
    std::map<std::string, Color, std::less<>> _colours;
    std::map<std::string, float, std::less<>> _sizes;
    std::shared_ptr<Font> _font;
    int _font_size = 0;
    mutable std::uint64_t _min_pass = 0;
    mutable Vector2 _min_cached{};
};

// The nearest control ancestor (null when the parent is not a control).
Control* parent_control(const Node& node);
// Size of the canvas a node draws on: the design area, or the screen for a CanvasLayer.
Vector2 canvas_size_of(const Node& node);
// The design area size and the visible screen size that the UI lays out in.
void set_ui_screen(Vector2 design_size, Vector2 visible_size, Vector2 canvas_origin);
Vector2 ui_design_size();
Vector2 ui_visible_size();
Vector2 ui_canvas_origin();

// Lays out every top-level control under a node (and their subtrees).
void layout_controls(Node& root);

}  // namespace pt
