#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/mask_slots.hpp"
#include "tests/game/figure/figure_fixture.hpp"

namespace pt::testing {

// One template of a small figure scene: at the origin, its own draw layer, its layer sprites.
inline Json mask_tmpl(const std::string& name, const std::string& parent, int z,
                      std::vector<std::string> layers = {"c1", "lineart"}) {
    return Json{{"name", name},     {"parent", parent},         {"position", {0, 0}},
                {"rotation", 0},    {"scale", {1, 1}},          {"skew", 0},
                {"z", z},           {"z_relative", false},      {"sprite_offset", {0, 0}},
                {"layers", layers}, {"overlays", Json::array()}};
}

inline Json mask_item(const std::string& uid, const std::string& type, const std::string& prefix,
                      Json fields = Json::object()) {
    fields["unique_id"] = uid;
    fields["base_type"] = type;
    if (!prefix.empty()) fields["prefix"] = prefix;
    return fields;
}

// An art world with the packaged mask shader, and a figure built outside the tree (so every
// image loads at once) that then enters the tree.
struct MaskWorld {
    ArtWorld world;
    SceneTree tree;
    std::unique_ptr<CharacterRig> owned;
    CharacterRig* rig = nullptr;

    // Declare art on `world` first.
    void start(const Json& templates, bool with_shader = true) {
        world.start();
        const char* source = std::getenv("PIPATAVI_SOURCE_DIR");
        if (with_shader)
            std::filesystem::copy_file(
                std::filesystem::path(source ? source : ".") / "content/shaders/eyeclip.glsl",
                world.data.path() / "shaders/eyeclip.glsl",
                std::filesystem::copy_options::overwrite_existing);
        owned = FigureScene::build(Json{{"templates", templates}});
        rig = owned.get();
    }
    // Builds the record; the first call also puts the figure into the tree.
    void build(Json& record) {
        rig->apply_data(record);
        if (owned) tree.root()->add(std::move(owned));
    }
    void frame() { tree.step(1.0 / 60.0); }
    Node2D* node(std::string_view name) const {
        Node* n = rig->find_child(name);
        return n ? n->as_node2d() : nullptr;
    }
    Sprite* layer(std::string_view piece, std::string_view name) const {
        Node2D* n = node(piece);
        return n ? sprite_of(*n, name) : nullptr;
    }
};

// A material of the packaged mask shader, read from the source tree, masking off.
inline MaterialRef packaged_mask_material() {
    static const ShaderRef shader = [] {
        const char* source = std::getenv("PIPATAVI_SOURCE_DIR");
        return Shader::load_file(std::filesystem::path(source ? source : ".") /
                                 "content/shaders/eyeclip.glsl");
    }();
    MaterialRef m = Material::create(shader);
    m->set_param("mask_enabled", 0.0f);
    return m;
}

inline float param_float(const Material& m, std::string_view name) {
    const ParamValue* v = m.param(name);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : -1.0f;
}

}  // namespace pt::testing
