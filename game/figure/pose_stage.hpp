#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/character/pose_player.hpp"
#include "game/figure/pose_lanes.hpp"

namespace pt {

class CharacterRig;
class Node;

// The pose player's side of a drawn figure: lanes built and stepped through StudioPose.
class RigPoseFigure : public PoseFigure {
public:
    explicit RigPoseFigure(CharacterRig* rig) : _rig(rig) {}

    CharacterRig* rig() const { return _rig; }
    bool pose_figure_live() const override;
    void apply_data(Json& record) override;
    std::unique_ptr<PoseLanes> build_lanes(const Json& items, const Json& a,
                                           const Json& b) override;
    void step_lanes(const Json& items, PoseLanes& lanes, double t) override;

private:
    CharacterRig* _rig;
};

struct RigPoseLanes : PoseLanes {
    std::vector<PoseLane> lanes;
};

// Where the pose player looks for the figure: the first node named "Character" below the
// current screen's root. Until screens exist the caller names the root; each new root is a
// new screen.
class TreePoseStage : public PoseStage {
public:
    explicit TreePoseStage(SceneTree& tree) : _tree(tree) {}

    void set_screen(Node* root);
    SceneTree& tree() override { return _tree; }
    std::uint64_t current_screen_id() const override;
    FigureRef current_character() const override;

private:
    struct Adapter {
        std::weak_ptr<const void> life;
        std::unique_ptr<RigPoseFigure> figure;
    };

    SceneTree& _tree;
    Node* _screen = nullptr;
    std::weak_ptr<const void> _screen_life;
    std::uint64_t _screen_id = 0;
    // One adapter per figure for as long as the figure lives; the player keeps the pointer
    // across displayed frames and checks the figure's life token before using it.
    mutable std::map<const CharacterRig*, Adapter> _adapters;
};

}  // namespace pt
