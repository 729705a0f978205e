// The sheet panel's export over the game's services with a stand-in capture: categories,
// file names, folder or ZIP, the export root, failures and the busy spinner.

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/customiser/notice_toast.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

// The menu holds a pointer to the fixture's counter, so a test resets it in place with `busy = {}`
// and the menu goes on counting in the same object. One export should raise `shown` and `hidden`
// by one each, whether it succeeds or fails.
class CountingBusy : public BusyIndicator {
public:
    void show_loading() override { ++shown; }
    void hide_loading() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// Stores what is added and fails where told.
class FlakyWriter : public ExportWriter {
public:
    FlakyWriter(std::filesystem::path p, bool fail_add, bool fail_close)
        : _path(std::move(p)), _fail_add(fail_add), _fail_close(fail_close) {
        // A real file appears as soon as the writer is made, so an export that fails without
        // calling discard() leaves something for exported() to find.
        Files::write_atomic(_path, "zip");
    }
    bool add(const std::string& name, std::vector<std::uint8_t>) override {
        if (_fail_add) return false;
        // Only accepted entries are remembered; a refused add returns before its name is stored.
        names.push_back(name);
        return true;
    }
    bool close() override { return !_fail_close; }
    void discard() override { Files::remove_file(_path); }
    const std::filesystem::path& path() const override { return _path; }
    std::vector<std::string> names;

private:
    std::filesystem::path _path;
    bool _fail_add, _fail_close;
};

class SheetExportFlow : public testing::ScreenFixture {
protected:
    // The per-user folder that per-user paths resolve in is the test's own.
    void SetUp() override {
        ScreenFixture::SetUp();
        Paths::set_user_root(user.path());
    }
    // The root is set through a static call and would outlive the fixture, so it is put back for
    // the tests that follow.
    void TearDown() override { Paths::set_user_root({}); }
    // The indicator and the capture hook go in before show(), so the screen never runs without
    // them. Both refer to the fixture, and the returned pointer does not own the menu.
    MenuUI* open() {
        register_customiser_screens(services().screens());
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        auto* m = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        m->busy = &busy;
        // Each call logs one entry in `captures` and one in `frames`, so the two lists run in
        // step. The result is resolved before it is returned, so the export has no rendering to
        // wait for.
        m->capture_hook = [this](const std::vector<std::string>& uids, const RectF& frame) {
            captures.push_back(uids);
            frames.push_back(frame);
            PendingResult<Image> out;
            Image picture = Image::blank(4, 4);
            picture.set_pixel(1, 1, {255, 0, 0, 255});
            out.resolve(picture);
            return out;
        };
        show(std::move(screen));
        step_frames(3);
        return menu = m;
    }
    // The box is looked up relative to the menu, as a child of its sibling ProfileSheetUI. Boxes
    // stay as they were set, so a later run() in the same test uses the same options.
    void tick(const char* box, bool on) {
        dynamic_cast<BaseButton*>(menu->get_node(std::string("../ProfileSheetUI/") + box))
            ->set_pressed(on, true);
    }
    // Runs an export to its end (the figure's loads settle within the frame limit).
    void run(const std::string& category) {
        menu->_run_asset_export(category);
        // The 20 frames beyond the settle limit leave room for the captures and the writing, so
        // tests can read the results straight after run().
        step_frames(MenuUI::SETTLE_FRAMES + 20);
    }
    // Where exports land while the fake machine names no documents folder; with one set they go
    // elsewhere and this folder stays empty.
    std::filesystem::path root() { return user.path() / "Exports"; }
    std::vector<std::string> exported() {
        std::vector<std::string> names;
        for (const auto& e : Files::list(root())) names.push_back(e.name);
        return names;
    }
    std::string notice() {
        // The last notice shown; it has faded by the time an export ends.
        auto* toast = dynamic_cast<Label*>(node<Node>("NoticeToast"));
        std::string text = toast ? toast->text() : "";
        // Reading also clears the text, so the next case in a loop cannot pass on a notice left by
        // the one before.
        if (toast) toast->set_text("");
        return text;
    }
    // A live reference to the game's data: items a test pushes here are seen by the next export.
    Json& record() { return services().game().current_character_data; }

    CountingBusy busy;
    MenuUI* menu = nullptr;
    std::vector<std::vector<std::string>> captures;
    std::vector<RectF> frames;
};

// With neither box ticked the export is a plain folder with one picture for each piece. Pieces
// that share a garment name are numbered from the second on: "Pants.png", "Pants 2.png", "Pants
// 3.png".
TEST_F(SheetExportFlow, PerPieceClothingNamesGeneratedPiecesByTheirGarment) {
    open();
    run("Clothing");
    const auto names = exported();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex("Clothing_[0-9]{10}")));
    const auto files = Files::list(root() / names[0]);
    std::set<std::string> got;
    for (const auto& f : files) got.insert(f.name);
    for (const char* want : {"Pants.png", "Pants 2.png", "Pants 3.png", "Shirt.png", "Sleeves.png"})
        EXPECT_TRUE(got.contains(want)) << want;
    for (const auto& uids : captures) {
        ASSERT_EQ(uids.size(), 1u);
        EXPECT_NE(uids[0], "Pants_1");  // the garment's marker draws nothing of its own
    }
    // A piece that overwrote another's file would leave fewer names than captures.
    EXPECT_EQ(got.size(), captures.size());
    for (const RectF& f : frames) EXPECT_EQ(f.size.x, frames[0].size.x);
    // One opening, and of the export root rather than the new folder inside it.
    EXPECT_EQ(fake.opener.opened, std::vector<std::filesystem::path>{root()});
    EXPECT_EQ(busy.shown, 1);
    EXPECT_EQ(busy.hidden, 1);
}

// With AssetCheckBox ticked a category is captured merged instead of piece by piece, and "Head"
// gives two pictures, the hair group first and the face second.
TEST_F(SheetExportFlow, HeadExportsHairThenFaceIntoOneMergedZip) {
    open();
    tick("ZipCheckBox", true);
    tick("AssetCheckBox", true);
    std::vector<std::string> zipped;
    menu->export_writer_factory = [&](const std::filesystem::path& base, bool zip, int*) {
        EXPECT_TRUE(zip);
        EXPECT_TRUE(std::regex_match(base.filename().string(), std::regex("Head_[0-9]{10}")));
        auto w = std::make_unique<FlakyWriter>(base.string() + ".zip", false, false);
        auto* raw = w.get();
        // The menu owns the writer it is given and may have dropped it by the time run() returns.
        // This wrapper therefore copies the entry names to a vector of the test, which outlives
        // the writer.
        struct Keep : ExportWriter {
            std::unique_ptr<FlakyWriter> w;
            std::vector<std::string>* out;
            bool add(const std::string& n, std::vector<std::uint8_t> b) override {
                out->push_back(n);
                return w->add(n, std::move(b));
            }
            bool close() override { return w->close(); }
            void discard() override { w->discard(); }
            const std::filesystem::path& path() const override { return w->path(); }
        };
        (void)raw;
        auto k = std::make_unique<Keep>();
        k->w = std::move(w);
        k->out = &zipped;
        return std::unique_ptr<ExportWriter>(std::move(k));
    };
    run("Head");
    EXPECT_EQ(zipped, (std::vector<std::string>{"Head.png", "Face.png"}));
    ASSERT_EQ(captures.size(), 2u);
    const Json groups = services().game().export_groups(services().inventory().keys());
    // Finds the record item with this uid and checks its base type against the group's list. A uid
    // with no item counts as outside the group.
    auto in_group = [&](const std::string& uid, const char* group) {
        for (const Json& item : record()["items"])
            if (item["unique_id"] == uid)
                for (const Json& t : groups[group])
                    if (t == item["base_type"]) return true;
        return false;
    };
    // The captures must come in the same order as the file names, or a picture would carry the
    // other group's name.
    for (const auto& uid : captures[0]) EXPECT_TRUE(in_group(uid, "Head")) << uid;
    for (const auto& uid : captures[1]) EXPECT_TRUE(in_group(uid, "Face")) << uid;
    EXPECT_NE(std::find(captures[0].begin(), captures[0].end(), "Front Hair_1"), captures[0].end());
    EXPECT_EQ(busy.hidden, 1);
}

// "Other" can take two files: the first for the types listed in that group, the second for worn
// types that no group lists.
TEST_F(SheetExportFlow, MergedAllListsOtherTwiceAndTypesInNoCategoryOnlyThere) {
    open();
    tick("AssetCheckBox", true);
    const Json groups = services().game().export_groups(services().inventory().keys());
    ASSERT_TRUE(groups.contains("Other"));
    const std::string other_type = groups["Other"][0];
    // Two worn pieces with nodes of their own: one of a type in "Other", one in no category.
    CharacterRig* fig = menu->figure();
    // The nodes are named after the unique_id of the items pushed below, which ties each record
    // entry to something on the figure.
    fig->make<Node2D>("Odd_1");
    fig->make<Node2D>("Mystery_1");
    record()["items"].push_back({{"unique_id", "Odd_1"}, {"base_type", other_type}});
    record()["items"].push_back({{"unique_id", "Mystery_1"}, {"base_type", "Mystery"}});
    run("All");
    const auto names = exported();
    ASSERT_EQ(names.size(), 1u);
    std::vector<std::string> files;
    for (const auto& f : Files::list(root() / names[0])) files.push_back(f.name);
    for (const char* want :
         {"Limbs.png", "Face.png", "Head.png", "Clothing.png", "Other.png", "Other 2.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), want), files.end()) << want;
    // The pieces of no category come last and by themselves, so the final capture holds the one
    // uid "Mystery_1".
    EXPECT_EQ(captures.back(), std::vector<std::string>{"Mystery_1"});
    captures.clear();
    // A single category must not pick up such leftovers; only "All" does.
    run("Limbs");
    for (const auto& uids : captures)
        EXPECT_EQ(std::find(uids.begin(), uids.end(), "Mystery_1"), uids.end());
}

// An empty category still shows and hides the spinner once, but it opens no folder and leaves no
// empty one behind.
TEST_F(SheetExportFlow, NothingToExportLeavesNothingAndSaysSo) {
    open();
    run("Pets");
    EXPECT_TRUE(exported().empty());
    EXPECT_EQ(notice(), "Nothing to export in Pets");
    EXPECT_TRUE(fake.opener.opened.empty());
    EXPECT_EQ(busy.shown, 1);
    EXPECT_EQ(busy.hidden, 1);
}

// Breaks the writing at three points: in the folder writer's file access, at add(), and at close()
// after each entry was accepted. The player must see the same result each time: one notice, no
// files, no folder opened.
TEST_F(SheetExportFlow, FailedWritesAreReportedAndLeaveNothing) {
    struct Case {
        const char* what;
        bool zipped;
        bool fail_add, fail_close, fault;
    } cases[] = {
        {"disk full", false, false, false, true},
        {"ZIP entry refused", true, true, false, false},
        {"ZIP not finished", true, false, true, false},
    };
    open();
    for (const auto& c : cases) {
        captures.clear();
        busy = {};
        fake.opener.opened.clear();
        tick("ZipCheckBox", c.zipped);
        if (c.zipped)
            menu->export_writer_factory = [&](const std::filesystem::path& base, bool, int*) {
                // The lambda refers to the current case, which is fine because run() finishes
                // within the same turn of the loop and the next turn sets the factory anew.
                return std::make_unique<FlakyWriter>(base.string() + ".zip", c.fail_add,
                                                     c.fail_close);
            };
        else
            menu->export_writer_factory = make_export_writer;
        LogCapture log;
        {
            // The fault lives only in this block, so it is lifted before the folder is listed and
            // the results are checked.
            std::optional<ScopedWriteFault> fault;
            if (c.fault) fault.emplace(0);
            run("Clothing");
        }
        // Pictures were taken, so the failure came from writing them and not from an earlier stop.
        EXPECT_FALSE(captures.empty()) << c.what;
        EXPECT_TRUE(exported().empty()) << c.what;
        EXPECT_EQ(notice(), "Could not export Clothing") << c.what;
        EXPECT_TRUE(fake.opener.opened.empty()) << c.what;
        EXPECT_FALSE(log.warnings().empty()) << c.what;
        EXPECT_EQ(busy.shown, 1) << c.what;
        EXPECT_EQ(busy.hidden, 1) << c.what;
    }
}

TEST_F(SheetExportFlow, UnmadeFolderOrZipWarnsAndTellsThePlayer) {
    open();
    for (bool zipped : {false, true}) {
        busy = {};
        tick("ZipCheckBox", zipped);
        // A null writer means that nothing could be created; the number left in `error` ends up in
        // the warning. The export must then stop before any capture and still hide the spinner.
        menu->export_writer_factory = [](const std::filesystem::path&, bool, int* error) {
            *error = 13;
            return std::unique_ptr<ExportWriter>();
        };
        LogCapture log;
        run("Limbs");
        EXPECT_EQ(log.warnings(), std::vector<std::string>{
                                      zipped ? "Export: could not create the ZIP file (error 13)."
                                             : "Export: could not create the export folder "
                                               "(error 13)."});
        EXPECT_EQ(notice(), "Could not export Limbs");
        EXPECT_TRUE(captures.empty());
        EXPECT_EQ(busy.hidden, 1);
    }
}

TEST_F(SheetExportFlow, TwoExportsInOneSecondBothSurviveWhole) {
    open();
    tick("AssetCheckBox", true);
    run("Clothing");
    run("Clothing");
    // Names end in the clock's seconds, so both runs want the same one. At second 1700000000 the
    // folders are Clothing_1700000000 and Clothing_1700000000_2.
    const std::string t = std::to_string(wall_clock.unix_seconds());
    EXPECT_EQ(exported(), (std::vector<std::string>{"Clothing_" + t, "Clothing_" + t + "_2"}));
    // Merged clothing is one picture, so a count of two would mean that the exports had shared a
    // folder.
    for (const auto& name : exported()) EXPECT_EQ(Files::list(root() / name).size(), 1u) << name;
}

TEST_F(SheetExportFlow, RootFollowsTheMachineAndUnknownNamesMakeNothing) {
    fake.folders.documents_folder = user.path() / "Documents";
    open();
    tick("AssetCheckBox", true);
    run("Limbs");
    EXPECT_EQ(fake.opener.opened,
              std::vector<std::filesystem::path>{user.path() / "Documents/PipaTavi/Exports"});
    LogCapture log;
    // The Limbs run has already used the spinner, so the counts start again before the unknown
    // name is tried.
    busy = {};
    run("Hats");
    EXPECT_EQ(log.warnings(), std::vector<std::string>{"Export: unknown category 'Hats'."});
    // An unknown category is turned away before the spinner appears, unlike a known one that is
    // empty.
    EXPECT_EQ(busy.shown, 0);
    EXPECT_TRUE(exported().empty());
}

TEST_F(SheetExportFlow, ExportButtonsStartTheirCategory) {
    open();
    tick("AssetCheckBox", true);
    // The sheet is reached through the Other tab and given a frame before the tap on its button.
    menu->_on_other_pressed();
    menu->_on_sheet_pressed();
    step_frames(1);
    tap(*node<Control>("ExportPetsBtn"));
    step_frames(MenuUI::SETTLE_FRAMES + 20);
    EXPECT_EQ(notice(), "Nothing to export in Pets");
    // Even an empty category shows the spinner, so a button connected twice would count two here.
    EXPECT_EQ(busy.shown, 1);  // wired once
}

}  // namespace
}  // namespace pt
