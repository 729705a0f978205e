#pragma once

#include "engine/core/signal.hpp"
#include "engine/resources/json.hpp"

#include <functional>

namespace pt {

class Node2D;

// What the studio asks of the collection panels it embeds by scene path, found by node name
// and tested with dynamic_cast; a panel without the capability has that feature switched off.

// The studio pose editor (node `PoseAdjust` inside the pose popup).
class StudioPoseEditor {
public:
    virtual ~StudioPoseEditor() = default;
    // Starts editing the stage character from a seed pose item (empty: its current pose).
    virtual void setup(Node2D* rig, const Json& seed) = 0;
    // The player asked to leave the editor.
    virtual Signal<>& back_requested_signal() = 0;
    // The frames and durations the editor holds when it is left.
    virtual Json animation_frames() const = 0;
    virtual Json frame_speeds() const = 0;
    // Ends the editor's own playback.
    virtual void stop_playback() = 0;
};

// The wardrobe owner picker: the shared wardrobe and every occupied slot; a pick reports the
// slot number (0 for shared).
class WardrobeOwnerPicker {
public:
    virtual ~WardrobeOwnerPicker() = default;
    virtual void open_for(int current_owner, std::function<void(int)> on_pick) = 0;
};

}  // namespace pt
