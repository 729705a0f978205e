/*
 * Draws a character portrait by stacking named pictures and tinting each one. `create` makes the
 * layer children under the names in the header's tables, and the later calls find them again by
 * those names, so a renamed layer must change in both places. `apply_from_data` picks colours from
 * the record's items, tints the layers and then chooses the hair design. Tint and design do not
 * depend on each other, since `set_hair_style` touches only visibility. An icon made by the
 * constructor alone has no layers, so these calls find no child to change.
 */
#include "game/figure/character_icon.hpp"

#include <map>

#include "engine/render/image_codec.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"

namespace pt {

namespace {

// Text that does not parse gives white, so a caller always gets a usable colour.
Color hex(std::string_view text) {
    return parse_colour(text).value_or(Color::white());
}

// Gives an empty reference when the file is not found or does not decode; the layer node is still
// made, just without a picture.
TextureRef layer_texture(std::string_view layer) {
    const std::string relative =
        std::string(CharacterIcon::LAYER_FOLDER) + "/" + std::string(layer) + ".png";
    const auto file = Paths::data_file(relative);
    if (!file) return {};
    // Every slot button holds an icon: the layers are decoded once per data folder.
    static std::map<std::string, TextureRef> decoded;
    // The key is the resolved path, not the layer name, so the same layer in another data folder
    // gets its own entry.
    const auto known = decoded.find(file->string());
    if (known != decoded.end()) return known->second;
    DecodeResult result = decode_image_file(*file);
    TextureRef texture = result.ok() ? Texture::create(std::move(result.image)) : TextureRef{};
    // Only a successful decode is kept: a picture that failed is tried again for the next icon.
    if (texture) decoded.emplace(file->string(), texture);
    return texture;
}

}  // namespace

std::unique_ptr<CharacterIcon> CharacterIcon::create(std::string name) {
    auto icon = std::make_unique<CharacterIcon>(std::move(name));
    // The icon, its layers and the label all ignore the mouse, which leaves presses to the control
    // that holds the icon.
    icon->set_mouse_filter(MouseFilter::Ignore);
    const auto add_layer = [&](std::string_view layer) {
        auto* picture = icon->make<Picture>(std::string(layer), layer_texture(layer));
        picture->set_preset(LayoutPreset::FullRect);
        picture->stretch = StretchMode::KeepAspectCentered;
        picture->set_mouse_filter(MouseFilter::Ignore);
    };
    for (std::string_view layer : FACE_LAYERS) add_layer(layer);
    for (const auto& row : HAIR_NODES) {
        for (std::string_view layer : row) add_layer(layer);
    }
    // Made last so that it lies over the hair, and hidden until `set_slot_name` is called.
    auto* bar = icon->make<Picture>("NameBar", layer_texture("NameBar"));
    bar->set_preset(LayoutPreset::FullRect);
    bar->set_mouse_filter(MouseFilter::Ignore);
    bar->set_visible(false);
    auto* label = bar->make<Label>("NameLabel");
    // The anchors are fractions of the bar: on a bar 200 high the label runs from 160 to 200, over
    // the full width.
    label->set_anchors(0.0f, 0.8f, 1.0f, 1.0f);
    label->halign = HAlign::Center;
    label->valign = VAlign::Center;
    label->set_mouse_filter(MouseFilter::Ignore);
    // The loops above made the layers of all three designs; this call hides the two that are not
    // chosen.
    icon->set_hair_style("hair");
    return icon;
}

Color CharacterIcon::_item_color(const Json& items, std::initializer_list<std::string_view> types,
                                 std::string_view key, const Color& fallback) {
    if (!items.is_array()) return fallback;
    // The order of the types comes first: any item of an earlier type wins over later types.
    for (std::string_view type : types) {
        for (const Json& item : items) {
            if (!item.is_object() || get_string(item, "base_type") != type) continue;
            const Json* value = find_member(item, key);
            // An item without the key does not end the search: the next item of the same type is
            // tried, then the next type.
            if (!value || value->is_null()) continue;
            // A number is read through its JSON text, so 112233 is parsed as "112233".
            const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
            if (text.empty()) continue;
            // The first value found decides, even when it does not parse: a bad Rear Hair colour
            // gives the fallback and a good Front Hair colour is not looked at.
            return parse_colour(text).value_or(fallback);
        }
    }
    return fallback;
}

void CharacterIcon::apply_from_data(const Json& data) {
    const Json* listed = find_member(data, "items");
    static const Json none = Json::array();
    // With no item list, every lookup below runs over an empty array and ends in its fallback.
    const Json& items = listed && listed->is_array() ? *listed : none;

    const Color skin = _item_color(items, {"Head"}, "c1", hex(DEF_SKIN));
    // Needed before the eyelash, pupil and hair lines, which fall back to it.
    const Color skin_line = _item_color(items, {"Head"}, "c_line", hex(DEF_LINE));
    const Color eye_c1 =
        _item_color(items, {"Eyeshape Left", "Eyeshape Right"}, "c1", hex(DEF_EYE_C1));
    const Color eye_c2 =
        _item_color(items, {"Eyeshape Left", "Eyeshape Right"}, "c2", hex(DEF_EYE_C2));
    const Color eye_c3 = _item_color(items, {"Pupil Left", "Pupil Right"}, "c1", hex(DEF_EYE_C3));
    const Color eyelash =
        _item_color(items, {"Eyeshape Left", "Eyeshape Right"}, "c_line", skin_line);
    const Color pupil_line = _item_color(items, {"Iris Left", "Iris Right"}, "c_line", skin_line);
    // Bald characters get light default hair, not their own skin colour.
    const Color hair_c1 =
        _item_color(items, {"Rear Hair", "Front Hair", "Back Hair"}, "c1", hex(DEF_SKIN));
    // Hair with only one colour fills both areas with it.
    const Color hair_c2 =
        _item_color(items, {"Rear Hair", "Front Hair", "Back Hair"}, "c2", hair_c1);
    const Color hair_line =
        _item_color(items, {"Rear Hair", "Front Hair", "Back Hair"}, "c_line", skin_line);
    // Front Hair is asked first here, unlike for the hair itself: if front and rear hair have
    // different outlines, the brows follow the front and the hair layers the rear.
    const Color brow_line =
        _item_color(items, {"Front Hair", "Rear Hair", "Back Hair"}, "c_line", hair_line);

    _tint("Skin", skin);
    _tint("SkinLine", skin_line);
    _tint("EyeC1", eye_c1);
    _tint("EyeC2", eye_c2);
    _tint("EyeC3", eye_c3);
    _tint("PupilLine", pupil_line);
    _tint("Highlight", Color::white());
    _tint("EyelashLine", eyelash);
    _tint("BrowLine", brow_line);
    // Hidden designs too, so a later change of design needs no new tint.
    for (const auto& row : HAIR_NODES) {
        _tint(row[0], hair_c1);
        _tint(row[1], hair_c2);
        _tint(row[2], hair_line);
    }

    const Json* hair = find_member(data, "icon_hair");
    // A missing or null value means "hair". A value such as the number 2 names no design, so it
    // shows the first one too.
    set_hair_style(hair ? as_string(*hair, hair->is_null() ? "hair" : hair->dump()) : "hair");
}

// Gives -1 for an unknown name; the callers raise that to 0, the first design.
int CharacterIcon::_style_index(std::string_view style) {
    for (std::size_t i = 0; i < HAIR_STYLES.size(); ++i) {
        if (HAIR_STYLES[i] == style) return int(i);
    }
    return -1;
}

void CharacterIcon::set_hair_style(std::string_view style) {
    const int index = std::max(_style_index(style), 0);
    // Stores the design really shown, not the text asked for, so `get_hair_style` returns a listed
    // name.
    _hair_style = std::string(HAIR_STYLES[std::size_t(index)]);
    for (std::size_t row = 0; row < HAIR_NODES.size(); ++row) {
        for (std::string_view layer : HAIR_NODES[row]) {
            for (const auto& child : children()) {
                if (child->name() != layer) continue;
                if (Node2D* n = child->as_node2d()) n->set_visible(int(row) == index);
            }
        }
    }
}

void CharacterIcon::set_slot_name(std::string_view char_name) {
    Node* bar = nullptr;
    for (const auto& child : children()) {
        if (child->name() == "NameBar") bar = child.get();
    }
    if (!bar) return;
    for (const auto& child : bar->children()) {
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label->name() == "NameLabel")
            label->set_text(std::string(char_name));
    }
    if (Node2D* n = bar->as_node2d()) n->set_visible(true);
}

std::string_view CharacterIcon::step_hair_style(std::string_view current, int step) {
    const int count = int(HAIR_STYLES.size());
    const int at = std::max(_style_index(current), 0);
    // The remainder keeps the sign of a negative step, so the count is added once more: from
    // "hair", step -1 gives -1, then 2, which is "hair3".
    const int next = ((at + step) % count + count) % count;
    return HAIR_STYLES[std::size_t(next)];
}

// Places count from 1: "hair2" gives "ICON DESIGN 2/3", and an unknown design gives 1/3.
std::string CharacterIcon::icon_design_label(std::string_view current) {
    const int place = std::max(_style_index(current), 0) + 1;
    return "ICON DESIGN " + std::to_string(place) + "/" + std::to_string(HAIR_STYLES.size());
}

// Only the first child of that name is tinted; a name without a child is passed over.
void CharacterIcon::_tint(std::string_view layer, const Color& colour) {
    for (const auto& child : children()) {
        if (child->name() != layer) continue;
        if (Node2D* n = child->as_node2d()) n->set_modulate(colour);
        return;
    }
}

}  // namespace pt
