/*
 * Gives controls their press behaviour and common look as they enter the scene tree, marks
 * controls as unavailable and shows a short notice. The constructor subscribes to node_entered;
 * _on_node_entered then sorts each node by type and connects its handlers, with the connection ids
 * kept on the node so that entering again does not connect twice. A press squeezes the button and
 * plays a sound through the callback given at construction. set_unavailable lays a cover over a
 * control, and a press on it calls show_coming_soon, which builds the pill when none is alive. The
 * handlers hold a pointer to this object, so it must outlive their use.
 */
#include "game/shell/button_bounce.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/shader_library.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/range.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/shell/ui_style.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace pt {

namespace {

// One key per hook: squeeze and sound both listen to button_down, and each needs its own
// connection id to be recognised.
constexpr const char* SQUEEZE_HOOK = "_bb_squeeze_hook";
constexpr const char* SOUND_HOOK = "_bb_sound_hook";
constexpr const char* POPUP_HOOK = "_bb_popup_hook";

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool contains_any(const std::string& text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view p) { return text.find(p) != std::string::npos; });
}

// Hooks are placed once per node: the key holds the connection, and a copy of the node (which
// keeps the key but not the connection) is hooked again.
template <class... A>
bool hooked(const Node& node, const char* key, const Signal<A...>& signal) {
    const auto* id = node.key_as<std::int64_t>(key);
    return id && signal.is_connected(ConnectionId(*id));
}

// Looks at the ancestors only; the node's own name does not count.
bool under_sub_tabs(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent())
        if (n->name().starts_with("SubTabs")) return true;
    return false;
}

void default_bar_look(ScrollBar& bar) {
    // The key makes this a one-time step, so changes made to a bar afterwards survive its next
    // entry into the tree. A bar that already carries the key as true is left as it is.
    if (bar.key_or<bool>(ButtonBounce::STYLED_META, false)) return;
    bar.set_key(ButtonBounce::STYLED_META, true);
    bar.set_box("scroll.track", flat_box(ButtonBounce::BAR_TRACK).radius(14));
    for (const char* name : {"scroll.grabber", "scroll.grabber_hover"})
        bar.set_box(name, flat_box(ButtonBounce::BAR_COLOR).radius(14));
    bar.set_min_size({ButtonBounce::BAR_THICK, ButtonBounce::BAR_THICK});
    bar.set_size_value("scroll.thickness", ButtonBounce::BAR_THICK);
    if (auto* area = dynamic_cast<ScrollArea*>(bar.parent()))
        area->set_size_value("scroll.thickness", ButtonBounce::BAR_THICK);
}

}  // namespace

// panel and msg are plain pointers into the layer's subtree and are valid only while `layer` still
// resolves, so check pill_layer() or pill() before using them.
struct ButtonBounce::Pill {
    NodeRef<CanvasLayer> layer;
    PanelContainer* panel = nullptr;
    Label* msg = nullptr;
    std::shared_ptr<Tween> animation;
    // Resting-size animations by button.
    std::map<const Node*, std::pair<std::weak_ptr<const void>, std::shared_ptr<Tween>>> marks;
};

ButtonBounce::ButtonBounce(SceneTree& tree, std::function<void(std::string_view)> play_sfx)
    : _tree(tree), _play_sfx(std::move(play_sfx)), _pill(std::make_unique<Pill>()) {
    _entered = _tree.node_entered.connect([this](Node* node) { _on_node_entered(node); });
}

// The connected lambda holds this object, so it has to be gone before the object is.
ButtonBounce::~ButtonBounce() {
    _tree.node_entered.disconnect(_entered);
}

// The order of the tests decides: special, then silent, then back, then the plain press. "Back2"
// is therefore silent although it contains "back", and an empty result means no sound.
std::string ButtonBounce::press_sound_for(std::string_view name, bool special) {
    if (special) return "special";
    const std::string n = lower(name);
    // "pose" is exempt from the "pos" rule: "Position" is silent, while "Pose_1" goes on to the
    // tests below and gives "press".
    if (contains_any(n, {"arrow", "prev", "next", "page"}) || n.ends_with("back2") ||
        (n.starts_with("pos") && !n.starts_with("pose")) || n.starts_with("scale") ||
        n.starts_with("rotate"))
        return "";
    // "x" has to be the whole name, so "Box" still gives "press". "Background" contains "back" but
    // is exempt and gives "press" as well.
    if ((contains_any(n, {"back", "close", "exit", "home"}) || n == "xbutton" || n == "x") &&
        !contains_any(n, {"background", "backimport"}))
        return "back";
    return "press";
}

// The first chain stops at the first type that fits, which is why the broad Control test stands
// last. The button test after it is separate, so a PictureButton can get both the squeeze and the
// sound.
void ButtonBounce::_on_node_entered(Node* node) {
    if (auto* button = dynamic_cast<PictureButton*>(node)) {
        if (button->name() != "Left_Arrow" && button->name() != "Right_Arrow" &&
            !under_sub_tabs(*button))
            _hook_squeeze(*button);
    } else if (auto* bar = dynamic_cast<ScrollBar*>(node)) {
        default_bar_look(*bar);
    } else if (auto* area = dynamic_cast<ScrollArea*>(node)) {
        // These bars may also pass through the branch above when they enter the tree themselves;
        // the styled key makes the second visit do nothing.
        for (ScrollBar* b : {area->v_bar(), area->h_bar()})
            if (b) default_bar_look(*b);
    } else if (auto* field = dynamic_cast<LineEdit*>(node)) {
        if (field->is_in_group(UIStyle::NAME_FIELD_GROUP)) UIStyle::style_input(field);
    } else if (auto* control = dynamic_cast<Control*>(node)) {
        if (UIStyle::is_delete_popup(control->name())) _hook_delete_popup(*control);
    }
    if (auto* button = dynamic_cast<BaseButton*>(node)) {
        const bool special_list = std::find(SFX_SPECIAL_BUTTONS.begin(), SFX_SPECIAL_BUTTONS.end(),
                                            button->name()) != SFX_SPECIAL_BUTTONS.end();
        // Names on the list get no sound from here. A button marked with SFX_SPECIAL_META is
        // hooked as usual and plays "special".
        if (!special_list) _hook_sound(*button);
    }
}

void ButtonBounce::_hook_squeeze(BaseButton& button) {
    if (hooked(button, SQUEEZE_HOOK, button.button_down)) return;
    BaseButton* b = &button;
    const ConnectionId id = button.button_down.connect(b, [this, b] { _squeeze(*b); });
    button.set_key(SQUEEZE_HOOK, std::int64_t(id));
}

void ButtonBounce::_squeeze(BaseButton& button) {
    if (!button.is_inside_tree()) return;
    // Starts from the stored resting size and not from the current scale, so quick repeated
    // presses do not shrink the button further and further. A rest of 1.2 dips to 1.14 and returns
    // to 1.2.
    const Vector2 rest = button.key_or<Vector2>(REST_META, {1, 1});
    // Set on each press, because the size may have changed since the last one and the squeeze
    // should run toward the centre.
    button.set_pivot(button.size() * 0.5f);
    auto tween = _tree.create_tween(&button);
    tween->tween_property(&button, &Node2D::scale, &Node2D::set_scale, rest * 0.95f, 0.06)
        .tween_property(&button, &Node2D::scale, &Node2D::set_scale, rest, 0.09, Ease::BackOut);
}

void ButtonBounce::_hook_sound(BaseButton& button) {
    if (hooked(button, SOUND_HOOK, button.button_down)) return;
    BaseButton* b = &button;
    const ConnectionId id = button.button_down.connect(b, [this, b] {
        // Name and key are read at the press, so a button renamed after it was hooked plays the
        // sound of its new name.
        const std::string sound = press_sound_for(b->name(), b->has_key(SFX_SPECIAL_META));
        if (!sound.empty() && _play_sfx) _play_sfx(sound);
    });
    button.set_key(SOUND_HOOK, std::int64_t(id));
}

void ButtonBounce::_hook_delete_popup(Control& popup) {
    // One frame later, so that screen fitting has placed the screen first.
    Control* p = &popup;
    // This stands before the hook test, so the popup is fitted again on every entry into the tree,
    // while the visibility handler is connected once.
    _tree.create_timer(
        0.0, [p] { UIStyle::conform_delete_popup(p); }, p);
    if (hooked(popup, POPUP_HOOK, popup.visibility_changed)) return;
    const ConnectionId id = popup.visibility_changed.connect(p, [p] {
        if (p->visible()) UIStyle::conform_delete_popup(p);
    });
    popup.set_key(POPUP_HOOK, std::int64_t(id));
}

MaterialRef ButtonBounce::dull_material() {
    // Without the packaged shader the control is drawn plainly.
    const auto file = Paths::data_file(std::string("shaders/") + DULL_SHADER + ".glsl");
    // Null is an ordinary result: set_unavailable assigns it like any other material.
    if (!file || !Files::exists(*file)) return nullptr;
    MaterialRef m = ShaderLibrary::material(DULL_SHADER);
    if (!m) return nullptr;
    m->set_param("grey", DULL_GREY);
    m->set_param("wash", DULL_WASH);
    m->set_param("wash_colour", DULL_WASH_COLOUR);
    return m;
}

// May be called repeatedly with the same value: a live veil is kept, and switching off without one
// changes nothing there. A Sprite only changes its material, since the veil and the notice need a
// Control.
void ButtonBounce::set_unavailable(Node* node, bool on) {
    if (!node || !node->as_node2d()) return;
    auto* control = dynamic_cast<Control*>(node);
    if (control) {
        control->material = on ? dull_material() : nullptr;
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->set_material(on ? dull_material() : nullptr);
    }
    if (auto* button = dynamic_cast<BaseButton*>(node)) {
        button->set_disabled(on);
        button->set_focus_mode(on ? FocusMode::None : FocusMode::All);
    }
    if (!control) return;
    Node* veil = nullptr;
    // A veil already queued for deletion does not count, so switching off and on again within one
    // frame builds a new one.
    for (const auto& child : control->children())
        if (child->name() == VEIL_NAME && !child->is_queued_for_deletion()) veil = child.get();
    if (!on) {
        if (veil) veil->queue_free();
        return;
    }
    control->set_mouse_filter(MouseFilter::Stop);
    if (veil) return;
    auto* cover = control->make<Control>(VEIL_NAME);
    cover->set_preset(LayoutPreset::FullRect);
    cover->set_mouse_filter(MouseFilter::Stop);
    // The cover is a plain Control and gets no press sound from _hook_sound, so it plays "back"
    // itself.
    cover->gui_input.connect(cover, [this](InputEvent& e) {
        if (e.type != InputType::PointerDown) return;
        // Any touch counts, but of the mouse buttons only the left one.
        if (!e.touch && e.button != PointerButton::Left) return;
        if (_play_sfx) _play_sfx("back");
        show_coming_soon();
        e.handled = true;
    });
}

void ButtonBounce::set_rest_scale(BaseButton* btn, float s) {
    if (!btn) return;
    // Stored before anything moves, because both _squeeze and the closing callback below read the
    // resting size from this key.
    btn->set_key(REST_META, Vector2{s, s});
    btn->set_pivot(btn->size() * 0.5f);
    btn->set_z_index(s > 1 ? 1 : 0);
    auto& marks = _pill->marks;
    // The map is keyed by address. Dropping the entries of dead buttons first keeps a new button
    // at a reused address from being matched with an old animation.
    std::erase_if(marks, [](const auto& entry) { return entry.second.first.expired(); });
    auto it = marks.find(btn);
    if (it != marks.end() && it->second.second) it->second.second->kill();
    // Outside the tree the size is set directly, without an animation.
    if (!btn->is_inside_tree()) {
        btn->set_scale({s, s});
        return;
    }
    auto tween = _tree.create_tween(btn);
    BaseButton* b = btn;
    // A squeeze animates the same scale and takes 0.15 s. After 0.12 s of growth and a pause of
    // 0.2 s, the callback therefore writes the resting size once more, reading the key again in
    // case it has changed.
    tween
        ->tween_property(btn, &Node2D::scale, &Node2D::set_scale, Vector2{s, s}, 0.12,
                         Ease::CubicOut)
        .tween_interval(0.2)
        .tween_callback([b, life = b->life_token()] {
            if (!life.expired()) b->set_scale(b->key_or<Vector2>(REST_META, {1, 1}));
        });
    marks[btn] = {btn->life_token(), tween};
}

CanvasLayer* ButtonBounce::pill_layer() const {
    return _pill->layer.get();
}

// The stored panel pointer is given out only while its layer is alive.
PanelContainer* ButtonBounce::pill() const {
    return pill_layer() ? _pill->panel : nullptr;
}

void ButtonBounce::_build_pill() {
    auto layer = std::make_unique<CanvasLayer>("NoticePill", PILL_LAYER);
    auto* panel = layer->make<PanelContainer>("Pill", "pill");
    panel->set_box("pill", flat_box(Color(0.16f, 0.18f, 0.36f, 0.94f))
                               .radius(34)
                               .border(4, Color(0.42f, 0.475f, 0.784f))
                               .shadow(Color(0.05f, 0.06f, 0.16f, 0.45f), 12, {0, 6})
                               .margins(46, 18, 46, 22));
    panel->set_mouse_filter(MouseFilter::Ignore);
    auto* msg = panel->make<Label>("Msg");
    msg->set_mouse_filter(MouseFilter::Ignore);
    msg->halign = HAlign::Center;
    msg->valign = VAlign::Center;
    msg->text_colour = Color::white();
    msg->set_font_size(40);
    if (auto font = UIStyle::font()) msg->set_font(font);
    _pill->panel = panel;
    _pill->msg = msg;
    // Has to be taken before the move below, which hands ownership to the tree root and leaves the
    // local pointer empty.
    _pill->layer = layer.get();
    _tree.root()->add(std::move(layer));
}

// Centres the pill across the screen with its top at 16% of the height: a 400 by 100 pill on a
// 1920 by 1080 screen goes to (760, 172.8). The pivot is its middle, so it pops up from the
// centre.
void ButtonBounce::_place_pill() {
    PanelContainer* panel = pill();
    if (!panel) return;
    const Vector2 size = panel->combined_min_size();
    const Vector2 screen = ui_visible_size();
    panel->set_pivot(size * 0.5f);
    panel->set_bounds(RectF({(screen.x - size.x) * 0.5f, screen.y * 0.16f}, size));
}

void ButtonBounce::show_coming_soon(const std::string& msg) {
    if (!pill_layer()) _build_pill();
    PanelContainer* panel = _pill->panel;
    _pill->msg->set_text(msg);
    _pill->layer->set_visible(true);
    panel->set_bounds(RectF(panel->rect().position, panel->combined_min_size()));
    // The timer can fire after this object is gone; the weak pointer lets the callback find out
    // before it touches any member.
    std::weak_ptr<char> alive = _alive;
    _tree.create_timer(
        0.0,
        [this, alive] {
            if (alive.lock()) _place_pill();
        },
        panel);

    // A call while the pill is showing starts over: the old animation is stopped first, so that
    // its last step does not hide the layer under the new message.
    if (_pill->animation) _pill->animation->kill();
    panel->set_modulate(Color(1, 1, 1, 0));
    panel->set_scale({0.8f, 0.8f});
    auto tween = _tree.create_tween(panel);
    CanvasLayer* layer = _pill->layer.get();
    // The fade-in and the growth run together and the longer one takes 0.24 s; with the 1.1 s hold
    // and the 0.28 s fade-out the notice lasts about 1.62 s. Hiding the layer comes last, once the
    // panel is fully transparent.
    tween->tween_property(panel, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 1), 0.16)
        .parallel()
        .tween_property(panel, &Node2D::scale, &Node2D::set_scale, Vector2{1, 1}, 0.24,
                        Ease::BackOut)
        .chain()
        .tween_interval(1.1)
        .tween_property(panel, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 0), 0.28)
        .tween_callback([layer] { layer->set_visible(false); });
    _pill->animation = tween;
}

}  // namespace pt
