// The collection tabs' pictures drawn for real, off screen: pose silhouettes stored once they
// are complete and read back on the next visit, a newer grid fill stopping an older one, and
// the preset pictures kept in the run's memory, on disk, or only in memory for a preset made
// in this run.

#include <gtest/gtest.h>

#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/presets_tab.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

class PicturesRender : public testing::ScreenFixture {
protected:
    static void SetUpTestSuite() { testing::SharedGl::open(64, 64); }
    static void TearDownTestSuite() { testing::SharedGl::close(); }

    void SetUp() override {
        ScreenFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(testing::SharedGl::ok()) << "no usable GL context";
        Paths::set_user_root(user.path());
        tree.set_draw_hook([this] {
            WindowCanvas c;
            c.width = 64;
            c.height = 64;
            testing::SharedGl::renderer()->draw_tree(*tree.root(), c);
        });
        PresetSnapCache::run().pictures.clear();
        register_customiser_screens(services().screens());
        register_collections_screens(services().screens());
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        menu = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        show(std::move(screen));
        for (int i = 0; i < 300 && menu->figure()->loads_pending(); ++i) step_frames(1);
        step_frames(3);
        tabs = CollectionTabs::of(*menu);
        ASSERT_NE(tabs, nullptr);
    }
    void TearDown() override {
        tree.set_draw_hook({});
        Paths::set_user_root({});
        PresetSnapCache::run().pictures.clear();
    }
    int filled(const char* panel, const char* grid, const char* picture) {
        int n = 0;
        for (const auto& c : menu->get_node(std::string("../") + panel + "/" + grid)->children()) {
            if (c->is_queued_for_deletion()) continue;
            auto* pic = dynamic_cast<Picture*>(c->get_node(picture));
            n += pic && pic->texture;
        }
        return n;
    }
    bool frames_until(const std::function<bool()>& done, int most = 1500) {
        for (int i = 0; i < most && !done(); ++i) step_frames(1);
        return done();
    }
    std::vector<std::string> files(const char* folder) {
        std::vector<std::string> out;
        for (const auto& e : Files::list(user.path() / folder)) out.push_back(e.name);
        return out;
    }

    MenuUI* menu = nullptr;
    CollectionTabs* tabs = nullptr;
};

TEST_F(PicturesRender, SilhouettesAreStoredOnceAndANewerFillStopsTheOlder) {
    // A newer search drops the older page's fills at its next step.
    menu->_on_poses_pressed();
    tabs->poses._on_pose_search_changed("Sit");
    ASSERT_TRUE(frames_until(
        [&] { return filled("PoseMenuUI", "PoseGrid", "Frame/PreviewClip/Preview") == 10; }));
    int old_page = 0;
    for (const std::string& f : files("pose_thumbs")) old_page += !f.starts_with("p4_Sit_");
    EXPECT_LE(old_page, 1);  // at most the one render already under way
    EXPECT_EQ(files("pose_thumbs").size() - old_page, 10u);

    // Complete silhouettes were stored: the next visit reads them and draws nothing.
    const int renders = tabs->poses.renders_started;
    menu->_open_main_tab("Body");
    menu->_on_poses_pressed();
    tabs->poses._on_pose_search_changed("Sit");
    ASSERT_TRUE(frames_until(
        [&] { return filled("PoseMenuUI", "PoseGrid", "Frame/PreviewClip/Preview") == 10; }));
    EXPECT_EQ(tabs->poses.renders_started, renders);
    const auto stored = user.path() / "pose_thumbs" / "p4_Sit_01.png";
    const Image sit = decode_image_file(stored).image;
    EXPECT_GE(sit.height(), PoseBrowser::COMPLETE_HEIGHT);
    EXPECT_EQ(sit.used_rect(), (RectI{0, 0, sit.width(), sit.height()}));  // cropped
}

TEST_F(PicturesRender, PresetPicturesFromMemoryDiskOrDrawing) {
    menu->_on_presets_pressed();
    ASSERT_TRUE(frames_until([&] { return filled("PresetMenuUI", "PresetGrid", "Snap") == 10; }));
    EXPECT_EQ(tabs->presets.drawings_started, 10);
    EXPECT_EQ(files("preset_pictures").size(), 10u);
    const std::string key = services().game().premade_presets.begin().key();
    EXPECT_TRUE(Files::exists(preset_snap_path(user.path(), key)));

    // From memory: nothing drawn again.
    tabs->presets._set_preset_category("Mascots");
    ASSERT_TRUE(frames_until([&] { return filled("PresetMenuUI", "PresetGrid", "Snap") == 5; }));
    EXPECT_EQ(tabs->presets.drawings_started, 10);

    // A preset made in this run is pictured in memory only.
    tabs->presets._open_custom_preset_name_popup();
    tabs->presets._on_custom_preset_save();
    ASSERT_TRUE(frames_until([&] { return !tabs->presets._creating; }));
    ASSERT_EQ(services().game().custom_presets.size(), 1u);
    const Json preset = services().game().custom_presets[0];
    const std::string first_key = custom_preset_snap_key(preset);
    EXPECT_TRUE(PresetSnapCache::run().pictures.contains(first_key));
    EXPECT_FALSE(Files::exists(preset_snap_path(user.path(), first_key)));
    ASSERT_TRUE(frames_until([&] { return filled("PresetMenuUI", "PresetGrid", "Snap") == 1; }));

    // An update drops the old key and its file.
    ASSERT_TRUE(Files::make_folders(user.path() / "preset_pictures"));
    ASSERT_TRUE(Files::write_atomic(preset_snap_path(user.path(), first_key), "x"));
    wall_clock.set_unix_seconds(1'700'000'900);
    const std::string id = get_string(preset, "id");
    ASSERT_TRUE(services().game().update_custom_preset(id));
    const std::string second_key =
        tabs->presets._custom_preset_snap_key(*services().game().custom_preset_by_id(id));
    EXPECT_NE(second_key, first_key);
    EXPECT_FALSE(PresetSnapCache::run().pictures.contains(first_key));
    EXPECT_FALSE(Files::exists(preset_snap_path(user.path(), first_key)));
    // A delete takes the preset's own picture and no other.
    ASSERT_TRUE(Files::write_atomic(preset_snap_path(user.path(), second_key), "x"));
    const std::size_t pictures = files("preset_pictures").size();
    tabs->presets._delete_custom_preset(id);
    EXPECT_TRUE(services().game().custom_presets.empty());
    EXPECT_FALSE(Files::exists(preset_snap_path(user.path(), second_key)));
    EXPECT_EQ(files("preset_pictures").size(), pictures - 1);

    // A category change stops a cold fill before its next card.
    PresetSnapCache::run().pictures.clear();
    ASSERT_TRUE(Files::remove_tree(user.path() / "preset_pictures"));
    const int before = tabs->presets.drawings_started;
    tabs->presets._set_preset_category("All");
    step_frames(1);
    tabs->presets._set_preset_category("Pipacrew");
    step_frames(30);
    EXPECT_LE(tabs->presets.drawings_started - before, 1);

    // An empty record gives no picture.
    PendingResult<Image> empty = tabs->presets._render_character_snapshot(Json::object());
    ASSERT_TRUE(frames_until([&] { return empty.ready(); }, 10));
    EXPECT_TRUE(empty.value().empty());
}

}  // namespace
}  // namespace pt
