/*
 * Runs the import workbench without a window: picking files into layers, the offsets and clips
 * kept for a layer, paging through the layer slots, and the tables of types, labels and colours.
 * Files are written into a temporary folder, and their paths go to pick_file, which loads into
 * whatever layer active_layer names at that moment, so a test sets that field before it picks.
 * Tests of pure bookkeeping skip the disk and hand their pictures to set_picture. The game manager
 * goes along wherever a path has to be read.
 */
#include "game/collections/import_workbench.hpp"

#include "engine/render/image_codec.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"
#include "tests/support/pictures/picture_files.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

using testing::write_text;

// The fill is not white, so a white pixel read back later shows that the pick changed the colours.
Image square(int edge, std::uint8_t alpha = 255) {
    Image image = Image::blank(edge, edge);
    image.fill({30, 60, 90, alpha});
    return image;
}

// Built from a range, not from a C string, so zero bytes inside a picture survive.
std::string bytes_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class ImportWorkbenchTest : public testing::CollectionFixture {
protected:
    testing::TempDir device;
    ImportWorkbench bench;

    // The name is used as given, so an extension may disagree with the bytes on purpose.
    std::string device_file(std::string_view name, std::string_view bytes) {
        const std::filesystem::path path = device.path() / std::string(name);
        write_text(path, bytes);
        return path.string();
    }
    std::string png_file(std::string_view name, const Image& image) {
        return device_file(name, bytes_of(encode_png(image)));
    }
};

TEST_F(ImportWorkbenchTest, APickedPictureIsLimitedAndWhitened) {
    bench.active_layer = "c1";
    // The longer side is held to 1500 and the other follows: 3000 x 2000 is halved to 1500 x 1000.
    ASSERT_TRUE(bench.pick_file(*gm, png_file("big.png", Image::blank(3000, 2000))));
    const Image* picture = bench.layer_image("c1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1500);
    EXPECT_EQ(picture->height(), 1000);

    // A JPEG under a ".png" name is read by its first bytes; colours become white.
    bench.active_layer = "c2";
    const std::string jpeg = device_file("photo.png", bytes_of(testing::encode_jpeg(square(8))));
    ASSERT_TRUE(bench.pick_file(*gm, jpeg));
    EXPECT_EQ(bench.layer_image("c2")->pixel(3, 3), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(bench.picked_order, (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ImportWorkbenchTest, UnreadableFilesChangeNothing) {
    bench.active_layer = "lineart";
    const std::string good = png_file("good.png", square(4));
    ASSERT_TRUE(bench.pick_file(*gm, good));
    // A copy, not the pointer, because the comparisons below need the picture as it was before the
    // failing picks.
    const Image before = *bench.layer_image("lineart");

    const std::string png = bytes_of(encode_png(square(16)));
    std::string huge = bytes_of(encode_png(square(1)));  // a header announcing 100000 x 100000
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, highest byte first:
    // 0x000186a0 is 65536 + 134 * 256 + 160 = 100000.
    huge[16] = 0, huge[17] = 0x01, huge[18] = static_cast<char>(0x86),
    huge[19] = static_cast<char>(0xa0);
    huge[20] = 0, huge[21] = 0x01, huge[22] = static_cast<char>(0x86),
    huge[23] = static_cast<char>(0xa0);
    const std::pair<const char*, std::string> bad[] = {
        {"empty.png", ""},
        {"twelve.png", png.substr(0, 12)},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"text.png", "not a picture at all"},
    };
    // Picture and path must both survive a failure. If only the path changed, a later reread would
    // go to the bad file.
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(bench.pick_file(*gm, device_file(name, bytes)));
        EXPECT_EQ(*bench.layer_image("lineart"), before);
        EXPECT_EQ(bench.layer_paths.at("lineart"), good);
    }
    EXPECT_FALSE(bench.pick_file(*gm, device.path().string() + "/missing.png"));
    // A header announcing 100000 x 100000 pixels is refused before any pixel is decoded.
    const std::uint64_t decodes = image_pixel_decodes_started();
    EXPECT_FALSE(bench.pick_file(*gm, device_file("huge.png", huge)));
    // The false result alone does not tell when the file was refused; the unchanged count does.
    EXPECT_EQ(image_pixel_decodes_started(), decodes);

    // Without an active layer a pick goes nowhere.
    bench.active_layer.clear();
    // This file was picked without trouble above, so only the empty layer name can cause the
    // refusal.
    EXPECT_FALSE(bench.pick_file(*gm, good));

    // A fully transparent picture is a picture.
    bench.active_layer = "c5";
    EXPECT_TRUE(bench.pick_file(*gm, png_file("clear.png", square(10, 0))));
}

TEST_F(ImportWorkbenchTest, AStoredPathIsReadAgainWhenThePictureIsGone) {
    bench.active_layer = "c3";
    ASSERT_TRUE(bench.pick_file(*gm, png_file("c3.png", square(20))));
    // Only the pictures are dropped. The path stays in layer_paths, and the reread goes by it.
    bench.layer_images.clear();
    EXPECT_EQ(bench.layer_image("c3"), nullptr);  // nothing to read with
    const Image* again = bench.layer_image("c3", gm.get());
    ASSERT_NE(again, nullptr);
    // The file holds 30, 60, 90, so the reread whitens just as the first pick did.
    EXPECT_EQ(again->pixel(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(bench.layer_image("c9", gm.get()), nullptr);
}

TEST_F(ImportWorkbenchTest, ClipsOffsetsAndClearing) {
    for (std::string_view layer : {"lineart", "c1", "c2", "c3"}) {
        bench.set_picture(layer, std::string(layer) + ".png", square(2));
    }
    bench.set_offset("c1", {{"x", 5}});
    bench.apply_clip("c2", "c1");
    // This would close a loop with c2 clipped to c1, so the older clip gives way and only c1 to c2
    // is left.
    bench.apply_clip("c1", "c2");
    EXPECT_EQ(bench.layer_clips, (Json{{"c1", "c2"}}));
    EXPECT_FALSE(bench.apply_clip("c1", "c1"));
    EXPECT_FALSE(bench.apply_clip("", "c1"));

    // A new picture for a layer keeps its offset and clips.
    bench.set_picture("c1", "other.png", square(3));
    EXPECT_EQ(bench.layer_clips, (Json{{"c1", "c2"}}));
    EXPECT_EQ(bench.offset_of("c1")["x"], 5.0);
    // Only x was set; the scale nobody gave reads as 1.
    EXPECT_EQ(bench.offset_of("c1")["sx"], 1.0);
    EXPECT_EQ(bench.picked_order, (std::vector<std::string>{"lineart", "c1", "c2", "c3"}));

    // Clearing removes every clip naming the layer, as source or target.
    bench.apply_clip("c3", "c2");
    // The clips are now c1 to c2, c3 to c2 and lineart to c1. Clearing c2 takes the first two and
    // leaves the third.
    bench.apply_clip("lineart", "c1");
    bench.adjust_layer = "c2";
    bench.clear_layer("c2");
    EXPECT_EQ(bench.layer_clips, (Json{{"lineart", "c1"}}));
    EXPECT_FALSE(bench.is_picked("c2"));
    EXPECT_TRUE(bench.adjust_layer.empty());
    EXPECT_EQ(bench.picked_layers(), (std::vector<std::string>{"lineart", "c1", "c3"}));

    bench.maincat = "Head";
    // Emptying drops what belongs to the layers but keeps the chosen main category.
    bench.empty();
    EXPECT_FALSE(bench.any_picked());
    EXPECT_TRUE(bench.layer_clips.empty());
    EXPECT_TRUE(bench.layer_offsets.empty());
    EXPECT_EQ(bench.maincat, "Head");
}

TEST(ImportWorkbenchTables, PagesTypesAndLabels) {
    ImportWorkbench bench;
    using Slots = std::array<std::string, 4>;
    EXPECT_EQ(bench.slot_layers(), (Slots{"lineart", "c1", "c2", "c3"}));
    EXPECT_FALSE(bench.step_page(-1));
    ASSERT_TRUE(bench.step_page(1));
    EXPECT_EQ(bench.slot_layers(), (Slots{"c4", "c5", "c6", "c7"}));
    ASSERT_TRUE(bench.step_page(1));
    // Nine layers in groups of four make pages of 4, 4 and 1; the unused slots hold empty names.
    EXPECT_EQ(bench.slot_layers(), (Slots{"c8", "", "", ""}));
    EXPECT_FALSE(bench.step_page(1));
    EXPECT_EQ(bench.layer_page, 2);

    // "All" has no types of its own: the list is empty, not the sum of the others.
    const std::pair<const char*, std::size_t> counts[] = {
        {"Body", 14}, {"Head", 28}, {"Upper", 20}, {"Lower", 14}, {"Special", 3}, {"All", 0}};
    for (const auto& [main, count] : counts) {
        EXPECT_EQ(import_types_for_main(main).size(), count) << main;
    }
    EXPECT_EQ(import_types_for_main("Upper").front(), "Shirt");
    EXPECT_EQ(import_types_for_main("Head")[4], "Side Hair Back");
    EXPECT_EQ(import_types_for_main("Lower").back(), "Tail");

    EXPECT_EQ(import_clip_label("lineart"), "LINEART");
    EXPECT_EQ(import_clip_label("c3"), "COLOUR: 3");
    EXPECT_EQ(import_layer_suffix("lineart"), "_line.png");
    EXPECT_EQ(import_layer_suffix("c8"), "_c8.png");
    EXPECT_EQ(import_layer_key("lineart"), "c_line");
    // The two names are spelled differently, imco1 and imcol2, so one pattern plus a number cannot
    // form the path.
    EXPECT_EQ(import_box_texture("c1"), "Textures/mainui/uimenus/import/imco1.png");
    EXPECT_EQ(import_box_texture("c2"), "Textures/mainui/uimenus/import/imcol2.png");
    EXPECT_EQ(import_default_html("lineart"), "107ba0ff");
    EXPECT_EQ(import_default_html("c2"), "ebbddfff");
    EXPECT_EQ(import_default_html("c7"), "ffffffff");
}

}  // namespace
}  // namespace pt
