// The figure's per-frame mask step on a steady 64-item figure that uses every kind of mask
// (both eyes, one with two eye shapes, head clips, body paint on the skin, record clips and
// layer clips), and on the same figure moving every frame. Counters: shader parameter writes
// per frame and atlases made while measuring.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/eye_masks.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_tint.hpp"

namespace pt {
namespace {

// Makes one template with the three layers c1, c2 and lineart and an absolute z. The position is
// derived from z only to spread the parts a little: z 103 gives (5, 3), z 310 gives (2, 0).
Json tmpl(const std::string& name, const std::string& parent, int z) {
    return Json{{"name", name},
                {"parent", parent},
                {"position", {z % 7, z % 5}},
                {"rotation", 0},
                {"scale", {1, 1}},
                {"skew", 0},
                {"z", z},
                {"z_relative", false},
                {"sprite_offset", {0, 0}},
                {"layers", {"c1", "c2", "lineart"}},
                {"overlays", Json::array()}};
}

Json item(const std::string& uid, const std::string& type) {
    return Json{{"unique_id", uid}, {"base_type", type}};
}

// Builds the templates and the matching record side by side, applies them to a rig owned by the
// tree, and then keeps references to the mask materials so that their writes can be counted.
// Everything here happens before a benchmark takes its starting counts.
struct MaskedFigure {
    SceneTree tree;
    CharacterRig* rig = nullptr;
    Json record;
    std::vector<MaterialRef> materials;
    int items = 0;

    MaskedFigure() {
        Json scene = Json::array();
        Json list = Json::array();
        int z = 100;
        // Each part gets its own z, counting up from 100, and one item whose id is the part's name
        // followed by _1. The clips below refer to an item by such an id.
        for (const std::string_view part : SKIN_TINT_PARTS) {
            scene.push_back(tmpl(std::string(part), "", z++));
            list.push_back(item(std::string(part) + "_1", std::string(part)));
        }
        for (const EyeGroup& g : EYE_GROUPS) {
            scene.push_back(tmpl(std::string(g.shape), "Head", 300));
            list.push_back(item(std::string(g.shape) + "_1", std::string(g.shape)));
            for (const std::string_view in : g.interior) {
                scene.push_back(tmpl(std::string(in), "Head", 310));
                list.push_back(item(std::string(in) + "_1", std::string(in)));
            }
        }
        // A second item of the same type needs no template of its own. It gives the left eye the
        // two shapes that its mask has to combine.
        list.push_back(item("Eyeshape Left_2", "Eyeshape Left"));
        for (const char* t : {"Makeup", "Blush"}) {
            scene.push_back(tmpl(t, "Head", 320));
            list.push_back(item(std::string(t) + "_1", t));
        }
        scene.push_back(tmpl("Body Paint Left", "Torso", 190));
        scene.push_back(tmpl("Tattoo", "Arm Left", 190));
        list.push_back(item("Body Paint Left_1", "Body Paint Left"));
        list.push_back(item("Tattoo_1", "Tattoo"));
        scene.push_back(tmpl("Shirt", "Torso", 350));
        Json clips = Json::object();
        // Shirts fill the list up to 64, however many items the parts above came to. Odd numbers
        // are clipped to the torso and even ones are not: with 24 items already listed, Shirt_1 to
        // Shirt_40 are added and 20 of them are clipped.
        for (int i = 1; list.size() < 64; ++i) {
            const std::string uid = "Shirt_" + std::to_string(i);
            list.push_back(item(uid, "Shirt"));
            if (i % 2) clips[uid] = "Torso_1";
        }
        items = int(list.size());
        record = Json{{"items", list}, {"clips", clips}};

        std::unique_ptr<CharacterRig> owned = FigureScene::build(Json{{"templates", scene}});
        owned->apply_data(record);
        rig = tree.root()->add(std::move(owned));
        // Art of its own on every layer; every other shirt clips its c2 to its c1.
        int n = 0;
        std::vector<Node*> hosts;
        // A std::function, because the lambda calls itself to walk down the tree. Each sprite gets
        // a new texture with an opaque white block in it, sized by the running count n: the first
        // is 160 x 220, the one at n = 45 is 165 x 235.
        std::function<void(Node&)> paint = [&](Node& node) {
            for (const auto& c : node.children()) {
                if (auto* s = dynamic_cast<Sprite*>(c.get())) {
                    Image img = Image::blank(160 + n % 40, 220 + n % 30);
                    img.fill_rect({20, 20, 100, 150}, {255, 255, 255, 255});
                    s->set_texture(Texture::create(std::move(img)));
                    ++n;
                }
                // The choice rests on n, the number of sprites painted so far in the walk, not on
                // the number in the shirt's name. Chosen hosts are remembered because their layer
                // materials are looked up by host further down.
                if (c->name().starts_with("Shirt_") && (n % 4 == 0)) {
                    c->set_key("layer_clips", JsonValue{Json{{"c2", "c1"}}});
                    hosts.push_back(c.get());
                }
                paint(*c);
            }
        };
        paint(*rig);
        // The textures and layer clips were set on the nodes directly, after apply_data, so the
        // rig is told that its eye masks and clips are out of date. The two steps then let it
        // bring them up to date before the materials are collected.
        rig->invalidate_eyes();
        rig->invalidate_clips();
        tree.step(1.0 / 60.0);
        tree.step(1.0 / 60.0);
        for (const EyeGroup& g : EYE_GROUPS) materials.push_back(rig->eye_material(g.shape));
        for (const std::string& src : rig->clip_sources())
            materials.push_back(rig->clip_material(src));
        for (const Node* host : hosts)
            materials.push_back(rig->layer_material(CharacterRig::_layer_clip_key(*host, "c2")));
    }

    // Sums the running write counts of the materials, skipping empty references. The total
    // includes the writes made during setup, so callers use the difference between two readings.
    std::uint64_t writes() const {
        std::uint64_t w = 0;
        for (const MaterialRef& m : materials)
            if (m) w += m->write_count();
        return w;
    }
};

// Takes differences, not running totals. Writes are divided by the iterations, one frame each, so
// 1200 writes over 600 frames show as 2, while atlases stay a total for the whole run.
void report(benchmark::State& state, const MaskedFigure& f, std::uint64_t writes,
            std::uint64_t atlases) {
    state.counters["items"] = f.items;
    state.counters["materials"] = double(f.materials.size());
    state.counters["writes_per_frame"] = double(writes) / double(state.iterations());
    state.counters["atlases_made"] = double(atlases);
}

void BM_SteadyMaskStep(benchmark::State& state) {
    MaskedFigure f;
    // Both starting counts are read once the figure has settled, which keeps the writes and
    // atlases of its construction out of the report.
    const std::uint64_t w0 = f.writes();
    const std::uint64_t a0 = f.rig->mask_slots().atlas().atlases_built();
    for (auto _ : state) f.tree.step(1.0 / 60.0);
    report(state, f, f.writes() - w0, f.rig->mask_slots().atlas().atlases_built() - a0);
}
BENCHMARK(BM_SteadyMaskStep)->Unit(benchmark::kMicrosecond);

// The whole figure moves every frame (as in the studio): every mask is pushed again, no atlas
// is made.
void BM_MovingMaskStep(benchmark::State& state) {
    MaskedFigure f;
    const std::uint64_t w0 = f.writes();
    const std::uint64_t a0 = f.rig->mask_slots().atlas().atlases_built();
    float x = 0;
    for (auto _ : state) {
        // x grows before it is used, so the first frames stand at 0.5, 1 and 1.5 and the figure
        // has moved before every step, the first one included.
        f.rig->set_position({x += 0.5f, 0});
        f.tree.step(1.0 / 60.0);
    }
    report(state, f, f.writes() - w0, f.rig->mask_slots().atlas().atlases_built() - a0);
}
BENCHMARK(BM_MovingMaskStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pt

BENCHMARK_MAIN();
