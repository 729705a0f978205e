/*
 * Builds the bubble and caption node trees and keeps them placed, tinted and shown. Setters push
 * text, colours, art and fonts straight into child nodes found by path, and a missing child is
 * skipped. Becoming ready creates the message label and measures an anchor, the bottom centre of
 * the outline, which name placement and positioning both rely on. From then on each frame
 * recomputes the position from the rig or the free centre, unless the bubble is a preview.
 */
#include "game/studio/speech_bubble.hpp"

#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/text_layout.hpp"
#include "game/figure/figure_services.hpp"
#include "game/shell/screen_registry.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pt {

namespace {

// The boxes show the bubble and caption art at its own size.
constexpr Vector2 CHAT_BOX{800, 340};
constexpr Vector2 TEXT_BOX{800, 240};
constexpr RectF CHAT_TEXT_RECT{60, 40, 680, 190};
constexpr RectF CAPTION_TEXT_RECT{40, 30, 720, 180};

void ignore_pointer(Control* c) {
    c->set_mouse_filter(MouseFilter::Ignore);
}

// The child names matter: set_style, _tint_layers, message and _name find these nodes by the paths
// "Box/C1", "Box/C2", "Box/Lineart", "Box/Text" and "Name", so a rename here must be made there
// too.
std::unique_ptr<SpeechBubble> make_layout(std::string name, Vector2 box_size, RectF text_rect,
                                          bool with_name) {
    auto bubble = std::make_unique<SpeechBubble>(std::move(name));
    auto* box = bubble->make<Control>("Box");
    box->set_bounds(0, 0, box_size.x, box_size.y);
    ignore_pointer(box);
    for (const char* layer : {"C1", "C2", "Lineart"}) {
        auto* pic = box->make<Picture>(layer);
        pic->stretch = StretchMode::Scale;
        pic->set_bounds(0, 0, box_size.x, box_size.y);
        ignore_pointer(pic);
    }
    auto* text = box->make<Control>("Text");
    text->set_bounds(text_rect);
    ignore_pointer(text);
    if (with_name) {
        auto* nm = bubble->make<Label>("Name");
        nm->set_font_size(30);
        nm->halign = HAlign::Center;
        nm->set_bounds(0, 0, 280, 40);
        nm->hide();
        ignore_pointer(nm);
    }
    return bubble;
}

}  // namespace

SpeechBubble::SpeechBubble(std::string name) : Node2D(std::move(name)) {
    // Seeds all three keys with white, so _tint_layers leaves the art's own colours alone until
    // set_colours replaces an entry.
    for (const char* k : {"lineart", "c1", "c2"}) _layer_cols[k] = Color::white();
}

std::unique_ptr<SpeechBubble> SpeechBubble::create_chat(std::string name) {
    return make_layout(std::move(name), CHAT_BOX, CHAT_TEXT_RECT, true);
}

std::unique_ptr<SpeechBubble> SpeechBubble::create_text(std::string name) {
    return make_layout(std::move(name), TEXT_BOX, CAPTION_TEXT_RECT, true);
}

void SpeechBubble::register_screens(ScreenRegistry& registry) {
    registry.add(CHAT_PATH,
                 [](ScreenContext&) -> std::unique_ptr<Node> { return create_chat("ChatBubble"); });
    registry.add(TEXT_PATH,
                 [](ScreenContext&) -> std::unique_ptr<Node> { return create_text("TextBox"); });
}

Control* SpeechBubble::_control(std::string_view path) const {
    return dynamic_cast<Control*>(get_node(path));
}

Control* SpeechBubble::_box() const {
    return _control("Box");
}

Label* SpeechBubble::_name() const {
    return dynamic_cast<Label*>(get_node("Name"));
}

// Accepts three shapes of tree: "Box/Text" being a label itself, a "Msg" label inside it, or the
// same two under "Box" when there is no "Box/Text". In the standard layouts the result is null
// until on_ready has made "Msg", so callers test it.
Label* SpeechBubble::message() const {
    Control* host = _control("Box/Text");
    if (!host) host = _box();
    if (!host) return nullptr;
    if (auto* l = dynamic_cast<Label*>(host)) return l;
    return dynamic_cast<Label*>(host->get_node("Msg"));
}

void SpeechBubble::on_ready() {
    Control* host = _control("Box/Text");
    if (!host) host = _box();
    // Makes the label only when the tree brings none of its own, so a second call adds no
    // duplicate.
    if (host && !dynamic_cast<Label*>(host) && !host->get_node("Msg")) {
        auto* msg = host->make<Label>("Msg");
        msg->set_preset(LayoutPreset::FullRect);
        msg->halign = HAlign::Center;
        msg->valign = VAlign::Center;
        msg->autowrap = true;
        msg->clip_text = true;
        msg->max_lines = MSG_MAX_LINES;
        msg->text_colour = Color::black();
        msg->set_font_size(MSG_FONT_SIZE);
        ignore_pointer(msg);
        msg->layout();
    }
    const RectF r = _outline_rect();
    // Bottom centre of the outline in the bubble's own unscaled space: an 800 by 340 outline at
    // the origin gives (400, 340). It has to be set before _place_name and reposition, which both
    // read it.
    _anchor = {r.position.x + r.size.x / 2, r.position.y + r.size.y};
    _update_visibility();
    _place_name();
    set_process(!preview_mode);
    reposition();
}

RectF SpeechBubble::_outline_rect() const {
    Control* box = _box();
    if (!box) return {};
    RectF r(box->position(), box->size());
    if (Control* line = _control("Box/Lineart"))
        r = RectF(box->position() + line->position(), line->size());
    return r;
}

void SpeechBubble::setup(Node2D* rig) {
    _owner_rig = rig;
    reposition();
}

void SpeechBubble::set_text(std::string t) {
    _text = std::move(t);
    if (Label* m = message()) m->set_text(_text);
    _update_visibility();
    _place_name();
}

// Counts the lines the text would wrap to at the label's width, without changing the label. Empty
// text, no label or no usable font counts as one line.
int SpeechBubble::line_count_for(std::string_view t) const {
    Label* m = message();
    if (t.empty() || !m) return 1;
    TextStyle style = m->text_style();
    if (!style.font || style.size <= 0) return 1;
    float w = m->size().x;
    // A label not laid out yet can have no width, so the text box's width is tried next and then a
    // fixed 400.
    if (w <= 1)
        if (Control* host = _control("Box/Text")) w = host->size().x;
    if (w <= 1) w = 400;
    return std::max(1, count_lines(t, style, w));
}

void SpeechBubble::set_name_text(const std::string& name, bool on) {
    // Set before the calls below, since _update_visibility and _place_name both read the flag. A
    // preview never shows its name.
    _name_on = on && !preview_mode;
    if (Label* n = _name()) {
        n->set_text(name);
        n->set_shown(_name_on);
    }
    _update_visibility();
    _place_name();
}

// A null texture keeps that layer's present picture. The text rectangle is given in pixels of the
// fill art, and one without a positive width leaves the text box where it is.
void SpeechBubble::set_style(TextureRef c1, TextureRef c2, TextureRef lineart, RectF text_rect) {
    const std::pair<const char*, TextureRef*> layers[] = {
        {"Box/C1", &c1}, {"Box/C2", &c2}, {"Box/Lineart", &lineart}};
    for (auto [path, tex] : layers)
        if (*tex)
            if (auto* pic = dynamic_cast<Picture*>(get_node(path))) pic->texture = *tex;
    auto* fill = dynamic_cast<Picture*>(get_node("Box/C1"));
    Control* text = _control("Box/Text");
    if (text_rect.size.x > 0 && text && fill && fill->texture && !fill->texture->empty()) {
        // Measured after the new fill is in place, so the ratio belongs to the new art. A fill
        // 1600 pixels wide shown 800 wide gives 0.5, which moves a text x of 120 to 60.
        const Vector2 s{fill->size().x / float(fill->texture->width()),
                        fill->size().y / float(fill->texture->height())};
        text->set_bounds(fill->position().x + text_rect.position.x * s.x,
                         fill->position().y + text_rect.position.y * s.y, text_rect.size.x * s.x,
                         text_rect.size.y * s.y);
        if (Label* m = message(); m && m != text) m->layout();
    }
}

// Layer colours are stored, because the opacity is multiplied in later; text and name colours go
// directly to their labels. Unknown keys are ignored.
void SpeechBubble::set_colours(const std::map<std::string, Color, std::less<>>& cols) {
    for (const auto& [key, colour] : cols) {
        if (key == "text") {
            if (Label* m = message()) m->text_colour = colour;
        } else if (key == "name") {
            if (Label* n = _name()) n->text_colour = colour;
        } else if (key == "lineart" || key == "c1" || key == "c2") {
            _layer_cols[key] = colour;
        }
    }
    _tint_layers();
}

void SpeechBubble::set_box_opacity(float a) {
    // Tested for finiteness first because clamping NaN would give NaN back; such input counts as
    // fully opaque.
    _box_opacity = std::clamp(std::isfinite(a) ? a : 1.0f, 0.0f, 1.0f);
    _tint_layers();
}

void SpeechBubble::_tint_layers() {
    const std::pair<const char*, const char*> layers[] = {
        {"Box/C1", "c1"}, {"Box/C2", "c2"}, {"Box/Lineart", "lineart"}};
    for (auto [path, key] : layers) {
        auto* pic = dynamic_cast<Picture*>(get_node(path));
        if (!pic) continue;
        Color c = _layer_cols[key];
        // Works on a copy, so repeated calls don't compound the fade. With opacity 0.5 and opaque
        // colours, the fill and outline get alpha 0.5 and the second tone 0.3.
        c.a *= _box_opacity * (std::string_view(key) == "c2" ? 0.6f : 1.0f);
        pic->set_self_modulate(c);
    }
}

void SpeechBubble::set_font(std::shared_ptr<Font> font, int outline_size) {
    for (Label* l : {message(), _name()}) {
        if (!l) continue;
        l->set_font(font);
        l->outline = std::max(0, outline_size);
        l->outline_colour = Color::black();
    }
    _place_name();
}

void SpeechBubble::_update_visibility() {
    // Text of only spaces, tabs and line breaks counts as blank. A blank bubble still shows while
    // its name is on.
    const bool blank = _text.find_first_not_of(" \t\r\n") == std::string::npos;
    set_visible(preview_mode || always_show || !blank || _name_on);
}

void SpeechBubble::_place_name() {
    Label* n = _name();
    if (!n || !_name_on) return;
    const float w = n->size().x > 1 ? n->size().x : 280.0f;
    // Centres the name under the anchor: with anchor (400, 340) and width 280 it starts at (260,
    // 346).
    n->set_bounds(_anchor.x - w / 2, _anchor.y + 6, w, std::max(n->size().y, 40.0f));
}

Vector2 SpeechBubble::box_size() const {
    Control* box = _box();
    return box ? box->size() : Vector2{};
}

RectF SpeechBubble::world_rect() const {
    if (!_box()) return RectF(position(), {});
    const RectF r = _outline_rect();
    const Vector2 s = scale();
    return RectF(position() + Vector2{r.position.x * s.x, r.position.y * s.y},
                 Vector2{r.size.x * s.x, r.size.y * s.y});
}

void SpeechBubble::on_process(double) {
    reposition();
}

// Solves for the node position that puts a chosen local point on the target: the point is scaled,
// then rotated, then subtracted from the target. With neither free floating nor a live rig, the
// bubble stays where it is and no timing sample is taken.
void SpeechBubble::reposition() {
    if (preview_mode) return;
    const auto start = std::chrono::steady_clock::now();
    const Vector2 s = scale();
    const float rot = rotation();
    const float c = std::cos(rot), sn = std::sin(rot);
    const auto turned = [&](Vector2 p) { return Vector2{p.x * c - p.y * sn, p.x * sn + p.y * c}; };
    if (free_floating) {
        // Half the anchor's height is the outline's middle when the outline starts at y 0. Anchor
        // (400, 240) at scale 1 gives (400, 120), so the caption turns and scales about its
        // centre.
        const Vector2 p{_anchor.x * s.x, _anchor.y / 2 * s.y};
        set_position(free_center - turned(p) + pos_offset);
    } else if (Node2D* rig = _owner_rig.get(); rig && !rig->is_queued_for_deletion()) {
        // The absolute value keeps the bubble above a vertically flipped rig, and the floor keeps
        // a minimum distance for a tiny one.
        const float cs = std::max(std::abs(rig->scale().y), 0.05f);
        // Up is negative y. A rig at (500, 900) with scale 1 gives a head point of (500, 430); an
        // unrotated bubble with anchor (400, 340) then sits at (100, 90).
        const Vector2 head = rig->position() + Vector2{0, -(HEAD_UP * cs + GAP)};
        set_position(head - turned({_anchor.x * s.x, _anchor.y * s.y}) + pos_offset);
    } else {
        return;
    }
    const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    FigureServices::get().sample("bubbles", usec.count());
}

}  // namespace pt
