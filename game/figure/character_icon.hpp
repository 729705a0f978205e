#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"

namespace pt {

// A character as a flat portrait for slot buttons and cards: skin, eyes and one of three hair
// designs, each an image layer directly under the icon coloured by its tint. It never builds a
// figure and loads nothing when given a record, so screens may refill it on every refresh.
class CharacterIcon : public Control {
    PT_NODE_COPY(CharacterIcon)
public:
    static constexpr std::array<std::string_view, 3> HAIR_STYLES = {"hair", "hair2", "hair3"};
    // Per design: fill 1, fill 2, outline.
    static constexpr std::array<std::array<std::string_view, 3>, 3> HAIR_NODES = {{
        {"HairC1", "HairC2", "HairLine"},
        {"Hair2C1", "Hair2C2", "Hair2Line"},
        {"Hair3C1", "Hair3C2", "Hair3Line"},
    }};
    // The face layers, bottom to top; the hair layers follow, then the name bar.
    static constexpr std::array<std::string_view, 9> FACE_LAYERS = {
        "Skin",      "SkinLine",  "EyeC1",       "EyeC2",   "EyeC3",
        "PupilLine", "Highlight", "EyelashLine", "BrowLine"};
    static constexpr std::string_view DEF_SKIN = "fef3e9";
    static constexpr std::string_view DEF_LINE = "fc9639";
    static constexpr std::string_view DEF_EYE_C1 = "ffffff";
    static constexpr std::string_view DEF_EYE_C2 = "dcdcdc";
    static constexpr std::string_view DEF_EYE_C3 = "33bdc9";
    // Where the packaged layer pictures are, under the data folder.
    static constexpr std::string_view LAYER_FOLDER = "Textures/charicon";

    explicit CharacterIcon(std::string name = "Icon") : Control(std::move(name)) {}

    // The packaged scene: every layer filling the icon, pictures from the data folder (a
    // missing picture leaves its layer empty), the name bar hidden.
    static std::unique_ptr<CharacterIcon> create(std::string name = "Icon");

    // Sets every tint from the record, then the hair design from its `icon_hair`.
    void apply_from_data(const Json& data);
    // A design not in HAIR_STYLES shows the first one.
    void set_hair_style(std::string_view style);
    const std::string& get_hair_style() const { return _hair_style; }
    void set_slot_name(std::string_view char_name);

    // The icon-design picker: the design one step before or after (wrapping), a design not in
    // the list counting as the first; and its label, "ICON DESIGN <place>/<count>".
    static std::string_view step_hair_style(std::string_view current, int step);
    static std::string icon_design_label(std::string_view current);

    // The colour lookup: the first item of the first listed type whose value under the key is
    // present and not empty; a value that is no colour string gives the fallback.
    static Color _item_color(const Json& items, std::initializer_list<std::string_view> types,
                             std::string_view key, const Color& fallback);

private:
    static int _style_index(std::string_view style);
    void _tint(std::string_view layer, const Color& colour);

    std::string _hair_style = "hair";
};

}  // namespace pt
