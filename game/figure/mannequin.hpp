#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/pending_result.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class CharacterRig;
class Node;
class Sprite;

// A pose previewed as a grey mannequin: a copy of a live figure with every body layer flat grey
// and black line art, every other piece invisible, drawn once off screen and cut to its
// outline. The live figure is never touched.
class Mannequin {
public:
    static constexpr int TARGET_SIZE = 1024;
    static constexpr float GREY = 0.62f;

    // Answers after two drawn frames with the cropped picture, or at once with none for a
    // missing host (or one outside a tree) or a missing figure.
    static PendingResult<TextureRef> render_mannequin(Node* host, CharacterRig* figure,
                                                      const Json& items, const Json& pose,
                                                      double rig_scale = 0.5);
    // Puts the copy's right arm and hand in front of the torso for a pose with
    // `_front_arm` "R" where the left arm leaves room, else just above the right shoulder.
    static void fix_arm_order(Node* copy, const Json& body_uids = Json::array(),
                              const Json& pose = Json::object());
    static void _layer_arm_seg(Node* node, int z);
    // The smallest part holding every pixel that is not fully transparent; an image without
    // one comes back whole.
    static Image crop_to_content(const Image& image);

    // ---- shared with the grey pose thumbnails ----
    struct Ids {
        std::vector<std::string> all;          // every item's id, in list order
        std::unordered_set<std::string> set;   // the same, for lookups
        std::unordered_set<std::string> body;  // the body limbs' ids
    };
    static Ids ids_of(const Json& items);
    // A copy of the figure as it draws now: opaque white tint, at the centre of the target,
    // scaled, unturned.
    static std::unique_ptr<CharacterRig> figure_copy(const CharacterRig& figure, float scale);
    // Greys the body limbs' layers (line art black) and hides every other piece's own drawing.
    // `body_layer` may hide or change a body layer first; it answers false to hide it.
    using BodyLayerHook = std::function<bool(Sprite& layer, const std::string& uid)>;
    static void grey_out(Node& copy, const Ids& ids, const BodyLayerHook& body_layer = {});
    // Adds the copy to a new off-screen target under the host, waits two drawn frames, reads
    // the picture, frees the target and answers the cropped picture (empty for none).
    static PendingResult<Image> draw_off_screen(Node& host, std::unique_ptr<Node> copy);
    // The picture as a texture once it is there (none for an empty picture).
    static PendingResult<TextureRef> as_texture(Node& host, PendingResult<Image> picture);
    // The same into a target of the given size, answering the picture whole (empty for none).
    static PendingResult<Image> draw_uncropped(Node& host, std::unique_ptr<Node> copy,
                                               int width = TARGET_SIZE, int height = TARGET_SIZE);
};

}  // namespace pt
