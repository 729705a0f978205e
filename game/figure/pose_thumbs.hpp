#pragma once

#include <string>
#include <string_view>

#include "engine/core/pending_result.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class CharacterRig;
class Node;
class Sprite;

// The grey pictures of saved custom poses in the per-user "pose_thumbs" folder: the body limbs
// of a figure as it stands, one grey with black line art, hands in their type-1 shape.
class PoseThumbs {
public:
    static constexpr std::string_view FOLDER = "pose_thumbs";
    static constexpr float RIG_SCALE = 0.6f;

    // "user:pose_thumbs/<key>.png", the folder made when missing; "" for a key that would
    // leave the folder.
    static std::string pose_thumb_path(const Json& key);
    // Draws the figure as it is now and writes the cropped picture as PNG at the per-user
    // stored path; answers true once written. The record names the figure's items and the
    // hands' art. Nothing is written for a missing figure, an empty picture or a path outside
    // the user folder.
    static PendingResult<bool> render_grey_pose_thumb(Node* host, CharacterRig* rig,
                                                      const Json& data,
                                                      const std::string& save_path);
    // Gives a hand layer the type-1 hand art of its prefix, where that art exists.
    static void _swap_hand1_texture(Sprite& spr, std::string_view prefix);
};

}  // namespace pt
