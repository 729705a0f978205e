// The pose player of the character service connected to drawn figures.
#include "game/figure/pose_stage.hpp"

#include "engine/core/node.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

bool RigPoseFigure::pose_figure_live() const {
    return _rig && _rig->is_inside_tree() && !_rig->is_queued_for_deletion();
}

void RigPoseFigure::apply_data(Json& record) {
    if (_rig) _rig->apply_data(record);
}

// A missing rig gives an empty lane list, not a null pointer.
std::unique_ptr<PoseLanes> RigPoseFigure::build_lanes(const Json& items, const Json& a,
                                                      const Json& b) {
    auto out = std::make_unique<RigPoseLanes>();
    out->lanes = StudioPose::build_lanes(_rig, items, a, b);
    return out;
}

void RigPoseFigure::step_lanes(const Json& items, PoseLanes& lanes, double t) {
    // Lanes of another kind are passed over, since only RigPoseLanes carries the list that
    // StudioPose steps.
    if (auto* own = dynamic_cast<RigPoseLanes*>(&lanes))
        StudioPose::step_lanes(_rig, items, own->lanes, t);
}

void TreePoseStage::set_screen(Node* root) {
    _screen = root;
    _screen_life = root ? root->life_token() : std::weak_ptr<const void>{};
    // Counts every call, even one with the same root or none. The first screen gets 1, which
    // leaves 0 to mean that there is no screen.
    ++_screen_id;
}

std::uint64_t TreePoseStage::current_screen_id() const {
    return _screen && !_screen_life.expired() ? _screen_id : 0;
}

FigureRef TreePoseStage::current_character() const {
    // Must come before the lookup: a new rig can lie at the address of a freed one and would
    // otherwise be given the old adapter with its expired token.
    std::erase_if(_adapters, [](const auto& entry) { return entry.second.life.expired(); });
    if (!_screen || _screen_life.expired() || _screen->is_queued_for_deletion()) return {};
    auto* rig = dynamic_cast<CharacterRig*>(_screen->find_child("Character"));
    if (!rig) return {};
    Adapter& adapter = _adapters[rig];
    // The lookup above makes an empty entry for a new rig, filled once here; later calls return
    // the same pointer.
    if (!adapter.figure) {
        adapter.life = rig->life_token();
        adapter.figure = std::make_unique<RigPoseFigure>(rig);
    }
    return {adapter.figure.get(), adapter.life};
}

}  // namespace pt
