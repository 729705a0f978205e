#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

class Node2D;

// One limb's move between two poses: built by StudioPose::build_lanes for one segment of an
// animation and stepped by StudioPose::step_lanes, which writes the stepped fields into the
// lane's copy of the item record, never into the record itself.
struct PoseLane {
    Node2D* node = nullptr;
    std::weak_ptr<const void> life;  // the node's; a freed node is skipped
    std::string uid;
    Json item;           // shallow copy of the limb's item record
    bool move = false;   // either pose has a transform for the limb
    bool torso = false;  // the limb is the body root
    Vector2 pa, pb;
    double ra = 0.0, rb = 0.0;
    bool fh = false, fv = false;  // the first pose's flips hold for the whole segment
    std::optional<int> za, zb;
};

}  // namespace pt
