#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/resources/json.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

// The figure's scene, made from the packaged rig table (data/figure_rig.json): one template per
// piece type, a ClothingSlot at its home with its layer and overlay sprites, nested as the
// table says (parents listed first; "" is the figure itself).
class FigureScene {
public:
    static constexpr const char* RIG_PATH = "data/figure_rig.json";

    // Makes one template node of a piece type; tests give pieces of their own class.
    using TemplateMaker = std::function<std::unique_ptr<ClothingSlot>(const std::string& type)>;

    static std::unique_ptr<CharacterRig> build(const Json& rig, std::string name = "Character",
                                               const TemplateMaker& make = {});
    // From the data folder; a figure without templates when the table is missing or unreadable.
    static std::unique_ptr<CharacterRig> load(std::string name = "Character");
};

}  // namespace pt
