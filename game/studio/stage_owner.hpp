#pragma once

#include "engine/core/color.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/resources/json.hpp"

#include <string>
#include <vector>

namespace pt {

// What the stage popup asks of the screen that holds it, beyond the colour menu: props on the
// stage, the stage's drawing order, the notice and whole scenes. The main menu offers none of
// it, so there these features are off.
class StageOwner {
public:
    virtual ~StageOwner() = default;
    // The new prop, or none when a prop of that id was on the stage and has been taken off
    // (or its picture did not load).
    virtual Node2D* toggle_stage_prop(const std::string& path) = 0;
    virtual Node2D* toggle_stage_prop_layered(const std::string& id,
                                              const std::vector<std::string>& layers,
                                              const std::vector<Color>& tints) = 0;
    virtual void open_prop_popup(Node2D* prop) = 0;
    virtual void remove_stage_props(const std::string& path) = 0;
    virtual void clear_stage_props() = 0;
    virtual void _restack() = 0;
    virtual void _toast(const std::string& text) = 0;
    virtual Json _scene_snapshot() const = 0;
    virtual PendingResult<bool> load_saved_scene(Json data) = 0;
    // What a scene's thumbnail must not show: the characters, the caption, the bubbles and
    // the screen's controls.
    virtual std::vector<Node*> _thumbnail_hidden() const = 0;
};

}  // namespace pt
