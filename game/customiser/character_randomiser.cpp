/*
 * Draws random colours and choices from one random source and puts them on pieces. Colours are
 * picked in HSV within set ranges, paint() lays them on a piece, and write_colours() copies the
 * piece's layers into its Json item, so it has to run after painting.
 */
#include "game/customiser/character_randomiser.hpp"

#include <algorithm>
#include <cmath>

#include "engine/resources/colour.hpp"
#include "engine/resources/random_source.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

namespace {

// Hue is a circle from 0 to 1: 1.04 becomes 0.04 and -0.03 becomes 0.97.
float wrapped(double hue) {
    return float(hue - std::floor(hue));
}

}  // namespace

double CharacterRandomiser::_uniform(double lo, double hi) {
    return lo + (hi - lo) * _random.unit();
}

CharacterRandomiser::SkinTone CharacterRandomiser::random_skin_tone() {
    Hsv tone{float(_uniform(0.02, 0.1)), float(_uniform(0.12, 0.48)), float(_uniform(0.72, 1.0))};
    // The line keeps the fill's hue but is stronger and darker: saturation 0.2 and value 0.9 give
    // 0.48 and 0.62.
    Hsv line{tone.h, std::min(tone.s + 0.28f, 1.0f), std::clamp(tone.v - 0.28f, 0.05f, 1.0f)};
    return {hsv_to_rgb(tone), hsv_to_rgb(line)};
}

std::map<std::string, Color> CharacterRandomiser::random_palette(double base_hue) {
    std::map<std::string, Color> out;
    for (std::string_view layer : GachaAsset::COLOUR_LAYERS) {
        Hsv c{wrapped(base_hue + _uniform(-0.06, 0.06)), float(_uniform(0.25, 0.85)),
              float(_uniform(0.55, 1.0))};
        out[std::string(layer)] = hsv_to_rgb(c);
    }
    // Value stays at 0.35 or below while the fills start at 0.55, so the outline is darker than
    // each of them.
    Hsv line{wrapped(base_hue + _uniform(-0.04, 0.04)), float(_uniform(0.35, 0.8)),
             float(_uniform(0.12, 0.35))};
    out["lineart"] = hsv_to_rgb(line);
    return out;
}

int CharacterRandomiser::choose_index(int current, int count) {
    if (count <= 1) return current;
    int index = int(_random.below(std::uint64_t(count)));
    // Steps past the current choice so that the result differs: with 4 choices and current 3, a
    // draw of 3 becomes 0.
    if (index == current) index = (index + 1) % count;
    return index;
}

// Skin parts share the one tone passed in, so the body matches; each other piece gets a palette
// around its own random hue.
void CharacterRandomiser::paint(GachaAsset& piece, bool skin_part, const SkinTone& skin) {
    if (skin_part) {
        piece.set_layer_colour("c1", colour_to_hex8(skin.fill));
        piece.set_layer_colour("lineart", colour_to_hex8(skin.line));
        return;
    }
    for (const auto& [layer, colour] : random_palette(random_hue()))
        piece.set_layer_colour(layer, colour_to_hex8(colour));
}

void CharacterRandomiser::write_colours(Json& item, const GachaAsset& piece) {
    for (std::string_view layer : GachaAsset::ALL_LAYERS)
        item[std::string(GachaAsset::layer_item_key(layer))] = piece.layer_colour(layer);
}

}  // namespace pt
