#pragma once

// Plays a pose editor's frames once on a figure: for each move from one frame to the next,
// one lane step per drawn frame over pose_segment_steps(speed) steps, then the step at the
// end (steps + 1 drawn frames). It draws only; no record is written.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/node_ref.hpp"
#include "engine/core/task.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class CharacterRig;

struct PosePlaybackRun {
    // A copy of the frames taken when Play was pressed: edits meanwhile cannot reach it.
    Json frames = Json::array();
    // The speed of the move out of frame i, read as that move starts (so a speed changed
    // meanwhile counts from the next move); 1.0 for a frame gone by then.
    std::function<double(int)> speed_of;
    // The record's items as the move starts.
    std::function<Json()> items;
    // Whether the playback may go on; checked before each move and each step.
    std::function<bool()> keep_going;
    // Steps the limbs' layer numbers too, and restamps the figure when one changes.
    bool with_z = false;
    // Called after every drawn step (tests count them); may be empty.
    std::function<void(int move, int step)> on_step;
};

class PosePlayback {
public:
    // Runs on the owner's frame loop; ends with the owner, with the figure or when
    // `keep_going` says so. `done` is called once it ends, unless it ends with its owner.
    static Task play(NodeRef<CharacterRig> figure, PosePlaybackRun run,
                     std::shared_ptr<std::function<void()>> done = {});
    // The items with each stepped lane's layer number in place, for a restamp.
    static Json items_with_layers(const Json& items, const Json& stepped);
};

}  // namespace pt
