// Crash injection over every kind of save the game makes: each save runs in a child killed at
// each of its file-system steps in turn, and the next start must find every file whole.
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/character/custom_assets.hpp"
#include "game/collections/import_workbench.hpp"
#include "game/collections/imported_pieces.hpp"
#include "game/collections/preset_listing.hpp"
#include "game/customiser/export_writer.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/studio/saved_scenes.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_screen.hpp"
#include "tests/crash/crash_harness.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::CrashWorld;
using testing::Game;
using testing::SaveKind;
using testing::write_text;

using Arm = std::function<void()>;

// The ids are fixed so that the prepare step in the test process, the save in the forked child and
// the check after the next start all name the same piece, outfit and export.
const std::string PIECE_ID = "ca_1_2";
const std::string OUTFIT_ID = "wd_1_2";
const std::string EXPORT_NAME = "Clothing_1700000000";

std::string name_in(CrashWorld& world, int slot) {
    return get_string(world.fx.slot_json(slot), "profile_name");
}

// The prefix ties this item to the listed piece: prepare_worn_piece gives the list entry the same
// custom_asset_prefix(PIECE_ID), and wears_piece compares that field alone. Change one of the
// three and the purge check would no longer look for the worn item.
Json worn_piece() {
    return {
        {"unique_id", "Imp_1"}, {"base_type", "Cape"}, {"prefix", custom_asset_prefix(PIECE_ID)}};
}

bool wears_piece(const Json& record) {
    for (const Json& item : get_array(record, "items")) {
        if (get_string(item, "prefix") == custom_asset_prefix(PIECE_ID)) return true;
    }
    return false;
}

// An imported piece with its pictures, listed and worn in slots 4 and 7.
void prepare_worn_piece(CrashWorld& world) {
    // An ASSERT that fails in here leaves only this function. The harness still runs the whole
    // save once, then stops at its HasFailure check before the first kill.
    auto gm = world.fx.start();
    const std::filesystem::path folder = world.user() / "custom_assets" / PIECE_ID;
    ASSERT_TRUE(Files::make_folders(folder));
    write_text(folder / "asset_c1.png", "picture one");
    write_text(folder / "thumb.png", "thumb");
    gm->custom_assets = {
        {{"id", PIECE_ID}, {"name", "Cape"}, {"prefix", custom_asset_prefix(PIECE_ID)}}};
    ASSERT_TRUE(gm->save_custom_assets());
    for (int slot : {4, 7}) {
        // The record is a copy, so the piece reaches the slot only through save_slot_data. Slots 4
        // and 7 therefore wear it on disk before any child is forked.
        Json record = gm->peek_slot(slot);
        record["items"].push_back(worn_piece());
        ASSERT_TRUE(gm->save_slot_data(slot, record));
    }
}

// The braces decide the JSON shape: items has one pair more than its object needs, which makes it
// an array holding one object. With a pair fewer, the key and value pairs would turn items itself
// into an object.
Json an_outfit(const std::string& id) {
    return {{"id", id},
            {"name", "Best"},
            {"part_types", {"Clothing"}},
            {"items", {{{"unique_id", "Shirt_9"}, {"base_type", "Shirt"}, {"custom_z", 280}}}},
            {"owner_slot", 0}};
}

// Built on the first call and kept for the whole process, so the reference stays valid. Its 3 by 2
// size also sets it apart from the 2 by 2 blanks used as the other picture in several kinds;
// old_and_new fails a kind whose save changes nothing.
const Image& small_picture() {
    static const Image picture = [] {
        Image image = Image::blank(3, 2);
        image.fill({51, 102, 153, 255});
        return image;
    }();
    return picture;
}

// The names a ZIP file holds; none when it does not open as one.
std::optional<std::vector<std::string>> zip_names(const std::filesystem::path& file) {
    int error = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks on opening, so a damaged archive
    // is more likely to be refused here. A refusal gives nullopt, which equals no list of names
    // and so fails the comparison in the ZIP export check.
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) return std::nullopt;
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        // The name is copied into a string because libzip's pointer belongs to the archive, which
        // is freed before the list is returned. Names come in archive index order.
        names.emplace_back(zip_get_name(archive, zip_uint64_t(i), 0));
    }
    zip_discard(archive);
    return names;
}

// The window's picture as a test hands it out, for the stage's scene thumbnails.
class StillFrames : public FrameReader {
public:
    // Calls back at once, within the request, instead of waiting for a drawn frame. The blank
    // picture has a fixed size, so scene thumbnails do not vary from one child to the next.
    void read_next_frame(Callback done) override { done(Image::blank(32, 18)); }
};

// The game's services over the world's per-user folder and the packaged data, with a tree to
// hold a screen.
class Screens {
public:
    explicit Screens(CrashWorld& world) : _ui(_tree) {
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        // The update callback captures this, so a Screens object has to stay at the address where
        // it was built for as long as its services live.
        _services.emplace(
            _tree, _fake.platform(), [this] { _fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), world.user()});
        register_studio_screens(_services->screens());
        FrameReader::install(&_tree, &_frames);
    }
    // Runs after the derived destructor, which has only queued its screen or host for freeing. The
    // queued nodes are freed here, in the body, while _services, _ui and _tree still exist; left
    // to the members' own destruction, the nodes would outlive the services.
    ~Screens() {
        Node::free_queued_nodes();
        FrameReader::uninstall(&_tree, &_frames);
    }

    // The context holds pointers into _services, so it must not be used after this Screens object
    // is gone.
    ScreenContext context() { return ScreenContext(&*_services, nullptr, &_services->loader()); }
    Node* root() { return _tree.root(); }
    void step() { _tree.step_frames(1, FRAME); }

private:
    static constexpr double FRAME = 1.0 / 60;
    // The declaration order matters. _ui and _services are built over _tree, and members are
    // destroyed in reverse, so the services go first and the tree last.
    SceneTree _tree;
    UiInput _ui;
    FakePlatform _fake;
    StillFrames _frames;
    std::optional<GameServices> _services;
};

// The studio as the game runs it, with its stage popup and the characters of the first
// cast-bar places on stage.
class Studio : public Screens {
public:
    Studio(CrashWorld& world, std::initializer_list<int> places) : Screens(world) {
        ScreenContext made = context();
        std::unique_ptr<Node> node = StudioScreen::build(made);
        node->set_key(ScreenRegistry::SCREEN_KEY, std::string(StudioScreen::PATH));
        // Ownership passes from the Node pointer through release() to a StudioScreen pointer and
        // on to the tree. What is kept in screen is a plain pointer that owns nothing. The
        // static_cast relies on StudioScreen::build giving a StudioScreen.
        screen =
            root()->add(std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(node.release())));
        // The stage popup is looked up again on each pass because it may not exist during the
        // first frames. The limit of 30 frames turns a start that never completes into a failed
        // expectation instead of an endless loop.
        for (int i = 0; i < 30 && !(screen->is_set_up() && stage() && stage()->is_started()); ++i)
            step();
        EXPECT_TRUE(stage() && stage()->is_started());
        // Scene times from the test's clock, so every run writes the same bytes.
        if (stage()) stage()->now = [] { return TimeSource::current().unix_seconds(); };
        for (int place : places) {
            // A press may finish some frames later, so the tree is stepped until the result is
            // ready, for at most 10 frames. The places are thus pressed one after another, in the
            // order given.
            PendingResult<bool> done = screen->_on_slot_pressed(place);
            for (int k = 0; k < 10 && !done.ready(); ++k) step();
        }
    }
    ~Studio() { screen->queue_free(); }

    // Null until a node of that name and type is in the tree, so callers that run during start-up
    // have to test it.
    StagePopup* stage() { return dynamic_cast<StagePopup*>(root()->find_child("StagePopup")); }

    StudioScreen* screen = nullptr;
};

// The main menu's background popup, in a host standing for the menu with its background
// pictures; it keeps its choice in menu_bg.json.
class MenuBackground : public Screens {
public:
    explicit MenuBackground(CrashWorld& world) : Screens(world) {
        auto host = std::make_unique<Node2D>("Host");
        host->set_key(ScreenRegistry::SCREEN_KEY, std::string(TransitionScreen::MAIN_MENU));
        for (const char* name : MainMenu::BACKGROUND_NODES)
            host->make<Picture>(name)->set_bounds(0, 0, 1920, 1080);
        ScreenContext made = context();
        std::unique_ptr<Node> node = StagePopup::build_menu(made);
        // Taken before the node is moved into the host. Moving the unique_ptr hands over ownership
        // but leaves the object where it is, so the pointer stays good while the host lives.
        popup = static_cast<StagePopup*>(node.get());
        host->add_child(std::move(node));
        _host = root()->add(std::move(host));
        for (int i = 0; i < 10 && !popup->is_started(); ++i) step();
        EXPECT_TRUE(popup->is_started());
    }
    ~MenuBackground() { _host->queue_free(); }

    StagePopup* popup = nullptr;

private:
    Node2D* _host = nullptr;
};

// The ids of the scenes saved_scenes.json lists.
std::vector<std::string> listed_scenes(CrashWorld& world) {
    // A file that is absent or does not parse gives an empty list, so the scene check then has
    // nothing to look at. Whether the file itself is whole is judged separately, by the harness's
    // comparison with the old and new bytes.
    std::vector<std::string> ids;
    const std::optional<std::string> text = Files::read(world.user() / StagePopup::SCENES_FILE);
    const std::optional<Json> doc = text ? parse_json(*text) : std::nullopt;
    for (const Json& scene : doc ? get_array(*doc, "scenes") : Json::array()) {
        ids.push_back(get_string(scene, "id"));
    }
    return ids;
}

std::filesystem::path favourites_file(CrashWorld& world) {
    return world.user() / PRESET_FAV_PATH;
}

// The favourite toggle of the Presets tab: the list as read, one name on or off, written whole.
void toggle_favourite(CrashWorld& world, const std::string& key, const Arm& arm) {
    std::vector<std::string> names = read_name_list(favourites_file(world));
    toggle_name(names, key);
    // The list is already read and changed in memory at this point, so the kill steps count from
    // the write alone.
    arm();
    write_name_list(favourites_file(world), names);
}

// A picture the player picks from elsewhere: outside the per-user folder.
std::string picked_picture(CrashWorld& world) {
    // restore_folder_state empties only the per-user folder. A picture kept under the data folder
    // is therefore written once by prepare and is still there for every child.
    return (world.fx.data.path() / "picked.png").string();
}

// The stage popup's import: a picked picture stored as one of its kind's pictures.
bool import_stage_picture(CrashWorld& world, const std::string& kind, const Arm& arm) {
    Studio studio(world, {});
    StagePopup* stage = studio.stage();
    if (!stage) return false;
    stage->on_file_chosen(picked_picture(world));
    stage->choose_import_kind(kind);
    // Building the studio and choosing the file and kind come before this, so kills fall in
    // accept_import and not in the studio's start-up.
    arm();
    return stage->accept_import();
}

void no_preparation(CrashWorld&) {}
void started(CrashWorld& world) {
    world.start();
}

// Entries follow SaveKind's field order: name, prepare, save, check, then the optional start flag,
// dense step limit and stride. An empty check is skipped. The save runs in a forked child, so what
// it changes in memory never reaches the test process, and a check can rely only on what is in the
// folder and on the newly started game.
const std::vector<SaveKind>& save_kinds() {
    static const std::vector<SaveKind> kinds = {
        {"first start", no_preparation,
         [](CrashWorld& world, const Arm& arm) {
             // The save is the start itself, so arming comes first. The numbers closing this entry
             // thin out the kills: steps 1 to 12 are each tried, then 19, 26 and so on. If step 26
             // kills and step 33 does not, steps 27 to 32 are run afterwards.
             arm();
             world.start();
         },
         [](CrashWorld& world, Game&) {
             // The count holds even after an early kill because the harness has started the game
             // again by now, and that start fills the slots the killed one did not reach.
             EXPECT_EQ(world.fx.user_files().size(), std::size_t(GameManager::MAX_CHARACTER_SLOTS));
             EXPECT_EQ(name_in(world, 1), "Ada");
             EXPECT_EQ(name_in(world, 8), "Hollis");
         },
         true, 12, 7},
        {"slot save",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->load_slot(3)["profile_name"] = "Edited";
             arm();
             game.manager->save_current_slot();
         },
         {}},
        {"debounced save",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->load_slot(3);
             game.manager->update_profile_text("profile_name", "Typed");
             arm();
             // Advancing the fixture's timer by the full delay is what sets off the write, so it
             // has to come after arm; the text update before it only leaves a save waiting.
             world.fx.timer->advance(GameManager::SAVE_DEBOUNCE);
         },
         {}},
        {"slot swap", started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->load_slot(5);
             arm();
             game.manager->swap_slots(2, 5);
         },
         [](CrashWorld& world, Game&) {
             // The per-file check alone would accept a half-done swap: slot 2 new with "Eno" and
             // slot 5 old with "Eno" are each a valid state. Comparing both names as a multiset
             // allows either order but catches a character lost or doubled.
             const std::multiset<std::string> both = {name_in(world, 2), name_in(world, 5)};
             EXPECT_EQ(both, (std::multiset<std::string>{"Bo", "Eno"}));
         }},
        {"imported piece deleted, purged from every slot", prepare_worn_piece,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             // Here the piece is added to the loaded slot in memory and not saved, while slots 4
             // and 7 wear it on disk. The deletion thus meets both a loaded slot and slots that
             // are not loaded.
             game.manager->load_slot(6)["items"].push_back(worn_piece());
             arm();
             game.manager->delete_custom_asset(PIECE_ID);
         },
         [](CrashWorld& world, Game& game) {
             // Once the piece is off the list no slot may still wear it.
             if (!game.manager->get_custom_asset(PIECE_ID).empty()) return;
             for (int slot : {4, 6, 7}) {
                 EXPECT_FALSE(wears_piece(world.fx.slot_json(slot))) << "slot " << slot;
             }
         }},
        {"outfit saved",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->wardrobe_outfits.push_back(an_outfit(OUTFIT_ID));
             arm();
             game.manager->save_wardrobe();
         },
         {}},
        {"outfit deleted with its picture",
         [](CrashWorld& world) {
             auto gm = world.fx.start();
             gm->wardrobe_outfits.push_back(an_outfit(OUTFIT_ID));
             ASSERT_TRUE(gm->save_wardrobe());
             ASSERT_TRUE(Files::make_folders(world.user() / "wardrobe_thumbs"));
             ASSERT_TRUE(save_png(small_picture(), *gm->outfit_thumb_path(OUTFIT_ID)));
         },
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             arm();
             game.manager->delete_outfit(OUTFIT_ID);
         },
         [](CrashWorld& world, Game& game) {
             // A listed outfit keeps its picture, and no picture outlives its outfit.
             const bool listed = game.manager->wardrobe_outfits.size() == 1;
             // prepare makes a single outfit, so a size of 1 means it is still listed. List and
             // picture are separate files and a kill can fall between their changes; after the
             // next start the two must agree again.
             EXPECT_EQ(Files::exists(*game.manager->outfit_thumb_path(OUTFIT_ID)), listed);
             (void)world;
         }},
        {"custom pose",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->custom_poses["Wave"] = {{"name", "Wave"}, {"limbs", Json::object()}};
             arm();
             game.manager->save_custom_poses();
         },
         {}},
        {"custom preset",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             game.manager->load_slot(2);
             arm();
             game.manager->add_custom_preset("Mine");
         },
         {}},
        {"recent import",
         started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             arm();
             game.manager->add_recent_import("PT2.abcdef", "Visitor");
         },
         {}},
        {"settings",
         [](CrashWorld& world) { world.start().settings->set_sfx_volume(0.5); },
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             arm();
             game.settings->set_music_volume(0.25);
         },
         {}},
        {"named palette",
         [](CrashWorld& world) { world.start().palettes->push_recent(Color(1, 0, 0)); },
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             arm();
             game.palettes->store_palette("Sea", {ColourCell(Color(0, 0, 1))});
         },
         {}},
        {"saved colour",
         started,
         [](CrashWorld& world, const Arm& arm) {
             // This writes the same palettes.json that CrashWorld::start loads into a
             // PaletteStore, so the next start reads what this other writer left behind.
             SavedColoursFile file(world.user() / "palettes.json");
             arm();
             file.store(Color(0, 1, 0), 210);
         },
         {}},
        {"picked photo",
         [](CrashWorld& world) {
             world.start().manager->_on_photo_picker_image(small_picture());
             // Children copy the world's clock when they are forked, so each takes the second
             // photo a second later than the first and not at the same instant.
             world.clock.advance_msec(1000);
         },
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             arm();
             game.manager->_on_photo_picker_image(Image::blank(2, 2));
         },
         {}},
        {"pose picture",
         [](CrashWorld& world) {
             world.start();
             ASSERT_TRUE(Files::make_folders(world.user() / std::string(PoseThumbs::FOLDER)));
             ASSERT_TRUE(save_png(Image::blank(2, 2),
                                  world.user() / std::string(PoseThumbs::FOLDER) / "Wave.png"));
         },
         [](CrashWorld& world, const Arm& arm) {
             arm();
             save_png(small_picture(), world.user() / std::string(PoseThumbs::FOLDER) / "Wave.png");
         },
         {}},
        {"layer folder export", started,
         [](CrashWorld& world, const Arm& arm) {
             // Where phones keep exports; a desktop's picture folder behaves the same.
             Files::make_folders(world.user() / "Exports");
             // The writer is created before arm, so the kills cover adding the pictures and
             // closing. The ZIP export below arms first and so has its create call covered as
             // well.
             auto writer = FolderExportWriter::create(world.user() / "Exports" / EXPORT_NAME);
             arm();
             writer->add("Hair.png", encode_png(small_picture()));
             writer->add("Shirt.png", encode_png(Image::blank(2, 2)));
             writer->close();
         },
         [](CrashWorld& world, Game&) {
             // Whole or not there.
             const std::filesystem::path folder = world.user() / "Exports" / EXPORT_NAME;
             if (!Files::exists(folder)) return;
             // Two pictures are added, so a folder holding one would be a half-written export
             // under its final name.
             EXPECT_EQ(Files::list(folder).size(), 2u);
         }},
        {"imported piece saved", started,
         [](CrashWorld& world, const Arm& arm) {
             Game game = world.start();
             ImportWorkbench bench;
             bench.set_picture("c1", "one.png", small_picture());
             bench.set_picture("c_line", "line.png", Image::blank(2, 2));
             arm();
             save_imported_piece(*game.manager, bench, {"Cape", "Upper", "Cape"},
                                 Transform2D::identity());
         },
         [](CrashWorld&, Game& game) {
             // A listed piece has all its pictures: they are written before the list.
             for (const Json& piece : game.manager->custom_assets) {
                 const auto folder = imported_piece_folder(*game.manager, piece);
                 ASSERT_TRUE(folder);
                 EXPECT_EQ(Files::list(*folder).size(), 2u);
             }
         }},
        {"ZIP export", started,
         [](CrashWorld& world, const Arm& arm) {
             // Made before arm, so a killed child leaves this folder behind although the old state
             // lacks it. The version check accepts it because the new state has it too.
             Files::make_folders(world.user() / "Exports");
             arm();
             auto writer = ZipExportWriter::create(world.user() / "Exports" / EXPORT_NAME);
             writer->add("Hair.png", encode_png(small_picture()));
             writer->add("Shirt.png", encode_png(Image::blank(2, 2)));
             writer->close();
         },
         [](CrashWorld& world, Game&) {
             // Whole or not there.
             const std::filesystem::path file = world.user() / "Exports" / (EXPORT_NAME + ".zip");
             if (!Files::exists(file)) return;
             EXPECT_EQ(zip_names(file), (std::vector<std::string>{"Hair.png", "Shirt.png"}));
         }},
        {"studio state",
         [](CrashWorld& world) {
             world.start();
             Studio studio(world, {0});
             ASSERT_TRUE(studio.screen->_save_studio_state());
         },
         [](CrashWorld& world, const Arm& arm) {
             Studio studio(world, {0, 1, 2});
             arm();
             studio.screen->_save_studio_state();
         },
         [](CrashWorld& world, Game&) {
             // The next visit finds one of the two scenes.
             Studio studio(world, {});
             // This studio is opened without pressing any place, so its characters come from the
             // saved state: one from prepare, or three from the child's save. Two would mean a
             // mixture.
             const std::size_t cast = studio.screen->spawned.size();
             EXPECT_TRUE(cast == 1 || cast == 3) << cast << " characters on stage";
         }},
        {"stage configuration",
         [](CrashWorld& world) {
             world.start();
             // The temporary Studio lives to the end of the full expression, so the stage pointer
             // is valid during the call.
             Studio(world, {}).stage()->step_tint(StageModel::TINT_STEP);
         },
         [](CrashWorld& world, const Arm& arm) {
             Studio studio(world, {});
             arm();
             studio.stage()->step_tint(StageModel::TINT_STEP);
         },
         {}},
        {"main menu background",
         [](CrashWorld& world) {
             world.start();
             MenuBackground(world).popup->press_cell(2);
         },
         [](CrashWorld& world, const Arm& arm) {
             MenuBackground menu(world);
             arm();
             menu.popup->press_cell(3);
         },
         [](CrashWorld&, Game& game) {
             // The menu finds one of the two backgrounds, never the default of a torn file.
             EXPECT_FALSE(get_array(game.settings->menu_bg_config(), "layers").empty());
         }},
        {"saved scene with its picture", started,
         [](CrashWorld& world, const Arm& arm) {
             Studio studio(world, {0});
             arm();
             studio.stage()->save_new_scene();
             // Saving goes on after save_new_scene returns, for as long as the stage is capturing.
             // Without these frames the child could exit with the save unfinished.
             for (int i = 0; i < 10 && studio.stage()->is_capturing(); ++i) studio.step();
         },
         [](CrashWorld& world, Game&) {
             // A listed scene has its picture: the picture is written before the list.
             for (const std::string& id : listed_scenes(world)) {
                 EXPECT_TRUE(Files::exists(world.user() / StagePopup::SCENES_DIR / (id + ".png")))
                     << id;
             }
         }},
        {"favourites",
         [](CrashWorld& world) {
             world.start();
             toggle_favourite(world, "Preset_Ada", [] {});
         },
         [](CrashWorld& world, const Arm& arm) {
             world.start();
             toggle_favourite(world, "Preset_Bo", arm);
         },
         [](CrashWorld& world, Game&) {
             // The tab reads one of the two lists and keeps nothing aside.
             const std::vector<std::string> names = read_name_list(favourites_file(world));
             EXPECT_TRUE(names == std::vector<std::string>{"Preset_Ada"} ||
                         names == (std::vector<std::string>{"Preset_Ada", "Preset_Bo"}))
                 << names.size() << " favourites";
             // Looked at after read_name_list on purpose: the harness's own search for .bad files
             // ran before this read, so a file set aside by the read would otherwise go unseen.
             EXPECT_FALSE(Files::exists(favourites_file(world).string() + ".bad"));
         }},
        {"stage import",
         [](CrashWorld& world) {
             world.start();
             ASSERT_TRUE(save_png(small_picture(), picked_picture(world)));
             ASSERT_TRUE(import_stage_picture(world, "bg", [] {}));
         },
         [](CrashWorld& world, const Arm& arm) { import_stage_picture(world, "prop", arm); },
         [](CrashWorld& world, Game&) {
             // The stage popup's listing finds the background, and the prop once it is whole.
             const auto listed = [&](const char* kind) {
                 return StageImports::png_files(world.user() / StageImports::kind(kind)->folder);
             };
             // The background was imported in prepare and belongs to both states, so it must
             // always be listed. The prop belongs to the new state alone, so none or one is right.
             EXPECT_EQ(listed("bg").size(), 1u);
             EXPECT_LE(listed("prop").size(), 1u);
         }},
    };
    return kinds;
}

class SaveKinds : public ::testing::TestWithParam<SaveKind> {};

TEST_P(SaveKinds, AKillAtAnyStepLeavesEveryFileOldOrNew) {
    const testing::CrashRun run = testing::run_crash_steps(GetParam());
    // If a kind called arm too late, no child would be killed and the folder checks would pass
    // without testing anything; this lower bound catches that.
    EXPECT_GE(run.kills, 3) << "a write has a temporary open, a write, an fsync and a rename";
    RecordProperty("kills", run.kills);
}

// A few in every run; tools/crash runs hundreds.
TEST_P(SaveKinds, ARandomKillLeavesEveryFileOldOrNew) {
    // The seed fixes the random sequence, but the moments are scaled to the save's measured
    // duration, so the actual delays differ between runs and machines.
    const testing::CrashRun run =
        testing::run_random_kills(GetParam(), testing::random_kill_count(3), 1);
    // The count is printed and not required, because the moments reach to five quarters of the
    // measured time and some kills are expected to land after the save has returned.
    std::printf("%s: %d of %d runs killed before the save returned\n", GetParam().name.c_str(),
                run.kills, run.checked);
}

INSTANTIATE_TEST_SUITE_P(, SaveKinds, ::testing::ValuesIn(save_kinds()),
                         [](const ::testing::TestParamInfo<SaveKind>& info) {
                             std::string name;
                             for (char c : info.param.name) {
                                 // GoogleTest parameter names may hold only letters, digits and
                                 // underscores, and must be unique. "slot swap" becomes
                                 // "slot_swap", while a comma followed by a space gives two
                                 // underscores, so two kinds must differ in more than punctuation.
                                 // The cast is there because isalnum is undefined for negative
                                 // char values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace pt
