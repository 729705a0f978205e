// The interface pictures of the data folder: paths, sizes, the figures screens place things
// by, and repeatable generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tests/content/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;
using pt::testing::data_root;
using pt::testing::read_png;
using pt::testing::Rgba;

namespace {

const std::string U = "Textures/mainui/uimenus/";

// One expected picture, its path relative to the data folder. There are three kinds of check:
// exact size, aspect only, and, when the height is 0, width only.
struct Size {
    std::string path;
    double w, h;  // exact size, or an aspect when `aspect_only`
    bool aspect_only = false;
};

// Builds the whole table: single pictures first, then families of files that share a size. A new
// interface picture needs a row here to have its size checked.
std::vector<Size> expected_sizes() {
    std::vector<Size> rows = {
        {"Graphics/studiologo.png", 1000, 360},
        {"Graphics/title.png", 1920, 1080},
        {"Graphics/credits.png", 1920, 1080},
        {U + "assetslotbox.png", 465, 465},
        {U + "assetslotbox_selected.png", 465, 465},
        {U + "assetslotbox_tick.png", 88, 88},
        {U + "studio/deletepopup.png", 982.9124, 436, true},
        {U + "deleteframe.png", 424.334, 139.18, true},
        {U + "studio/framcancel.png", 424.334, 139.18, true},
        {U + "adjustmenu/totop.png", 259, 205, true},
        {U + "adjustmenu/tobottom.png", 259, 205, true},
        // Glyphs at their limb card's aspect.
        {U + "limbs/glyph/bear.png", 82, 82, true},
        {U + "limbs/glyph/bearr.png", 82, 82, true},
        {U + "limbs/glyph/bhead.png", 170, 170, true},
        {U + "limbs/glyph/Bshoulder.png", 95, 175, true},
        {U + "limbs/glyph/btorso.png", 180, 180, true},
        {U + "limbs/glyph/barm.png", 92, 169, true},
        {U + "limbs/glyph/bhand.png", 95, 167, true},
        {U + "limbs/glyph/bthigh.png", 95, 150, true},
        {U + "limbs/glyph/bcalf.png", 92, 149, true},
        {"data/Backgrounds/stagebgempty.png", 16, 9, true},
        {"Textures/mainui/whitebox.png", 64, 64},
        {"Textures/mainui/empty.png", 128, 128},
    };
    for (const char* b : {"1", "2", "3"})
        rows.push_back({std::string("Graphics/") + b + ".png", 1000, 400});
    for (const char* b : {"bg2", "bg3", "bg4", "bg8", "bg9", "bg10", "bg11", "bg12", "bg21", "bg22",
                          "bga1", "bga2", "bga3"})
        rows.push_back({std::string("data/Backgrounds/") + b + ".png", 1920, 1080});
    for (const char* f :
         {"imline", "imco1", "imcol2", "imcol3", "imcol4", "imcol5", "imcol6", "imcol7", "imcol8"})
        rows.push_back({U + "import/" + f + ".png", 260, 300});
    for (const char* f : {"importfile", "imadjust"})
        rows.push_back({U + "import/" + f + ".png", 160, 160});
    for (const char* f : {"soff", "son"}) rows.push_back({U + "studio/" + f + ".png", 48, 48});
    for (const char* f : {"spage1", "spage2"})
        rows.push_back({U + "studio/" + f + ".png", 140, 80});
    for (const char* f : {"slock", "sunlock"})
        rows.push_back({U + "studio/" + f + ".png", 120, 120});
    rows.push_back({U + "studio/stage/savestage.png", 320, 240});
    rows.push_back({U + "studio/stage/savestage2.png", 280, 240});
    rows.push_back({U + "asxbut.png", 96, 96});
    rows.push_back({U + "export.png", 160, 160});
    rows.push_back({U + "Copy.png", 160, 160});
    rows.push_back({U + "savedslotbox.png", 300, 360});
    rows.push_back({U + "presetcardbg.png", 300, 400});
    for (int n = 1; n <= 6; ++n)
        rows.push_back({U + "shadow" + std::to_string(n) + ".png", 400, 120});
    rows.push_back({"Textures/mainui/colourbtn.png", 120, 120});
    rows.push_back({"Textures/mainui/sub/subempty.png", 200, 120});
    rows.push_back({"Textures/mainui/colourmenu/clpalslot.png", 520, 110});
    rows.push_back({"Textures/mainui/colourmenu/colourcell.png", 96, 96});
    rows.push_back({"Textures/mainui/colourmenu/svsquare.png", 256, 256});
    for (const char* f : {"layercard", "layercard_selected"})
        rows.push_back({U + f + ".png", 300, 300});
    for (const char* f : {"layerrow", "layerrow_selected"})
        rows.push_back({U + f + ".png", 640, 96});
    // Four styles with three layers each. The height is left at 0 because the bubble test below
    // only needs the layers of a style to agree with each other.
    for (const char* st : {"chatbox", "chatbox_think", "chatbox_shout", "captionbox"})
        for (const char* l : {"c1", "c2", "lineart"})
            rows.push_back({U + st + "_" + l + ".png", 800, 0, true});
    return rows;
}

TEST(UiArt, EveryPathExistsWithItsSizeOrAspect) {
    for (const auto& row : expected_sizes()) {
        const Rgba img = read_png(data_root() / row.path);
        // Stops the whole test at the first missing picture, before the aspect branch divides by
        // its height.
        ASSERT_GT(img.w, 0) << row.path << " is missing or not a PNG";
        // Must come before the aspect branch, since these rows are also flagged as aspect only and
        // would divide by zero there.
        if (row.h == 0) {
            EXPECT_EQ(img.w, row.w) << row.path;
        } else if (row.aspect_only) {
            // The tolerance is relative, half a percent of the wanted aspect. For a row of 259 by
            // 205, a picture of 518 by 410 matches exactly although it is twice the size.
            const double want = row.w / row.h, got = double(img.w) / img.h;
            EXPECT_NEAR(got / want, 1.0, 0.005) << row.path << " is " << img.w << "x" << img.h;
        } else {
            EXPECT_EQ(img.w, row.w) << row.path;
            EXPECT_EQ(img.h, row.h) << row.path;
        }
    }
}

// The largest difference in any of the four channels, alpha included, so 0 means identical pixels.
// (10, 20, 30, 255) against (12, 20, 90, 255) gives 60.
int max_channel_gap(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}

// The browser places its tick from the border figures, so the frame's inner edges must lie
// exactly there: the right band starts at x 444, the top band ends at y 21.
TEST(UiArt, SlotFrameBordersEndExactlyWhereTheTickIsPlacedFrom) {
    for (const char* f : {"assetslotbox.png", "assetslotbox_selected.png"}) {
        const Rgba img = read_png(data_root() / (U + f));
        ASSERT_EQ(img.w, 465) << f;
        for (int y : {120, 232, 380}) {
            // Columns 444 and 454 must match as band, 443 and 430 must match as interior, and the
            // two sides must differ strongly. A blended column at the edge would break one of the
            // equalities, so this pins the edge to the exact pixel.
            EXPECT_EQ(max_channel_gap(img.at(444, y), img.at(454, y)), 0) << f << " y " << y;
            EXPECT_EQ(max_channel_gap(img.at(443, y), img.at(430, y)), 0) << f << " y " << y;
            EXPECT_GT(max_channel_gap(img.at(443, y), img.at(444, y)), 60) << f << " y " << y;
        }
        for (int x : {120, 232, 380}) {
            // The same test turned on its side: row 21 is the last of the top band and row 22 the
            // first inside it.
            EXPECT_EQ(max_channel_gap(img.at(x, 21), img.at(x, 8)), 0) << f << " x " << x;
            EXPECT_GT(max_channel_gap(img.at(x, 22), img.at(x, 21)), 60) << f << " x " << x;
            EXPECT_EQ(img.at(x, 22)[3], 255) << f;
        }
    }
}

// The credits scroll their names inside the art's window, x 48..578 and y 236..1062, so
// nothing may be drawn inside it.
TEST(UiArt, CreditsWindowIsPlain) {
    const Rgba img = read_png(data_root() / "Graphics/credits.png");
    ASSERT_EQ(img.w, 1920);
    // Serves as the reference colour for the scan. The scanned area is the window shrunk by 16 px
    // on each side, for example 48 + 16 = 64 and 578 - 16 = 562, so the window's own edge is not
    // counted.
    const uint8_t* first = img.at(64, 252);
    int busy = 0;
    // A difference of one level is tolerated as rounding; anything larger counts as busy.
    for (int y = 252; y < 1046; ++y)
        for (int x = 64; x < 562; ++x) busy += max_channel_gap(img.at(x, y), first) > 1;
    EXPECT_EQ(busy, 0) << "pixels that differ inside the credits window";
    // Column 30 lies left of the window, so this proves that the window is visible against its
    // surroundings and the picture is not simply one flat colour.
    EXPECT_GT(max_channel_gap(img.at(30, 600), first), 8) << "the window does not stand out";
}

struct Bubble {
    const char* stem;
    int x, y, w, h;  // text rectangle in art pixels
    // Whether the outline must reach down to a tip on the bottom row.
    bool tail;
};

TEST(UiArt, BubbleLayersShareASizeKeepTheTextInsideAndEndTheTailAtTheBottomCentre) {
    const Bubble styles[] = {{"chatbox", 60, 40, 680, 190, true},
                             {"chatbox_think", 90, 40, 620, 150, true},
                             {"chatbox_shout", 170, 70, 460, 150, true},
                             {"captionbox", 50, 30, 700, 170, false}};
    for (const auto& st : styles) {
        const std::string base = U + st.stem;
        const Rgba c1 = read_png(data_root() / (base + "_c1.png"));
        const Rgba c2 = read_png(data_root() / (base + "_c2.png"));
        const Rgba line = read_png(data_root() / (base + "_lineart.png"));
        ASSERT_GT(c1.w, 0) << st.stem;
        // The layers of a style are drawn over each other and the loops below use one set of
        // coordinates for all of them, so their sizes must agree.
        EXPECT_TRUE(c2.w == c1.w && c2.h == c1.h && line.w == c1.w && line.h == c1.h) << st.stem;
        int not_fill = 0, on_line = 0;
        for (int y = st.y; y < st.y + st.h; ++y)
            for (int x = st.x; x < st.x + st.w; ++x) {
                // Each comparison adds 0 or 1. The text needs a fully opaque fill beneath it and
                // no trace of outline, not even a faint edge pixel.
                not_fill += c1.at(x, y)[3] != 255;
                on_line += line.at(x, y)[3] != 0;
            }
        EXPECT_EQ(not_fill, 0) << st.stem << ": text rectangle pixels outside the fill";
        EXPECT_EQ(on_line, 0) << st.stem << ": text rectangle pixels on the outline";
        // The caption box has no tail, so the remaining checks do not apply to it.
        if (!st.tail) continue;
        int lowest = -1;
        // Scans upwards and stops at the first row with any ink. A blank outline leaves -1, which
        // fails the next check.
        for (int y = line.h - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < line.w; ++x)
                if (line.at(x, y)[3] > 0) lowest = y;
        EXPECT_EQ(lowest, line.h - 1) << st.stem << ": the tail does not reach the bottom row";
        for (int x = 0; x < line.w; ++x) {
            if (line.at(x, line.h - 1)[3] > 0) {
                // Measures from the pixel's centre. Every inked pixel of the bottom row must lie
                // within 2% of the width from the middle: for 800 px, within 16 px of 400.
                EXPECT_LE(std::abs(x + 0.5 - line.w / 2.0), 0.02 * line.w) << st.stem << " x " << x;
            }
        }
    }
}

TEST(UiArt, TintableBackgroundLayersBackOpaqueFrontPartlyClear) {
    for (const char* f : {"bga1", "bga2", "bga3"}) {
        const Rgba img = read_png(data_root() / ("data/Backgrounds/" + std::string(f) + ".png"));
        ASSERT_GT(img.w, 0) << f;
        size_t clear = 0, solid = 0, coloured = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const uint8_t* p = img.at(x, y);
                clear += p[3] == 0;
                solid += p[3] == 255;
                // Grey means equal red, green and blue. Fully clear pixels are tested as well, so
                // they may not carry a hidden colour.
                coloured += p[0] != p[1] || p[1] != p[2];
            }
        EXPECT_EQ(coloured, 0u) << f << " is not grey";
        if (std::string(f) == "bga1") {
            // This layer lies at the back, so a single see-through pixel would leave a hole behind
            // everything else.
            EXPECT_EQ(solid, size_t(img.w) * img.h) << "bga1 has see-through pixels";
        } else {
            // The front layers need real amounts of both: at 1920 by 1080, more than 207360 clear
            // and as many solid pixels.
            EXPECT_GT(clear, size_t(img.w) * img.h / 10) << f;
            EXPECT_GT(solid, size_t(img.w) * img.h / 10) << f;
        }
    }
}

TEST(UiArt, TheTenSingleBackgroundsEachHaveTheirOwnColour) {
    const char* ids[] = {"bg2", "bg3", "bg4", "bg8", "bg9", "bg10", "bg11", "bg12", "bg21", "bg22"};
    std::map<std::string, std::array<double, 3>> means;
    for (const char* id : ids) {
        const Rgba img = read_png(data_root() / ("data/Backgrounds/" + std::string(id) + ".png"));
        ASSERT_GT(img.w, 0) << id;
        std::array<double, 3> sum{};
        // Pixels are four bytes each; alpha is left out of the average.
        for (size_t i = 0; i < img.px.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += img.px[i + c];
        for (auto& s : sum) s /= double(img.w) * img.h;
        means[id] = sum;
    }
    for (const auto& [a, ma] : means)
        for (const auto& [b, mb] : means) {
            // Skips a picture against itself and the mirrored pair, so ten pictures give 45
            // comparisons.
            if (a >= b) continue;
            double gap = 0;
            for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(ma[c] - mb[c]));
            // One channel that differs enough is sufficient: means of (200, 100, 50) and (190,
            // 145, 50) have a gap of 45 and pass.
            EXPECT_GE(gap, 40.0) << a << " and " << b << " look alike";
        }
}

// HSV to RGB in 0..1.
std::array<double, 3> hsv(double h, double s, double v) {
    // Splits the hue circle into six sectors, with i the sector and f the position within it. A
    // hue of 0.37 gives 2.22, so sector 2 and f 0.22; at full saturation and value the result is
    // (0, 1, 0.22).
    const double i = std::floor(h * 6), f = h * 6 - i;
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // The remainder wraps a hue of exactly 1 back to the first sector, which is red.
    switch (int(i) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// The picker draws one fixed square for all hues, multiplied by the pure hue and laid over white.
// This repeats that blend at nine points for three hues and compares it with a direct conversion.
TEST(UiArt, PickerSquareTintedByTheHueOverWhiteReadsAsHsv) {
    const Rgba sq = read_png(data_root() / "Textures/mainui/colourmenu/svsquare.png");
    ASSERT_GT(sq.w, 0);
    for (double hue : {0.0, 0.37, 0.71}) {
        const auto pure = hsv(hue, 1, 1);
        for (double fx : {0.02, 0.5, 0.98})
            for (double fy : {0.02, 0.5, 0.98}) {
                const int x = int(fx * sq.w), y = int(fy * sq.h);
                // Saturation grows to the right and value falls downwards, both taken at the
                // pixel's centre to match the coordinate of the sampled pixel.
                const double s = (x + 0.5) / sq.w, v = 1 - (y + 0.5) / sq.h;
                const auto want = hsv(hue, s, v);
                const uint8_t* p = sq.at(x, y);
                const double a = p[3] / 255.0;
                for (int c = 0; c < 3; ++c) {
                    // The pixel times the hue, weighted by alpha, plus white for the rest. An
                    // opaque white pixel shows the pure hue, a clear one shows white and an opaque
                    // black one stays black.
                    const double shown = a * (p[c] / 255.0) * pure[c] + (1 - a);
                    // Allows two levels out of 255, since colour and alpha are each stored rounded
                    // to 8 bits.
                    EXPECT_NEAR(shown * 255, want[c] * 255, 2.0)
                        << "hue " << hue << " at " << x << ", " << y << " channel " << c;
                }
            }
    }
}

// Searching backwards from position 0 can only match at the start, so a "data:" further along is
// left alone.
std::string strip_data(const std::string& p) {
    return p.rfind("data:", 0) == 0 ? p.substr(5) : p;
}

// One picture is enough: either the line layer or any colour layer from _c1 to _c8.
bool has_layer(const std::string& prefix) {
    const fs::path base = data_root() / strip_data(prefix);
    if (fs::exists(base.string() + "_line.png")) return true;
    for (int n = 1; n <= 8; ++n)
        if (fs::exists(base.string() + "_c" + std::to_string(n) + ".png")) return true;
    return false;
}

// The stage's props and the emote menu read these records by folder; each must draw.
TEST(UiArt, PropsEmoteEyesAndMouthsHaveRecordsWithLayers) {
    int props = 0;
    for (const auto& e : fs::directory_iterator(data_root() / "data/Props")) {
        // Every entry in the folder must be a record, so any other kind of file placed there fails
        // the test.
        const auto rec = pt::testing::read_json(e.path());
        ASSERT_TRUE(rec.is_object()) << e.path();
        EXPECT_TRUE(has_layer(rec.value("file_prefix", ""))) << e.path();
        ++props;
    }
    // With an empty folder the loop would check nothing and pass.
    EXPECT_GT(props, 0);
    int eyes = 0, mouths = 0;
    // Gaps in the numbering are allowed: a number without a usable record is just not counted, and
    // only the total is tested. The number is padded to four digits, so 19 becomes
    // eyeshape_0019.json.
    for (int n = 19; n <= 40; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "data/Eye/eyeshape_%04d.json", n);
        const auto rec = pt::testing::data_json(name);
        // The object test must come first, because value() throws on anything else.
        if (rec.is_object() && has_layer(rec.value("file_prefix", ""))) ++eyes;
    }
    for (int n = 1; n <= 199; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "data/Mouth/mouth_%04d.json", n);
        const auto rec = pt::testing::data_json(name);
        if (rec.is_object() && has_layer(rec.value("file_prefix", ""))) ++mouths;
    }
    EXPECT_GT(eyes, 0);
    EXPECT_GT(mouths, 0);
}

// Runs the art generator into the given folder and returns the shell's status, 0 for success. The
// quotes keep paths with spaces in one piece.
int run_uiart(const fs::path& out, int jobs) {
    const std::string cmd = std::string("\"") + UIART_PATH + "\" --jobs " + std::to_string(jobs) +
                            " --out \"" + out.string() + "\"";
    return std::system(cmd.c_str());
}

TEST(UiArt, TwoGenerationsAreByteForByteTheSame) {
    pt::testing::TempDir a, b;
    ASSERT_EQ(run_uiart(a.path(), 8), 0);
    // Another thread count, over stale files in a folder the step owns and one it does not.
    fs::create_directories(b.path() / "Graphics" / "old");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // generator starts.
    std::ofstream(b.path() / "Graphics" / "old" / "stale.png") << "x";
    fs::create_directories(b.path() / "sprites");
    std::ofstream(b.path() / "sprites" / "kept.png") << "x";
    ASSERT_EQ(run_uiart(b.path(), 1), 0);
    // The generator may clear only its own folders, and must leave this one alone.
    EXPECT_TRUE(fs::exists(b.path() / "sprites" / "kept.png"))
        << "the art step's files were cleared";
    // Removed by hand so that it does not count as a difference. The stale picture under Graphics
    // stays on purpose: if the generator had not cleared it, the file counts would differ.
    fs::remove_all(b.path() / "sprites");
    const auto sa = pt::testing::snapshot(a.path()), sb = pt::testing::snapshot(b.path());
    // Guards against two nearly empty outputs that would compare as equal.
    ASSERT_GT(sa.size(), 80u);
    // With equal counts, finding every path of the first run in the second proves that both hold
    // the same set of files.
    ASSERT_EQ(sa.size(), sb.size());
    for (const auto& [path, bytes] : sa) {
        auto it = sb.find(path);
        ASSERT_NE(it, sb.end()) << path;
        // Compared as a plain truth value, so a failure names the path without printing the
        // pictures' bytes.
        EXPECT_TRUE(it->second == bytes) << path;
    }
}

}  // namespace
