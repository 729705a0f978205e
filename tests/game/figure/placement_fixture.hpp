/*
 * Builds small figure scenes for placement tests: rig_of turns short template entries into scene
 * data, item makes the records to apply, and RigWorld builds the scene and hangs the figure in a
 * tree. RigWorld applies no record itself, so a test calls the rig with one.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/resources/json.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "tests/game/figure/figure_fixture.hpp"

namespace pt::testing {

// One template entry of a figure scene: home position, rotation (degrees), scale, skew,
// authored draw layer and its layer sprites.
struct Tmpl {
    std::string name;
    std::string parent;
    Vector2 pos;
    double rot = 0;
    Vector2 scale{1, 1};
    double skew = 0;
    int z = 0;
};

inline Json rig_of(std::initializer_list<Tmpl> templates) {
    Json list = Json::array();
    for (const Tmpl& t : templates) {
        list.push_back({{"name", t.name},
                        {"parent", t.parent},
                        {"position", {t.pos.x, t.pos.y}},
                        {"rotation", t.rot},
                        {"scale", {t.scale.x, t.scale.y}},
                        {"skew", t.skew},
                        {"z", t.z},
                        {"layers", {"c1", "lineart"}},
                        {"overlays", {"ChestC1", "CollarBone"}}});
    }
    return Json{{"templates", list}};
}

// Takes fields by value, so the caller's object stays as it was, and the two identity keys replace
// any given in it.
inline Json item(const std::string& uid, const std::string& type, Json fields = Json::object()) {
    fields["unique_id"] = uid;
    fields["base_type"] = type;
    return fields;
}

// A figure in a tree over its own art world.
struct RigWorld {
    ArtWorld world;
    SceneTree tree;
    CharacterRig* rig = nullptr;

    // Passing false for start leaves starting the art world to the caller; the figure is built
    // either way.
    explicit RigWorld(const Json& scene, bool start = true) {
        if (start) world.start();
        rig = tree.root()->add(FigureScene::build(scene));
    }
    // Null when the figure has no node of that name.
    Node2D* node(std::string_view name) const {
        Node* n = rig->find_child(name);
        return n ? n->as_node2d() : nullptr;
    }
};

}  // namespace pt::testing
