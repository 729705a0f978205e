/*
 * Checks how GameManager obtains a picture from the device and turns it into pixels. A pick goes
 * to the photo picker if there is one, otherwise to the native dialog, and the callback receives a
 * path: a stored copy in the import cache for the picker, the chosen file itself for the dialog.
 * That path then goes to load_picked_image, which chooses a decoder by the file's first bytes,
 * falls back to the general loader and enforces size caps. Fakes for clock, picker and dialog let
 * each test decide when and how an answer arrives.
 */
#include "game/character/image_picking.hpp"
#include "engine/platform/fake_file_dialog.hpp"
#include "engine/platform/fake_photo_picker.hpp"
#include "engine/render/image.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"
#include "tests/support/pictures/picture_files.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <webp/encode.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::read_text;
using testing::write_text;

Image photo(int w, int h, std::uint8_t shade) {
    Image image = Image::blank(w, h);
    image.fill({shade, 40, 90, 255});
    return image;
}

// Write callback for stb, which may deliver one picture in several chunks, so it must append
// rather than assign.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::string*>(ctx);
    out->append(static_cast<const char*>(data), std::size_t(size));
}

std::string png_bytes(const Image& image) {
    const std::vector<std::uint8_t> png = encode_png(image);
    return {png.begin(), png.end()};
}

class ImagePicking : public ::testing::Test {
protected:
    // The second value is the millisecond clock that ends up in cache file names, so 5000 gives
    // picked_5000.png.
    FakeTimeSource clock{1'700'000'000, 5'000};
    ScopedTimeSource clock_scope{clock};
    testing::ServiceFixture fx;
    testing::TempDir device;  // files "anywhere on the device"
    FakePhotoPicker picker;
    FakeFileDialog dialogs;
    std::vector<std::filesystem::path> loader_calls;
    // Declared last and therefore destroyed first, while the picker, dialogs and folders its setup
    // refers to are still alive. It is null until start() runs.
    std::unique_ptr<GameManager> gm;

    void start(bool with_picker) {
        GameManagerSetup setup = fx.setup();
        setup.photo_picker = with_picker ? &picker : nullptr;
        setup.file_dialog = &dialogs;
        // Records each call, so tests can tell whether the general loader was asked at all. The
        // two invented extensions stand for a format only this loader knows and for a loader that
        // returns an oversized picture.
        setup.image_loader = [this](const std::filesystem::path& path) -> std::optional<Image> {
            loader_calls.push_back(path);
            if (path.extension() == ".special") return photo(2, 2, 1);
            if (path.extension() == ".huge") return Image::blank(9000, 8000);
            return load_image_by_extension(path);
        };
        gm = std::make_unique<GameManager>(setup);
    }
    std::string device_file(std::string_view name, std::string_view bytes) {
        const std::filesystem::path path = device.path() / std::string(name);
        write_text(path, bytes);
        return path.string();
    }
    std::vector<std::string> cache_files() const {
        std::vector<std::string> names;
        for (const Files::Entry& entry : Files::list(fx.user.path() / "import_cache")) {
            names.push_back(entry.name);
        }
        return names;
    }
};

TEST_F(ImagePicking, PhotoPickerResultsAreHandedOverThroughTheImportCache) {
    start(true);
    std::vector<std::string> first, second;
    EXPECT_TRUE(gm->pick_image_file([&](const std::string& path) { first.push_back(path); }));
    EXPECT_EQ(picker.presented, std::vector<int>{1});
    picker.pick(photo(3, 2, 10));
    ASSERT_EQ(first, std::vector<std::string>{"user:import_cache/picked_5000.png"});
    // PNG storage is lossless, so the picture read back must match exactly.
    EXPECT_EQ(gm->load_picked_image(first[0]).value(), photo(3, 2, 10));

    clock.advance_msec(250);
    EXPECT_TRUE(gm->pick_image_file([&](const std::string& path) { second.push_back(path); }));
    picker.pick(Image());  // not a picture: nothing happens, the pick still waits
    EXPECT_TRUE(second.empty());
    picker.pick(photo(4, 4, 20));
    EXPECT_EQ(second, std::vector<std::string>{"user:import_cache/picked_5250.png"});
    // Storing a new result clears the earlier one, so a path is good only until the next result
    // arrives and its receiver has to load it before then.
    EXPECT_EQ(cache_files(), std::vector<std::string>{"picked_5250.png"});
    EXPECT_FALSE(gm->load_picked_image(first[0]));
    // Two picks must still share one connection; a second one would handle each result twice.
    EXPECT_EQ(picker.image_picked.connection_count(), 1u);

    // A result with no pick waiting is stored and handed to nobody.
    clock.advance_msec(1);
    picker.pick(photo(1, 1, 30));
    EXPECT_EQ(first.size() + second.size(), 2u);
    EXPECT_EQ(cache_files(), std::vector<std::string>{"picked_5251.png"});

    // A result arriving after the service is gone reaches nothing.
    gm.reset();
    picker.pick(photo(1, 1, 40));
    EXPECT_EQ(cache_files(), std::vector<std::string>{"picked_5251.png"});
}

// Only one callback can wait at a time. The second pick replaces the first, although the picker is
// presented for both.
TEST_F(ImagePicking, TwoPicksBeforeTheAnswerGiveTheResultToTheSecond) {
    start(true);
    int first = 0, second = 0;
    gm->pick_image_file([&](const std::string&) { ++first; });
    gm->pick_image_file([&](const std::string&) { ++second; });
    picker.pick(photo(2, 2, 1));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(picker.presented, (std::vector<int>{1, 1}));
}

TEST_F(ImagePicking, WithoutAPickerTheNativeDialogIsUsedOrNothing) {
    start(false);
    std::vector<std::string> picked;
    auto on_picked = [&](const std::string& path) { picked.push_back(path); };
    // The dialog fake offers no open dialog at this point, so the pick reports false and shows
    // nothing.
    EXPECT_FALSE(gm->pick_image_file(on_picked));
    EXPECT_TRUE(dialogs.shown.empty());

    dialogs.open_offered = true;
    EXPECT_TRUE(gm->pick_image_file(on_picked));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const FileDialogOptions& options = dialogs.shown[0];
    EXPECT_EQ(options.mode, FileDialogMode::open_file);
    EXPECT_EQ(options.title, "Choose an image");
    EXPECT_TRUE(options.start_folder.empty());
    EXPECT_TRUE(options.file_name.empty());
    EXPECT_FALSE(options.show_hidden);
    EXPECT_EQ(options.filters, std::vector<std::string>{"*.png ; PNG Images"});
    // The dialog may return several files, but a pick takes one, so only the first is handed over.
    EXPECT_TRUE(dialogs.answer({"/home/p/a.png", "/home/p/b.png"}));
    EXPECT_EQ(picked, std::vector<std::string>{"/home/p/a.png"});

    gm->pick_image_file(on_picked);
    dialogs.cancel();
    EXPECT_EQ(picked.size(), 1u);
    // Dialog paths are passed on as they are, without a copy in the cache.
    EXPECT_FALSE(Files::exists(fx.user.path() / "import_cache"));
}

TEST_F(ImagePicking, PickedFilesLoadByTheirFirstBytes) {
    start(false);
    const Image image = photo(5, 3, 99);
    std::string jpeg, bmp;
    stbi_write_jpg_to_func(append, &jpeg, 5, 3, 4, image.data(), 95);
    stbi_write_bmp_to_func(append, &bmp, 5, 3, 4, image.data());
    std::uint8_t* webp_data = nullptr;
    // The stride is in bytes: 5 pixels of 4 channels make 20. The encoder allocates the output, so
    // the bytes are copied into a string before WebPFree releases them.
    const std::size_t webp_size = WebPEncodeLosslessRGBA(image.data(), 5, 3, 5 * 4, &webp_data);
    const std::string webp(reinterpret_cast<const char*>(webp_data), webp_size);
    WebPFree(webp_data);
    const std::string png = png_bytes(image);

    // The last column tells whether the general loader must have been asked. Recognised bytes
    // never reach it, whatever the file's name; unknown, truncated or missing files do. A stored
    // path that leaves the user folder is refused before any loader runs.
    struct Case {
        const char* name;
        std::string path;
        bool loads;
        bool general_loader;
    } cases[] = {
        {"JPEG named .png", device_file("photo.png", jpeg), true, false},
        {"BMP named .png", device_file("b.png", bmp), true, false},
        {"WebP named .png", device_file("w.png", webp), true, false},
        {"PNG named .jpg", device_file("p.jpg", png), true, false},
        {"12-byte PNG", device_file("short.png", png.substr(0, 12)), false, true},
        {"unknown bytes", device_file("junk.png", std::string(64, 'j')), false, true},
        {"broken PNG", device_file("broken.png", png.substr(0, 40)), false, true},
        {"general loader's own format", device_file("x.special", "0123456789abcdef"), true, true},
        {"missing file", (device.path() / "none.png").string(), false, true},
        {"empty path", "", false, false},
        {"stored path out of the user folder", "user:../outside.png", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader_calls.clear();
        const std::optional<Image> loaded = gm->load_picked_image(c.path);
        EXPECT_EQ(loaded.has_value(), c.loads);
        if (loaded) {
            EXPECT_FALSE(loaded->empty());
        }
        EXPECT_EQ(loader_calls.size(), c.general_loader ? 1u : 0u);
    }
    // Lossless WebP allows an exact comparison, which the JPEG case would not.
    EXPECT_EQ(gm->load_picked_image(device_file("lossless.png", webp)).value(), image);
}

TEST_F(ImagePicking, DecoderCapsHoldOnEveryPath) {
    start(false);
    const DecodeLimits limits;
    // A valid header announcing 10000 x 10000 pixels in a small file.
    std::string header = png_bytes(photo(1, 1, 0));
    // In a PNG, width starts at byte 16 and height at byte 20, both with the high byte first;
    // 0x2710 is 10000.
    header[16] = 0, header[17] = 0, header[18] = 0x27, header[19] = 0x10;
    header[20] = 0, header[21] = 0, header[22] = 0x27, header[23] = 0x10;
    const std::string too_many = device_file("wide.png", header);
    const std::string too_many_elsewhere = device_file("wide.special", header);
    // A real picture padded past the file-size cap.
    const std::string too_big = device_file("big.png", png_bytes(photo(2, 2, 0)));
    std::filesystem::resize_file(too_big, limits.max_file_bytes + 1);

    // An unchanged counter shows that the files were refused by their size or header alone, before
    // memory was spent on pixels. The empty call list shows that the general loader is not a way
    // round the caps.
    const std::uint64_t decodes = image_pixel_decodes_started();
    for (const std::string& path : {too_many, too_many_elsewhere, too_big}) {
        SCOPED_TRACE(path);
        loader_calls.clear();
        EXPECT_FALSE(gm->load_picked_image(path));
        EXPECT_TRUE(loader_calls.empty());
    }
    EXPECT_EQ(image_pixel_decodes_started(), decodes);
    // What a general loader gives is held to the same pixel cap.
    EXPECT_FALSE(gm->load_picked_image(device_file("x.huge", "0123456789abcdef")));
    // The default loader keeps the caps too.
    EXPECT_FALSE(load_image_by_extension(too_big));

    // An ordinary phone photo passes.
    const std::optional<Image> phone =
        gm->load_picked_image(device_file("phone.png", png_bytes(photo(4032, 3024, 7))));
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->width(), 4032);
    EXPECT_EQ(phone->height(), 3024);
}

TEST_F(ImagePicking, APhonePhotoComesThroughThePickerUprightAndAtTheTargetSize) {
    start(false);
    dialogs.open_offered = true;
    // 12 megapixels, stored on its side with the tag that says to turn it a quarter clockwise.
    const testing::PictureBytes jpeg = testing::with_orientation(
        testing::encode_jpeg(testing::photo_like(4000, 3000), {.quality = 80}), 6);
    const std::string path = device_file(
        "IMG_0001.jpg", std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    std::vector<std::string> picked;
    ASSERT_TRUE(gm->pick_image_file([&](const std::string& p) { picked.push_back(p); }));
    ASSERT_TRUE(dialogs.answer({path}));
    ASSERT_EQ(picked, std::vector<std::string>{path});

    // For the workbench's 1500 px: decoded at 3/8 (1500 x 1125), then turned.
    const std::optional<Image> workbench = gm->load_picked_image(picked[0], 1500);
    ASSERT_TRUE(workbench);
    EXPECT_EQ(workbench->width(), 1125);
    EXPECT_EQ(workbench->height(), 1500);
    // Full size for the stage.
    const std::optional<Image> stage = gm->load_picked_image(picked[0]);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->width(), 3000);
    EXPECT_EQ(stage->height(), 4000);
    // The gradient runs left to right in the file; upright it runs top to bottom.
    EXPECT_LT(stage->pixel(1500, 10)[0] + 60, stage->pixel(1500, 3990)[0]);
}

}  // namespace
}  // namespace pt
