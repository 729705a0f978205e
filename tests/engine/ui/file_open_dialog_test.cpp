// The game's own open dialog: what a folder lists, how names match the filter, and what the
// path field opens.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/line_edit.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Makes a one-byte file, replacing any that is there. The folder must already exist.
void touch(const std::filesystem::path& p) {
    std::ofstream(p) << "x";
}

TEST(FileOpenDialogNames, WildcardsMatchWithoutRegardToCase) {
    // The pattern has to cover the whole name, so "a.png.txt" fails "*.png". A star may stand for
    // nothing, as in ".png", while a question mark needs exactly one character. An empty pattern
    // does not mean "everything"; that takes "*".
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.png", "*.png", true},
        {"A.PNG", "*.png", true},
        {"a.png.txt", "*.png", false},
        {"png", "*.png", false},
        {".png", "*.png", true},
        {"ab.png", "a?.png", true},
        {"a.png", "a?.png", false},
        {"photo 1.png", "*1.*", true},
        {"x", "*", true},
        {"", "*", true},
        {"abc", "", false},
        {"aaa.png", "*a*a*.png", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_matches(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FileOpenDialogNames, AFolderListsItsSubfoldersThenTheFilesThatPass) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "b_folder");
    std::filesystem::create_directory(dir.path() / "a_folder");
    std::filesystem::create_directory(dir.path() / ".hidden_folder");
    for (const char* f : {"z.png", "b.PNG", "notes.txt", ".secret.png"}) touch(dir.path() / f);
    // Folders come first whatever the filter says, and each group is sorted by name. Names that
    // start with a dot are left out in both groups, even .secret.png, which fits the pattern.
    const std::vector<FolderEntry> want = {
        {"a_folder", true}, {"b_folder", true}, {"b.PNG", false}, {"z.png", false}};
    EXPECT_EQ(list_folder(dir.path(), {"*.png"}), want);
    // An empty filter list lets all files through, so notes.txt joins the four entries above.
    EXPECT_EQ(list_folder(dir.path(), {}).size(), 5u);
    // The limit counts folders and files together.
    EXPECT_EQ(list_folder(dir.path(), {"*.png"}, 2).size(), 2u);
    // A folder that is missing, or a path that is really a file, gives an empty list and no
    // exception.
    EXPECT_TRUE(list_folder(dir.path() / "missing", {}).empty());
    EXPECT_TRUE(list_folder(dir.path() / "z.png", {}).empty());
}

// GoogleTest names a fixture's suite after its class, so an empty subclass is enough to give these
// tests their own suite.
class FileOpenDialogTest : public testing::UiFixture {};

TEST_F(FileOpenDialogTest, ThePathFieldOpensFoldersAndChoosesFilesThatPass) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "pics");
    touch(dir.path() / "pics" / "cat.png");
    touch(dir.path() / "notes.txt");
    auto* dialog = add<FileOpenDialog>();
    // A filter is the pattern, a semicolon and then a label. That is why notes.txt is not among
    // the entries checked below.
    dialog->set_filters({"*.png ; PNG Images"});
    std::vector<std::string> chosen;
    dialog->file_selected.connect(dialog, [&](std::string p) { chosen.push_back(p); });
    frame();
    dialog->open(dir.path());
    ASSERT_TRUE(dialog->is_open());
    EXPECT_EQ(dialog->entries(), (std::vector<FolderEntry>{{"pics", true}}));

    dialog->submit((dir.path() / "notes.txt").string());  // filtered out: nothing happens
    // This name passes the filter, so it is refused because no such file exists.
    dialog->submit((dir.path() / "gone.png").string());
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(dialog->is_open());

    dialog->pick_entry({"pics", true});
    EXPECT_EQ(dialog->folder(), dir.path() / "pics");
    // Picking a folder enters it, but picking a file only fills in the path field. The single
    // entry in chosen further down shows that submit alone makes the choice.
    dialog->pick_entry({"cat.png", false});
    // Found by node names, so renaming either node in the dialog breaks this lookup.
    auto* field = dynamic_cast<LineEdit*>(dialog->get_node("Panel/PathField"));
    EXPECT_EQ(field->text(), (dir.path() / "pics" / "cat.png").string());
    dialog->submit("cat.png");  // relative to the folder on view
    EXPECT_EQ(chosen, (std::vector<std::string>{(dir.path() / "pics" / "cat.png").string()}));
    // Choosing a file closes the dialog, while the refused paths earlier left it open.
    EXPECT_FALSE(dialog->is_open());

    // It opens again where it was; Up goes to the parent.
    dialog->open();
    EXPECT_EQ(dialog->folder(), dir.path() / "pics");
    dialog->go_up();
    EXPECT_EQ(dialog->folder(), dir.path());
}

}  // namespace
}  // namespace pt
