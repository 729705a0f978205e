/*
 * Exercises CharacterRig on a small figure: apply_data() turns the items of a record into instance
 * nodes hung among the template nodes. The Figure fixture holds the art, the tree and the rig, and
 * its slots count how often they draw, so the tests can tell a redraw from a skipped piece. Most
 * tests apply a record, edit that same record and apply it again, then compare parents, draw
 * counts or pending loads. Nodes that leave are queued first and destroyed later, so some checks
 * flush the queue before they look.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/sprite.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/item_signature.hpp"
#include "tests/game/figure/figure_fixture.hpp"

namespace pt {
namespace {

using testing::ArtWorld;
using testing::CountingSlot;
using testing::sprite_of;

// A small scene: a torso with a shirt, belt and skin accessory; a head; the right arm chain;
// both thighs with a pant leg, feet and the right foot accessory.
Json small_rig() {
    // Positions are relative to the named parent, and an empty parent puts the template at the
    // root of the figure. With z_relative false, z is not added to the parent's.
    const auto t = [](const char* name, const char* parent, std::array<int, 2> pos, int z) {
        return Json{{"name", name},
                    {"parent", parent},
                    {"position", pos},
                    {"rotation", 0},
                    {"scale", {1, 1}},
                    {"skew", 0},
                    {"z", z},
                    {"z_relative", false},
                    {"sprite_offset", {0, 0}},
                    {"layers", {"c1", "c2", "lineart"}},
                    {"overlays", Json::array()}};
    };
    return Json{
        {"templates",
         {t("Torso", "", {0, 50}, 180), t("Shirt", "Torso", {0, -30}, 350),
          t("Pant Belt", "Torso", {0, 102}, 332), t("Skin Accessory", "Torso", {0, 0}, 185),
          t("Head", "", {0, -85}, 190), t("Shoulder Right", "", {-72, -42}, 110),
          t("Arm Right", "Shoulder Right", {-18, 104}, 140),
          t("Hand Right", "Arm Right", {-8, 100}, 150), t("Thigh Left", "", {38, 150}, 230),
          t("Thigh Right", "", {-38, 150}, 160), t("Upper Pant L", "Thigh Left", {0, 0}, 333),
          t("Foot Left", "Thigh Left", {4, 132}, 270),
          t("Foot Right", "Thigh Right", {-4, 132}, 170),
          t("Foot Accessory Right", "Foot Right", {-2, 138}, 175)}}};
}

// The prefix key is left out altogether when empty, so such an item carries no art path at all.
Json piece(const std::string& uid, const std::string& type, const std::string& prefix = "") {
    Json item{{"unique_id", uid}, {"base_type", type}};
    if (!prefix.empty()) item["prefix"] = prefix;
    return item;
}

// Members are destroyed in reverse order, so the tree and its nodes go before the art world they
// draw from. The rig pointer owns nothing; the tree does.
struct Figure {
    ArtWorld world;
    SceneTree tree;
    CharacterRig* rig = nullptr;

    Figure() {
        for (const char* art : {"data:sprites/torso0001", "data:sprites/s0001",
                                "data:sprites/arm0001", "data:sprites/shoulder0001"}) {
            world.art(std::string(art) + "_c1.png");
            world.art(std::string(art) + "_line.png");
        }
        world.start();
        // The factory puts a CountingSlot wherever the scene asks for a slot, which is what makes
        // applies() meaningful. That count is static, so draws made by a copy of the rig show up
        // in it too.
        rig =
            tree.root()->add(FigureScene::build(small_rig(), "Character", [](const std::string& t) {
                return std::make_unique<CountingSlot>(t);
            }));
    }
    Node* find(std::string_view name) const { return rig->find_child(name); }
    int applies() const { return CountingSlot::applies(); }
    void frame() { tree.step(1.0 / 60.0); }
};

// Tests address these items by index: 0 torso, 1 shirt, 2 shoulder, 3 arm. Changing the order
// changes what they edit or erase.
Json basic_record() {
    return Json{{"items",
                 {piece("Torso_1", "Torso", "data:sprites/torso0001"),
                  piece("Shirt_1", "Shirt", "data:sprites/s0001"),
                  piece("Shoulder Right_1", "Shoulder Right", "data:sprites/shoulder0001"),
                  piece("Arm Right_1", "Arm Right", "data:sprites/arm0001")}}};
}

// Every node under the figure with its parent and place, to prove a build moved nothing.
std::vector<std::tuple<const Node*, const Node*, int>> layout(const Node& root) {
    std::vector<std::tuple<const Node*, const Node*, int>> out;
    // A std::function, because the walk has to call itself by name. Parents are recorded before
    // their children, and the pointers are kept for comparison alone.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        for (const auto& c : n.children()) {
            out.emplace_back(c.get(), &n, c->index_in_parent());
            walk(*c);
        }
    };
    walk(root);
    return out;
}

TEST(InstanceNames, TheNameForms) {
    // The accepted names end in an underscore, at most one sign, digits, and then optional
    // lower-case letters: Shirt_12ab passes, Shirt_1ab2 does not because a digit follows the
    // letters.
    for (const char* yes : {"Shirt_1", "Upper Pant L_1pl", "Shirt_12ab", "Shirt_-3", "Shirt_+3"})
        EXPECT_TRUE(CharacterRig::_is_instance_node_name(yes)) << yes;
    for (const char* no :
         {"Shirt", "Shirt_", "Shirt_-", "Shirt_1A", "Shirt_a1", "Shirt_1_b", "Foot Accessory Left",
          "proto_Shirt", "ChestC1", "lineart", "ImportLivePreview", "Shirt_+-3", "Shirt_1ab2"})
        EXPECT_FALSE(CharacterRig::_is_instance_node_name(no)) << no;
    // Just the last, purely numeric suffix is cut. Upper Pant R_1pr therefore stays whole, and
    // Thigh Left_2_3 loses _3 but keeps _2.
    EXPECT_EQ(CharacterRig::_skin_base_of("Arm Left_1"), "Arm Left");
    EXPECT_EQ(CharacterRig::_skin_base_of("Upper Pant R_1pr"), "Upper Pant R_1pr");
    EXPECT_EQ(CharacterRig::_skin_base_of("Thigh Left_2_3"), "Thigh Left_2");
}

TEST(ItemSignature, EqualContentEqualSignatureAnyChangeAnother) {
    const Json a = {
        {"unique_id", "Shirt_1"}, {"c1", "ff0000ff"}, {"layer_offsets", {{"c1", {1, 2}}}}};
    const Json reordered = {
        {"layer_offsets", {{"c1", {1, 2}}}}, {"c1", "ff0000ff"}, {"unique_id", "Shirt_1"}};
    EXPECT_EQ(item_signature(a, false), item_signature(reordered, false));
    // Six copies, each changed in one way. They show that swapped array elements count, that a key
    // holding 0 differs from a missing key, that null differs from a value, and that 1.0 differs
    // from 1.
    std::vector<Json> changed(6, a);
    changed[0]["c1"] = "ff0000fe";
    changed[1]["layer_offsets"]["c1"] = {2, 1};
    changed[2]["custom_z"] = 0;
    changed[3]["c1"] = Json();
    changed[4]["unique_id"] = "Shirt_2";
    changed[5]["layer_offsets"]["c1"] = {1.0, 2};
    for (const Json& c : changed)
        EXPECT_NE(item_signature(c, false), item_signature(a, false)) << c;
    // The flag is part of the signature, so the same item signs differently with it on and off.
    EXPECT_NE(item_signature(a, true), item_signature(a, false));
}

TEST(FigureBuild, AnUnchangedRecordBuiltAgainDoesNoWork) {
    Figure f;
    Json record = basic_record();
    f.rig->apply_data(record);
    EXPECT_EQ(f.applies(), 4);
    const auto before = layout(*f.rig);
    const std::size_t protos = f.rig->prototype_count();
    // Empties the shared queue, so that a count of zero further down speaks for the second build
    // alone.
    Node::free_queued_nodes();

    f.rig->apply_data(record);
    EXPECT_EQ(f.applies(), 4) << "no piece drew again";
    EXPECT_EQ(layout(*f.rig), before) << "nothing made, moved or freed";
    EXPECT_EQ(Node::queued_node_count(), 0u);
    EXPECT_EQ(f.rig->prototype_count(), protos);

    // Item 1 is the shirt, the one piece whose signature changes: 4 draws become 5.
    record["items"][1]["c1"] = "00ff00ff";
    f.rig->apply_data(record);
    EXPECT_EQ(f.applies(), 5) << "one changed key redraws exactly one piece";
    EXPECT_EQ(sprite_of(*f.find("Shirt_1"), "c1")->modulate(), Color(0, 1, 0, 1));

    // The flag changes the signature of all four pieces, so the count goes from 5 to 9 although no
    // item was edited.
    record["is_chest_active"] = true;
    f.rig->apply_data(record);
    EXPECT_EQ(f.applies(), 9) << "the chest flag redraws every piece";
    // Compares addresses: the rig refers to the caller's own array, so the record has to outlive
    // that use and must not be a temporary.
    EXPECT_EQ(&f.rig->last_items(), &record["items"]) << "held by reference";
}

TEST(FigureBuild, InstancesRepeatTheTemplateTreeWhateverTheListOrder) {
    Figure f;
    // Children are listed before their hosts, hand first and shoulder after an arm, so a build
    // that simply hung pieces in list order would not find the right parent.
    Json record{{"items",
                 {piece("Hand Right_1", "Hand Right"), piece("Arm Right_1", "Arm Right"),
                  piece("Shoulder Right_1", "Shoulder Right"), piece("Arm Right_2", "Arm Right")}}};
    f.rig->apply_data(record);
    Node* shoulder = f.find("Shoulder Right_1");
    ASSERT_TRUE(shoulder);
    EXPECT_EQ(shoulder->parent(), f.rig) << "a root-level template's instance hangs on the figure";
    EXPECT_EQ(f.find("Arm Right_1")->parent(), shoulder);
    EXPECT_EQ(f.find("Arm Right_2")->parent(), shoulder);
    // With two arm instances present, the hand goes to Arm Right_1.
    EXPECT_EQ(f.find("Hand Right_1")->parent(), f.find("Arm Right_1"));
    EXPECT_EQ(shoulder->key_or("instance_of", std::string()), "Shoulder Right");
    EXPECT_TRUE(shoulder->has_key("item_sig"));
    // An instance holds its template's own sprites, never the nested templates.
    std::vector<std::string> own;
    // Nested instances such as Arm Right_1 are filtered out as expected children. A copied
    // template named Arm Right would stay in the list and fail the comparison.
    for (const auto& c : shoulder->children())
        if (!CharacterRig::_is_instance_node(*c)) own.push_back(c->name());
    EXPECT_EQ(own, (std::vector<std::string>{"c1", "c2", "lineart"}));
    // Four pieces need three prototypes, because both arms share one.
    EXPECT_EQ(f.rig->prototype_count(), 3u) << "one prototype per template";
    EXPECT_TRUE(dynamic_cast<CountingSlot*>(shoulder)) << "the template's class";
}

TEST(FigureBuild, CleanUpRemovesLeftItemsDissolvesAnchorsAndKeepsOtherNodes) {
    Figure f;
    auto* anchor = f.rig->make<Node2D>("Legs_anchor");
    auto* thigh = static_cast<Node2D*>(f.find("Thigh Left"));
    thigh->set_position({1, 2});
    // remove_child() hands over ownership and add_child() takes it, so the template is moved under
    // the anchor and not copied. Dissolving the anchor must bring this same node back with its
    // position.
    anchor->add_child(f.rig->remove_child(thigh));
    f.rig->make<Node2D>("ImportLivePreview");

    Json record = basic_record();
    record["items"].push_back(piece("Upper Pant L_1pl", "Upper Pant L"));
    f.rig->apply_data(record);
    EXPECT_FALSE(f.find("Legs_anchor"));
    EXPECT_EQ(thigh->parent(), f.rig);
    EXPECT_EQ(thigh->position(), Vector2(1, 2));
    ASSERT_TRUE(f.find("Upper Pant L_1pl"));
    EXPECT_EQ(f.find("Upper Pant L_1pl")->parent(), thigh) << "the moved template still hosts";

    // A new node takes the same name, so finding Arm Right_1 later proves nothing about the old
    // one. The token tells when the old node itself is destroyed.
    const auto arm_life = f.find("Arm Right_1")->life_token();
    record["items"].erase(2);  // the shoulder; its arm goes with it and is made anew
    f.rig->apply_data(record);
    EXPECT_FALSE(f.find("Shoulder Right_1"));
    ASSERT_TRUE(f.find("Arm Right_1"));
    // With no shoulder instance left, the arm hangs on the shoulder's template instead.
    EXPECT_EQ(f.find("Arm Right_1")->parent(), f.find("Shoulder Right"));
    // The old arm is merely queued until now; its token expires once the queue is flushed.
    Node::free_queued_nodes();
    EXPECT_TRUE(arm_life.expired());
    EXPECT_TRUE(f.find("ImportLivePreview"));

    Json empty = Json::object();
    f.rig->apply_data(empty);
    for (const char* uid : {"Torso_1", "Shirt_1", "Arm Right_1", "Upper Pant L_1pl"})
        EXPECT_FALSE(f.find(uid)) << uid;
    EXPECT_TRUE(f.find("Torso") && f.find("Arm Right") && f.find("ImportLivePreview"));
    // A record without items reads as an empty array, not as null.
    EXPECT_TRUE(f.rig->last_items().is_array() && f.rig->last_items().empty());
    f.rig->equip_from_data(piece("Shirt_1", "Shirt", "data:sprites/s0001"));
    EXPECT_TRUE(f.find("Shirt_1")) << "re-equip without a record still draws";
}

// small_rig() has no Pants template, so whether such an item gets a node depends on its art: the
// data: path gives none, the user: path borrows a template under the torso. Of the two Shirt_5
// entries the later one decides the prefix.
TEST(FigureBuild, MarkersBodyModAndSharedIds) {
    Figure f;
    Json record{{"items",
                 {piece("Torso_1", "Torso"), piece("Pants_1", "Pants", "data:sprites/p0001"),
                  piece("Pant Belt_1", "Pant Belt"), piece("Thigh Left_1", "Thigh Left"),
                  piece("Shirt_5", "Shirt", "data:sprites/a"),
                  piece("Shirt_5", "Shirt", "data:sprites/s0001"),
                  piece("Pants_2", "Pants", "user:custom_assets/ca_9/asset")}}};
    f.rig->apply_data(record);
    EXPECT_FALSE(f.find("Pants_1")) << "a marker with packaged art gets no node";
    Node* imported = f.find("Pants_2");
    ASSERT_TRUE(imported) << "imported art is drawn on the borrowed template";
    EXPECT_EQ(imported->parent(), f.find("Torso_1"));
    EXPECT_EQ(static_cast<ClothingSlot*>(f.find("Shirt_5"))->current_prefix(),
              "data:sprites/s0001");

    const auto shown = [&](const char* name) {
        return static_cast<Node2D*>(f.find(name))->visible();
    };
    // A body mod hides the thighs and the belt, templates and instances alike, while the torso
    // instance stays visible.
    record["items"].push_back(piece("Body Mod_1", "Body Mod"));
    f.rig->apply_data(record);
    for (const char* n : {"Thigh Left", "Thigh Left_1", "Thigh Right", "Pant Belt", "Pant Belt_1"})
        EXPECT_FALSE(shown(n)) << n;
    EXPECT_TRUE(shown("Torso_1"));
    // The body mod was pushed last, so this removes exactly it. The next build has to show the
    // hidden nodes again, even those whose own items did not change.
    record["items"].erase(record["items"].size() - 1);
    f.rig->apply_data(record);
    for (const char* n : {"Thigh Left", "Thigh Left_1", "Thigh Right", "Pant Belt", "Pant Belt_1"})
        EXPECT_TRUE(shown(n)) << n;

    const int drawn = f.applies();
    // No template named Sleeves exists here, so equipping it makes no node and draws nothing.
    f.rig->equip_from_data(piece("Sleeves_1", "Sleeves", "data:sprites/slv0001"));
    EXPECT_FALSE(f.find("Sleeves_1"));
    EXPECT_EQ(f.applies(), drawn);
}

TEST(FigureBuild, BadIdsNeverHangANodeUnderItself) {
    Figure f;
    Json record{
        {"items",
         {piece("Shoulder Right_1", "Shoulder Right"),
          // Claims the shoulder's node as an arm: its host would be itself.
          piece("Shoulder Right_1", "Arm Right"), piece("Torso", "Head"), piece("Head_1", "")}}};
    // If a node ended up beneath itself, a recursive walk over the children would not end. The
    // item with the id Torso must leave the template of that name where it was, and an empty base
    // type gives no node.
    f.rig->apply_data(record);
    Node* shoulder = f.find("Shoulder Right_1");
    ASSERT_TRUE(shoulder);
    EXPECT_EQ(shoulder->parent(), f.rig);
    EXPECT_EQ(f.find("Torso")->parent(), f.rig) << "an id that is no instance name is left out";
    EXPECT_FALSE(f.find("Head_1"));
}

TEST(FigureBuild, TheLeftFootAccessoryIsMadeOnceAtStartUp) {
    Figure f;
    Node2D* left = static_cast<Node2D*>(f.find("Foot Accessory Left"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->parent(), f.find("Foot Left"));
    // From small_rig() the right accessory lies at x -38 - 4 - 2 = -44 and y 150 + 132 + 138 =
    // 420. The left foot lies at (42, 282), so the left accessory needs the local offset (-86,
    // 138) to coincide with it.
    EXPECT_TRUE(left->global_position().is_equal_approx(
        static_cast<Node2D*>(f.find("Foot Accessory Right"))->global_position()));
    EXPECT_EQ(left->z_index(), 175);

    auto copy = f.rig->duplicate();
    // The copy already contains the left accessory. Entering the tree must not make another, hence
    // the count of one. Ownership passes from the released Node pointer to a CharacterRig pointer.
    CharacterRig* second = f.tree.root()->add(
        std::unique_ptr<CharacterRig>(static_cast<CharacterRig*>(copy.release())));
    int count = 0;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        for (const auto& c : n.children()) {
            count += c->name() == "Foot Accessory Left";
            walk(*c);
        }
    };
    walk(*second);
    EXPECT_EQ(count, 1);
}

TEST(FigureBuild, SkinAccessoriesHangUnderTheirMountNode) {
    Figure f;
    Files::make_folders(f.world.data.path() / "data");
    // The keys match the last part of the item prefix. ska0002 names a node that does not exist,
    // which should lead back to the template's usual parent, the torso.
    Files::write_atomic(f.world.data.path() / "data" / "skin_accessory_mounts.json",
                        R"({"ska0001": {"node": "Arm Right", "seat": [3, 4]},
                            "ska0002": {"node": "Nowhere", "seat": [1, 1]}})");
    GameManagerSetup setup;
    setup.data_root = f.world.data.path();
    setup.user_root = f.world.user.path();
    GameManager game(std::move(setup));
    // Starts from the services already installed and replaces just the game, so the others stay in
    // place.
    FigureServices services = FigureServices::get();
    services.game = &game;
    FigureServices::install(services);

    Json record{{"items",
                 {piece("Skin Accessory_1", "Skin Accessory", "data:sprites/ska0001"),
                  piece("Skin Accessory_2", "Skin Accessory", "data:sprites/ska0002")}}};
    f.rig->apply_data(record);
    EXPECT_EQ(f.find("Skin Accessory_1")->parent(), f.find("Arm Right"));
    EXPECT_EQ(f.find("Skin Accessory_2")->parent(), f.find("Torso")) << "the ordinary host";
    // The accessory itself is unchanged and is listed before the arm, yet it has to move from the
    // arm's template to the new instance.
    record["items"].push_back(piece("Arm Right_1", "Arm Right"));
    f.rig->apply_data(record);
    EXPECT_EQ(f.find("Skin Accessory_1")->parent(), f.find("Arm Right_1"));
}

TEST(FigureLoading, APieceThatLeavesWhileLoadingIsForgotten) {
    Figure f;
    Json record = basic_record();
    f.rig->apply_data(record);
    EXPECT_TRUE(f.rig->loads_pending());
    // Finishes both files of the torso and the shirt, which leaves the four files of the shoulder
    // and the arm outstanding.
    for (const char* done : {"sprites/torso0001_c1.png", "sprites/torso0001_line.png",
                             "sprites/s0001_c1.png", "sprites/s0001_line.png"})
        f.world.loader.complete(done);
    f.frame();
    EXPECT_TRUE(sprite_of(*f.find("Shirt_1"), "c1")->texture());
    EXPECT_TRUE(f.rig->loads_pending()) << "the shoulder and the arm still wait";

    // They leave before their art arrives, so they never report a finish.
    record["items"].erase(3);
    record["items"].erase(2);
    f.rig->apply_data(record);
    EXPECT_FALSE(f.rig->loads_pending()) << "at once, not only once the nodes are destroyed";
    f.frame();
    EXPECT_FALSE(f.rig->loads_pending());
}

TEST(FigureCopy, ACopyDropsMaskMaterialsAndRedrawsOnlyWhatChanged) {
    Figure f;
    f.world.pattern("dots");
    Json record = basic_record();
    record["items"][1]["patterns"] = {{"c1", "dots"}};
    f.rig->apply_data(record);
    Sprite* shirt_c1 = sprite_of(*f.find("Shirt_1"), "c1");
    ASSERT_TRUE(shirt_c1->material());
    // Gives the torso a material that is no pattern. The copy should drop this one but share the
    // shirt's pattern material.
    sprite_of(*f.find("Torso_1"), "c1")->set_material(Material::create(Shader::default_sprite()));

    auto copy = f.rig->duplicate();
    auto* twin = static_cast<CharacterRig*>(copy.get());
    EXPECT_EQ(sprite_of(*twin->find_child("Shirt_1"), "c1")->material(), shirt_c1->material());
    EXPECT_FALSE(sprite_of(*twin->find_child("Torso_1"), "c1")->material());
    EXPECT_TRUE(twin->last_items().empty());
    EXPECT_EQ(twin->prototype_count(), 0u);

    const int drawn = f.applies();
    // The copy starts with no record and no prototypes, so nothing but the signatures on its
    // copied nodes can tell it that these pieces are already drawn.
    twin->apply_data(record);
    EXPECT_EQ(f.applies(), drawn) << "copied instances carry their signatures";
    record["items"][0]["c2"] = "123456ff";
    twin->apply_data(record);
    EXPECT_EQ(f.applies(), drawn + 1);
}

}  // namespace
}  // namespace pt
