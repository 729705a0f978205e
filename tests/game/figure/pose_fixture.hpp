/*
 * Provides a posed figure for tests: limb_rig gives the scene, limb_record a character record to
 * draw in it, and PosedFigure joins them in a tree. The record lives on the rig under pose_data,
 * where StudioPose reads and edits it, and data and item hand out references into that same
 * record, so tests see the edits directly. The art world is started before the figure is built.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/resources/json.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/studio_pose.hpp"
#include "tests/game/figure/figure_fixture.hpp"

namespace pt::testing {

// The fourteen limb templates at their packaged homes and layers, plus a shirt and a chair.
inline Json limb_rig() {
    // Positions are relative to the parent template, so the right hand's home adds up through arm
    // and shoulder; layers are absolute, as z_relative is false.
    const auto t = [](const char* name, const char* parent, float x, float y, int z) {
        return Json{{"name", name},
                    {"parent", parent},
                    {"position", {x, y}},
                    {"rotation", 0},
                    {"scale", {1, 1}},
                    {"skew", 0},
                    {"z", z},
                    {"z_relative", false},
                    {"sprite_offset", {0, 0}},
                    {"layers", {"c1", "lineart"}},
                    {"overlays",
                     name == std::string("Torso") ? Json{"ChestC1", "ChestLine"} : Json::array()}};
    };
    return Json{
        {"templates",
         {t("Torso", "", 0, 50, 180), t("Shirt", "Torso", 0, -30, 350), t("Head", "", 0, -85, 190),
          t("Ear", "Head", 178, -113, 240), t("Ear Right", "Head", -178, -113, 130),
          t("Shoulder Right", "", -72, -42, 110), t("Arm Right", "Shoulder Right", -18, 104, 140),
          t("Hand Right", "Arm Right", -8, 100, 150), t("Shoulder Left", "", 72, -42, 250),
          t("Arm Left", "Shoulder Left", 18, 104, 280), t("Hand Left", "Arm Left", 8, 100, 340),
          t("Thigh Right", "", -38, 150, 160), t("Foot Right", "Thigh Right", -4, 132, 170),
          t("Thigh Left", "", 38, 150, 230), t("Foot Left", "Thigh Left", 4, 132, 270),
          t("Chair", "", 0, 210, 20)}}};
}

// Appends _1 to the type, the form under which the poses in the tests address a limb.
inline Json limb_item(const std::string& type, Json fields = Json::object()) {
    fields["unique_id"] = type + "_1";
    fields["base_type"] = type;
    return fields;
}

// A record with every limb, each at its packaged layer as `custom_z`, and a shirt.
inline Json limb_record() {
    Json items = Json::array();
    // These layers repeat the z values of limb_rig, so a change there has to be made here too.
    const std::pair<const char*, int> limbs[] = {
        {"Torso", 180},          {"Head", 190},      {"Ear", 240},         {"Ear Right", 130},
        {"Shoulder Right", 110}, {"Arm Right", 140}, {"Hand Right", 150},  {"Shoulder Left", 250},
        {"Arm Left", 280},       {"Hand Left", 340}, {"Thigh Right", 160}, {"Foot Right", 170},
        {"Thigh Left", 230},     {"Foot Left", 270}};
    for (const auto& [type, z] : limbs) items.push_back(limb_item(type, {{"custom_z", z}}));
    items.push_back(limb_item("Shirt", {{"custom_z", 350}}));
    return Json{{"profile_name", "Poser"}, {"items", items}};
}

// A figure in a tree, drawing the record it carries under `pose_data`.
struct PosedFigure {
    ArtWorld world;
    SceneTree tree;
    CharacterRig* rig = nullptr;

    // `art` declares layer files before the art world starts.
    explicit PosedFigure(Json record = limb_record(),
                         const std::function<void(ArtWorld&)>& art = {}) {
        if (art) art(world);
        world.start();
        rig = tree.root()->add(FigureScene::build(limb_rig()));
        rig->set_key("pose_data", JsonValue{std::move(record)});
        // Draws from the stored record rather than the argument, which has been moved away by now.
        rig->apply_data(data());
    }
    Json& data() const { return *StudioPose::pose_data_of(rig); }
    Json& item(std::string_view uid) const {
        for (Json& it : data()["items"])
            if (it["unique_id"] == uid) return it;
        // An unknown uid yields one shared null value, so the result of a failed lookup is for
        // reading only.
        static Json none;
        return none;
    }
    Node2D* node(std::string_view name) const {
        Node* n = rig->find_child(name);
        return n ? n->as_node2d() : nullptr;
    }
};

}  // namespace pt::testing
