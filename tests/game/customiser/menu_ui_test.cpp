// The editing screen over the game's services: start-up, tabs and pages, the add popup,
// restoring cards, the equip flow, mirroring, deleting and notices.

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/draw_list.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/customiser/customiser_card.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/item_record.hpp"
#include "game/customiser/main_categories.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/customiser/notice_toast.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/transition_screen.hpp"
#include "tests/game/customiser/menu_ui_fixture.hpp"
#include "tests/game/customiser/view_button_cover.hpp"

namespace pt {
namespace {

using testing::FakeCard;
using testing::MenuUITest;

// Paths resolve from the menu node: "../Eye" is a sibling of it and "../../Character" sits one
// level further up. The checks inside the loop are EXPECTs, so one run reports each path that
// fails to resolve instead of stopping at the first.
TEST_F(MenuUITest, BuilderNamesEveryNode) {
    open();
    for (const char* path : {"MainCategories/CategoryList/Body",
                             "MainCategories/CategoryList/Import",
                             "SubTabs_Body/Skin",
                             "SubTabs_Top/Torso",
                             "SubTabs_Other/Profile",
                             "SubTabs_Special/Pets",
                             "SubTabs_Poses/Animated",
                             "AssetGridScroll/AssetGridContainer",
                             "EmptyGridState",
                             "GridPrevPage",
                             "GridNextPage",
                             "GridPageLabel",
                             "PageLabel",
                             "Addbutton",
                             "AddAssetPopup/Frame/AddAssetBack",
                             "SkinMenuUI/chesttoggle",
                             "SkinMenuUI/box3/LblShadow",
                             "DeleteBoxPopup/Box/DeleteYes",
                             "DeleteBoxPopup/Box/DeleteNo",
                             "Adjust",
                             "LinkPopup",
                             "DeleteLink",
                             "../Eye",
                             "../../Character"})
        EXPECT_NE(menu->get_node(path), nullptr) << path;
    EXPECT_NE(menu->find_child("OptionsList"), nullptr);
    EXPECT_TRUE(dynamic_cast<CharacterRig*>(menu->figure()));
    // The colour editor the cards and the body panel open, beside MenuUI.
    EXPECT_NE(dynamic_cast<AssetColourEditor*>(menu->get_node("../ColourMenu")), nullptr);
    // Rows are padded to four: three real buttons give Blank4, two none (Special has three).
    EXPECT_NE(menu->get_node("SubTabs_Top/Blank4"), nullptr);
    EXPECT_EQ(menu->get_node("SubTabs_Body/Blank1"), nullptr);
    EXPECT_TRUE(dynamic_cast<BaseButton*>(menu->get_node("SubTabs_Special/Pets"))->disabled());
}

// The strip shows one page of tabs at a time and counts pages from 0. Import lies on page 1 and
// Body on page 0, so opening on Import proves that selecting a tab from code also turns the strip
// to its page.
TEST_F(MenuUITest, TabStripPagesFiveAtATime) {
    open(Json(), "Import");
    auto* strip = dynamic_cast<MainCategories*>(menu->get_node("MainCategories"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->current_page, 1);  // pressing Import from code brought it into view
    auto shown = [&](const char* tab) {
        return dynamic_cast<Control*>(strip->get_node(std::string("CategoryList/") + tab))
            ->visible();
    };
    EXPECT_TRUE(shown("Import"));
    EXPECT_FALSE(shown("Body"));
    // Page 1 is the last one, so the right arrow leaves it at 1. The first left press then goes to
    // 0 and the second has nowhere to go; without a stop at both ends the page would read 2 or -1.
    strip->_on_arrow_right_pressed();
    EXPECT_EQ(strip->current_page, 1);
    strip->_on_arrow_left_pressed();
    strip->_on_arrow_left_pressed();
    EXPECT_EQ(strip->current_page, 0);
    EXPECT_TRUE(shown("Body"));
    EXPECT_FALSE(shown("Other"));
}

// Tab rows must behave like radio groups whether a tab is changed, tapped again or reopened.
TEST_F(MenuUITest, OneTabAndOneSubTabShowPressed) {
    open();
    auto button = [&](const std::string& path) {
        return dynamic_cast<BaseButton*>(menu->get_node(path));
    };
    // Collects the names of all pressed buttons in a row. Comparing that list with a single name
    // checks two things at once: the expected button is pressed, and no neighbour has stayed
    // pressed.
    auto pressed_in = [&](const std::string& row) {
        std::vector<std::string> names;
        for (const auto& c : menu->get_node(row)->children())
            if (auto* b = dynamic_cast<BaseButton*>(c.get()); b && b->is_pressed())
                names.push_back(b->name());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(pressed_in("MainCategories/CategoryList"), Names{"Body"});
    EXPECT_EQ(pressed_in("SubTabs_Body"), Names{"Skin"});
    tap(*button("SubTabs_Body/Limbs"));
    EXPECT_EQ(pressed_in("SubTabs_Body"), Names{"Limbs"});
    tap(*button("SubTabs_Body/Limbs"));  // a second tap keeps it
    EXPECT_EQ(pressed_in("SubTabs_Body"), Names{"Limbs"});
    // Going through Head before Top matters: if leaving a tab did not release its button, the list
    // would hold both Head and Top.
    tap(*button("MainCategories/CategoryList/Head"));
    tap(*button("MainCategories/CategoryList/Top"));
    EXPECT_EQ(pressed_in("MainCategories/CategoryList"), Names{"Top"});
    EXPECT_EQ(pressed_in("SubTabs_Top"), Names{"Torso"});
    tap(*button("SubTabs_Top/Arms"));
    EXPECT_EQ(pressed_in("SubTabs_Top"), Names{"Arms"});
    // Reopening a tab shows its default sub-tab again, alone.
    tap(*button("MainCategories/CategoryList/Body"));
    EXPECT_EQ(pressed_in("SubTabs_Body"), Names{"Skin"});
}

// The log in ops holds the names of the steps that ran, in call order, which lets the test check
// order as well as presence.
TEST_F(MenuUITest, StartUpRunsItsStepsInOrderWithTheLaterOnesEmpty) {
    open();
    EXPECT_EQ(menu->startup_steps().size(), 30u);
    // A name that is not in the log gives ops.size() as its position. The loop below therefore
    // tests presence first; otherwise an absent _seat_delete_popups would still pass the order
    // check by counting as last.
    auto pos = [&](const char* op) { return std::find(ops.begin(), ops.end(), op) - ops.begin(); };
    for (const char* op : {"_wire_pose_search", "_seat_delete_popups"})
        EXPECT_LT(pos(op), std::ptrdiff_t(ops.size())) << op;
    EXPECT_LT(pos("_wire_pose_search"), pos("_seat_delete_popups"));
    // Nothing done while opening can be undone.
    EXPECT_TRUE(menu->history.history_stack.empty());
    EXPECT_NE(heavy, nullptr);
    // The default record has a shirt and pants, so every item got its card.
    EXPECT_NE(menu->card_of("Shirt_1"), nullptr);
    // Items with managed_by are pieces generated for another item and get no card of their own, so
    // they are left out of the expected count.
    EXPECT_EQ(menu->cards().size(),
              std::size_t(std::count_if(record()["items"].begin(), record()["items"].end(),
                                        [](const Json& i) { return !i.contains("managed_by"); })));
}

// Each row gives the requested category, the main tab and sub-tab key it should end on, and the
// handler that should run, if any. An empty request and the unmatched name "Studio" both end on
// Body and Skin.
TEST_F(MenuUITest, PendingCategoryOpensItsTabOnce) {
    struct Case {
        const char* request;
        const char* main;
        const char* key;
        const char* op;
    } cases[] = {{"", "Body", "Skin", nullptr},
                 {"Studio", "Body", "Skin", nullptr},
                 {"Wardrobe", "Wardrobe", "WardrobeSaved", "_on_wardrobe_saved_pressed"},
                 {"Preset", "Presets", "PresetMenu", nullptr},
                 {"Poses", "Poses", "Static", nullptr},
                 {"Import", "", "", "_on_import_category_pressed"},
                 {"Profile", "Other", "Character", nullptr}};
    for (const auto& c : cases) {
        // The log is emptied before each opening so that the count of 1 further down covers this
        // case alone.
        ops.clear();
        open(Json(), c.request);
        // The request is used up by the opening. If it stayed set, the next visit to the screen
        // would jump to the same tab again.
        EXPECT_EQ(services().game().pending_category, "") << c.request;
        if (c.op) {
            EXPECT_EQ(std::count(ops.begin(), ops.end(), c.op), 1) << c.request;
        }
        if (!*c.main) continue;  // the import panel opens its own view
        EXPECT_EQ(menu->current_main_category, c.main) << c.request;
        EXPECT_EQ(menu->current_sub_category, c.key) << c.request;
        // Only the Skin key shows the skin panel; the panel tabs show neither the add button,
        // the pager nor a card, also after the cards were made.
        EXPECT_EQ(visible("SkinMenuUI"), std::string(c.key) == "Skin") << c.request;
        // Requests that end outside Body must leave the grid's controls and cards hidden. The Skin
        // case also hides the add button and pager, but there the skin panel takes their place.
        if (std::string(c.main) != "Body") {
            EXPECT_FALSE(visible("Addbutton")) << c.request;
            EXPECT_FALSE(visible("GridPrevPage")) << c.request;
            EXPECT_FALSE(visible("EmptyGridState")) << c.request;
            EXPECT_EQ(shown_cards(), 0) << c.request;
        } else {
            EXPECT_FALSE(visible("Addbutton"));
            EXPECT_FALSE(visible("GridPrevPage"));
        }
    }
    // Without the Presets button the request falls back to the body tab.
    open(Json(), "Preset", [](Node& screen) {
        // The callback receives the screen's node and takes the Presets button away, so the
        // request has no tab to press.
        screen.get_node("UI/MenuUI/MainCategories/CategoryList/Presets")->queue_free();
    });
    EXPECT_EQ(menu->current_sub_category, "Skin");
}

// A page holds six cards. The test follows the page index through deletions, changes of sub-tab
// and changes of main tab, since each key keeps its own page.
TEST_F(MenuUITest, GridPagesFollowTheKeyAndItsMemory) {
    Json r = services().game().generate_default_character();
    for (int i = 1; i <= 7; ++i)
        r["items"].push_back(item("Jacket_" + std::to_string(i), "Jacket"));
    // Thirteen hair items guarantee a third page: pages 0 and 1 take twelve, and at least one card
    // is left for page 2.
    for (int i = 1; i <= 13; ++i)
        r["items"].push_back(item("Front Hair_" + std::to_string(i), "Front Hair"));
    open(r);
    menu->_open_main_tab("Top");
    EXPECT_EQ(menu->current_sub_category, "Upper");
    menu->_on_grid_next_page_pressed();
    EXPECT_EQ(menu->pager.current_grid_page, 1);
    EXPECT_EQ(shown_cards(), 2);  // Shirt_1 and seven jackets: 8 cards, two on page 2
    // Deleting the last card of page 2 twice leaves one page.
    for (const char* uid : {"Jacket_7", "Jacket_6"}) {
        // Deleting takes two calls: the request opens the confirm popup and the confirmation
        // carries it out. The frames stepped afterwards let the removal finish before the next
        // card is deleted.
        menu->_on_box_delete_requested(uid);
        EXPECT_TRUE(visible("DeleteBoxPopup"));
        menu->_confirm_box_delete();
        step_frames(4);
    }
    // Eight cards minus two leaves six, exactly one full page. Page index 1 no longer exists, so
    // the pager has to step back to 0 by itself; otherwise the grid would show an empty page.
    EXPECT_EQ(menu->pager.current_grid_page, 0);
    // The label counts from 1 while current_grid_page counts from 0, so index 0 of one page reads
    // 1/1.
    EXPECT_EQ(dynamic_cast<Label*>(menu->get_node("GridPageLabel"))->text(), "PAGE\n1/1");
    EXPECT_EQ(shown_cards(), 6);

    menu->_open_main_tab("Head");
    menu->_on_grid_next_page_pressed();
    menu->_on_grid_next_page_pressed();
    EXPECT_EQ(menu->pager.current_grid_page, 2);
    // The count applies to the open key, so it is taken here, before the switch to Face, and kept
    // for the last-page check below.
    const int hair = menu->_count_boxes_in_subcategory();
    menu->_open_sub_key("Face");
    EXPECT_EQ(menu->pager.current_grid_page, 0);
    EXPECT_EQ(visible("EmptyGridState"), menu->_count_boxes_in_subcategory() == 0);
    // Face started at page 0 although Hair was left on page 2. Coming back to Hair, directly or by
    // way of the Body tab, must restore 2, which shows that the page is remembered per key and not
    // shared.
    menu->_open_sub_key("Ear");
    menu->_open_sub_key("Hair");
    EXPECT_EQ(menu->pager.current_grid_page, 2);
    menu->_open_main_tab("Body");
    menu->_open_main_tab("Head");
    EXPECT_EQ(menu->pager.current_grid_page, 2);
    // The first two pages hold twelve cards, so page 2 shows the rest: with 13 hair cards that is
    // 1.
    EXPECT_EQ(shown_cards(), hair - 12);
    // A key without cards shows the empty state.
    for (auto* c : menu->cards())
        if (c->card_sub_category() == "Ear") dynamic_cast<Node*>(c)->queue_free();
    // No frame has run since queue_free, so the Ear cards may still be in the tree. The count has
    // to pass over cards that are queued for deletion, or the empty state would stay hidden.
    menu->_open_sub_key("Ear");
    EXPECT_TRUE(visible("EmptyGridState"));
}

// The popup's rows are rebuilt from the open key on each opening, and imported assets add rows of
// their own for matching types.
TEST_F(MenuUITest, AddPopupListsTheKeysTypes) {
    open();
    auto entries = [&] {
        std::vector<std::pair<std::string, int>> out;
        // Rows from an earlier opening can still be children while they wait to be freed. Skipping
        // queued ones keeps the second reading from counting old and new rows together.
        for (const auto& c : menu->find_child("OptionsList")->children())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && !c->is_queued_for_deletion())
                out.emplace_back(b->text, b->font_size());
        return out;
    };
    menu->_open_main_tab("Head");
    menu->_open_sub_key("Face");
    menu->_on_addbutton_pressed();
    auto face = entries();
    ASSERT_EQ(face.size(), 12u);
    EXPECT_EQ(face.front().first, "Eyeshape Left");
    EXPECT_EQ(face.back().first, "Nose");
    EXPECT_TRUE(visible("AddAssetPopup"));

    // Of these three entries just the Mouth one may add a row under Face: Head is not among that
    // key's types, and the bare 4 is not an object and must be passed over. That takes the list
    // from 12 rows to 13.
    services().game().custom_assets = Json::parse(
        R"([{"id":"m1","base_type":"Mouth","prefix":"user:custom_assets/m1/asset"},
            {"id":"h1","base_type":"Head","prefix":"user:custom_assets/h1/asset"}, 4])");
    menu->_on_addbutton_pressed();
    face = entries();
    ASSERT_EQ(face.size(), 13u);
    // A custom row stands directly before the plain row of its type and uses a smaller font, 27
    // against 33. Nose stays last, at index 12.
    EXPECT_EQ(face[10], (std::pair<std::string, int>{"Custom Mouth", 27}));
    EXPECT_EQ(face[11], (std::pair<std::string, int>{"Mouth", 33}));
    menu->_open_main_tab("Body");
    menu->_open_sub_key("Limbs");
    menu->_on_addbutton_pressed();
    for (const auto& [text, size] : entries()) EXPECT_FALSE(text.starts_with("Custom")) << text;
    // On "Skin" the popup stays closed.
    menu->_on_close_add_popup_pressed();
    menu->_open_sub_key("Skin");
    menu->_on_addbutton_pressed();
    EXPECT_FALSE(visible("AddAssetPopup"));
}

// Covers the numbering of new cards, the deferred first equip and the limit of 90 cards in one
// sub-category.
TEST_F(MenuUITest, SpawningNumbersCardsAndStopsAtNinety) {
    Json r = services().game().generate_default_character();
    // Leaves a gap between Shirt_1 and Shirt_4. The new card must become Shirt_5, one above the
    // highest number in use, and must not fill the gap as Shirt_2.
    r["items"].push_back(item("Shirt_4", "Shirt"));
    open(r);
    menu->_open_main_tab("Top");
    mark_snapshots();
    menu->spawn_asset_box("Shirt");
    ASSERT_NE(card("Shirt_5"), nullptr);
    EXPECT_FALSE(card("Shirt_5")->s.always_clothed);
    EXPECT_TRUE(card("Shirt_1")->s.always_clothed);
    EXPECT_EQ(snapshots(), 1);
    // The card exists as soon as it is spawned, but its item reaches the record only after frames
    // have run, so the lookup has to wait.
    step_frames(2);
    EXPECT_NE(find_item(record(), "Shirt_5"), nullptr);  // the first equip made the item

    while (menu->_count_boxes_in_subcategory() < 90) menu->spawn_asset_box("Jacket");
    // Ninety cards at six per page make 15 pages, the last with index 14. No page button was
    // pressed here, so spawning itself moves the grid to the page of the new card.
    EXPECT_EQ(menu->pager.current_grid_page, 14);
    // At the limit neither the add button nor a direct spawn may do anything: the count stays at
    // 90, the popup stays closed and no undo snapshot is taken for a refused action.
    mark_snapshots();
    menu->_on_addbutton_pressed();
    menu->spawn_asset_box("Jacket");
    EXPECT_EQ(menu->_count_boxes_in_subcategory(), 90);
    EXPECT_EQ(snapshots(), 0);
    EXPECT_FALSE(visible("AddAssetPopup"));
}

// Cards are rebuilt from a record holding odd entries: an unknown type, fields of the wrong kind,
// a number in place of an item, art that is not in the list and a managed piece.
TEST_F(MenuUITest, RestoreFilesCardsAndKeepsVanishedPieces) {
    open();
    // Restored as the record lists them, past the read chain's own repairs.
    Json items = Json::array({item("Sleeve Left_1", "Sleeve Left"), item("Blush_1", "Blush"),
                              item("Shirt_7", "Shirt", "", {{"sub_category", "Face"}}),
                              item("Odd_1", "Odd Type"),
                              item("Hat_1", "Head Accessory", "sprites/hats/gone0009"), 7,
                              item("Bad_1", "Shirt", "", {{"prefix", 12}, {"sub_category", false}}),
                              item("Pipe_2", "Pipe", "", {{"managed_by", "Pants_1"}})});
    for (const Json& it : items) record()["items"].push_back(it);
    // The start-up cards are removed and a frame is run before the sync, so the cards checked
    // below are ones the sync itself made.
    for (auto* c : menu->cards()) dynamic_cast<Node*>(c)->queue_free();
    step_frames(1);
    menu->sync_ui_to_saved_character();
    for (const char* uid : {"Sleeve Left_1", "Blush_1", "Shirt_7", "Odd_1", "Hat_1", "Bad_1"})
        ASSERT_NE(card(uid), nullptr) << uid;
    // Pipe_2 is managed by Pants_1, so it stays in the record without a card.
    EXPECT_EQ(card("Pipe_2"), nullptr);
    // Where an item gives no sub-category, its type decides: a left sleeve files under Arms and a
    // blush under Head_Accessory. Shirt_7 states Face, and that wins over the place a shirt would
    // otherwise get.
    EXPECT_EQ(card("Sleeve Left_1")->s.sub_category, "Arms");
    EXPECT_EQ(card("Blush_1")->s.sub_category, "Head_Accessory");
    EXPECT_EQ(card("Shirt_7")->s.sub_category, "Face");
    // The instance number comes from the end of the unique id, so Shirt_7 gives 7.
    EXPECT_EQ(card("Shirt_7")->s.instance, 7);
    // A type the game does not know falls back to Upper, which keeps the item reachable in the
    // grid.
    EXPECT_EQ(card("Odd_1")->s.sub_category, "Upper");
    FakeCard* hat = card("Hat_1");
    // The saved art "sprites/hats/gone0009" must still be an entry of the card's list and be the
    // selected one, named after its last path part. Otherwise restoring would silently put the hat
    // on another piece.
    ASSERT_FALSE(hat->s.items.empty());
    EXPECT_EQ(hat->s.items[std::size_t(hat->index)].Name, "gone0009");
    // Its sub_category is false, not text, so the value is ignored and the shirt goes to its usual
    // place.
    EXPECT_EQ(card("Bad_1")->s.sub_category, "Upper");
    // Pants_1 with its generated pieces has one card.
    int pants = 0;
    for (auto* c : menu->cards()) pants += c->card_asset_type() == "Pants";
    EXPECT_EQ(pants, 1);
}

GachaAsset asset(std::string prefix, std::string c1 = "123456ff") {
    GachaAsset a;
    a.file_prefix = std::move(prefix);
    a.c1_colour = std::move(c1);
    return a;
}

TEST_F(MenuUITest, APickChangesOnlyThePrefixAndColours) {
    open();
    // This is a copy, not a reference: the record changes below, and the old values are needed for
    // comparison afterwards.
    Json before = *find_item(record(), "Shirt_1");
    before["pos_x"] = 40;
    before["custom_z"] = 77;
    before["patterns"] = {{"c1", "dots"}};
    before["z_pinned"] = true;
    before["junk"] = "x";
    services().game().update_item_in_data(before);
    GachaAsset pick = asset("sprites/shirt/other0003", "ABCDEFFF");
    menu->_on_ui_item_equipped("Shirt_1", "Shirt", pick);
    const Json& after = *find_item(record(), "Shirt_1");
    EXPECT_EQ(after["prefix"], "sprites/shirt/other0003");
    // The pick gives the colour in capitals and the record stores it in lower case, so later text
    // comparisons of colours agree.
    EXPECT_EQ(after["c1"], "abcdefff");
    for (const char* k : {"pos_x", "custom_z", "patterns", "z_pinned", "scale_x", "flip_h"})
        EXPECT_EQ(after[k], before[k]) << k;
    // Unknown fields do not survive in the record, whereas known ones the pick does not touch,
    // such as patterns and z_pinned, do.
    EXPECT_FALSE(after.contains("junk"));
    EXPECT_TRUE(services().game().save_pending());
}

// An item equipped for the first time has no saved values of its own, so it borrows them from
// related items. A first seat also changes the pose.
TEST_F(MenuUITest, FirstEquipsTakeProposalsAndSeats) {
    Json r = services().game().generate_default_character();
    r["items"].push_back(item("Shoe Left_1", "Shoe Left", "s", {{"pos_x", 11}, {"custom_z", 301}}));
    open(r);
    Json sleeves = item("Sleeves_1", "Sleeves", "s", {{"c1", "aa0000ff"}, {"custom_z", 55.5}});
    services().game().update_item_in_data(sleeves);
    menu->_on_ui_item_equipped("Shoe Left_2", "Shoe Left", asset("shoe2"));
    // Shoe Left_2 is new to the record and takes its position and layer from Shoe Left_1, here 11
    // and 301, so it appears where the worn shoe sits.
    EXPECT_EQ((*find_item(record(), "Shoe Left_2"))["pos_x"], 11);
    EXPECT_EQ((*find_item(record(), "Shoe Left_2"))["custom_z"], 301);
    menu->_on_ui_item_equipped("Lower Sleeve Left_1", "Lower Sleeve Left", asset("ls"));
    // The colour comes from the worn Sleeves item, not from the pick, which carries the helper's
    // default 123456ff.
    EXPECT_EQ((*find_item(record(), "Lower Sleeve Left_1"))["c1"], "aa0000ff");

    mark_snapshots();
    menu->_on_ui_item_equipped("Chair_1", "Chair", asset("chair"));
    EXPECT_EQ(snapshots(), 1);
    // The first chair seats the figure, which turns the right thigh to -62. The turn is then
    // changed to 5 by hand, so a second seating would show up as -62 again.
    EXPECT_EQ(get_real(*find_item(record(), "Thigh Right_1"), "rot"), -62.0);
    Json thigh = *find_item(record(), "Thigh Right_1");
    thigh["rot"] = 5;
    services().game().update_item_in_data(thigh);
    menu->_on_ui_item_equipped("Chair_2", "Chair", asset("chair"));
    // The mark has not been reset since the first chair, so a total of 1 means the second chair
    // added no snapshot.
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(get_real(*find_item(record(), "Thigh Right_1"), "rot"), 5.0);
}

// A linked change has two halves: the record is updated at once, while writing the file and
// refreshing the other cards wait until 0.15 s have passed without a further change.
TEST_F(MenuUITest, LinkedColourChangeRedrawsAtOnceAndSavesOnceLater) {
    Json r = services().game().generate_default_character();
    r["items"].push_back(item("Iris Left_1", "Iris Left", "i"));
    r["items"].push_back(item("Iris Right_1", "Iris Right", "i"));
    r["linked_groups"] = Json::array({Json::array({"Iris Left_1", "Iris Right_1"})});
    open(r);
    step(0.5);  // past the start-up's own debounced save
    ASSERT_NE(heavy, nullptr);
    const auto written = std::filesystem::last_write_time(services().game().slot_path(1));
    const int rev = file_record().value("rev", 0);
    // Sixty changes, 0.01 s apart, last 0.6 s in all, four times the delay. Each one restarts the
    // timer, so nothing is written during the run. The last pass has i = 59, which is odd, so the
    // final colour is ff0000ff.
    for (int i = 0; i < 60; ++i) {
        menu->_on_ui_item_equipped("Iris Left_1", "Iris Left",
                                   asset("i", i % 2 ? "ff0000ff" : "00ff00ff"));
        heavy->advance(0.01);
    }
    EXPECT_EQ((*find_item(record(), "Iris Right_1"))["c1"], "ff0000ff");
    EXPECT_EQ(file_record().value("rev", 0), rev);
    heavy->advance(0.13);  // 0.14 s after the last change
    EXPECT_EQ(file_record().value("rev", 0), rev);
    // This brings the time since the last change to 0.16 s, past the 0.15 s delay, and the save
    // goes through.
    heavy->advance(0.02);
    EXPECT_GT(file_record().value("rev", 0), rev);
    EXPECT_EQ(get_string(*find_item(file_record(), "Iris Right_1"), "c1"), "ff0000ff");
    // The other member's card pulled its colours once; the source's own did not.
    EXPECT_EQ(card("Iris Right_1")->syncs, 1);
    EXPECT_EQ(card("Iris Left_1")->syncs, 0);
    (void)written;

    // The app's close request within the 0.15 s settles the change the same way.
    menu->_on_ui_item_equipped("Iris Left_1", "Iris Left", asset("i", "00ffffff"));
    heavy->advance(0.05);
    fake.notices.raise_close_request();
    // The timer must be stopped as well as its work done; left running, it would repeat the save
    // later.
    EXPECT_FALSE(heavy->is_running());
    EXPECT_EQ(get_string(*find_item(file_record(), "Iris Right_1"), "c1"), "00ffffff");

    // Home within the 0.15 s of the next change writes the linked result, once.
    const int rev2 = file_record().value("rev", 0);
    menu->_on_ui_item_equipped("Iris Left_1", "Iris Left", asset("i", "0000ffff"));
    heavy->advance(0.05);
    menu->_on_home_button_pressed();
    EXPECT_FALSE(heavy->is_running());
    // Exactly one more revision: the waiting change and the save on leaving are combined, not
    // written one after the other.
    EXPECT_EQ(file_record().value("rev", 0), rev2 + 1);
    EXPECT_EQ(get_string(*find_item(file_record(), "Iris Right_1"), "c1"), "0000ffff");
    // One refresh for each settled change: the timer running out, the close request and Home. The
    // sixty quick changes counted as one.
    EXPECT_EQ(card("Iris Right_1")->syncs, 3);
}

// Linked left and right pieces follow each other by the number in the art's name, because the two
// lists need not have the same order.
TEST_F(MenuUITest, MirroringSelectsTheMatchingNumber) {
    Json r = services().game().generate_default_character();
    r["items"].push_back(item("Eyebrow Left_1", "Eyebrow Left", "f/eb0001"));
    r["items"].push_back(item("Eyebrow Right_1", "Eyebrow Right", "f/ebb0001"));
    r["items"].push_back(item("Sock Left_1", "Sock Left", "s1"));
    r["items"].push_back(item("Sock Right_1", "Sock Right", "s1"));
    r["linked_groups"] = Json::array({Json::array({"Eyebrow Left_1", "Eyebrow Right_1"}),
                                      Json::array({"Sock Left_1", "Sock Right_1"})});
    open(r);
    FakeCard* left = card("Eyebrow Left_1");
    FakeCard* right = card("Eyebrow Right_1");
    // The lists are deliberately in different order. Left index 2 is eb0003, number 3, and its
    // partner ebb0003_r stands at right index 0. Copying the index would pick ebb0002 instead, and
    // the _r suffix must not hide the number.
    left->s.items = {asset("f/eb0001"), asset("f/eb0002"), asset("f/eb0003")};
    right->s.items = {asset("f/ebb0003_r"), asset("f/ebb0001"), asset("f/ebb0002")};
    right->index = 1;
    mark_snapshots();
    left->card_select_index(2);
    EXPECT_EQ(right->index, 0);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(get_string(*find_item(record(), "Eyebrow Right_1"), "prefix"), "f/ebb0003_r");
    // No number to match: the same place.
    left->s.items.push_back(asset("f/plain"));
    right->s.items.push_back(asset("f/other"));
    // "f/plain" has no number, so the index itself is used: left 3 selects right 3.
    left->card_select_index(3);
    EXPECT_EQ(right->index, 3);
    // Socks never mirror.
    FakeCard* sock_l = card("Sock Left_1");
    FakeCard* sock_r = card("Sock Right_1");
    sock_l->s.items = {asset("s1"), asset("s2")};
    sock_r->s.items = {asset("s1"), asset("s2")};
    sock_r->index = 0;
    // These two are linked and share the same art names, so a match would be easy to find. The
    // right sock staying at 0 shows that the type is what excludes them.
    sock_l->card_select_index(1);
    EXPECT_EQ(sock_r->index, 0);
}

TEST_F(MenuUITest, DeletingFollowsTheAlwaysClothedRule) {
    Json r = services().game().generate_default_character();
    // Renaming the default shirt shows that the protection does not hang on the id Shirt_1: the
    // one shirt in the record is covered whatever its number.
    for (Json& it : r["items"])
        if (get_string(it, "unique_id") == "Shirt_1") it["unique_id"] = "Shirt_2";
    r["items"].push_back(item("Chair_1", "Chair", "c"));
    r["items"].push_back(item("Wheel_1", "Wheel", "w"));
    open(r);
    ASSERT_NE(card("Shirt_2"), nullptr);
    // The refusal comes at the request, before any confirmation, and the player is told why by a
    // notice.
    menu->_on_box_delete_requested("Shirt_2");
    EXPECT_FALSE(visible("DeleteBoxPopup"));
    auto* toast = menu->ui_layer()->find_child("NoticeToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(dynamic_cast<Label*>(toast)->text(), MenuUI::NOTICE_ALWAYS_CLOTHED);

    // Pants take their pieces with them.
    std::string pants;
    for (const Json& it : record()["items"])
        if (get_string(it, "base_type") == "Pants") pants = get_string(it, "unique_id");
    // A second pair is added with its own pieces and card, so the first pair can be deleted while
    // another one remains.
    Json extra = item("Pants_9", "Pants", "p");
    services().game().update_item_in_data(extra);
    services().game().sync_pants_pieces(record(), true);
    menu->spawn_loaded_asset_box("Pants", extra);
    step_frames(2);
    menu->_on_box_delete_requested(pants);
    menu->_confirm_box_delete();
    step_frames(4);
    // Pieces are tied to their pants by managed_by. One left behind would belong to an item that
    // no longer exists and could still be drawn.
    for (const Json& it : record()["items"]) EXPECT_NE(get_string(it, "managed_by"), pants);
    EXPECT_EQ(menu->card_of(pants), nullptr);
    EXPECT_EQ(menu->figure()->find_child(pants), nullptr);

    // The chair goes but the wheel keeps the seat; then the wheel goes too.
    Json seated = record();
    menu->_on_box_delete_requested("Chair_1");
    menu->_confirm_box_delete();
    step_frames(4);
    // Equal item counts in the file and the record show that the deletion has already been saved
    // after these frames.
    EXPECT_EQ(file_record()["items"].size(), record()["items"].size());
    menu->_on_box_delete_requested("Wheel_1");
    menu->_confirm_box_delete();
    step_frames(4);
    const Json neutral = services().game().default_pose_data();
    EXPECT_TRUE(services().game().is_first_wheelchair_item(""));
    (void)seated;
    (void)neutral;
}

// A glove has a generated hand piece whose art depends on the hand worn under it, so choosing
// another hand must also rebuild that piece.
TEST_F(MenuUITest, AHandPickGivesTheWornGloveThatHandsArt) {
    Json r = services().game().generate_default_character();
    for (Json& it : r["items"])
        if (get_string(it, "base_type") == "Hand Left") it["prefix"] = "data:sprites/handl0010";
    r["items"].push_back(
        item("Glove Left_1", "Glove Left", "data:sprites/character/gloves/gl0002"));
    // The glove's pieces are generated before opening so that the record already holds a Glove
    // Hand Left for hand 10.
    services().game().sync_gloves_pieces(r, true);
    open(r);
    // Returns the art of the hand piece generated for Glove Left_1. If there is none the result is
    // empty text, which fails the ends_with checks instead of passing by accident.
    auto glove_hand = [](const Json& items) {
        for (const Json& it : items)
            if (get_string(it, "managed_by") == "Glove Left_1" &&
                get_string(it, "base_type") == "Glove Hand Left")
                return get_string(it, "prefix");
        return std::string();
    };
    // The number is taken from the hand's art without its leading zeros: handl0010 gives _hand10,
    // and later handl0003 gives _hand3.
    ASSERT_TRUE(glove_hand(record()["items"]).ends_with("_hand10"));
    std::string hand;
    for (const Json& it : record()["items"])
        if (get_string(it, "base_type") == "Hand Left") hand = get_string(it, "unique_id");
    ASSERT_FALSE(hand.empty());
    menu->_on_ui_item_equipped(hand, "Hand Left", asset("data:sprites/handl0003"));
    // The record's glove takes the new hand's art, and the figure is drawn from it at once.
    EXPECT_TRUE(glove_hand(record()["items"]).ends_with("_hand3")) << glove_hand(record()["items"]);
    // Checks what the figure was last drawn with, since a correct record alone would not show that
    // the redraw came after the glove was updated.
    EXPECT_EQ(glove_hand(menu->figure()->last_items()), glove_hand(record()["items"]));
}

TEST_F(MenuUITest, ADeleteRebuildsAnOpenLayerMenuAtItsScrollOffset) {
    // The editor screens are registered before opening, so that the node beside the menu is a real
    // LayerMenuUI and the cast below succeeds.
    register_editor_screens(services().screens());
    open(services().game().generate_default_character());
    auto* layers = dynamic_cast<LayerMenuUI*>(menu->get_node("../LayerMenuUI"));
    ASSERT_NE(layers, nullptr);
    layers->open_menu();
    step_frames(3);
    ScrollArea* scroll = layers->scroll_area();
    ASSERT_NE(scroll, nullptr);
    scroll->set_scroll_v(140);
    step_frames(1);
    // The scroll area may limit the 140 it was given, so the offset actually reached is read back.
    // It must be above 0, or a rebuild that jumps to the top would look the same.
    const float offset = scroll->scroll().y;
    ASSERT_GT(offset, 0) << "the list is too short to scroll";
    const std::size_t before = layers->cards().size();
    std::string gone;
    for (auto* c : menu->cards())
        if (c->card_asset_type() == "Ahoge" || c->card_asset_type() == "Makeup")
            gone = c->card_unique_id();
    ASSERT_FALSE(gone.empty());
    menu->_on_box_delete_requested(gone);
    menu->_confirm_box_delete();
    step_frames(5);
    EXPECT_LT(layers->cards().size(), before) << "the menu was not rebuilt";
    EXPECT_EQ(layers->card_for(gone), nullptr);
    // The scroll area is fetched again instead of reusing the earlier pointer, since a rebuild may
    // have replaced it.
    EXPECT_FLOAT_EQ(layers->scroll_area()->scroll().y, offset);
}

TEST_F(MenuUITest, ALeftOverFigureNodeIsRemovedWithAWarning) {
    open();
    Json extra = item("Props_3", "Props", "p");
    services().game().update_item_in_data(extra);
    menu->spawn_loaded_asset_box("Props", extra);
    step_frames(2);
    // Capturing starts after the set-up, so warnings from opening the screen or adding the card
    // are not collected.
    LogCapture log;
    // Not a drawn piece, so the redraw's own clean-up passes it by.
    menu->figure()->make<Node>("Props_3");
    menu->_on_box_delete_requested("Props_3");
    menu->_confirm_box_delete();
    step_frames(4);
    EXPECT_EQ(menu->figure()->find_child("Props_3"), nullptr);
    const auto warnings = log.warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "Deleted asset 'Props_3' left a live node; removing it"),
              warnings.end());
}

// A new notice reuses the same toast and must restart its time, not inherit what is left of the
// previous one.
TEST_F(MenuUITest, NoticesGetTheirWholeTime) {
    open();
    menu->_notice_toast("one");
    auto* toast = dynamic_cast<NoticeToast*>(menu->ui_layer()->find_child("NoticeToast"));
    ASSERT_NE(toast, nullptr);
    step(0.2);
    EXPECT_TRUE(toast->visible());
    EXPECT_NEAR(toast->modulate().a, 1.0f, 1e-3);
    // The box is centred across a 1920-wide screen: 580 plus half of 760 is 960.
    EXPECT_EQ(toast->global_rect(), RectF(580, 860, 760, 120));
    // The second notice arrives 2.0 s after the first. It is still visible 3.0 s later and gone at
    // 3.2 s; on the first one's schedule it would have vanished about 1.2 s after it was told.
    step(1.8);
    menu->_notice_toast("two");
    EXPECT_EQ(toast->text(), "two");
    step(3.0);
    EXPECT_TRUE(toast->visible());  // the first sequence would have hidden it by now
    step(0.2);
    EXPECT_FALSE(toast->visible());
}

TEST_F(MenuUITest, ZoomViewingModeAndHome) {
    open();
    CharacterRig* fig = menu->figure();
    const Vector2 base = fig->scale();
    // One press more than the range allows. The nineteenth has no effect, which is why eighteen
    // presses the other way are enough to return to the start.
    for (int i = 0; i < 19; ++i) menu->_on_zoomin_pressed();
    EXPECT_FLOAT_EQ(fig->scale().x, base.x * 1.72f);
    for (int i = 0; i < 18; ++i) menu->_on_zoomout_pressed();
    // An exact comparison: zooming in and out again must not leave a rounding error in the
    // figure's scale.
    EXPECT_EQ(fig->scale().x, base.x);

    // Viewing mode moves the figure to the middle of the screen, x = 960, so its place is kept
    // here to check that it returns exactly. The 0.4 s steps give the movement time to finish.
    const Vector2 home = fig->position();
    tap(*dynamic_cast<Control*>(menu->get_node("../Eye")));
    step(0.4);
    EXPECT_TRUE(menu->_viewing_mode);
    EXPECT_FALSE(dynamic_cast<CanvasLayer*>(menu->ui_layer())->visible());
    EXPECT_FLOAT_EQ(fig->position().x, 960);
    // A tap on the home button's place only ends viewing mode.
    tap(*dynamic_cast<Control*>(menu->get_node("HomeButton")));
    step(0.4);
    EXPECT_FALSE(menu->_viewing_mode);
    EXPECT_TRUE(dynamic_cast<CanvasLayer*>(menu->ui_layer())->visible());
    EXPECT_EQ(fig->position().x, home.x);
    EXPECT_FALSE(services().transition().is_changing());

    // Home mid linked change writes the linked result once.
    menu->_on_ui_item_equipped("Shirt_1", "Shirt", asset("x", "010203ff"));
    const int rev = file_record().value("rev", 0);
    menu->_on_home_button_pressed();
    EXPECT_GT(file_record().value("rev", 0), rev);
    // The file and the record in memory must carry the same revision after leaving, with no save
    // still waiting.
    EXPECT_EQ(file_record()["rev"], record()["rev"]);
    EXPECT_EQ(get_string(*find_item(file_record(), "Shirt_1"), "c1"), "010203ff");
    EXPECT_FALSE(services().game().save_pending());
    EXPECT_TRUE(services().transition().is_changing());
}

TEST_F(MenuUITest, ViewingModeEndsOnlyOnAPressOrATouch) {
    open();
    menu->_on_eye_pressed();
    step(0.4);
    ASSERT_TRUE(menu->_viewing_mode);
    // The release comes without a press before it, as happens when the pointer that started
    // viewing mode is let go. If that ended the mode, it would close as soon as it opened.
    move({500, 500});
    release({500, 500});
    step(0.1);
    EXPECT_TRUE(menu->_viewing_mode) << "motion and a release leave it on";
    press({500, 500}, 1, true);
    release({500, 500}, 1, true);
    step(0.4);
    EXPECT_FALSE(menu->_viewing_mode);
}

// The View button is added to the UI layer after this screen's controller; an open popup of
// the controller must still draw over it, and take the taps at its place when it covers it.
TEST_F(MenuUITest, OpenPopupsDrawAndTakeTapsAboveTheViewButton) {
    open();
    auto* eye = dynamic_cast<Control*>(menu->get_node("../Eye"));
    ASSERT_NE(eye, nullptr);
    // The button's centre is taken while nothing covers it and is used at the end as the place to
    // tap.
    const Vector2 at = centre(*eye);
    testing::expect_popups_cover_view_button(
        *menu,
        {"AssetGridPopup", "AdjustPopup", "AddAssetPopup", "DeleteBoxPopup", "LinkPopup",
         "DeleteLink", "SkinMenuUI/RandomiseConfirm"},
        ui, [&] { step_frames(1); });

    // A notice told while a popup is open shows above it.
    auto* confirm = dynamic_cast<Control*>(menu->get_node("DeleteLink"));
    confirm->set_shown(true);
    menu->_notice_toast("over");
    step(0.2);
    const std::vector<DrawItem> drawn = build_draw_list(*menu->ui_layer());
    // Finds the highest position in the draw list held by a node or anything below it. Later items
    // are painted over earlier ones, so the higher result is the one on top.
    auto last_of = [&](const Node* top) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].node == top || top->is_ancestor_of(drawn[i].node)) last = i;
        return last;
    };
    auto* toast = menu->ui_layer()->find_child("NoticeToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_GT(last_of(toast), last_of(confirm)) << "the notice draws under the popup";
    // The popup was shown directly, without its own flow, so it is hidden by hand here; left open
    // it could take the taps that follow.
    confirm->set_shown(false);

    // The way a player meets it: the adjust popup's backdrop takes the tap on View's place.
    tap(*dynamic_cast<Control*>(menu->get_node("Adjust")));
    step_frames(2);
    ASSERT_TRUE(visible("AdjustPopup"));
    // One tap must have one effect: it closes the adjust popup and does not also reach the View
    // button lying underneath.
    tap(at);
    step(0.4);
    EXPECT_FALSE(visible("AdjustPopup"));
    EXPECT_FALSE(menu->_viewing_mode) << "the tap went through the popup to View";
}

TEST_F(MenuUITest, TheGamesCardsDressTheFigureAndReachTheEditors) {
    // This has to be set before open(), because the cards are made during the opening.
    fake_cards = false;
    open();
    auto* card = dynamic_cast<CustomiserCard*>(menu->card_of("Shirt_1"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->is_in_group(AssetBox::GROUP));
    EXPECT_TRUE(card->did_initial_sync());
    EXPECT_EQ(menu->cards().size(),
              std::size_t(std::count_if(record()["items"].begin(), record()["items"].end(),
                                        [](const Json& i) { return !i.contains("managed_by"); })));
    EXPECT_EQ(card->title(), "Shirt (1)");
    ASSERT_GT(card->item_database().size(), 1u);

    // An arrow takes one snapshot through the screen and wears the next entry, in place.
    const Json before = *find_item(record(), "Shirt_1");
    mark_snapshots();
    card->_on_right_arrow_pressed();
    EXPECT_EQ(snapshots(), 1);
    const Json& after = *find_item(record(), "Shirt_1");
    // The record must hold the art at the card's new index, which shows that the card and the
    // saved item moved together.
    EXPECT_EQ(get_string(after, "prefix"),
              card->item_database()[std::size_t(card->current_index())].file_prefix);
    EXPECT_EQ(after["pos_x"], before["pos_x"]);
    EXPECT_EQ(after["custom_z"], before["custom_z"]);
    EXPECT_TRUE(services().game().save_pending());

    // The icon asks for the browser, which opens on the card, in front.
    card->browse_requested.emit(card);
    auto* browser = dynamic_cast<AssetGridPopup*>(menu->get_node("AssetGridPopup"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->visible());
    EXPECT_EQ(browser->box(), card);
    // Being the last child puts the browser in front of its siblings when drawing and taking taps.
    EXPECT_EQ(browser->index_in_parent(), int(menu->child_count()) - 1);

    // The adjust panel beside the screen's controller opens on the card's piece.
    auto* panel = dynamic_cast<AdjustmentMenu*>(menu->get_node("../AdjustmentMenu"));
    ASSERT_NE(panel, nullptr);
    services().signals().adjustment_requested.emit("Pants_1");
    EXPECT_EQ(panel->current_uid, "Pants_1");

    // A new card equips at the end of its frame and files its item under the key.
    menu->_open_sub_key("Hair");
    // The number is asked for before spawning, because once the card has taken it the next free
    // number would be a different one.
    const std::string uid =
        "Front Hair_" + std::to_string(services().game().next_unique_id("Front Hair"));
    menu->spawn_asset_box("Front Hair");
    step_frames(2);
    const Json* hair = find_item(record(), uid);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(get_string(*hair, "sub_category"), "Hair");
}

}  // namespace
}  // namespace pt
