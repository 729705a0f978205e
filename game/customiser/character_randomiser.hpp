#pragma once

#include <map>
#include <string>

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class GachaAsset;
class RandomSource;

// The randomiser's choices, drawn from the game's random source (seeded in tests): one skin
// tone for the whole character, a palette per card around its own base hue, and a new entry
// for every card that offers more than one.
class CharacterRandomiser {
public:
    struct SkinTone {
        Color fill;
        Color line;
    };

    explicit CharacterRandomiser(RandomSource& random) : _random(random) {}

    // Hue 0.02..0.1, saturation 0.12..0.48, value 0.72..1; the line a darker, fuller shade.
    SkinTone random_skin_tone();
    // "c1".."c8" near `base_hue` and a dark "lineart" near it.
    std::map<std::string, Color> random_palette(double base_hue);
    double random_hue() { return _uniform(0.0, 1.0); }
    // A uniformly drawn entry that differs from `current` when there is more than one.
    int choose_index(int current, int count);

    // Gives `piece` new colours: the skin tone on a skin part, else a fresh palette.
    void paint(GachaAsset& piece, bool skin_part, const SkinTone& skin);
    // Writes the piece's nine colours into its record item, so a card that settles its
    // colours from the item when the same piece is worn again keeps the new ones.
    static void write_colours(Json& item, const GachaAsset& piece);

private:
    double _uniform(double lo, double hi);
    RandomSource& _random;
};

}  // namespace pt
