#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// The whole-body settings of the body and skin panel, read from and written into a character
// record: height, tint, foot shadow, skin colours and the icon's hair design. Every reader
// accepts any stored value and gives one in range.
class BodySkin {
public:
    static constexpr std::array<std::string_view, 14> SKIN_PARTS = {
        "Head",       "Ear",        "Ear Right",  "Shoulder Right", "Shoulder Left",
        "Arm Right",  "Arm Left",   "Hand Right", "Hand Left",      "Thigh Right",
        "Thigh Left", "Foot Right", "Foot Left",  "Torso"};
    static constexpr double HEIGHT_MIN = 0.75;
    static constexpr double HEIGHT_MAX = 1.25;
    static constexpr double HEIGHT_STEP = 0.05;
    static constexpr double TINT_STEP = 0.1;
    static constexpr int SHADOW_COUNT = 6;

    static bool is_skin_part(std::string_view base_type);
    // "Head_1" gives "Head"; a name without a trailing "_" and number stays.
    static std::string skin_base(std::string_view node_name);

    // 1.0 when absent or not a finite number; clamped to the height range.
    static double height(const Json& record);
    // 0.0 when absent; clamped to 0..1.
    static double tint_strength(const Json& record);
    // "ffffff" when absent or not a colour.
    static std::string tint_hex(const Json& record);
    static int shadow_index(const Json& record);
    // The figure's colour: white blended toward the opaque tint by its strength; `alpha` is
    // the figure's own opacity, which the tint never changes.
    static Color figure_colour(const Json& record, float alpha);
    // "125%": the factor times 100, rounded.
    static std::string percent(double factor);

    // Each stores its result in the record and gives it.
    static double change_height(Json& record, double d);
    static double change_tint(Json& record, double d);
    // A picked tint colour; a first one (strength exactly 0) also sets the strength to a step.
    static void set_tint_colour(Json& record, const Color& colour);
    // The skin fill ("c1") or line ("lineart") on the record and on every skin-part item.
    static void set_skin_colour(Json& record, std::string_view layer, const Color& colour);
    // The stored skin colour of the layer, else that of the first skin-part item having one,
    // else white.
    static std::string current_skin_colour(const Json& record, std::string_view layer);

    // Moves `index` by `dir` within 0..count-1, wrapping; 0 when count is 0.
    static int wrap(int index, int dir, int count);
    // The icon's hair design and its position in `styles` (0 when not listed).
    static int icon_hair_position(const Json& record, const std::string_view* styles, int count);
};

}  // namespace pt
