/*
 * Builds one card of the layer menu and keeps its look in step with its state. setup, set_selected
 * and set_locked store state and call _repaint, which derives tint, fill and border from it; a
 * pulse borrows the tint for a while and hands it back at the end. Children are looked up by path
 * at each use, so the names given in create must match the paths in the setters. A press is only
 * reported through item_clicked; the card does not select itself.
 */
#include "game/editors/layer_card.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/style.hpp"
#include "game/editors/layer_menu_model.hpp"

namespace pt {

namespace {

constexpr const char* FRAME_BOX = "frame";

template <class T>
T* child_as(const Node* from, std::string_view path) {
    return from ? dynamic_cast<T*>(from->get_node(path)) : nullptr;
}

}  // namespace

LayerCard::LayerCard(std::string name) : Control(std::move(name)) {
    // Presses reach the card and go on to the scroll area, which may take a drag over.
    set_mouse_filter(MouseFilter::Pass);
    set_modulate(DIM);
}

std::unique_ptr<LayerCard> LayerCard::create(std::shared_ptr<Font> font) {
    auto card = std::make_unique<LayerCard>();
    card->set_min_size(SIZE);
    card->set_pivot(SIZE * 0.5f);
    if (font) card->set_font(font);
    auto* frame = card->make<Panel>("Frame", FRAME_BOX);
    frame->set_preset(LayoutPreset::FullRect);
    // Leaves 44 units free at the bottom: 40 for the name and a gap of 4.
    frame->set_offsets(0, 0, 0, -44);
    frame->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = frame->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect, 12);
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    preview->hide();
    auto* glyph = frame->make<Label>("Glyph");
    glyph->set_preset(LayoutPreset::FullRect);
    glyph->halign = HAlign::Center;
    glyph->valign = VAlign::Center;
    glyph->set_font_size(72);
    glyph->outline = 6;
    glyph->outline_colour = BORDER;
    glyph->text_colour = Color::white();
    glyph->set_mouse_filter(MouseFilter::Ignore);
    auto* chip = frame->make<Label>("LinkChip", "LINK");
    chip->set_bounds(8, 8, 70, 30);
    chip->set_font_size(20);
    chip->text_colour = Color::white();
    chip->outline = 4;
    chip->outline_colour = BORDER;
    chip->set_mouse_filter(MouseFilter::Ignore);
    chip->hide();
    auto* caption = card->make<Label>("NameLabel");
    caption->set_preset(LayoutPreset::BottomWide);
    caption->set_offsets(0, -40, 0, 0);
    caption->halign = HAlign::Center;
    caption->valign = VAlign::Center;
    // The card is narrower than the longest names ("Shoulder Accessory Right (1)"): they
    // shrink to the card's width instead of losing their ends.
    caption->shrink_to_fit = true;
    caption->clip_text = true;
    caption->set_font_size(24);
    caption->text_colour = Color::white();
    caption->outline = 4;
    caption->outline_colour = BORDER;
    caption->set_mouse_filter(MouseFilter::Ignore);
    // Needs the "Frame" child, without which _repaint returns early, so it comes after the
    // children are made.
    card->_repaint();
    return card;
}

// Leaves the thumbnail, link chip, selection and lock as they were; a card set up again for
// another piece needs those set separately.
void LayerCard::setup(const std::string& uid, const std::string& type_name, bool limb_mode) {
    unique_id = uid;
    display_name = type_name;
    is_limb = limb_mode;
    if (auto* caption = child_as<Label>(this, "NameLabel")) caption->set_text(type_name);
    if (auto* glyph = child_as<Label>(this, "Frame/Glyph"))
        glyph->set_text(LayerMenuModel::glyph_of(type_name));
    _repaint();
}

void LayerCard::set_thumb(TextureRef tex) {
    auto* preview = child_as<Picture>(this, "Frame/Preview");
    auto* glyph = child_as<Label>(this, "Frame/Glyph");
    // Worked out before the move below, after which `tex` can no longer be tested.
    const bool shown = tex != nullptr;
    if (preview) {
        preview->texture = std::move(tex);
        preview->set_visible(shown);
    }
    if (glyph) glyph->set_visible(!shown);
}

bool LayerCard::has_thumb() const {
    const auto* preview = child_as<Picture>(this, "Frame/Preview");
    return preview && preview->visible() && preview->texture;
}

void LayerCard::set_linked(bool on) {
    if (auto* chip = child_as<Label>(this, "Frame/LinkChip")) chip->set_visible(on);
}

// A locked card refuses selection, so is_selected and is_locked are not both set by these setters.
void LayerCard::set_selected(bool state) {
    is_selected = state && !is_locked;
    _repaint();
}

// Locking drops the selection, and unlocking does not bring it back.
void LayerCard::set_locked(bool state) {
    is_locked = state;
    if (state) is_selected = false;
    _repaint();
}

Color LayerCard::resting_tint() const {
    if (is_locked) return LOCKED_TINT;
    return is_selected ? Color::white() : DIM;
}

void LayerCard::_repaint() {
    auto* frame = child_as<Panel>(this, "Frame");
    if (!frame) return;
    // A running pulse sets the tint itself, so it is left alone here; the pulse's finished handler
    // applies the resting tint later. The box below is updated either way.
    if (!_flash || !_flash->is_running()) set_modulate(resting_tint());
    FlatBox look = flat_box(is_limb ? FILL_LIMB : FILL).radius(16);
    if (is_selected)
        look.border(5, BORDER_SELECTED);
    else
        look.border(3, BORDER);
    frame->set_box(FRAME_BOX, look);
}

void LayerCard::_pulse(Color peak, double half) {
    // Ends the earlier pulse first, since two tweens would both be writing the same tint.
    if (_flash) _flash->kill();
    _flash.reset();
    SceneTree* t = tree();
    if (!t) return;
    // A refusal swings from the resting tint; any other pulse starts from the tint showing now,
    // which may be part-way through the pulse just killed.
    const Color back = peak == REFUSED_TINT ? resting_tint() : modulate();
    _flash = t->create_tween(this);
    auto set = [this](Color c) { set_modulate(c); };
    // Each loop goes to the peak and back, and there are two loops, so the whole pulse lasts four
    // times `half`.
    _flash->tween_method<Color>(set, back, peak, half, Ease::SineInOut)
        .tween_method<Color>(set, peak, back, half, Ease::SineInOut)
        .set_loops(2);
    // Ends at the look the card should have now, even if it changed during the pulse.
    _flash->finished.connect(this, [this] { set_modulate(resting_tint()); });
}

void LayerCard::flash_blocked() {
    _pulse(REFUSED_TINT, REFUSED_HALF);
}

void LayerCard::flash_found() {
    _pulse(FOUND_TINT, FOUND_HALF);
}

bool LayerCard::_input(InputEvent& ev) {
    // The router delivers each physical tap once, as a touch or as a mouse press, so one
    // press gives one click either way.
    if (ev.is_primary_press()) item_clicked.emit(this);
    // False even for a press that was reported, so the event is not claimed and the scroll area
    // can still start a drag with it.
    return false;
}

}  // namespace pt
