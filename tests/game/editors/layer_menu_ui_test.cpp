// The layer menu on a small figure of its own and a render-order table of its own: rows,
// selection, flat and group moves, the pose editor's subject, search and layout.
#include "game/editors/layer_menu_ui.hpp"

#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_item.hpp"
#include "game/editors/layer_menu_model.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/ui_style.hpp"
#include "tests/game/character/service_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"
#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::item;
using Ids = std::vector<std::string>;

// "Odd" has a template but no line in the table.
const char* const RENDER_ORDER = R"({
    "types": {"Head": 400, "Front Hair": 410, "Torso": 180, "Shirt": 300, "Thigh Left": 100,
              "Anklet": 120},
    "rules": {"layer_band_base": 100, "layer_band_step": 10}
})";

// The last number in a row is the template's z, and the second entry names the parent. The parents
// give the groups that group moves carry: Head with Front Hair, Torso with Shirt and Odd, Thigh
// Left with Anklet. The listed types repeat their numbers from RENDER_ORDER.
Json scene() {
    return testing::rig_of({{"Head", "", {}, 0, {1, 1}, 0, 400},
                            {"Front Hair", "Head", {}, 0, {1, 1}, 0, 410},
                            {"Torso", "", {}, 0, {1, 1}, 0, 180},
                            {"Shirt", "Torso", {}, 0, {1, 1}, 0, 300},
                            {"Odd", "Torso", {}, 0, {1, 1}, 0, 350},
                            {"Thigh Left", "", {}, 0, {1, 1}, 0, 100},
                            {"Anklet", "Thigh Left", {}, 0, {1, 1}, 0, 120}});
}

Json record_of(Json items) {
    return Json{{"items", std::move(items)}, {"linked_groups", Json::parse(R"([["Shirt_1",
                "Torso_1"]])")}};
}

// Front Hair stands at 450 rather than the table's 410, so a renumbering to 410 can be seen. The
// array is not in z order, and the pose editor test relies on these positions when it erases one
// entry and reads another by index.
Json six_items() {
    const auto z = [](const char* uid, const char* type, int n) {
        return item(uid, type, {{"custom_z", n}});
    };
    return Json::array({z("Head_1", "Head", 400), z("Front Hair_1", "Front Hair", 450),
                        z("Torso_1", "Torso", 180), z("Shirt_1", "Shirt", 300),
                        z("Thigh Left_1", "Thigh Left", 100), z("Anklet_1", "Anklet", 120)});
}

class LayerMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are written before start(), so the game manager finds them in place when it
        // is made.
        fx.write_data_table("render_order.json", RENDER_ORDER);
        fx.write_data_table(
            "copy_scopes.json",
            R"({"body": ["Head", "Front Hair", "Torso", "Shirt", "Thigh Left", "Anklet"]})");
        fx.write_data_table("skin_accessory_mounts.json", "{}");
        game = fx.start();
        game->load_slot(1);  // the slot a save writes
        // Changes the game alone in a copy of the current services and installs that, leaving the
        // other services as they were.
        FigureServices services = FigureServices::get();
        services.game = game.get();
        FigureServices::install(services);
        world.tree.root()->make<testing::CountingMenu>();
        menu = world.tree.root()->add(LayerMenuUI::create(game.get()));
        // This cache is shared across the run, so pictures left by an earlier test have to go
        // first.
        LayerThumbCache::run_wide().clear();
        use(six_items());
    }
    // Replaces the whole record and redraws the figure, but does not reopen the menu: a test must
    // open it afterwards to see the new cards. References taken from item_of() before the call no
    // longer hold.
    void use(Json items) {
        game->current_character_data = record_of(std::move(items));
        world.rig->apply_data(game->current_character_data);
    }
    void step(double seconds = 1.0 / 60) { world.tree.step(seconds); }
    Json& item_of(const std::string& uid) {
        for (Json& it : game->current_character_data["items"])
            if (it.value("unique_id", "") == uid) return it;
        static Json none;
        return none;
    }
    // Gives -1 for an item that has no custom_z of its own.
    int z_of(const std::string& uid) { return item_of(uid).value("custom_z", -1); }
    // Goes through the click handler as a player would, so locks and the select mode apply. Each
    // id needs a card in the menu as it is open now.
    void select(std::initializer_list<const char*> uids) {
        for (const char* uid : uids) menu->_on_item_clicked(menu->card_for(uid));
    }
    int snapshots() {
        return dynamic_cast<testing::CountingMenu*>(world.tree.root()->find_child("MenuUI"))
            ->snapshots;
    }
    // The slot file as saved; a move that saves changes it.
    Json slot() { return parse_json(testing::read_text(game->slot_path(1))).value_or(Json()); }
    std::string saved() { return slot().dump(); }
    int saved_z(const std::string& uid) {
        // The file is kept in a named local because the loop walks a part of it. Before C++23,
        // writing slot()["items"] in the loop head would leave the loop reading a destroyed
        // temporary.
        const Json file = slot();
        for (const auto& it : file["items"])
            if (it.value("unique_id", "") == uid) return it.value("custom_z", -1);
        return -1;
    }
    // Whether the card shows the refused tint halfway through its pulse.
    bool flashes_refused(const std::string& uid) {
        // Resting white has a red of 1.0, so a value above 1.2 can only come from the pulse. The
        // second step lets the pulse run out, so later tint checks see the card at rest. Calling
        // this therefore moves the tree's time on by more than a second.
        step(LayerCard::REFUSED_HALF);
        const bool red = menu->card_for(uid)->modulate().r > 1.2f;
        step(1.0);
        return red;
    }

    // Members are destroyed in reverse order: the world goes first, with the menu that was given
    // the game's pointer, then the game, then the fixture that started it.
    testing::ServiceFixture fx;
    std::unique_ptr<GameManager> game;
    testing::RigWorld world{scene()};
    LayerMenuUI* menu = nullptr;
};

TEST_F(LayerMenuTest, BuilderMakesTheNamedControls) {
    for (const char* name : {"UpBtn", "DownBtn", "ToTop", "ToBottom", "SelectMulti", "SelectOne",
                             "CloseBtn", "ListContainer", "LayerSearch", "LayerSearchResults"})
        EXPECT_NE(menu->find_child(name), nullptr) << name;
    EXPECT_NE(menu->list_container(), nullptr);
    EXPECT_TRUE(menu->search_field()->has_key("_teo_ignore"));
    EXPECT_EQ(menu->scroll_area()->drag_dead_zone, 24);
}

TEST_F(LayerMenuTest, OpeningListsFrontFirstWithLinksAndNothingSelected) {
    menu->open_menu();
    EXPECT_TRUE(menu->visible());
    // Descending custom_z: 450, 400, 300, 180, 120, 100.
    EXPECT_EQ(menu->card_order(),
              (Ids{"Front Hair_1", "Head_1", "Shirt_1", "Torso_1", "Anklet_1", "Thigh Left_1"}));
    EXPECT_TRUE(menu->card_for("Shirt_1")->get_node("Frame/LinkChip")->as_node2d()->visible());
    EXPECT_FALSE(menu->card_for("Head_1")->get_node("Frame/LinkChip")->as_node2d()->visible());
    EXPECT_TRUE(menu->card_for("Head_1")->is_limb);
    EXPECT_FALSE(menu->card_for("Shirt_1")->is_limb);
    select({"Head_1", "Shirt_1"});
    menu->refresh_open();
    for (LayerCard* card : menu->cards()) EXPECT_FALSE(card->is_selected) << card->unique_id;
    // Linked groups of the wrong shape link nothing.
    game->current_character_data["linked_groups"] = "oops";
    menu->refresh_open();
    EXPECT_FALSE(menu->card_for("Shirt_1")->get_node("Frame/LinkChip")->as_node2d()->visible());
    menu->close_menu();
    EXPECT_FALSE(menu->visible());
}

// The card is already in front, so the order cannot change, yet the press counts as a real move.
// Head_1 below it has 400 and the step is 10, so Front Hair_1 drops from 450 to 410. A snapshot is
// taken, the slot file is written and no refusal is shown.
TEST_F(LayerMenuTest, UpOnTheTopCardStillRenumbersPinsAndSaves) {
    // Planted so that its removal by the move can be seen.
    item_of("Front Hair_1")["z_prepose"] = 7;
    menu->open_menu();
    select({"Front Hair_1"});
    menu->_move_selected(-1);
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(z_of("Front Hair_1"), 410);  // the card below's number plus the step
    EXPECT_EQ(saved_z("Front Hair_1"), 410);
    EXPECT_EQ(item_of("Front Hair_1").value("z_pinned", false), true);
    EXPECT_FALSE(item_of("Front Hair_1").contains("z_prepose"));
    EXPECT_FALSE(flashes_refused("Front Hair_1"));
    EXPECT_EQ(world.node("Front Hair_1")->z_index(), 410);  // the figure was redrawn
}

TEST_F(LayerMenuTest, FlatMovesLandWhereTheCardsShowThem) {
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        std::function<void(LayerMenuUI&)> press;
        Ids expected;
    };
    // All cases start from Front Hair, Head, Shirt, Torso, Anklet, Thigh Left. In the first, Head
    // and Torso each change places with the card directly above. In "to front", Anklet is clicked
    // before Shirt but Shirt ends up ahead: a block keeps its card order, not the order of the
    // clicks.
    const std::vector<Case> cases = {
        {"two apart move up one each",
         {"Head_1", "Torso_1"},
         [](LayerMenuUI& m) { m._move_selected(-1); },
         {"Head_1", "Front Hair_1", "Torso_1", "Shirt_1", "Anklet_1", "Thigh Left_1"}},
        {"down",
         {"Shirt_1"},
         [](LayerMenuUI& m) { m._move_selected(1); },
         {"Front Hair_1", "Head_1", "Torso_1", "Shirt_1", "Anklet_1", "Thigh Left_1"}},
        {"to front",
         {"Anklet_1", "Shirt_1"},
         [](LayerMenuUI& m) { m._move_to_top(); },
         {"Shirt_1", "Anklet_1", "Front Hair_1", "Head_1", "Torso_1", "Thigh Left_1"}},
        {"to back",
         {"Front Hair_1"},
         [](LayerMenuUI& m) { m._move_to_bottom(); },
         {"Head_1", "Shirt_1", "Torso_1", "Anklet_1", "Thigh Left_1", "Front Hair_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A move rewrites custom_z in the record, so each case needs fresh items or it would start
        // from the previous result.
        use(six_items());
        menu->open_menu();
        for (const char* uid : c.selected) menu->_on_item_clicked(menu->card_for(uid));
        c.press(*menu);
        EXPECT_EQ(menu->card_order(), c.expected);
        // The numbers agree with the cards: strictly rising from the bottom card up.
        for (std::size_t i = 1; i < c.expected.size(); ++i)
            EXPECT_GT(z_of(c.expected[i - 1]), z_of(c.expected[i])) << c.expected[i];
        // Rebuilds the cards from the record, which shows that the order was stored and not just
        // displayed.
        menu->refresh_open();
        EXPECT_EQ(menu->card_order(), c.expected) << "reopened";
    }
    // Without a selection the buttons do nothing.
    const int before = snapshots();
    menu->_move_selected(-1);
    menu->_move_to_top();
    EXPECT_EQ(snapshots(), before);
}

TEST_F(LayerMenuTest, ACardThatCannotLandWhereItWasPutFlashes) {
    // A repeated id: the re-seat numbers the later copy, the cards read the first one, so the
    // moved card cannot stand where the player put it.
    Json items = six_items();
    items.push_back(item("Front Hair_1", "Front Hair", {{"custom_z", 50}}));
    use(items);
    menu->open_menu();
    select({"Head_1"});
    menu->_move_to_top();
    // The first copy's 450 still decides where the front hair's card stands, so Head_1 ends up
    // behind it.
    EXPECT_EQ(menu->card_order().front(), "Front Hair_1");
    EXPECT_TRUE(flashes_refused("Head_1"));
    EXPECT_EQ(menu->card_for("Head_1")->modulate(), Color::white());  // back at rest
}

// Odd_1 has neither a custom_z nor a line in the table, so the 350 from scene() places it between
// Head at 400 and Shirt at 300. Moving Shirt above it gives Shirt 351, just over Odd and still
// under Head. Odd itself gets no number written, and the figure's z indices must agree with the
// cards.
TEST_F(LayerMenuTest, AnUnlistedTypeKeepsItsTemplatePlaceThroughMovesAndReopening) {
    Json items = six_items();
    items.push_back(item("Odd_1", "Odd"));
    use(items);
    menu->open_menu();
    EXPECT_EQ(menu->card_order()[2], "Odd_1");  // at its template's 350
    select({"Shirt_1"});
    menu->_move_selected(-1);
    EXPECT_EQ(menu->card_order()[2], "Shirt_1");
    EXPECT_EQ(menu->card_order()[3], "Odd_1");
    EXPECT_FALSE(item_of("Odd_1").contains("custom_z"));
    EXPECT_EQ(z_of("Shirt_1"), 351);
    EXPECT_FALSE(flashes_refused("Shirt_1"));
    menu->refresh_open();
    EXPECT_EQ(menu->card_order()[3], "Odd_1");
    EXPECT_EQ(world.node("Odd_1")->z_index(), 350);
    EXPECT_EQ(world.node("Shirt_1")->z_index(), 351);
}

TEST_F(LayerMenuTest, GroupMovesCarryWholeLimbGroupsOnTheBand) {
    const std::vector<std::string> limbs(StudioPose::LIMB_TYPES.begin(),
                                         StudioPose::LIMB_TYPES.end());
    menu->open_menu(limbs);
    // Given the limb types, the menu shows a card for each limb alone; the attached items have
    // none but still travel with it.
    EXPECT_EQ(menu->card_order(), (Ids{"Head_1", "Torso_1", "Thigh Left_1"}));
    select({"Torso_1"});
    menu->_move_selected(-1);
    EXPECT_EQ(snapshots(), 1);
    // Every item on the band, the torso's group first, in its own order.
    const Ids world_after = {"Shirt_1", "Torso_1",  "Front Hair_1",
                             "Head_1",  "Anklet_1", "Thigh Left_1"};
    // The band has base 100 and step 10 in RENDER_ORDER. With six items the front one gets 100 +
    // 10 x 6 = 160 and the last one 100 + 10 x 1 = 110.
    for (std::size_t i = 0; i < world_after.size(); ++i)
        EXPECT_EQ(z_of(world_after[i]), 100 + 10 * int(world_after.size() - i)) << world_after[i];
    EXPECT_EQ(menu->card_order(), (Ids{"Torso_1", "Head_1", "Thigh Left_1"}));
    EXPECT_TRUE(item_of("Shirt_1").value("z_pinned", false));
    // Head_1 was renumbered from 400 to 130 as well, but a pin is set on the moved group and not
    // on items that merely made room.
    EXPECT_FALSE(item_of("Head_1").contains("z_pinned"));

    // At the front a further step changes nothing: a flash, no snapshot, no save.
    const std::string before = saved();
    menu->_move_selected(-1);
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(flashes_refused("Torso_1"));

    // To back keeps the block's order.
    menu->_move_to_bottom();
    // The torso's group now fills the two lowest places of the band, 120 and 110, with the shirt
    // still in front of the torso.
    EXPECT_EQ(z_of("Shirt_1"), 120);
    EXPECT_EQ(z_of("Torso_1"), 110);
    EXPECT_EQ(menu->card_order().back(), "Torso_1");
}

TEST_F(LayerMenuTest, LockedCardsRefuseAndModesKeepTheTopmost) {
    const std::vector<std::string> limbs(StudioPose::LIMB_TYPES.begin(),
                                         StudioPose::LIMB_TYPES.end());
    const std::vector<std::string> arms(StudioPose::ARM_LAYER_TYPES.begin(),
                                        StudioPose::ARM_LAYER_TYPES.end());
    // With the arm types as the second list, the thigh's card comes up locked: a click flashes it
    // but does not select it, and after the flash it returns to the locked tint instead of white.
    menu->open_menu(limbs, arms);
    LayerCard* leg = menu->card_for("Thigh Left_1");
    ASSERT_TRUE(leg->is_locked);
    menu->_on_item_clicked(leg);
    EXPECT_FALSE(leg->is_selected);
    EXPECT_TRUE(flashes_refused("Thigh Left_1"));
    EXPECT_EQ(leg->modulate(), LayerCard::LOCKED_TINT);

    menu->open_menu();
    // Shirt is clicked first and Thigh Left last, while Head is the frontmost of the three. Only
    // Head staying selected shows that the card order decides, not the click order.
    select({"Shirt_1", "Head_1", "Thigh Left_1"});
    menu->_set_select_mode("one");
    std::vector<std::string> chosen;
    for (LayerCard* card : menu->cards())
        if (card->is_selected) chosen.push_back(card->unique_id);
    EXPECT_EQ(chosen, (Ids{"Head_1"}));
    EXPECT_EQ(menu->select_mode, "one");
    EXPECT_EQ(dynamic_cast<Node2D*>(menu->find_child("SelectMulti"))->modulate(),
              LayerMenuUI::MODE_OFF);
    // In this mode a click on the chosen card must not deselect it.
    menu->_on_item_clicked(menu->card_for("Head_1"));
    EXPECT_TRUE(menu->card_for("Head_1")->is_selected);
    menu->refresh_open();
    EXPECT_EQ(menu->select_mode, "one");  // the mode outlives openings
}

// With a subject of its own, the menu writes moves into the caller's record and reports them
// through the callback, in place of the snapshot and the save made for the customiser. The subject
// lasts through a plain opening and is dropped by close_menu().
TEST_F(LayerMenuTest, APoseEditorSubjectIsCalledBackNeverSavedAndLostWithItsFigure) {
    Json pose_record = record_of(six_items());
    // With this entry gone, the anklet sits at index 4, where it is read after the move.
    pose_record["items"].erase(pose_record["items"].begin() + 1);  // no front hair
    CharacterRig* other = world.tree.root()->add(FigureScene::build(scene(), "PoseFigure"));
    other->apply_data(pose_record);
    int calls = 0;
    const std::vector<std::string> limbs(StudioPose::LIMB_TYPES.begin(),
                                         StudioPose::LIMB_TYPES.end());
    menu->open_menu_for(
        other, pose_record, [&] { ++calls; }, limbs);
    EXPECT_EQ(menu->card_order(), (Ids{"Head_1", "Torso_1", "Thigh Left_1"}));
    const std::string before = saved();
    select({"Thigh Left_1"});
    menu->_move_to_top();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(snapshots(), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(pose_record["items"][4]["custom_z"], 150);
    // the anklet leads: 100 + 10 x 5
    EXPECT_EQ(z_of("Anklet_1"), 120);  // the customiser's record untouched

    // A plain opening keeps the subject until the menu is closed.
    menu->open_menu();
    // Five cards mean the pose record is still shown; the customiser's record has six.
    EXPECT_EQ(menu->cards().size(), 5u);
    // The figure goes: every move does nothing.
    other->queue_free();
    // queue_free() is deferred, so a frame has to pass before the figure is gone. The cards remain
    // and can be clicked, but the moves must not reach the callback.
    step();
    select({"Head_1"});
    menu->_move_to_bottom();
    menu->_move_selected(1);
    EXPECT_EQ(calls, 1);
    menu->close_menu();
    menu->open_menu();
    EXPECT_EQ(menu->cards().size(), 6u);  // back on the customiser's record
}

TEST_F(LayerMenuTest, SearchSuggestsScrollsToTheCardAndSelectsNothing) {
    Json items = six_items();
    // Adds 29 shirts numbered 298 down to 270, all between Shirt_1 and Torso_1. They push the
    // anklet far down so the list has to scroll, and give more matches than the suggestions may
    // show.
    for (int i = 2; i <= 30; ++i)
        items.push_back(item("Shirt_" + std::to_string(i), "Shirt", {{"custom_z", 300 - i}}));
    use(items);
    menu->open_menu();
    // Lets the new cards be laid out before their positions are used.
    step();
    LineEdit* field = menu->search_field();
    // Capitals and the trailing space must not prevent the match.
    field->insert_text("ANKLET ");
    ASSERT_TRUE(menu->search_results()->visible());
    Node* column = menu->search_results()->find_child("Suggestions");
    ASSERT_EQ(column->children().size(), 1u);
    EXPECT_EQ(dynamic_cast<Button*>(column->children()[0].get())->text, "Anklet (1)");
    field->set_text("");
    field->insert_text("shirt");
    EXPECT_EQ(column->children().size(), 5u);  // at most five
    field->set_text("");
    field->insert_text("  ");
    EXPECT_FALSE(menu->search_results()->visible());
    field->insert_text("ankle");
    // Submitting accepts the match: the list scrolls to the card, the card pulses, and the field
    // and its suggestions are cleared. The two blanks typed before "ankle" are still in the text.
    field->text_submitted.emit(field->text());
    EXPECT_FALSE(menu->search_results()->visible());
    EXPECT_EQ(field->text(), "");
    ScrollArea* area = menu->scroll_area();
    LayerCard* sock = menu->card_for("Anklet_1");
    ASSERT_TRUE(sock);
    // Puts the middle of the card at the middle of the visible area, held between 0 and the
    // furthest the list can scroll. The check that it is above 0 keeps a list that never scrolled
    // from passing.
    const float want =
        std::clamp(sock->rect().position.y + sock->size().y / 2 - area->size().y / 2, 0.0f,
                   std::max(menu->list_container()->size().y - area->size().y, 0.0f));
    EXPECT_GT(want, 0.0f);
    EXPECT_FLOAT_EQ(area->scroll().y, want);
    step(LayerCard::FOUND_HALF);
    EXPECT_GT(sock->modulate().r, 1.2f);
    for (LayerCard* card : menu->cards()) EXPECT_FALSE(card->is_selected);
}

TEST_F(LayerMenuTest, TheCompactLayoutSizesCardsAndPlacesItsRow) {
    LayerMenuUI* compact = world.tree.root()->add(LayerMenuUI::create(game.get(), nullptr, true));
    compact->set_name("PoseLayers");
    compact->open_menu();
    // A button 80 high keeps a 259 to 205 shape, so w is about 101.07. ToBottom then starts near
    // 119.07, and the search field runs from about 230.15 to 550.
    const float w = 80.0f * 259 / 205;
    EXPECT_EQ(dynamic_cast<Control*>(compact->find_child("ToTop"))->rect(), RectF(12, -72, w, 80));
    EXPECT_EQ(dynamic_cast<Control*>(compact->find_child("ToBottom"))->rect(),
              RectF(12 + w + 6, -72, w, 80));
    const RectF search = compact->search_field()->rect();
    EXPECT_FLOAT_EQ(search.position.x, 12 + 2 * w + 6 + 10);
    EXPECT_FLOAT_EQ(search.end().x, 560 - 10);
    EXPECT_EQ(compact->list_container()->columns, 3);
    EXPECT_EQ(compact->cards().front()->min_size(), LayerMenuModel::COMPACT_CARD);
    // Its close control is LayerBack.
    dynamic_cast<BaseButton*>(compact->find_child("LayerBack"))->pressed.emit();
    EXPECT_FALSE(compact->visible());
    // The full layout: columns from the width alone.
    menu->open_menu();
    EXPECT_EQ(menu->list_container()->columns, 5);
}

// The copy takes the item's direct sprites and leaves out Badge_1, although that child holds a
// "c1" as well. Each copied sprite has an absolute z made of the item's and its own, so c1 becomes
// 300 + 7 = 307.
TEST(LayerThumbClone, KeepsOnlyItsOwnLayersWithoutMaterialsAtTheirOwnNumbers) {
    Node2D item("Shirt_1");
    item.set_position({5, 6});
    item.set_z_index(300);
    auto* c1 = item.make<Sprite>("c1");
    c1->set_material(Material::create({}));
    c1->set_z_index(7);
    item.make<Sprite>("lineart")->set_z_index(9);
    item.make<Node2D>("Badge_1")->make<Sprite>("c1");
    const auto copy = LayerMenuUI::_thumb_clone(item);
    EXPECT_EQ(copy->position(), (Vector2{5, 6}));
    ASSERT_EQ(copy->children().size(), 2u);
    for (const auto& child : copy->children()) {
        auto* s = dynamic_cast<Sprite*>(child.get());
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->material());
        EXPECT_FALSE(s->z_as_relative());
    }
    EXPECT_EQ(copy->find_child("Badge_1"), nullptr);
    EXPECT_EQ(dynamic_cast<Node2D*>(copy->find_child("c1"))->z_index(), 307);
}

TEST(LayerCardLook, TintAndFrameFollowTheState) {
    auto card = LayerCard::create();
    card->setup("Arm Left_1", "arm Left (1)", true);
    // The glyph is the first letter of the shown name in upper case, while the label keeps the
    // name as given.
    EXPECT_EQ(dynamic_cast<Label*>(card->get_node("Frame/Glyph"))->text(), "A");
    EXPECT_EQ(dynamic_cast<Label*>(card->get_node("NameLabel"))->text(), "arm Left (1)");
    // Looks the box up again on each call, so every check reads the frame as the latest state
    // change left it.
    auto frame = [&] { return dynamic_cast<Panel*>(card->get_node("Frame"))->box("frame").box; };
    EXPECT_EQ(card->modulate(), LayerCard::DIM);
    EXPECT_EQ(frame().bg_color, LayerCard::FILL_LIMB);
    EXPECT_EQ(frame().border_width[0], 3);
    card->set_selected(true);
    EXPECT_EQ(card->modulate(), Color::white());
    EXPECT_EQ(frame().border_color, LayerCard::BORDER_SELECTED);
    EXPECT_EQ(frame().border_width[0], 5);
    EXPECT_EQ(frame().corner_radius[0], 16);
    // Locking drops an existing selection, and selecting a locked card has no effect.
    card->set_locked(true);
    EXPECT_FALSE(card->is_selected);
    EXPECT_EQ(card->modulate(), LayerCard::LOCKED_TINT);
    card->set_selected(true);
    EXPECT_FALSE(card->is_selected);
    // A picture replaces the glyph, none brings it back.
    card->set_thumb(Texture::create(Image::blank(4, 4)));
    EXPECT_TRUE(card->has_thumb());
    EXPECT_FALSE(card->get_node("Frame/Glyph")->as_node2d()->visible());
    card->set_thumb({});
    EXPECT_TRUE(card->get_node("Frame/Glyph")->as_node2d()->visible());
    // A bare card paints nothing and does not fail.
    LayerCard bare;
    bare.setup("x", "x", false);
    bare.set_selected(true);
    EXPECT_TRUE(bare.is_selected);
}

TEST(LayerCardLook, TheLongestNamesShowWholeOnTheCard) {
    auto font = UIStyle::font();
    ASSERT_TRUE(font) << "no packaged interface font";
    auto card = LayerCard::create(font);
    card->set_bounds(0, 0, LayerCard::SIZE.x, LayerCard::SIZE.y);
    auto* name = dynamic_cast<Label*>(card->get_node("NameLabel"));
    ASSERT_NE(name, nullptr);
    // "Hat (1)" has to stay last, because the size check after the loop reads the style that the
    // final turn left behind.
    for (const char* text : {"Shoulder Accessory Right (1)", "Hand Accessory Left (1)",
                             "Thigh Accessory Right (12)", "Hat (1)"}) {
        card->setup("x_1", text, false);
        // The card is in no tree here, so layout is run by hand after each new text, before the
        // laid out lines are read.
        layout_controls(*card);
        const TextLayout& drawn = name->laid_out();
        ASSERT_EQ(drawn.lines.size(), 1u) << text;
        // A single line that ends at the text's full length means the name was neither wrapped nor
        // cut. A size still above the minimum shows that shrinking did not reach its limit.
        EXPECT_EQ(drawn.lines[0].end, std::string_view(text).size()) << text;
        EXPECT_LE(drawn.size.x, name->size().x) << text << " runs past the card";
        EXPECT_GT(name->text_style().size, Label::MIN_FIT_SIZE) << text;
    }
    EXPECT_EQ(name->text_style().size, 24) << "a short name keeps its size";
}

TEST(LayerItemRow, LimbRowsShowTheYellowArtAndGreyWhenIdle) {
    // The two textures are separate objects, so comparing references tells which one the
    // background uses.
    const TextureRef normal = Texture::create(Image::blank(2, 2));
    const TextureRef yellow = Texture::create(Image::blank(3, 3));
    auto row = LayerItem::create(normal, yellow);
    int clicks = 0;
    row->item_clicked.connect([&](LayerItem*) { ++clicks; });
    row->setup("Arm Left_1", "Arm Left (1)", true);
    auto* bg = dynamic_cast<Picture*>(row->get_node("Background"));
    EXPECT_EQ(bg->texture, yellow);
    EXPECT_EQ(row->modulate(), LayerItem::IDLE_TINT);
    row->set_selected(true);
    EXPECT_EQ(row->modulate(), Color::white());
    // Selecting shows through the tint alone; the highlight node stays hidden.
    EXPECT_FALSE(row->get_node("Highlight")->as_node2d()->visible());
    // A press of the left button reports the row.
    InputEvent press;
    press.type = InputType::PointerDown;
    press.button = PointerButton::Left;
    row->deliver(press);
    EXPECT_EQ(clicks, 1);
    row->setup("Shirt_1", "Shirt (1)", false);
    // `bg` is still the same node: a second setup() swaps its texture, so a row can be reused for
    // an item that is not a limb.
    EXPECT_EQ(bg->texture, normal);
    EXPECT_EQ(dynamic_cast<Label*>(row->get_node("NameLabel"))->text(), "Shirt (1)");
}

}  // namespace
}  // namespace pt
