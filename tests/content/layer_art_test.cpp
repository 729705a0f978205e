/*
 * Checks the crop table and the art it describes: that rectangles fit the decoded pictures, that
 * layers keep off the canvas border, that art named elsewhere exists and that the bank files hold
 * what their index says. The fixture loads the crop table for each test, and most existence checks
 * look there rather than on disc. Tests that decode pictures take samples at a fixed step, since
 * the table has more than ten thousand entries. All rectangles are in canvas coordinates, on a
 * canvas of 1120 by 1180, while the bounds found in a decoded file count from that file's own
 * corner.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "game/editors/pattern_choice.hpp"
#include "tests/content/content_files.hpp"

using pt::testing::data_json;
using pt::testing::data_root;

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

Rect rect_of(const nlohmann::ordered_json& j) {
    return {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
}

// Gives the area a layer file covers: the crop with a margin of two pixels, cut off at the canvas
// edge. The crop {1, 100, 50, 60} gives {0, 98, 53, 64}: the left margin has room for only one
// pixel, so the width grows by 3 instead of 4.
Rect file_rect(Rect r) {
    const int x0 = std::max(0, r.x - 2), y0 = std::max(0, r.y - 2);
    const int x1 = std::min(1120, r.x + r.w + 2), y1 = std::min(1180, r.y + r.h + 2);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Size and alpha bounding box of a PNG held in memory; w 0 when it does not decode.
std::pair<Rect, Rect> png_bounds(const std::vector<uint8_t>& bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
    const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
    // The limits start reversed so that the first pixel with any alpha sets all four. A fully
    // transparent picture keeps them and ends with a negative width and height, which match no
    // real crop.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
    // The limits are inclusive, hence the + 1: columns 2 to 51 are 50 wide.
    return {{0, 0, w, h}, {x0, y0, x1 - x0 + 1, y1 - y0 + 1}};
}

// A file that cannot be opened gives an empty vector, which png_bounds then reports as width 0.
std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Takes paths with or without "data:" and returns the form that can be joined to the data root.
std::string file_of(const std::string& art_path) {
    return art_path.rfind("data:", 0) == 0 ? art_path.substr(5) : art_path;
}

class LayerArtTest : public ::testing::Test {
protected:
    nlohmann::ordered_json rects = data_json("data/sprite_rects.json");
    // Looks in the crop table, not on disc; the path is given without "data:".
    bool has(const std::string& data_path) const { return rects.contains("data:" + data_path); }
};

TEST_F(LayerArtTest, CropRectanglesAreTheAlphaBoundsOfPreCroppedFiles) {
    ASSERT_TRUE(rects.is_object());
    ASSERT_GT(rects.size(), 10000u);
    size_t i = 0, checked = 0;
    for (const auto& [path, r] : rects.items()) {
        // Every file is listed; a sample is decoded to keep the test quick.
        if (i++ % 23 != 0) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(path.rfind("data:sprites/", 0), 0u);
        const Rect crop = rect_of(r), fr = file_rect(crop);
        const auto [size, bounds] = png_bounds(read_file(data_root() / file_of(path)));
        EXPECT_EQ(size.w, fr.w);
        EXPECT_EQ(size.h, fr.h);
        // The bounds count from the file's corner, so the file's origin is added to reach canvas
        // coordinates. For the crop {100, 200, 50, 60} the file starts at 98, 198 and the bounds
        // must be {2, 2, 50, 60}.
        EXPECT_EQ((Rect{fr.x + bounds.x, fr.y + bounds.y, bounds.w, bounds.h}), crop);
        ++checked;
    }
    // With one entry in 23 decoded, this needs more than 11,500 entries in the table, a stricter
    // bound than the one at the start.
    EXPECT_GT(checked, 500u);
}

TEST_F(LayerArtTest, NoLayerReachesTheCanvasBorder) {
    // A layer touching the border of the canvas has been cut off there.
    ASSERT_GT(rects.size(), 10000u);
    for (const auto& [path, r] : rects.items()) {
        const Rect c = rect_of(r);
        // At least one empty row or column must remain on each side. A layer at x 1000 with width
        // 119 passes and leaves column 1119 empty; with width 120 it ends at 1120 and fails.
        EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x + c.w < 1120 && c.y + c.h < 1180)
            << path << " at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(LayerArtTest, DefaultCharacterArtResolves) {
    const auto intern = data_json("data/intern_base.json");
    ASSERT_TRUE(intern.is_object());
    const std::set<std::string> markers = {"Pants", "Sleeves", "Sock Left", "Sock Right"};
    const std::vector<std::string> layers = {"_c1.png", "_c2.png", "_c3.png", "_line.png"};
    for (const auto& item : intern["items"]) {
        const std::string type = item["base_type"], prefix = file_of(item["prefix"]);
        SCOPED_TRACE(type + " " + prefix);
        if (markers.count(type)) continue;  // drawn through their pieces, checked below
        // One existing layer is enough, out of eight names: four layer endings, each with and
        // without "_flat".
        bool found = false;
        for (const auto& v : {std::string(), std::string("_flat")})
            for (const auto& l : layers) found = found || has(prefix + v + l);
        EXPECT_TRUE(found);
    }
    for (const char* piece :
         {"pants/p0089_belt", "pants/p0089_upperl", "pants/p0089_upperr", "pants/p0089_pantl",
          "pants/p0089_pantr", "sleeves/slv0144_usl", "sleeves/slv0144_usr", "sleeves/slv0144_sll",
          "sleeves/slv0144_slr", "socks/sock0012_sockl", "socks/sock0012_sockr"}) {
        EXPECT_TRUE(has(std::string("sprites/character/") + piece + "_c1.png")) << piece;
    }
    // No upper-sock art, so the socks sync adds no upper pieces to the default character.
    for (const char* s : {"_uskl", "_uskr"})
        for (const char* l : {"_c1.png", "_line.png"})
            EXPECT_FALSE(has(std::string("sprites/character/socks/sock0012") + s + l));
}

TEST_F(LayerArtTest, ArtTheRulesNameExists) {
    // Body presets (limb numbers of the three presets) and the limb heal's number 1.
    for (const char* fam : {"head", "torso", "shoulderr", "shoulderl", "armr", "arml", "thighr",
                            "thighl", "footr", "footl"}) {
        for (int n : {1, 3, 4, 5}) {
            // Number 4 is required for the torso only; the other parts need 1, 3 and 5.
            if (n == 4 && std::string(fam) != "torso") continue;
            char b[64];
            // The number is padded to four digits: "head" with 3 gives "sprites/head0003_c1.png".
            std::snprintf(b, sizeof b, "sprites/%s%04d_c1.png", fam, n);
            EXPECT_TRUE(has(b)) << b;
        }
    }
    for (int n = 1; n <= 14; ++n) {
        char b[64];
        std::snprintf(b, sizeof b, "sprites/handl%04d_c1.png", n);
        EXPECT_TRUE(has(b)) << b;
        std::snprintf(b, sizeof b, "sprites/handr%04d_c1.png", n);
        EXPECT_TRUE(has(b)) << b;
    }
    for (const char* p :
         {"sprites/ear0059_c1.png", "sprites/earb0059_c1.png",
          "sprites/character/shirts/s0002_flat_c1.png", "sprites/character/pants/p0001_belt_c1.png",
          "sprites/character/pants/p0002_upperl_c1.png",
          "sprites/character/pants/p0003_upperr_c1.png",
          "sprites/character/glovesback/glb0046_hand10_c1.png",
          "sprites/character/gloves/gl0046_hand3_c1.png",
          "sprites/character/gloves/gl0046_hand_c1.png",
          "sprites/character/accessory foot/ftac0001_r_c1.png",
          "sprites/character/accessory foot/ftac0001_l_c1.png",
          "sprites/character/accessory arm/armal0005_c1.png",
          "sprites/character/accessory thigh/thar0006_c1.png",
          "sprites/character/wings/wingl0001_c1.png", "sprites/torso_collarbone.png",
          "sprites/torso_chestc1.png", "sprites/torso_chestline.png",
          "sprites/torso0002_collarbone.png"}) {
        EXPECT_TRUE(has(p)) << p;
    }
    for (const char* p : {"sprites/patterns/stripes_h.png", "sprites/patterns/sparkle.png",
                          "Textures/mainui/empty.png", "Textures/charicon/Hair3Line.png"}) {
        // These are looked up on disc, unlike the layers above, which are looked up in the crop
        // table.
        EXPECT_TRUE(std::filesystem::exists(data_root() / p)) << p;
    }
}

// The game's pattern page and the generator each list the pattern ids; the generator draws one
// picture per id, and the page shows exactly those.
TEST(PatternArt, EveryPatternIdHasItsPictureAndEveryPictureAnId) {
    std::set<std::string> pictures;
    for (const auto& e : std::filesystem::directory_iterator(data_root() / "sprites/patterns"))
        if (e.path().extension() == ".png") pictures.insert(e.path().stem().string());
    const std::set<std::string> ids(pt::PATTERN_IDS.begin(), pt::PATTERN_IDS.end());
    EXPECT_EQ(ids.size(), pt::PATTERN_IDS.size()) << "an id is listed twice";
    // Comparing whole sets catches both an id without a picture and a picture without an id.
    EXPECT_EQ(pictures, ids);
}

TEST_F(LayerArtTest, EyeLayersFollowTheEyeTables) {
    const std::string dir = "sprites/character/eyes/eyeshape/";
    // Collects the layers an eye stem has in the crop table, with "_line.png" reported as
    // "lineart" to match the tables below. Colour layers are looked for up to c8.
    auto layers_of = [&](const std::string& stem) {
        std::set<std::string> out;
        for (const char* l : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"})
            if (has(dir + stem + "_" + l + ".png")) out.insert(l);
        if (has(dir + stem + "_line.png")) out.insert("lineart");
        return out;
    };
    // Each row pairs design numbers with the complete set of their layers, so an extra layer fails
    // just as a missing one does. The order inside a set has no meaning.
    const std::vector<std::pair<std::vector<int>, std::set<std::string>>> emotive = {
        {{19, 20, 22, 23, 31}, {"c1", "c2", "c3", "lineart", "c4"}},
        {{21}, {"c1", "c2", "c3", "c4", "lineart", "c5"}},
        {{24}, {"c1", "c2", "lineart"}},
        {{25, 26, 27, 29, 30, 32, 33, 34, 35, 36}, {"c1", "c2", "lineart", "c3"}},
        {{28, 40}, {"lineart", "c1"}},
        {{37}, {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "lineart"}},
        {{38, 39}, {"c1", "c2", "c3", "c4", "c5", "c6", "lineart"}}};
    for (const auto& [nums, want] : emotive)
        for (int n : nums)
            for (const char* side : {"eye", "eyeb"}) {
                char stem[16];
                std::snprintf(stem, sizeof stem, "%s%04d", side, n);
                EXPECT_EQ(layers_of(stem), want) << stem;
            }
    const std::set<std::string> all = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "lineart"};
    for (const char* stem : {"eye0057", "eyeb0057", "eye0062", "eyeb0064", "eye0076"}) {
        EXPECT_EQ(layers_of(stem), all) << stem;
    }
    // The white of designs 2 and 8 is in c2; their c1 is a separate, larger surround.
    for (const char* stem : {"eye0002", "eyeb0008"}) {
        // Asserted before the lookup, because operator[] on a missing key would insert a null
        // entry, on which rect_of throws.
        ASSERT_TRUE(has(dir + stem + "_c2.png"));
        const Rect c1 = rect_of(rects["data:" + dir + stem + "_c1.png"]);
        const Rect c2 = rect_of(rects["data:" + dir + stem + "_c2.png"]);
        EXPECT_GT(c1.w, c2.w) << stem;
    }
}

// A bank starts with eight bytes holding the index length L, followed by L bytes of JSON index and
// then the pictures. The offsets in the index count from the end of the index, at byte 8 + L.
TEST_F(LayerArtTest, BankEntriesDecodeAtTheirOffsets) {
    for (const char* bank : {"thumbs.bank", "sprites.bank"}) {
        SCOPED_TRACE(bank);
        const auto bytes = read_file(data_root() / bank);
        ASSERT_GT(bytes.size(), 8u);
        uint64_t L = 0;
        // The length is little-endian, so the bytes are taken from the last to the first: 2C 01
        // followed by six zeros gives 300.
        for (int i = 7; i >= 0; --i) L = (L << 8) | bytes[i];
        // Checked before parsing, so that the end iterator of the index stays inside the buffer.
        ASSERT_LE(8 + L, bytes.size());
        const auto index =
            nlohmann::json::parse(bytes.begin() + 8, bytes.begin() + 8 + L, nullptr, false);
        ASSERT_TRUE(index.is_object());
        EXPECT_EQ(index.size(), rects.size());
        size_t i = 0;
        for (const auto& [path, e] : index.items()) {
            if (i++ % 97 != 0) continue;
            SCOPED_TRACE(path);
            const uint64_t o = e["o"], l = e["l"];
            // With L 300, offset 1000 and length 50, the picture takes bytes 1308 to 1357. The end
            // must be checked before the slice is copied.
            ASSERT_LE(8 + L + o + l, bytes.size());
            const std::vector<uint8_t> blob(bytes.begin() + 8 + L + o,
                                            bytes.begin() + 8 + L + o + l);
            const auto [size, bounds] = png_bounds(blob);
            // png_bounds gives width 0 for bytes that do not decode, so a wrong offset stops the
            // test here.
            ASSERT_GT(size.w, 0);
            if (std::string(bank) == "sprites.bank") {
                // This bank holds the layer files byte for byte, so the whole blob is compared.
                EXPECT_EQ(blob, read_file(data_root() / file_of(path)));
            } else {
                // Thumbnails are reduced pictures, so their bytes are not compared. Instead "f"
                // must repeat the crop rectangle, "c" the canvas size, and the longer side may be
                // at most 128 pixels.
                EXPECT_EQ(rect_of(e["f"]), rect_of(rects[path]));
                EXPECT_EQ(e["c"], nlohmann::json::array({1120, 1180}));
                EXPECT_LE(std::max(size.w, size.h), 128);
            }
        }
    }
}

}  // namespace
