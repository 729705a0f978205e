// The layer sheet's arithmetic (frame, names, categories, export root) and its two writers.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/platform/fake_device.hpp"
#include "engine/platform/fake_system_folders.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "game/customiser/export_writer.hpp"
#include "game/customiser/figure_capture.hpp"
#include "game/customiser/sheet_export.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

std::string read_all(const std::filesystem::path& p) {
    return Files::read(p).value_or("<none>");
}

// Runs python3's own ZIP reader over the file: its entry names, one a line, once every
// entry's check sum holds; "BAD" otherwise.
std::string python_zip_names(const std::filesystem::path& zip) {
    // testzip gives the name of the first bad entry, or None. chr(10) makes the line break so that
    // no backslash has to pass through the shell's double quotes. Error output is joined to the
    // answer, so a Python error shows up in the failed comparison.
    const std::string cmd =
        "python3 -c \"import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
        "print('BAD' if z.testzip() else chr(10).join(z.namelist()))\" '" +
        zip.string() + "' 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

TEST(SheetExportFrame, GrowsOnlyWhereContentReachesAndIsCapped) {
    // The start frame is 1536 square from (-768, -768), and content gets a margin of 64. A corner
    // at x = 900 moves the right edge to 964, making the width 1732; one at x = 700 needs 764 and
    // changes nothing.
    const RectF start = SheetExport::start_frame();
    // The cap cuts the far side and leaves the origin alone: 9000 + 64 + 768 = 9832 becomes 8192.
    // A coordinate that is not finite must not move the frame.
    struct Case {
        const char* what;
        std::vector<Vector2> corners;
        int cap;
        RectF want;
    } cases[] = {
        {"nothing renderable", {}, 8192, start},
        {"all inside", {{-700, -700}, {700, 700}}, 8192, start},
        {"reaches x = 900", {{-100, -100}, {900, 100}}, 8192, {-768, -768, 964 + 768, 1536}},
        {"reaches up", {{0, -1000}}, 8192, {-768, -1064, 1536, 1064 + 768}},
        {"9000 units wide", {{0, 0}, {9000, 0}}, 8192, {-768, -768, 8192, 1536}},
        {"renderer cap", {{0, 0}, {5000, 0}}, 4096, {-768, -768, 4096, 1536}},
        {"not a number skipped", {{NAN, 0}, {0, INFINITY}}, 8192, start},
    };
    for (const auto& c : cases) {
        const RectF got = SheetExport::frame_for(c.corners, c.cap);
        EXPECT_FLOAT_EQ(got.position.x, c.want.position.x) << c.what;
        EXPECT_FLOAT_EQ(got.position.y, c.want.position.y) << c.what;
        EXPECT_FLOAT_EQ(got.size.x, c.want.size.x) << c.what;
        EXPECT_FLOAT_EQ(got.size.y, c.want.size.y) << c.what;
    }
}

TEST(SheetExportFrame, CornersComeFromVisibleSpritesInTheFiguresOwnSpace) {
    CharacterRig fig;
    // If the figure's own transform leaked in, the right edge would be 300 + 900 * 0.5 + 64 = 814
    // instead of 964.
    fig.set_position({300, 400});  // placement and scale of the figure play no part
    fig.set_scale({0.5f, 2.0f});
    auto* piece = fig.make<Node2D>("Shirt_1");
    auto* layer = piece->make<Sprite>("c1");
    layer->set_texture(Texture::create(Image::blank(100, 50)));
    // The sprite is centred on its position, so 100 wide at x = 850 spans 800 to 900. Its height
    // of 50 stays inside the start frame.
    layer->set_position({850, 0});
    auto* hidden = piece->make<Sprite>("c2");
    hidden->set_texture(Texture::create(Image::blank(4000, 10)));
    hidden->hide();
    piece->make<Sprite>("c3");  // no picture
    const Json record = {
        {"items",
         Json::array({{{"unique_id", "Shirt_1"}}, {{"unique_id", "Ghost_1"}}, "not an item"})}};
    // Drops the item with no node in the figure and the entry that is no object, leaving Shirt_1.
    const Json renderable = FigureCapture::renderable_items(fig, record);
    ASSERT_EQ(renderable.size(), 1u);
    const RectF frame =
        SheetExport::frame_for(FigureCapture::content_corners(fig, renderable), 8192);
    EXPECT_FLOAT_EQ(frame.end().x, 900 + 64);
    EXPECT_FLOAT_EQ(frame.position.x, -768);
    EXPECT_FLOAT_EQ(frame.size.y, 1536);
}

TEST(SheetExportNames, CleanedCountedAndNeverTwice) {
    // One set of used names runs through all the cases, so their order matters: the empty base
    // falls back to Layer, which the blank one before it has already taken, and so becomes "Layer
    // 2.png".
    ExportNames used;
    struct Case {
        const char* base;
        const char* want;
    } cases[] = {
        {"a/b", "a-b.png"},
        {"/\\:*?\"<>|", "---------.png"},
        {"  ", "Layer.png"},
        {"", "Layer 2.png"},
        {"Layer", "Layer 3.png"},
        {" Pants\t", "Pants-.png"},  // a tab is a control character, not a blank
        {"Tab\x01", "Tab-.png"},
        {"Other", "Other.png"},
        {"Other", "Other 2.png"},
        {"Other 3", "Other 3.png"},
        {"Other", "Other 4.png"},  // "Other 3.png" is taken
    };
    for (const auto& c : cases) EXPECT_EQ(SheetExport::unique_name(c.base, used), c.want) << c.base;
}

TEST(SheetExportNames, GeneratedPiecesTakeTheirOwnersType) {
    // An owner's type wins when the record has it. An owner that is absent or has a blank type
    // lends its id without the number, so Gloves_4 gives Gloves. With no usable owner the piece's
    // own type counts, and failing that, Layer.
    const Json record = {{"items", Json::array({{{"unique_id", "Pants_1"}, {"base_type", "Pants"}},
                                                {{"unique_id", "Sock_2"}, {"base_type", ""}}})}};
    struct Case {
        Json item;
        const char* want;
    } cases[] = {
        {{{"base_type", "Pant Left"}, {"managed_by", "Pants_1"}}, "Pants"},
        {{{"base_type", "Pant Left"}, {"managed_by", "Gloves_4"}}, "Gloves"},
        {{{"base_type", "Sock Left"}, {"managed_by", "Sock_2"}}, "Sock"},
        {{{"base_type", "Wing"}, {"managed_by", ""}}, "Wing"},
        {{{"managed_by", 7}}, "Layer"},
        {Json::object(), "Layer"},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetExport::piece_base(c.item, record), c.want);
}

TEST(SheetExportCategories, PressesAndTheShareOfItems) {
    const Json groups = {{"Limbs", {"Torso"}},     {"Face", {"Eyes"}},
                         {"Head", {"Front Hair"}}, {"Clothing", {"Pants"}},
                         {"Props", Json::array()}, {"Pets", {"Pets"}},
                         {"Other", {"Odd"}}};
    EXPECT_EQ(*SheetExport::categories_for("Head", groups),
              (std::vector<std::string>{"Head", "Face"}));
    EXPECT_EQ(SheetExport::categories_for("All", groups)->size(), 7u);
    EXPECT_EQ(*SheetExport::categories_for("Pets", groups), std::vector<std::string>{"Pets"});
    // An unknown name, or groups that are not an object, give no value at all, which is not the
    // same as an empty list of categories.
    EXPECT_FALSE(SheetExport::categories_for("Hats", groups));
    EXPECT_FALSE(SheetExport::categories_for("Limbs", Json::array()));

    const Json items = Json::array({{{"unique_id", "T"}, {"base_type", "Torso"}},
                                    {{"unique_id", "O"}, {"base_type", "Odd"}},
                                    {{"unique_id", "N"}, {"base_type", "Nowhere"}},
                                    {{"unique_id", "E"}, {"base_type", "Eyes"}}});
    // A category gets an entry even when it holds nothing, which makes 7, and N, whose type is in
    // no group, goes into an eighth. That one is named Other as well, so the two are told apart by
    // place.
    const auto all =
        SheetExport::assign("All", *SheetExport::categories_for("All", groups), groups, items);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].items.size(), 1u);
    EXPECT_EQ(all[6].name, "Other");
    EXPECT_EQ(all[6].items[0]["unique_id"], "O");
    EXPECT_EQ(all[7].name, "Other");  // what no category took
    EXPECT_EQ(all[7].items.size(), 1u);
    EXPECT_EQ(all[7].items[0]["unique_id"], "N");
    const auto limbs = SheetExport::assign("Limbs", {"Limbs"}, groups, items);
    ASSERT_EQ(limbs.size(), 1u);  // only "All" picks up the rest
    EXPECT_EQ(limbs[0].items.size(), 1u);
}

TEST(SheetExportRoot, PhonesUserFolderElsePicturesDocumentsOrUserFolder) {
    testing::TempDir user;
    Paths::set_user_root(user.path());
    FakeDevice device;
    FakeSystemFolders folders;
    // A lambda, so the root is worked out anew after each change to the fakes. The last step shows
    // that a mobile device goes before both system folders.
    const auto root = [&] { return SheetExport::export_root(device, folders); };
    EXPECT_EQ(root(), user.path() / "Exports");
    folders.documents_folder = "/docs";
    EXPECT_EQ(root(), std::filesystem::path("/docs/PipaTavi/Exports"));
    folders.pictures_folder = "/pics";
    EXPECT_EQ(root(), std::filesystem::path("/pics/PipaTavi/Exports"));
    device.mobile = true;
    EXPECT_EQ(root(), user.path() / "Exports");
    // The user root is shared by the whole process and would otherwise still name this test's temp
    // folder in later tests.
    Paths::set_user_root({});
}

class ExportWriterTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

// Only finished exports carry an export's name: a kill before never leaves a part of one.
TEST_F(ExportWriterTest, FoldersNeverReuseAnEarlierExport) {
    const auto base = dir.path() / "Clothing_1700000000";
    auto first = FolderExportWriter::create(base);
    // Both are open under the same base, so their temp names must differ. The final name is
    // settled at close: the first takes the base and the second, finding it taken, gets "_2".
    auto second = FolderExportWriter::create(base);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->path().filename().string().starts_with(".Clothing_1700000000.tmp-"));
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(first->add("a.png", bytes("one")));
    EXPECT_TRUE(second->add("a.png", bytes("two")));
    EXPECT_FALSE(Files::exists(base));
    ASSERT_TRUE(first->close());
    ASSERT_TRUE(second->close());
    EXPECT_EQ(first->path(), base);
    EXPECT_EQ(second->path(), dir.path() / "Clothing_1700000000_2");
    EXPECT_EQ(read_all(base / "a.png"), "one");
    // 304 characters are more than the 255 that common file systems allow. The other two names
    // would leave the folder or name no file.
    EXPECT_FALSE(first->add(std::string(300, 'x') + ".png", bytes("long")));
    EXPECT_FALSE(first->add("../out.png", bytes("escape")));
    EXPECT_FALSE(first->add("", bytes("none")));
    {
        ScopedWriteFault full_disk(1);
        EXPECT_FALSE(first->add("b.png", bytes("lost")));
    }
    EXPECT_FALSE(Files::exists(base / "b.png"));
    second->discard();
    EXPECT_FALSE(Files::exists(second->path()));
    int error = 0;
    // A missing parent folder is not made: create gives no writer and puts a code in `error`.
    EXPECT_FALSE(FolderExportWriter::create(dir.path() / "missing" / "x", &error));
    EXPECT_NE(error, 0);
}

TEST_F(ExportWriterTest, ZipsAreMadeExclusivelyAndReadByAnotherReader) {
    const auto base = dir.path() / "Head_1700000000";
    auto first = ZipExportWriter::create(base);
    auto second = ZipExportWriter::create(base);  // the first is still open
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->path(), second->path());
    EXPECT_FALSE(Files::exists(dir.path() / "Head_1700000000.zip"));
    {
        // The buffer ends with this block, well before close, so the writer must own the bytes it
        // is given; a pointer into the buffer would outlive it.
        std::vector<std::uint8_t> data = bytes("picture one");
        EXPECT_TRUE(first->add("Front Hair.png", std::move(data)));  // held until close
    }
    EXPECT_TRUE(first->add("Front Hair 2.png", bytes("picture two")));
    EXPECT_FALSE(first->add("Front Hair.png", bytes("again")));  // one entry per name
    EXPECT_TRUE(second->add("x.png", bytes("x")));
    EXPECT_TRUE(first->close());
    EXPECT_TRUE(second->close());
    EXPECT_EQ(first->path(), dir.path() / "Head_1700000000.zip");
    EXPECT_EQ(second->path(), dir.path() / "Head_1700000000_2.zip");
    // The names come in the order of adding, and the last line break is from Python's print.
    EXPECT_EQ(python_zip_names(first->path()), "Front Hair.png\nFront Hair 2.png\n");
    EXPECT_EQ(python_zip_names(second->path()), "x.png\n");

    auto gone = ZipExportWriter::create(dir.path() / "Pets_1");
    ASSERT_TRUE(gone);
    gone->add("p.png", bytes("p"));
    // Discarded without close, so nothing may appear under the final name.
    gone->discard();
    EXPECT_FALSE(Files::exists(dir.path() / "Pets_1.zip"));
    int error = 0;
    EXPECT_FALSE(ZipExportWriter::create(dir.path() / "missing" / "x", &error));
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace pt
