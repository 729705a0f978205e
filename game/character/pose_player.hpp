#pragma once

#include "engine/resources/json.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace pt {

class Node;
class SceneTree;

// What one segment of a pose animation moves: built by the figure for two poses, stepped by it.
class PoseLanes {
public:
    virtual ~PoseLanes() = default;
};

// The figure's side of pose playback. The drawn figure implements it; tests use a fake.
class PoseFigure {
public:
    virtual ~PoseFigure() = default;
    // In the tree and not queued for deletion.
    virtual bool pose_figure_live() const = 0;
    // Redraws the whole figure from a character record.
    virtual void apply_data(Json& record) = 0;
    // The lanes of the limbs that move or carry a layer between poses a and b.
    virtual std::unique_ptr<PoseLanes> build_lanes(const Json& items, const Json& a,
                                                   const Json& b) = 0;
    // Places the lanes' limbs at fraction t of the move; writes nothing into the record.
    virtual void step_lanes(const Json& items, PoseLanes& lanes, double t) = 0;
};

// A figure found on the current screen, with the life token of its node so a freed figure is
// never touched.
struct FigureRef {
    PoseFigure* figure = nullptr;
    std::weak_ptr<const void> life;

    bool usable() const {
        return figure != nullptr && !life.expired() && figure->pose_figure_live();
    }
};

// Where the pose player finds the figure and the frames that step it.
class PoseStage {
public:
    virtual ~PoseStage() = default;
    // The tree whose displayed frames step the animation.
    virtual SceneTree& tree() = 0;
    // Names the current screen; 0 when there is none. A new screen gets a new number.
    virtual std::uint64_t current_screen_id() const = 0;
    // The first node named "Character" below the current screen's root.
    virtual FigureRef current_character() const = 0;
};

// The stage of the running game: the current screen's root node comes from the screen
// manager, and its figure is the first node named "Character" below it that is a PoseFigure.
class ScreenPoseStage : public PoseStage {
public:
    using CurrentScreen = std::function<Node*()>;

    ScreenPoseStage(SceneTree& tree, CurrentScreen current_screen);

    SceneTree& tree() override { return _tree; }
    std::uint64_t current_screen_id() const override;
    FigureRef current_character() const override;

private:
    SceneTree& _tree;
    CurrentScreen _current_screen;
    // The screen last seen, by node and life, so a new screen at a reused address is new.
    mutable const Node* _screen = nullptr;
    mutable std::weak_ptr<const void> _screen_life;
    mutable std::uint64_t _screen_id = 0;
};

// Interpolation steps of one move: 60 per second, at least 1, and few enough to count.
inline constexpr int POSE_STEPS_PER_SECOND = 60;
inline constexpr int MAX_POSE_STEPS = POSE_STEPS_PER_SECOND * 3600;
int pose_segment_steps(double seconds);

// A stored duration as seconds: a number that is finite and above 0, else 1.0.
double stored_pose_speed(const Json& value);

}  // namespace pt
