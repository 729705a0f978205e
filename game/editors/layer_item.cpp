/*
 * Builds one clickable list row from named child nodes and keeps its look in step with its flags.
 * setup and set_selected only store state and then call _repaint, which picks the background
 * picture and the tint. Children are looked up by name, so the names given in create must match
 * those used later.
 */
#include "game/editors/layer_item.hpp"

#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"

namespace pt {

LayerItem::LayerItem(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
}

std::unique_ptr<LayerItem> LayerItem::create(TextureRef normal, TextureRef yellow_limb,
                                             std::shared_ptr<Font> font) {
    auto row = std::make_unique<LayerItem>();
    row->normal_texture = std::move(normal);
    row->yellow_limb_texture = std::move(yellow_limb);
    row->set_min_size({320, 72});
    if (font) row->set_font(font);
    auto* bg = row->make<Picture>("Background");
    bg->set_preset(LayoutPreset::FullRect);
    bg->stretch = StretchMode::Scale;
    bg->set_mouse_filter(MouseFilter::Ignore);
    auto* highlight = row->make<Picture>("Highlight");
    highlight->set_preset(LayoutPreset::FullRect);
    highlight->set_mouse_filter(MouseFilter::Ignore);
    highlight->hide();
    auto* caption = row->make<Label>("NameLabel");
    caption->set_preset(LayoutPreset::FullRect);
    caption->halign = HAlign::Center;
    caption->valign = VAlign::Center;
    caption->set_font_size(26);
    caption->set_mouse_filter(MouseFilter::Ignore);
    // Must follow the children's creation, because _repaint returns at once when there is no
    // Background.
    row->_repaint();
    return row;
}

void LayerItem::setup(const std::string& uid, const std::string& type_name, bool limb_mode) {
    unique_id = uid;
    is_limb = limb_mode;
    if (auto* caption = dynamic_cast<Label*>(get_node("NameLabel"))) caption->set_text(type_name);
    _repaint();
}

void LayerItem::set_selected(bool state) {
    is_selected = state;
    _repaint();
}

void LayerItem::_repaint() {
    auto* bg = dynamic_cast<Picture*>(get_node("Background"));
    if (!bg) return;
    // The picture is copied from the texture fields only here, so a texture assigned to the row
    // later shows after the next setup or set_selected.
    bg->texture = is_limb ? yellow_limb_texture : normal_texture;
    set_modulate(is_selected ? Color::white() : IDLE_TINT);
    if (auto* highlight = dynamic_cast<Control*>(get_node("Highlight"))) highlight->hide();
}

bool LayerItem::_input(InputEvent& ev) {
    if (ev.is_primary_press()) item_clicked.emit(this);
    return false;
}

}  // namespace pt
