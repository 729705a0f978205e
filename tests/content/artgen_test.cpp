/*
 * Runs the art generator as a separate process through the shell and judges it by its exit status,
 * the files it writes and its error text. One test compares two complete outputs, one feeds it
 * content folders with a deliberate mistake, and one asks for a single preview picture. The runs
 * write into temporary folders, and the altered content is a folder of links around two rewritten
 * files, so the source tree is only read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "tests/content/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Returns the raw status of std::system, which the callers compare with 0 only. The paths are
// quoted so that a folder name with spaces stays one argument.
int run_small(const fs::path& out, int jobs) {
    const std::string cmd = std::string("\"") + ARTGEN_PATH + "\" --small --jobs " +
                            std::to_string(jobs) + " --content \"" +
                            (pt::testing::source_root() / "content").string() + "\" --out \"" +
                            out.string() + "\" > /dev/null";
    return std::system(cmd.c_str());
}

TEST(ArtgenTest, GenerationIsByteForByteRepeatable) {
    pt::testing::TempDir a, b;
    ASSERT_EQ(run_small(a.path(), 4), 0);
    // A different thread count and a folder holding stale output give the same bytes.
    fs::create_directories(b.path() / "sprites" / "stale");
    // If the second run left this file in place, its snapshot would hold one path more than the
    // first and the size comparison below would fail.
    std::ofstream(b.path() / "sprites" / "stale" / "old_c1.png") << "x";
    ASSERT_EQ(run_small(b.path(), 1), 0);
    const auto sa = pt::testing::snapshot(a.path()), sb = pt::testing::snapshot(b.path());
    // A floor on the file count, so that two equally empty outputs cannot pass as repeatable.
    ASSERT_GT(sa.size(), 500u);
    EXPECT_TRUE(sa.count("thumbs.bank") && sa.count("sprites.bank") &&
                sa.count("data/sprite_rects.json") && sa.count("data/asset_tags.json"));
    // Equal sizes, together with each path of the first snapshot being found in the second, prove
    // that both hold the same set of names.
    ASSERT_EQ(sa.size(), sb.size());
    for (const auto& [path, bytes] : sa) {
        auto it = sb.find(path);
        ASSERT_NE(it, sb.end()) << path;
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the contents of
        // two binary files.
        EXPECT_TRUE(it->second == bytes) << path;
    }
}

// The packaged content with its catalogue and art families changed by `edit`, in a folder of its
// own; every other file is the real one.
fs::path edited_content(const fs::path& dir,
                        const std::function<void(nlohmann::ordered_json& catalogue,
                                                 nlohmann::ordered_json& families)>& edit) {
    const fs::path src = pt::testing::source_root() / "content";
    for (const auto& e : fs::directory_iterator(src)) {
        // The two files rewritten below must not be linked: opening a link for writing would
        // overwrite the real file it points to.
        if (e.path().filename() != "data" && e.path().filename() != "art_families.json")
            fs::create_symlink(e.path(), dir / e.path().filename());
    }
    // A real folder, not a link, because the new catalogue is written into it next to links to its
    // siblings.
    fs::create_directories(dir / "data");
    for (const auto& e : fs::directory_iterator(src / "data")) {
        if (e.path().filename() != "catalogue.json")
            fs::create_symlink(e.path(), dir / "data" / e.path().filename());
    }
    auto catalogue = pt::testing::read_json(src / "data" / "catalogue.json");
    auto art = pt::testing::read_json(src / "art_families.json");
    // The callback gets references into both documents, so its changes are in place when they are
    // dumped below.
    edit(catalogue, art["families"]);
    std::ofstream(dir / "data" / "catalogue.json") << catalogue.dump();
    std::ofstream(dir / "art_families.json") << art.dump();
    return dir;
}

// A list whose family nobody draws, or a number its drawing does not know, stops the run with
// the list and the number named: no stand-in picture is made for it.
TEST(ArtgenTest, BadCatalogueInputStopsWithTheListAndNumberNamed) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&, nlohmann::ordered_json&)> edit;
        // Pieces of text that must each occur somewhere in the error output.
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"a family without a drawing",
         [](auto& cat, auto& fam) {
             // The family is registered, so the record "Pets/pet_0003" resolves to number 3 and
             // the run fails for want of a drawing, not for an unknown family.
             fam["Pets/pet"] = {
                 {"art_folder", "sprites/character/pets"}, {"art_stem", "pet"}, {"kind", "Pets"}};
             cat["Pets"] = {"Pets/pet_0003"};
         },
         {"\"Pets\"", "number 3", "no drawing for the family"}},
        {"a number the drawing does not handle",
         [](auto& cat, auto&) { cat["Blush"].insert(cat["Blush"].begin(), "Blush/blush_0005"); },
         {"\"Blush\"", "number 5"}},
        {"a record of no family",
         [](auto& cat, auto&) { cat["Props"].insert(cat["Props"].begin(), "Props/toy_0001"); },
         {"\"Props\"", "entry 1", "Props/toy_0001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pt::testing::TempDir content, out;
        edited_content(content.path(), c.edit);
        // The error text lies beside the output folder "data", not in it, so the generator's own
        // files stay apart from it.
        const fs::path err = out.path() / "err.txt";
        const std::string cmd = std::string("\"") + ARTGEN_PATH +
                                "\" --small --jobs 2 --content \"" + content.path().string() +
                                "\" --out \"" + (out.path() / "data").string() +
                                "\" > /dev/null 2> \"" + err.string() + "\"";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        std::ifstream in(err);
        const std::string message{std::istreambuf_iterator<char>(in), {}};
        // A non-zero status alone could come from a failed start or a crash; the words show that
        // the run stopped for the expected reason.
        for (const auto& word : c.named)
            EXPECT_NE(message.find(word), std::string::npos) << message;
    }
}

TEST(ArtgenTest, PreviewComposesTheDefaultCharacter) {
    const fs::path data = pt::testing::data_root();
    pt::testing::TempDir out;
    const std::string cmd = std::string("\"") + ARTGEN_PATH + "\" --preview \"" +
                            (out.path() / "p.png").string() + "\" --data \"" + data.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // A size floor, not a pixel comparison: it catches a missing or nearly empty picture while
    // leaving the drawing free to change.
    EXPECT_GT(fs::file_size(out.path() / "p.png"), 20000u);
}

}  // namespace
