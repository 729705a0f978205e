// The layer sheet and the snapshots drawn for real, off screen, from the customiser's figure.

#include <gtest/gtest.h>

#include <zip.h>

#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/figure_capture.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/customiser/customiser_render_fixture.hpp"

namespace pt {
namespace {

// Draws the customiser's figure with the real renderer and checks the pixels and files that its
// exports and snapshots give. The helpers set the sheet panel's boxes, run one export and read its
// folder or ZIP back into a map from file name to bytes, so both forms can be compared alike.
// Captures come back as pending results that wait_for brings to an end, while an export is given a
// fixed number of frames. The tests work on the fixture's menu and its figure, whose record says
// which items there are to draw.
class SheetRender : public testing::CustomiserRenderFixture {
protected:
    void tick(const char* box, bool on) {
        dynamic_cast<BaseButton*>(menu->get_node(std::string("../ProfileSheetUI/") + box))
            ->set_pressed(on, true);
    }
    // Exports and gives the files of the one new folder or ZIP, by name.
    std::map<std::string, std::string> export_files(const std::string& category, bool zipped) {
        tick("ZipCheckBox", zipped);
        const auto before = Files::list(user.path() / "Exports");
        menu->_run_asset_export(category);
        step_frames(MenuUI::SETTLE_FRAMES + 40);
        std::map<std::string, std::string> files;
        for (const auto& e : Files::list(user.path() / "Exports")) {
            // Anything listed before the run is skipped, so a test can export twice and still get
            // the files of the latest run alone.
            if (std::find(before.begin(), before.end(), e) != before.end()) continue;
            const auto path = user.path() / "Exports" / e.name;
            if (!zipped) {
                for (const auto& f : Files::list(path)) files[f.name] = *Files::read(path / f.name);
                continue;
            }
            int err = 0;
            zip* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
            // ASSERT cannot be used in a function that returns a value, so a ZIP that will not
            // open is recorded as a failure and adds nothing to the map.
            EXPECT_TRUE(z) << path;
            if (!z) continue;
            for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
                zip_stat_t st;
                zip_stat_index(z, zip_uint64_t(i), 0, &st);
                // st.size is the unpacked size, which is what zip_fread delivers, so the buffer
                // holds the whole entry.
                std::string bytes(st.size, '\0');
                zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
                zip_fread(f, bytes.data(), st.size);
                zip_fclose(f);
                files[st.name] = bytes;
            }
            zip_close(z);
        }
        return files;
    }
    static Image decode(const std::string& bytes) {
        return decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
            .image;
    }
    std::vector<std::string> all_uids() {
        std::vector<std::string> out;
        for (const Json& item : FigureCapture::renderable_items(
                 *menu->figure(), services().game().current_character_data))
            out.push_back(item["unique_id"]);
        return out;
    }
    // Counts channels, not pixels: (10, 20, 30, 255) against (10, 22, 30, 255) gives 1 at
    // tolerance 1 and 0 at tolerance 2. Pictures of different size give -1, which a check for 0
    // rejects as well.
    static int far_channels(const Image& a, const Image& b, int tolerance = 1) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        int off = 0;
        for (std::size_t i = 0; i < a.byte_size(); ++i)
            off += std::abs(int(a.data()[i]) - int(b.data()[i])) > tolerance;
        return off;
    }
};

TEST_F(SheetRender, MergedPicturesShareTheFrameAndStackToTheWholeFigure) {
    tick("AssetCheckBox", true);
    const auto files = export_files("All", false);
    ASSERT_GE(files.size(), 4u);
    // The frame is worked out from all drawable items, so each category's picture must have been
    // given the frame of the whole figure for the sizes below to match.
    const Image whole = wait_for(menu->_capture_nodes_as_image(all_uids(), [&] {
        return SheetExport::frame_for(
            FigureCapture::content_corners(
                *menu->figure(), FigureCapture::renderable_items(
                                     *menu->figure(), services().game().current_character_data)),
            SheetExport::max_side_here());
    }()));
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(whole.used_rect().empty());
    // Coverage adds up the same in any order: 1 - product of (1 - alpha).
    std::vector<double> clear(std::size_t(whole.width()) * std::size_t(whole.height()), 1.0);
    for (const auto& [name, bytes] : files) {
        const Image picture = decode(bytes);
        ASSERT_EQ(picture.width(), whole.width()) << name;
        ASSERT_EQ(picture.height(), whole.height()) << name;
        // Multiplies in what each picture lets through. Two pictures with alpha 128 at one pixel
        // leave 0.498 * 0.498 = 0.248 clear, so the stack covers 0.752, or about 192 of 255.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                clear[std::size_t(y) * std::size_t(whole.width()) + std::size_t(x)] *=
                    1.0 - picture.pixel(x, y)[3] / 255.0;
    }
    int off = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const double a =
                255.0 * (1.0 - clear[std::size_t(y) * std::size_t(whole.width()) + std::size_t(x)]);
            // Alpha is rounded to 8 bits in each picture, so a difference of up to 2 is let pass.
            off += std::abs(a - whole.pixel(x, y)[3]) > 2.0;
        }
    // One pixel in a thousand may differ: for a 1536 by 1536 picture the limit is 2359 by integer
    // division, and the count must stay below it.
    EXPECT_LT(off, whole.width() * whole.height() / 1000) << "pixels whose coverage differs";
}

TEST_F(SheetRender, PlacementZoomAndViewingChangeNoPixelAndZipMatchesFolder) {
    tick("AssetCheckBox", true);
    const auto folder = export_files("Head", false);
    ASSERT_EQ(folder.size(), 2u);
    const auto zipped = export_files("Head", true);
    // Compares names and raw bytes, so the same picture has to be encoded the same way both times.
    EXPECT_EQ(zipped, folder) << "ZIP entries differ from the folder's files";
    CharacterRig* fig = menu->figure();
    fig->set_scale({1.3f, 1.3f});  // height factor and zoom
    menu->_on_eye_pressed();       // viewing mode slides the figure
    step_frames(30);
    fig->set_rotation(0.2f);
    const auto moved = export_files("Head", false);
    ASSERT_EQ(moved.size(), 2u);
    // Here decoded pixels are compared, with tolerance 0. at() throws for a name that the second
    // export lacks, which fails the test too.
    for (const auto& [name, bytes] : folder)
        EXPECT_EQ(far_channels(decode(moved.at(name)), decode(bytes), 0), 0) << name;
}

TEST_F(SheetRender, WholeFigureSnapshotIsUncroppedInANewFolder) {
    const std::string path = "user:snaps/new/deeper/thumb.png";
    EXPECT_TRUE(wait_for(menu->render_character_thumb_to(path)));
    const DecodeResult read = decode_image_file(user.path() / "snaps/new/deeper/thumb.png");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.image.width(), 1024);
    EXPECT_EQ(read.image.height(), 1024);
    EXPECT_FALSE(read.image.used_rect().empty());
    // A clear corner and the full 1024 square show that the picture was not cut to its content.
    EXPECT_EQ(read.image.pixel(0, 0)[3], 0);
    // Outside the per-user folder nothing is written.
    for (const std::string bad : {"data:x.png", "/tmp/pipatavi_outside.png", "user:../x.png"})
        EXPECT_FALSE(wait_for(menu->render_character_thumb_to(bad))) << bad;
    EXPECT_FALSE(Files::exists("/tmp/pipatavi_outside.png"));
}

TEST_F(SheetRender, SilhouetteIsGreyBodyWithBlackLinesAndNoGarment) {
    const TextureRef grey = wait_for(menu->render_pose_body_snapshot());
    ASSERT_TRUE(grey);
    const Image picture = renderer()->read_texture(*grey);
    ASSERT_FALSE(picture.empty());
    int body = 0, line = 0, other = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba8 p = picture.pixel(x, y);
            // Skips soft edges against the clear background. What is left is sorted by colour:
            // (158, 158, 158) is body, (0, 0, 0) line, (80, 80, 80) a blend that is not counted,
            // and (158, 120, 100) other.
            if (p[3] < 250) continue;
            const bool neutral = std::abs(p[0] - p[1]) <= 2 && std::abs(p[1] - p[2]) <= 2;
            if (neutral && std::abs(p[0] - 158) <= 2)
                ++body;
            else if (neutral && p[0] <= 2)
                ++line;
            else if (!neutral || p[0] > 160)  // edges of lines over grey stay between the two
                ++other;
        }
    EXPECT_GT(body, 1000);
    EXPECT_GT(line, 200);
    EXPECT_LT(other, (body + line) / 20) << "opaque pixels neither body grey nor line black";

    // A pose animation moves the drawn limbs between frames without touching the record:
    // the silhouette holds them where they are at that moment.
    auto* arm = menu->figure()->find_child("Arm Left_1")->as_node2d();
    ASSERT_NE(arm, nullptr);
    // A copy, so that the comparison below would show a change the snapshot made to the live
    // record.
    const Json record_before = services().game().current_character_data;
    arm->set_rotation(arm->rotation() + 1.0f);
    const TextureRef moving = wait_for(menu->render_pose_body_snapshot());
    ASSERT_TRUE(moving);
    EXPECT_FALSE(renderer()->read_texture(*moving) == picture) << "the silhouette at rest";
    EXPECT_EQ(services().game().current_character_data, record_before);

    // Nothing drawn: a whole transparent picture, not none.
    for (const auto& child : menu->figure()->children())
        if (Node2D* n = child->as_node2d()) n->hide();
    const TextureRef empty = wait_for(menu->render_pose_body_snapshot());
    ASSERT_TRUE(empty);
    const Image blank = renderer()->read_texture(*empty);
    EXPECT_EQ(blank.width(), 1024);
    EXPECT_EQ(blank.height(), 1024);
    EXPECT_TRUE(blank.used_rect().empty());
}

TEST_F(SheetRender, WardrobePictureShowsOnlyTheListedItemsAsTakenWhenAsked) {
    const auto file = user.path() / "wardrobe_thumbs/o1.png";
    ASSERT_TRUE(Files::make_folders(file.parent_path()));
    ASSERT_TRUE(Files::write_atomic(file, "old"));
    // An empty item list gives false and leaves the earlier file, here "old", as it was.
    EXPECT_FALSE(wait_for(menu->_render_wardrobe_thumb("user:wardrobe_thumbs/o1.png", {})));
    EXPECT_EQ(*Files::read(file), "old");

    // The shirt alone, though it hangs from the torso.
    const PendingResult<Image> shirt_only = menu->_capture_nodes_as_image({"Shirt_1"});
    // Both captures are asked for while the shirt is visible and waited for after it is hidden, so
    // they pass only if the shown state is taken at the call and not when drawing ends.
    const PendingResult<bool> written =
        menu->_render_wardrobe_thumb("user:wardrobe_thumbs/o1.png", {"Shirt_1"});
    // Changed while the picture is drawn: not in it.
    menu->figure()->find_child("Shirt_1")->as_node2d()->hide();
    EXPECT_TRUE(wait_for(written));
    const Image shirt = wait_for(shirt_only);
    ASSERT_FALSE(shirt.used_rect().empty());
    const Image torso_and_shirt = wait_for(menu->_capture_nodes_as_image({"Torso_1"}));
    EXPECT_NE(shirt.used_rect(), torso_and_shirt.used_rect());
    const DecodeResult saved = decode_image_file(file);
    ASSERT_TRUE(saved.ok());
    // The expected size comes from the in-memory capture, which keeps its full frame; its
    // used_rect is what the saved file must be cut to.
    EXPECT_EQ(saved.image.width(), shirt.used_rect().w);  // cut to its content
    EXPECT_EQ(saved.image.height(), shirt.used_rect().h);
}

}  // namespace
}  // namespace pt
