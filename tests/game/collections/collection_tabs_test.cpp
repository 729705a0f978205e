// The Poses, Presets and Wardrobe tabs on the real editing screen, headless: their panels, the
// grids they fill, what their buttons change in the collections and on disk, and what a write
// that fails leaves behind; which tabs keep the Adjust button, and popups over View.

#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/body_base_types.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collection_layouts.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/customiser/notice_toast.hpp"
#include "tests/game/customiser/view_button_cover.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

using Names = std::vector<std::string>;

// Base for the tab tests. SetUp only registers the screens; a test calls open() before it uses
// menu or tabs, which are null until then. The helpers find nodes by path from the menu, so they
// depend on the panels standing beside it in the same parent.
class CollectionTabsTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to look for it
        // and stop as well.
        if (IsSkipped()) return;
        register_customiser_screens(services().screens());
        register_collections_screens(services().screens());
    }
    // The active slot is set before the screen is built, so the screen starts with that character.
    // The menu pointer is taken before ownership moves into show() and stays good because the node
    // itself does not move. The tabs are looked up after a few frames, once the screen is running.
    void open() {
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        menu = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        show(std::move(screen));
        step_frames(3);
        tabs = CollectionTabs::of(*menu);
        ASSERT_NE(tabs, nullptr);
    }
    Node* panel(const char* name) { return menu->get_node(std::string("../") + name); }
    // Lists the cards a grid currently holds. A refilled grid may still contain its old cards
    // until they are deleted at a later step, so those already queued for deletion are left out;
    // counting them would mix two pages.
    std::vector<Node*> cards(const char* panel_name, const char* grid = "PoseGrid") {
        std::vector<Node*> out;
        for (const auto& c : panel(panel_name)->get_node(grid)->children())
            if (!c->is_queued_for_deletion()) out.push_back(c.get());
        return out;
    }
    // Gives one name per card in grid order. A blank card gives an empty text, so the result has
    // the length of the page and not of the matches.
    Names card_names(const char* panel_name) {
        Names out;
        for (Node* c : cards(panel_name))
            out.push_back(dynamic_cast<Label*>(c->get_node("NameLabel"))->text());
        return out;
    }
    std::string label(const char* panel_name, const char* name) {
        return dynamic_cast<Label*>(panel(panel_name)->get_node(name))->text();
    }
    // Reads the node's own visible flag. A null node or one that is not a Control counts as not
    // shown.
    bool shown(Node* n) {
        auto* c = dynamic_cast<Control*>(n);
        return c && c->visible();
    }
    // Gives the text of the notice on screen, or an empty text when there is no toast or it is
    // hidden. Comparing the result with a message thus also checks that the toast is visible.
    std::string notice() {
        auto* toast = dynamic_cast<NoticeToast*>(menu->parent()->find_child("NoticeToast"));
        return toast && toast->visible() ? toast->text() : "";
    }
    GameManager& game() { return services().game(); }

    // Both pointers are borrowed: the menu belongs to the screen handed to show(), and the tabs
    // are found through the menu.
    MenuUI* menu = nullptr;
    CollectionTabs* tabs = nullptr;
};

TEST_F(CollectionTabsTest, PanelsAndNodesAreInPlace) {
    open();
    for (const char* path :
         {"../PoseMenuUI/PoseGrid", "../PoseMenuUI/PoseSearchBar", "../PoseMenuUI/FavFilterButton",
          "../PoseMenuUI/PoseCategoryDropdown", "../PoseMenuUI/Label2",
          "../AnimatedMenuUI/AnimatedCategoryDropdown", "../SavedPoseMenuUI/StopBtn",
          "../SavedPoseMenuUI/SavedCategoryDropdown", "../PresetMenuUI/PresetGrid",
          "../PresetMenuUI/CopyColorsBtn", "../PresetMenuUI/PresetCategoryPopup",
          "../CustomNamePopup/Panel/NameInput", "../WardrobeMenuUI/WardrobeSlots",
          "../WardrobeMenuUI/SavePopup/TickAll", "../WardrobeMenuUI/PersonalBtn",
          "SubTabs_Poses/Saved"})
        EXPECT_NE(menu->get_node(path), nullptr) << path;
    auto* drop =
        dynamic_cast<DropDown*>(panel("SavedPoseMenuUI")->get_node("SavedCategoryDropdown"));
    ASSERT_NE(drop, nullptr);
    // The order matters as well as the names: the selection handlers take a position in this list,
    // so 0 is all categories and 5 is Other.
    EXPECT_EQ(drop->items(), (Names{"All Categories", "Idle", "Walk", "Sit", "Action", "Other"}));
    EXPECT_EQ(drop->colour("drop.chevron"), CHEVRON);
}

// The Adjust button belongs to the piece tabs; the tabs that show a panel of their own in
// place of the card grid hide it, and it comes back with the next piece tab.
TEST_F(CollectionTabsTest, TheAdjustButtonShowsOnThePieceTabsOnly) {
    open();
    // The order is part of the test. Panel tabs follow piece tabs and the other way round, so the
    // button has to go and return several times; Import and Head come up twice, the second time
    // from a different neighbour.
    const std::pair<const char*, bool> tabs_shown[] = {
        {"Import", false}, {"Body", true},      {"Head", true},    {"Top", true},
        {"Bottom", true},  {"Special", true},   {"Other", false},  {"Presets", false},
        {"Poses", false},  {"Wardrobe", false}, {"Import", false}, {"Head", true}};
    for (auto [tab, adjust] : tabs_shown) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(menu->_press_main_category(tab));
        step_frames(2);
        EXPECT_EQ(menu->current_main_category, tab);
        EXPECT_EQ(shown(menu->get_node("Adjust")), adjust);
    }
    // The Saved view inside Import is a sub tab with a category of its own, so it could show the
    // button again although its main tab hides it.
    menu->_press_main_category("Import");
    step_frames(2);
    tap(*dynamic_cast<Control*>(menu->get_node("SubTabs_Import/Saved")));
    step_frames(2);
    EXPECT_EQ(menu->current_sub_category, "ImportSaved");
    EXPECT_FALSE(shown(menu->get_node("Adjust")));
}

// The collections' popups that dim the whole screen cover the View button as the screen's own
// popups do, though their panels stand before it in the UI layer.
TEST_F(CollectionTabsTest, FullScreenPopupsCoverTheViewButton) {
    open();
    ASSERT_TRUE(menu->_press_main_category("Import"));  // the New view holds the clear question
    step_frames(2);
    testing::expect_popups_cover_view_button(
        *menu, {"../CustomNamePopup", "../NewMenuUI/ClearConfirm"}, ui, [&] { step_frames(1); });
}

TEST_F(CollectionTabsTest, PoseGridFiltersPagesAndPoses) {
    open();
    menu->_on_poses_pressed();
    step_frames(1);
    Names first = card_names("PoseMenuUI");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    EXPECT_EQ(label("PoseMenuUI", "Label2"), "PAGE\n1/4");
    // Five presses from page 1 would lead to page 6; the page stops at the last one, 4.
    for (int i = 0; i < 5; ++i) tabs->poses._on_pose_next_pressed();
    EXPECT_EQ(label("PoseMenuUI", "Label2"), "PAGE\n4/4");
    Names last = card_names("PoseMenuUI");
    // The last page holds poses 31 to 34, so six of its ten cards are blank.
    EXPECT_EQ(std::count(last.begin(), last.end(), ""), 6);

    auto* search = dynamic_cast<LineEdit*>(panel("PoseMenuUI")->get_node("PoseSearchBar"));
    search->set_text("SIT");
    search->text_changed.emit("SIT");
    Names sit = card_names("PoseMenuUI");
    // The grid was on page 4 when the search came in. All ten matches showing, with the label at
    // 1/1, means the search also went back to the first page.
    EXPECT_EQ(std::count_if(sit.begin(), sit.end(), [](auto& n) { return n.starts_with("Sit"); }),
              10);
    EXPECT_EQ(label("PoseMenuUI", "Label2"), "PAGE\n1/1");
    search->text_changed.emit("");
    // Clearing the search first matters, because the category is combined with it: "SIT" under
    // Other would not give these 13 poses on two pages.
    tabs->poses._on_pose_category_selected(5);  // "Other"
    EXPECT_EQ(card_names("PoseMenuUI").front(), "Pose 01");
    EXPECT_EQ(label("PoseMenuUI", "Label2"), "PAGE\n1/2");
    tabs->poses._on_pose_category_selected(0);

    // Favourites on with no file: ten blank cards on one page.
    tabs->poses._on_fav_filter_toggled(true);
    EXPECT_EQ(card_names("PoseMenuUI"), Names(10, ""));
    EXPECT_EQ(label("PoseMenuUI", "Label2"), "PAGE\n1/1");
    // A blank card has no pose behind it, so its button is disabled and a tap cannot apply an
    // empty name.
    for (Node* c : cards("PoseMenuUI"))
        EXPECT_TRUE(dynamic_cast<BaseButton*>(c->get_node("Frame"))->disabled());
    tabs->poses._on_fav_filter_toggled(false);
    step_frames(1);

    // A tap poses the character with one undo step.
    const std::size_t undo = menu->history.history_stack.size();
    Node* card = cards("PoseMenuUI")[0];
    const std::string name = dynamic_cast<Label*>(card->get_node("NameLabel"))->text();
    tap(*dynamic_cast<Control*>(card->get_node("Frame")));
    step_frames(1);
    EXPECT_EQ(menu->history.history_stack.size(), undo + 1);
    // The applied pose is checked on one limb: the pointer is set to the character's item with the
    // unique id "Arm Right_1", and its rotation must equal the value in the pose definition.
    const Json& pose = game().preset_poses[name];
    const Json* torso = nullptr;
    for (const Json& item : game().current_character_data["items"])
        if (get_string(item, "unique_id") == "Arm Right_1") torso = &item;
    ASSERT_NE(torso, nullptr);
    EXPECT_DOUBLE_EQ(get_real(*torso, "rot"), get_real(pose["Arm Right_1"], "rot"));
}

TEST_F(CollectionTabsTest, StoredSilhouettesAreUsedAndBlankRendersStoreNothing) {
    open();
    // Headless, the off-screen render gives no picture: nothing may be stored for it.
    const auto folder = user.path() / "pose_thumbs";
    ASSERT_TRUE(Files::make_folders(folder));
    // The width of 4 works as a mark: a preview that is 4 wide can only have come from this file.
    Image dot = Image::blank(4, 300);
    dot.fill({10, 20, 30, 255});
    ASSERT_TRUE(save_png(dot, folder / "p4_Action_01.png"));
    // This file exists but cannot be decoded, which sets it apart from a missing one: the card
    // must fall through to drawing instead of showing something broken or giving up.
    ASSERT_TRUE(Files::write_atomic(folder / "p4_Action_02.png", "not a picture"));
    const int before = tabs->poses.renders_started;
    menu->_on_poses_pressed();
    // Filling goes on over several frames after the tab opens, so time has to pass before the
    // previews are read.
    step(1.0);
    auto preview = [&](int i) {
        return dynamic_cast<Picture*>(
                   cards("PoseMenuUI")[std::size_t(i)]->get_node("Frame/PreviewClip/Preview"))
            ->texture;
    };
    ASSERT_TRUE(preview(0));
    EXPECT_EQ(preview(0)->width(), 4);
    EXPECT_FALSE(preview(1));  // undecodable: drawn again
    EXPECT_GT(tabs->poses.renders_started, before);
    // Still the two files written above. The renders that started gave no picture, and storing a
    // blank would make the next visit read it back as if it were finished.
    EXPECT_EQ(Files::list(folder).size(), 2u);
}

class SavedPoses : public CollectionTabsTest {
protected:
    // Builds a stored pose with the given number of frames. Frame i turns the head by 3 * i, so
    // three frames hold 0, 3 and 6 degrees. The created time is fixed, so two calls with the same
    // arguments compare equal and an entry can be checked as a whole.
    Json pose_entry(const std::string& name, const std::string& cat, int frames = 1,
                    const char* type = "static") {
        Json list = Json::array();
        for (int i = 0; i < frames; ++i) list.push_back({{"Head_1", {{"rot", 3.0 * i}}}});
        return {{"_type", type},  {"_name", name},   {"_category", cat},
                {"frames", list}, {"speeds", {0.5}}, {"created", 1600000000}};
    }
    // The content is no real picture; the tests that use it only look at whether the file is still
    // there.
    void write_picture(const std::string& file) {
        ASSERT_TRUE(Files::make_folders(user.path() / "pose_thumbs"));
        ASSERT_TRUE(Files::write_atomic(user.path() / "pose_thumbs" / file, "x"));
    }
    // Replaces the callback that would open the details view, so a test receives the record meant
    // for it and can call its rename, delete and update actions directly. It needs open() first,
    // because it writes to tabs.
    void capture_details() {
        tabs->open_details = [this](SavedItemInfo info) { details = std::move(info); };
    }
    SavedItemInfo details;
};

TEST_F(SavedPoses, PagesCategoriesAndApplying) {
    open();
    // A reference into the game's own collection, so entries added later in the test are seen by
    // the tab at once.
    Json& poses = game().custom_poses;
    for (int i = 0; i < 201; ++i)
        poses["pose_1_" + std::to_string(1000 + i)] = pose_entry("P" + std::to_string(i), "Sit");
    poses["pose_2_1"] = pose_entry("Other one", "Other");
    poses["legacy"] = {{"Head_1", {{"rot", 7.0}}}};
    tabs->saved_poses._on_pose_saved_pressed();
    EXPECT_TRUE(shown(panel("SavedPoseMenuUI")));
    // The collection has 203 entries, which would take 21 pages; the label shows the limit of 20.
    EXPECT_EQ(label("SavedPoseMenuUI", "Label2"), "PAGE\n1/20");
    for (int i = 0; i < 30; ++i) tabs->saved_poses._on_saved_pose_next();
    EXPECT_EQ(label("SavedPoseMenuUI", "Label2"), "PAGE\n20/20");
    // Page 20 shows entries 190 to 199 in insertion order, so P200 and the two entries after it
    // can be reached only through their category, if they have one.
    EXPECT_EQ(card_names("SavedPoseMenuUI").back(), "P199");  // the 201st never shows
    tabs->saved_poses._on_saved_category_selected(5);
    // The list was on its last page. Choosing a category goes back to the first, or this single
    // match would not be on the page shown.
    EXPECT_EQ(card_names("SavedPoseMenuUI")[0], "Other one");
    EXPECT_EQ(card_names("SavedPoseMenuUI")[1], "");

    // A single-frame "animation" applies as a still pose, with no Stop button.
    poses["pose_3_1"] = pose_entry("Run", "Walk", 1, "animated");
    tabs->saved_poses._on_saved_pose_clicked("pose_3_1");
    EXPECT_FALSE(shown(panel("SavedPoseMenuUI")->get_node("StopBtn")));
    // The animation key is set only for something that really plays. Applying a still pose must
    // leave it empty, or the Stop button would have to show.
    EXPECT_EQ(game().anim_key, "");
    EXPECT_EQ(menu->_editing_pose_key, "pose_3_1");  // for the pose editor's next opening

    poses["pose_3_2"] = pose_entry("Walk", "Walk", 3, "animated");
    tabs->saved_poses._on_saved_pose_clicked("pose_3_2");
    EXPECT_TRUE(shown(panel("SavedPoseMenuUI")->get_node("StopBtn")));
    EXPECT_EQ(game().anim_key, "pose_3_2");
    // A key that is no longer in the collection is ignored, and the animation already playing goes
    // on.
    tabs->saved_poses._on_saved_pose_clicked("gone");  // nothing
    EXPECT_EQ(game().anim_key, "pose_3_2");
}

TEST_F(SavedPoses, UpdateKeepsTheEntryAndDeleteRemovesItsOwnFiles) {
    open();
    Json& poses = game().custom_poses;
    // This entry starts with three frames so that the update has something to replace: afterwards
    // it holds one frame, taken from the character, and one matching speed of 1.0.
    poses["pose_5_1"] = pose_entry("Wave", "Action", 3, "static");
    poses["pose_5_2"] = pose_entry("Spin", "Action", 3, "animated");
    ASSERT_TRUE(game().save_custom_poses());
    tabs->saved_poses._update_saved_pose("pose_5_1");
    step_frames(4);
    const Json& wave = poses["pose_5_1"];
    // Name, category and creation time identify the pose to the user, so an update replaces what
    // it holds and keeps these.
    EXPECT_EQ(wave["_name"], "Wave");
    EXPECT_EQ(wave["_category"], "Action");
    EXPECT_EQ(wave["created"], 1600000000);
    EXPECT_EQ(wave["frames"].size(), 1u);
    EXPECT_EQ(wave["speeds"], Json::array({1.0}));

    // There is no picture for frame 2. Deletion counts up from frame 0 and stops at the first
    // missing file, so _f0 and _f1 go and _f3 stays. The pose_5_1 files check that a similar key
    // is not caught.
    for (const char* f : {"pose_5_2.png", "pose_5_2_f0.png", "pose_5_2_f1.png", "pose_5_2_f3.png",
                          "pose_5_1.png", "pose_5_1_f0.png"})
        write_picture(f);
    tabs->saved_poses._on_saved_pose_clicked("pose_5_2");
    step_frames(2);
    // The delete checks below mean something only if the pose is playing and is recorded on the
    // character at this point.
    ASSERT_EQ(game().anim_key, "pose_5_2");
    ASSERT_EQ(get_string(game().current_character_data, "active_pose"), "pose_5_2");
    tabs->saved_poses._delete_saved_pose_entry("pose_5_2");
    // Deleting the pose that is playing has to clear each trace of it: the animation key, the Stop
    // button and the character's active_pose. Any one left over would refer to an entry that is
    // gone.
    EXPECT_EQ(game().anim_key, "");
    EXPECT_FALSE(shown(panel("SavedPoseMenuUI")->get_node("StopBtn")));
    EXPECT_FALSE(game().current_character_data.contains("active_pose"));
    EXPECT_FALSE(poses.contains("pose_5_2"));
    Names left;
    for (const auto& e : Files::list(user.path() / "pose_thumbs")) left.push_back(e.name);
    // Frames from 0 while they exist; a gap keeps what lies past it; other poses untouched.
    EXPECT_EQ(left, (Names{"pose_5_1.png", "pose_5_1_f0.png", "pose_5_2_f3.png"}));

    // A key that is no collection id names no file.
    poses["../x"] = pose_entry("Bad", "Other");
    write_picture("x.png");
    tabs->saved_poses._delete_saved_pose_entry("../x");
    EXPECT_TRUE(Files::exists(user.path() / "pose_thumbs" / "x.png"));
}

TEST_F(SavedPoses, FailedWritesLeaveTheCollectionAsStored) {
    open();
    game().custom_poses["pose_6_1"] = pose_entry("Keep", "Idle");
    // The entry is saved before the fault begins, so memory and disk agree and there is a known
    // state to return to.
    ASSERT_TRUE(game().save_custom_poses());
    write_picture("pose_6_1.png");
    capture_details();
    tabs->saved_poses._open_saved_pose_detail("pose_6_1");
    EXPECT_EQ(details.title, "SAVED POSES");
    EXPECT_EQ(details.kind, "Pose  -  Idle");
    EXPECT_TRUE(details.can_update);
    {
        // The frames are stepped while writes still fail, so an update that finishes in a later
        // frame meets the fault too.
        ScopedWriteFault full(0);
        details.on_rename("Renamed");
        tabs->saved_poses._delete_saved_pose_entry("pose_6_1");
        tabs->saved_poses._update_saved_pose("pose_6_1");
        step_frames(2);
    }
    EXPECT_EQ(notice(), NOTICE_COLLECTION_SAVE_FAILED);
    // Comparing the whole entry covers all three actions at once: it is still present, still has
    // its old name, and its frames were not replaced.
    EXPECT_EQ(game().custom_poses["pose_6_1"], pose_entry("Keep", "Idle"));
    // The picture may go only once the shortened collection is stored; otherwise the pose would
    // come back without it.
    EXPECT_TRUE(Files::exists(user.path() / "pose_thumbs" / "pose_6_1.png"));
    // Loading again replaces the copy in memory with the one on disk, which shows that the failed
    // writes did not damage the file either.
    game().load_custom_poses();
    EXPECT_EQ(game().custom_poses["pose_6_1"]["_name"], "Keep");
}

class Presets : public CollectionTabsTest {
protected:
    // Reads the role and payload stored on each card. The payload is the preset's key or id, and
    // blank cards give an empty text.
    std::vector<std::pair<std::string, std::string>> grid() {
        std::vector<std::pair<std::string, std::string>> out;
        for (Node* c : cards("PresetMenuUI", "PresetGrid"))
            out.emplace_back(c->key_or("role", std::string()), c->key_or("payload", std::string()));
        return out;
    }
    // Gives one letter per card, so a full page is ten letters; create and custom both give c.
    std::string roles() {
        std::string out;
        for (auto& [role, payload] : grid()) out += role.substr(0, 1);
        return out;
    }
    // Makes a preset the way a user does, through the name popup. The entry is added only after
    // its picture step, so a few frames have to pass before the collection is looked at.
    void create(const std::string& name) {
        tabs->presets._open_custom_preset_name_popup();
        dynamic_cast<LineEdit*>(panel("CustomNamePopup")->get_node("Panel/NameInput"))
            ->set_text(name);
        tabs->presets._on_custom_preset_save();
        step_frames(4);
    }
};

TEST_F(Presets, CategoriesRolesAndPages) {
    open();
    menu->_on_presets_pressed();
    EXPECT_EQ(roles(), "mmmmmmmmmm");
    tabs->presets._set_preset_category("Mascots");
    EXPECT_EQ(roles(), "mmmmmbbbbb");
    tabs->presets._set_preset_category("Creators");
    EXPECT_EQ(roles(), "mmmmmbbbbb");
    tabs->presets._set_preset_category("Pipacrew");
    EXPECT_EQ(roles(), "bbbbbbbbbb");
    tabs->presets._set_preset_category("Custom");
    EXPECT_EQ(roles(), "cbbbbbbbbb");
    // With no custom presets there is a single page, so the request is ignored and the page stays
    // at 0.
    tabs->presets._on_preset_next_page();
    EXPECT_EQ(tabs->presets.preset_page, 0);

    // Nine presets go straight into the game without the popup, filling the first Custom page
    // exactly. The one made through the popup is the tenth and has to open a second page.
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(game().add_custom_preset("P" + std::to_string(i)), nullptr);
    create("");
    // After saving, the tab turns to the page that holds the new preset, 9 / 9 = 1, where it is
    // the second card, behind the create card.
    EXPECT_EQ(tabs->presets.current_preset_category, "Custom");
    EXPECT_EQ(tabs->presets.preset_page, 1);
    ASSERT_EQ(game().custom_presets.size(), 10u);
    EXPECT_EQ(grid()[1], (std::pair<std::string, std::string>{
                             "custom", get_string(game().custom_presets[9], "id")}));
    EXPECT_EQ(game().custom_presets[9]["name"], "Preset 10");
    EXPECT_FALSE(shown(panel("CustomNamePopup")));
    tabs->presets._on_preset_prev_page();
    EXPECT_EQ(tabs->presets.preset_page, 0);
    tabs->presets._set_preset_category("All");
    // All does not page, even though there are now ten custom presets.
    tabs->presets._on_preset_next_page();
    EXPECT_EQ(tabs->presets.preset_page, 0);
}

TEST_F(Presets, NamesADoubleSaveAndFavourites) {
    open();
    menu->_on_presets_pressed();
    ASSERT_NE(game().add_custom_preset("Mine"), nullptr);
    // Blank names are numbered by the count of presets, not by the names in use: with "Mine"
    // already there, the next becomes "Preset 2" although no "Preset 1" exists.
    create(" ");
    create("");
    ASSERT_EQ(game().custom_presets.size(), 3u);
    EXPECT_EQ(game().custom_presets[1]["name"], "Preset 2");
    EXPECT_EQ(game().custom_presets[2]["name"], "Preset 3");

    // Save and Enter again while the picture is drawn make no second preset.
    tabs->presets._open_custom_preset_name_popup();
    // Three requests arrive before any frame runs: two presses and one Enter. Only the first may
    // count, so the total goes from three to four.
    tabs->presets._on_custom_preset_save();
    tabs->presets._on_custom_preset_save();
    auto* field = dynamic_cast<LineEdit*>(panel("CustomNamePopup")->get_node("Panel/NameInput"));
    field->text_submitted.emit("x");
    step_frames(4);
    EXPECT_EQ(game().custom_presets.size(), 4u);

    // Favourites: nothing before a premade was applied, then only the text and the file.
    auto* fav = dynamic_cast<Button*>(panel("PresetMenuUI")->get_node("FavToggleBtn"));
    tabs->presets._on_fav_toggle_btn_pressed();
    EXPECT_FALSE(Files::exists(user_file("preset_favorites.save")));
    const std::string key = game().premade_presets.begin().key();
    tabs->presets._on_preset_clicked(key);
    step_frames(3);
    // The grid is recorded to show that marking a favourite leaves the cards and their order
    // alone, so nothing moves under the pointer.
    const auto before = grid();
    tabs->presets._on_fav_toggle_btn_pressed();
    EXPECT_EQ(fav->text, "Remove Favorite");
    EXPECT_EQ(Files::read(user_file("preset_favorites.save")).value_or(""), "[\"" + key + "\"]");
    EXPECT_EQ(grid(), before);
    tabs->presets._on_fav_toggle_btn_pressed();
    EXPECT_EQ(fav->text, "Add to Favorites");
    // Removing the last favourite writes an empty list and keeps the file.
    EXPECT_EQ(Files::read(user_file("preset_favorites.save")).value_or(""), "[]");
}

TEST_F(Presets, FailedWritesAreTakenBackWithANotice) {
    open();
    menu->_on_presets_pressed();
    tabs->presets._set_preset_category("Custom");
    ASSERT_NE(game().add_custom_preset("Kept"), nullptr);
    // A copy, not a reference, so the actions below cannot change what the result is compared
    // with.
    const Json stored = game().custom_presets;
    const std::string id = get_string(stored[0], "id");
    SavedItemInfo info;
    tabs->open_details = [&](SavedItemInfo i) { info = std::move(i); };
    tabs->presets._open_custom_preset_detail(id);
    ASSERT_TRUE(info.on_delete);
    {
        ScopedWriteFault full(0);
        // A failed save leaves the popup open, so the name is not lost and the user can try again.
        create("Lost");
        EXPECT_TRUE(shown(panel("CustomNamePopup")));
        // The three actions run on the same preset one after another, so each has to put back what
        // it changed for the next to find the preset at all.
        info.on_rename("Other");
        info.on_delete();
        info.on_update();
        step_frames(3);
    }
    EXPECT_EQ(notice(), NOTICE_COLLECTION_SAVE_FAILED);
    ASSERT_EQ(game().custom_presets.size(), 1u);
    EXPECT_EQ(game().custom_presets[0]["name"], "Kept");
    // The update stamp is part of the picture key. If it stayed after a failed update, the preset
    // would look for a picture of a state that was never stored.
    EXPECT_FALSE(game().custom_presets[0].contains("updated"));
    EXPECT_TRUE(game().custom_presets[0]["data"] == stored[0]["data"]);
    // Up to here the checks read memory; after loading they read the file, so both copies are
    // shown to hold the preset as it was.
    game().load_custom_presets();
    ASSERT_EQ(game().custom_presets.size(), 1u);
    EXPECT_EQ(game().custom_presets[0]["name"], "Kept");
    EXPECT_FALSE(game().custom_presets[0].contains("updated"));
}

class Wardrobe : public CollectionTabsTest {};

TEST_F(Wardrobe, SaveListsForItsOwnerAndApplies) {
    open();
    menu->_on_wardrobe_pressed();
    WardrobeTab& tab = tabs->wardrobe;
    Node* popup = panel("WardrobeMenuUI")->get_node("SavePopup");
    tab._open_wardrobe_save_popup();
    EXPECT_TRUE(shown(popup));
    tab._on_wardrobe_save_confirm();
    step_frames(4);
    ASSERT_EQ(game().wardrobe_outfits.size(), 1u);
    const Json outfit = game().wardrobe_outfits[0];
    // The popup opens with All ticked, which stands for these four parts; Limbs has to be asked
    // for.
    EXPECT_EQ(outfit["part_types"], Json::array({"Hair", "Clothing", "Face", "Accessories"}));
    // Owner 0 is the shared wardrobe, the one in use when the popup was confirmed.
    EXPECT_EQ(outfit["owner_slot"], 0);
    EXPECT_EQ(outfit["name"], "Outfit 1");
    EXPECT_FALSE(shown(popup));
    // The filter gives positions in the game's outfit list, not ids, so they hold only until the
    // list changes.
    EXPECT_EQ(tab._wardrobe_filtered(), std::vector<int>{0});
    auto* frame =
        dynamic_cast<BaseButton*>(cards("WardrobeMenuUI", "WardrobeSlots")[0]->get_node("Frame"));
    EXPECT_FALSE(frame->disabled());

    // The list follows the owner: slot 3's wardrobe does not hold the shared outfit.
    game().wardrobe_owner = 3;
    tab._refresh_wardrobe_grid();
    EXPECT_TRUE(tab._wardrobe_filtered().empty());
    // The filter stays when the owner changes back. The shared outfit then has the right owner and
    // is still hidden because it holds no limbs; owner and part must both match.
    tab._on_wardrobe_filter_selected("Limbs");
    game().wardrobe_owner = 0;
    EXPECT_TRUE(tab._wardrobe_filtered().empty());
    tab._on_wardrobe_filter_selected("Hair");
    EXPECT_EQ(tab._wardrobe_filtered(), std::vector<int>{0});

    // Limbs alone: only limbs are kept.
    tab._open_wardrobe_save_popup();
    // Ticking Limbs while All is ticked clears All, so the outfit saved next holds limbs and
    // nothing else.
    tab._on_wardrobe_part_toggled(true, "Limbs");
    EXPECT_FALSE(tab.ticks.ticked("All"));
    tab._on_wardrobe_save_confirm();
    step_frames(4);
    ASSERT_EQ(game().wardrobe_outfits.size(), 2u);
    for (const Json& item : game().wardrobe_outfits[1]["items"])
        EXPECT_TRUE(is_body_base_type(get_string(item, "base_type")));
    // Putting on an outfit changes several items together but must be undone in one step.
    const std::size_t undo = menu->history.history_stack.size();
    tab._on_wardrobe_outfit_clicked(1);
    EXPECT_EQ(menu->history.history_stack.size(), undo + 1);

    // An update keeps what names the outfit.
    const Json before = game().wardrobe_outfits[0];
    tab._update_wardrobe_outfit(0);
    step_frames(4);
    // The update takes the character's present look but keeps these fields. A changed id or owner
    // would make it a different outfit, and changed part types would move it between filters.
    for (const char* key : {"id", "name", "part_types", "owner_slot", "created"})
        EXPECT_EQ(game().wardrobe_outfits[0][key], before[key]) << key;
}

TEST_F(Wardrobe, PrunedImportsGiveTheNoticeAndFaultsTakeBack) {
    open();
    menu->_on_wardrobe_pressed();
    WardrobeTab& tab = tabs->wardrobe;
    // The only item refers to an imported asset in the user folder that was never created, as if
    // the import had been deleted after the outfit was saved.
    Json outfit = {
        {"id", "wd_1_1"},
        {"name", "Gone"},
        {"part_types", {"Clothing"}},
        {"items",
         {{{"base_type", "Shirt"},
           {"unique_id", "Shirt_1"},
           {"prefix", Paths::make_stored(Folder::User, "custom_assets/ca_1_1/asset")}}}}};
    game().wardrobe_outfits.push_back(outfit);
    tab._on_wardrobe_outfit_clicked(0);
    EXPECT_EQ(notice(), IMPORT_GONE_NOTICE);
    // The dead item is taken out of the outfit itself, not just skipped while dressing, and the
    // outfit stays in the list even with nothing left.
    EXPECT_TRUE(game().wardrobe_outfits[0]["items"].empty());

    const Json stored = game().wardrobe_outfits;
    // The pruned list is saved before the fault begins, so the copy above matches the file, and a
    // failed save or delete has to return to exactly this state.
    ASSERT_TRUE(game().save_wardrobe());
    {
        ScopedWriteFault full(0);
        tab._open_wardrobe_save_popup();
        tab._on_wardrobe_save_confirm();
        tab._delete_wardrobe_outfit("wd_1_1");
    }
    EXPECT_TRUE(game().wardrobe_outfits == stored);
    EXPECT_EQ(notice(), NOTICE_COLLECTION_SAVE_FAILED);
    // Ids outside the collection-id form name no picture file.
    for (const char* id : {"", "../x", "wd_1/../../y"}) tab._delete_wardrobe_outfit(id);
    EXPECT_TRUE(game().wardrobe_outfits == stored);
}

TEST_F(Wardrobe, OwnerPopupPagesMarksAndCallsBack) {
    open();
    // Removes the save files of all slots from 1 to 200 except those to keep, since the picker
    // offers the slots that have a file. It never creates files, so each call in this test has to
    // keep a subset of what the one before it left.
    auto remove_slots_but = [&](std::vector<int> keep) {
        for (int slot = 1; slot <= 200; ++slot)
            if (std::find(keep.begin(), keep.end(), slot) == keep.end())
                Files::remove_file(user_file("slot_" + std::to_string(slot) + ".json"));
    };
    menu->_on_wardrobe_pressed();
    // The first opening goes through the tab, because that creates the popup. The pointer taken
    // from it is used for the rest of the test: closing only hides the popup.
    tabs->wardrobe._open_wardrobe_owner_picker();
    WardrobeOwnerPopup* popup = tabs->wardrobe.wardrobe_owner_popup.get();
    ASSERT_NE(popup, nullptr);
    // Counts the cards on the page shown, leaving out those of the previous page that still wait
    // for deletion.
    auto grid_count = [&] {
        int n = 0;
        for (const auto& c : popup->get_node("Panel/Grid")->children())
            n += !c->is_queued_for_deletion();
        return n;
    };
    std::vector<int> picks;
    auto pick = [&](int s) { picks.push_back(s); };

    // Opening the popup directly replaces the tab's callback with one that records the picks, so
    // they can be checked without changing the wardrobe.
    popup->open(0, pick);
    EXPECT_EQ(popup->page(), 0);
    EXPECT_EQ(grid_count(), 6);
    popup->close();
    std::vector<int> many;
    for (int i = 1; i <= 20; ++i) many.push_back(i);
    remove_slots_but(many);
    popup->open(14, pick);  // entries 12 to 17: the third page
    EXPECT_EQ(popup->page(), 2);
    // Twenty slots and the shared entry make 21 entries, which is four pages of six. Slot 14 has
    // index 14, so the picker opens on page index 2, shown as 3.
    EXPECT_EQ(dynamic_cast<Label*>(popup->get_node("Panel/PageLabel"))->text(), "PAGE\n3/4");
    popup->_on_card(14);  // the marked card still calls back
    EXPECT_EQ(picks, std::vector<int>{14});
    EXPECT_FALSE(popup->visible());

    remove_slots_but({1, 2, 3, 4, 5, 6, 7});
    popup->open(0, pick);
    EXPECT_EQ(grid_count(), 6);
    popup->_next_page();
    // Seven slots and the shared entry make eight, so two are left for the second page.
    EXPECT_EQ(grid_count(), 2);
    remove_slots_but({});
    popup->open(0, pick);
    // With no save files left, the shared wardrobe is still offered, so the picker is never empty.
    EXPECT_EQ(grid_count(), 1);
    EXPECT_EQ(dynamic_cast<Label*>(popup->get_node("Panel/PageLabel"))->text(), "PAGE\n1/1");
    tap(*dynamic_cast<Control*>(popup->get_node("Panel/CloseBtn")));
    step_frames(1);
    popup->open(0, pick);
    InputEvent escape;  // as the window delivers the Escape key
    escape.type = InputType::Key;
    escape.key = SDLK_ESCAPE;
    escape.action = Action::Cancel;
    ui.dispatch(escape);
    step_frames(1);
    EXPECT_FALSE(popup->visible());
    // Neither the close button nor Escape may count as a choice, so the record still holds only
    // the pick made earlier.
    EXPECT_EQ(picks, std::vector<int>{14});

    // Through the tab: a pick sets the run's owner and the list follows.
    tabs->wardrobe._open_wardrobe_owner_picker();
    popup->_on_card(0);
    EXPECT_EQ(game().wardrobe_owner, 0);
}

}  // namespace
}  // namespace pt
