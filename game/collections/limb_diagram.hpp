#pragma once

// The limb picker of both pose editors: a body-shaped diagram of cards, one per limb, laid out
// on a fixed design and scaled into the editor's container, plus cards for the first two
// wings, the cape and the tail. Cards first show a drawn glyph, then a live picture of the
// limb as the figure wears it. A kit of shared operations: no instances.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/pending_result.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/style.hpp"

namespace pt {

class CharacterRig;
class Control;
class Node;
class Node2D;

class LimbDiagram {
public:
    static constexpr std::string_view TEX_DIR = "Textures/mainui/uimenus/limbs/glyph/";
    static constexpr Vector2 DESIGN_SIZE{774, 677};
    static constexpr float PREVIEW_INSET = 0.12f;
    static constexpr int PREVIEW_VP = 900;
    static constexpr float PREVIEW_SCALE = 0.4f;
    static constexpr Color CARD_FILL{0.976f, 0.98f, 1.0f};
    static constexpr Color CARD_HOVER{0.906f, 0.918f, 0.98f};
    static constexpr Color CARD_SEL{0.769f, 0.796f, 0.937f};
    static constexpr Color BLANK_FILL{0.937f, 0.945f, 0.98f};

    struct Part {
        std::string_view uid;
        std::string_view name;
        std::string_view glyph;
        RectF rect;
        bool mirrored;
    };
    static constexpr std::array<Part, 14> PARTS = {{
        {"Ear_1", "Ear Left", "bear", {214, 44, 82, 82}, false},
        {"Head_1", "Head", "bhead", {302, 0, 170, 170}, false},
        {"Ear Right_1", "Ear Right", "bearr", {478, 44, 82, 82}, false},
        {"Shoulder Left_1", "Shoulder Left", "Bshoulder", {197, 182, 95, 175}, false},
        {"Torso_1", "Torso", "btorso", {297, 180, 180, 180}, false},
        {"Shoulder Right_1", "Shoulder Right", "Bshoulder", {482, 182, 95, 175}, true},
        {"Arm Left_1", "Arm Left", "barm", {100, 250, 92, 169}, false},
        {"Arm Right_1", "Arm Right", "barm", {582, 250, 92, 169}, true},
        {"Hand Left_1", "Hand Left", "bhand", {0, 330, 95, 167}, false},
        {"Hand Right_1", "Hand Right", "bhand", {679, 330, 95, 167}, true},
        {"Thigh Left_1", "Thigh Left", "bthigh", {292, 370, 95, 150}, false},
        {"Thigh Right_1", "Thigh Right", "bthigh", {389, 370, 95, 150}, false},
        {"Foot Left_1", "Calf Left", "bcalf", {295, 528, 92, 149}, false},
        {"Foot Right_1", "Calf Right", "bcalf", {389, 528, 92, 149}, false},
    }};
    struct ExtraPart {
        std::string_view type;
        int n;
        std::string_view name;
        RectF rect;
    };
    static constexpr std::array<ExtraPart, 4> EXTRA_PARTS = {{
        {"Wing", 0, "Wing Left", {52, 20, 130, 130}},
        {"Wing", 1, "Wing Right", {592, 20, 130, 130}},
        {"Cape", 0, "Cape", {36, 520, 140, 140}},
        {"Tail", 0, "Tail", {598, 520, 140, 140}},
    }};

    using OnPressed = std::function<void(const std::string& uid, const std::string& name)>;

    // Empties the container and fills it with the cards; starts the live previews when the
    // figure is there. The extra cards come from the figure's working record, else from
    // `active_record` (the customiser's).
    static void build(Control* container, OnPressed on_pressed, CharacterRig* rig = nullptr,
                      const Json* active_record = nullptr);
    static void set_selected(Control* container, std::string_view uid);
    static const std::map<std::string, std::string>& limb_names();
    // Replaces the card pictures with pictures of the figure's limbs, one a frame; an older
    // run stops at its next card once a newer one starts.
    static PendingResult<bool> apply_live_previews(Control* container, CharacterRig* rig);
    static PendingResult<TextureRef> _visual_texture(Node2D* limb, Node* host);

    // The scale and origin of the diagram in a box (the design size for an empty box).
    struct Fit {
        float scale = 1;
        Vector2 origin;
    };
    static Fit fit(Vector2 box);
    static FlatBox card_look(Color fill, float border);
    static FlatBox blank_look();
    static TextureRef glyph(std::string_view name, bool mirrored);
    // Which run of live previews is the newest.
    static std::uint64_t preview_generation();
};

}  // namespace pt
