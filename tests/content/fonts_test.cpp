// The packaged typefaces: every family of the manifest sits at its path, is the committed file,
// opens through the UI kit and draws the game's texts with real glyphs, a missing glyph coming
// from the fallback font.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/font.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/utf8.hpp"
#include "tests/content/content_files.hpp"
#include "tests/support/files.hpp"
#include "tests/support/sha256.hpp"

namespace pt {
namespace {

// Reads the manifest on the first call and shares it between the tests. It is const, so operator[]
// cannot add a key, and each key asked for must exist.
const nlohmann::ordered_json& manifest() {
    static const auto m = testing::read_json(testing::source_root() / "content/fonts/fonts.json");
    return m;
}

// Counts the pixels with any alpha inside the glyph's rectangle on its atlas page. The end row and
// column are excluded, and a glyph without a page counts as 0.
int inked_pixels(const Glyph& g) {
    if (!g.page) return 0;
    const Image& page = g.page->image();
    int n = 0;
    const RectF& r = g.src;
    for (int y = int(r.position.y); y < int(r.end().y); ++y)
        for (int x = int(r.position.x); x < int(r.end().x); ++x)
            if (page.pixel(x, y)[3] > 0) ++n;
    return n;
}

TEST(PackagedFonts, ManifestNamesEveryFamilyOnceAtItsPath) {
    const auto& fonts = manifest()["fonts"];
    ASSERT_TRUE(fonts.is_array());
    std::set<std::string> families, paths;
    for (const auto& f : fonts) {
        families.insert(f["family"].get<std::string>());
        paths.insert(f["path"].get<std::string>());
    }
    const std::set<std::string> want = {"Nunito",     "Fredoka", "Baloo 2",        "Quicksand",
                                        "Comic Neue", "Poppins", "Lato",           "Patrick Hand",
                                        "Bangers",    "Caveat",  "Press Start 2P", "DejaVu Sans"};
    EXPECT_EQ(families, want);
    // The set drops repeats, so equal sizes prove that no two entries share a path.
    EXPECT_EQ(paths.size(), fonts.size());
    EXPECT_TRUE(paths.count(Theme::DEFAULT_FONT));
    EXPECT_TRUE(paths.count(Theme::FALLBACK_FONT));
    // The old lower-case folder is gone.
    EXPECT_FALSE(std::filesystem::exists(testing::data_root() / "fonts"));
}

TEST(PackagedFonts, CommittedFilesMatchTheirChecksumsAndArePackagedUnchanged) {
    for (const auto& f : manifest()["fonts"]) {
        // Only entries from this source are compared with a committed file; the others are
        // skipped.
        if (f["source"] != "npm") continue;
        SCOPED_TRACE(f["family"].get<std::string>());
        const auto committed =
            testing::source_root() / "content/fonts" / f["file"].get<std::string>();
        const auto packaged = testing::data_root() / f["path"].get<std::string>();
        // Both copies are compared with the manifest's checksum rather than with each other, so a
        // failure shows which one differs.
        EXPECT_EQ(testing::sha256_file(committed), f["sha256"].get<std::string>());
        EXPECT_EQ(testing::sha256_file(packaged), f["sha256"].get<std::string>());
        EXPECT_EQ(std::filesystem::file_size(committed), f["bytes"].get<std::uintmax_t>());
    }
}

TEST(PackagedFonts, EveryFamilyDrawsTheGameTextsWithRealGlyphs) {
    auto fallback = Theme::packaged_font(Theme::FALLBACK_FONT);
    // The arrow comparison below uses this font, so the test stops here if it did not open.
    ASSERT_TRUE(fallback);
    for (const auto& f : manifest()["fonts"]) {
        const std::string path = f["path"];
        SCOPED_TRACE(path);
        auto font = Theme::packaged_font(path);
        ASSERT_TRUE(font) << "does not open";
        // None of the texts contains a space, so each character must have both an advance and
        // visible ink.
        for (const char* text : {"Search…", "A→B", "0123456789"}) {
            for (char32_t cp : utf8::decode(text)) {
                const Glyph& g = font->glyph(cp, 30);
                Font::flush_atlas();
                EXPECT_GT(g.advance, 0) << text << " U+" << std::hex << unsigned(cp);
                EXPECT_GT(inked_pixels(g), 4) << text << " U+" << std::hex << unsigned(cp);
            }
        }
        // The arrow is outside the latin sets: it is the fallback's arrow, not a box.
        if (!font->provides(U'→')) {
            // The fallback must have the arrow itself; otherwise two equal placeholder boxes would
            // pass the comparison below.
            EXPECT_TRUE(fallback->provides(U'→'));
            const Glyph& mine = font->glyph(U'→', 30);
            const Glyph& theirs = fallback->glyph(U'→', 30);
            // Only size and advance are compared, at the same font size of 30; the place on an
            // atlas page may differ.
            EXPECT_EQ(mine.src.size.x, theirs.src.size.x);
            EXPECT_EQ(mine.src.size.y, theirs.src.size.y);
            EXPECT_EQ(mine.advance, theirs.advance);
        }
    }
}

TEST(PackagedFonts, NoticeNamesEveryFamilyWithItsLicenceTextBeside) {
    const std::string notice = testing::read_file(testing::data_root() / "Fonts/NOTICE.txt");
    for (const auto& f : manifest()["fonts"]) {
        std::string family = f["family"];
        SCOPED_TRACE(family);
        EXPECT_NE(notice.find(family + ": " + f["copyright"].get<std::string>()),
                  std::string::npos);
        // Licence files are named without spaces: "Press Start 2P" has its text in
        // PressStart2P.txt.
        std::erase(family, ' ');
        const auto text = testing::data_root() / "Fonts/licenses" / (family + ".txt");
        ASSERT_TRUE(std::filesystem::exists(text));
        const std::string body = testing::read_file(text);
        const bool ofl = f["licence"] == "SIL Open Font License 1.1";
        // A family not under the Open Font License must have a text that mentions Bitstream.
        EXPECT_NE(body.find(ofl ? "Open Font License" : "Bitstream"), std::string::npos);
    }
}

}  // namespace
}  // namespace pt
