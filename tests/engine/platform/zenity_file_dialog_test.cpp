/*
 * Checks the file dialog that runs zenity as a child process and turns its exit code and output
 * into a FileDialogAnswer. A scripted zenity prints a fixed path or exits with a fixed code, and
 * records the arguments it was given. show only starts the program; the callback runs later, from
 * poll or wait. Answer parsing, filter parsing and argument building are also called directly,
 * without a process.
 */
#include "engine/platform/zenity_file_dialog.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/platform/fake_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

FileDialogOptions png_picker() {
    FileDialogOptions options;
    options.title = "Choose an image";
    options.filters = {"*.png ; PNG Images"};
    return options;
}

TEST(ZenityFileDialog, ChosenPathWithAwkwardCharactersComesBackUnchanged) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("zenity");
    const std::string chosen = (dir.path() / (testing::AWKWARD_NAME + ".png")).string();
    // The added line break imitates the one that ends zenity's output; the expected path is
    // without it.
    programs.set_output("zenity", chosen + "\n");

    ZenityFileDialog dialog;
    ASSERT_TRUE(dialog.offers(FileDialogMode::open_file));
    FileDialogOptions options = png_picker();
    options.title = testing::AWKWARD_NAME;
    options.start_folder = dir.path() / testing::AWKWARD_NAME;
    std::vector<FileDialogAnswer> answers;
    ASSERT_TRUE(dialog.show(options, [&](const FileDialogAnswer& a) { answers.push_back(a); }));
    EXPECT_TRUE(answers.empty());  // the answer comes later, on the main loop
    // Waits for the program to end and delivers the answer, so the callback has run when this
    // returns.
    dialog.wait();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].chosen);
    EXPECT_EQ(answers[0].paths, std::vector<std::string>{chosen});
    // The slash added after the start folder makes it a place to open in and not a file name to
    // select.
    EXPECT_EQ(programs.arguments("zenity"),
              (std::vector<std::string>{
                  "--file-selection", "--title=" + testing::AWKWARD_NAME,
                  "--filename=" + (dir.path() / testing::AWKWARD_NAME).string() + "/",
                  "--file-filter=PNG Images | *.png"}));
}

TEST(ZenityFileDialog, CancelAndFailureAnswerWithNothingChosen) {
    struct Case {
        int exit_code;
        std::string output;
    };
    // Success needs both exit code 0 and a path. With code 5 the printed path is ignored, and with
    // code 0 a lone line break leaves an empty name, which counts as nothing chosen.
    const Case cases[] = {{1, ""}, {0, ""}, {0, "\n"}, {5, "/tmp/x.png\n"}, {255, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit_code);
        const FileDialogAnswer a = ZenityFileDialog::parse_answer(c.exit_code, c.output);
        EXPECT_FALSE(a.chosen);
        EXPECT_TRUE(a.paths.empty());
    }
    // Only the one closing line break is zenity's; blanks belong to the name.
    EXPECT_EQ(ZenityFileDialog::parse_answer(0, "/tmp/a b .png \n").paths,
              std::vector<std::string>{"/tmp/a b .png "});

    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("zenity");
    programs.set_exit_code("zenity", 1);
    ZenityFileDialog dialog;
    std::optional<FileDialogAnswer> answer;
    int calls = 0;
    ASSERT_TRUE(dialog.show(png_picker(), [&](const FileDialogAnswer& a) {
        answer = a;
        ++calls;
    }));
    // Stands in for the main loop: each pass polls once and pauses 1 ms, giving up after at least
    // 5 seconds.
    for (int i = 0; i < 5000 && calls == 0; ++i) {
        dialog.poll();
        ::usleep(1000);
    }
    // One more poll after the answer shows that the callback is not called a second time.
    dialog.poll();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->chosen);
}

TEST(ZenityFileDialog, WithoutZenityNoDialogIsOffered) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin", /*keep_system_path=*/false);
    ZenityFileDialog dialog;
    bool called = false;
    EXPECT_FALSE(dialog.offers(FileDialogMode::open_file));
    EXPECT_FALSE(dialog.show(png_picker(), [&](const FileDialogAnswer&) { called = true; }));
    // No program was started, so this must return without waiting and without calling back.
    dialog.wait();
    EXPECT_FALSE(called);
}

TEST(ZenityFileDialog, DesktopOffersNoSaveDialog) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("zenity");
    ZenityFileDialog dialog;
    FileDialogOptions save = png_picker();
    save.mode = FileDialogMode::save_file;
    save.file_name = "PipaTavi_2026-01-01_09-07-05.png";
    // zenity is on PATH here, so the refusal comes from the save mode and not from a missing
    // program.
    EXPECT_FALSE(dialog.offers(FileDialogMode::save_file));
    EXPECT_FALSE(dialog.show(save, [](const FileDialogAnswer&) {}));
    EXPECT_FALSE(programs.ran("zenity"));
}

TEST(FileFilter, PatternsAndDescription) {
    struct Case {
        std::string text;
        std::vector<std::string> patterns;
        std::string description;
    };
    // Patterns may be separated by commas or blanks. Without a semicolon the whole text also
    // serves as the description, and a filter may end up with no patterns at all.
    const Case cases[] = {
        {"*.png ; PNG Images", {"*.png"}, "PNG Images"},
        {"*.png, *.jpg;Pictures", {"*.png", "*.jpg"}, "Pictures"},
        {"*.png *.webp", {"*.png", "*.webp"}, "*.png *.webp"},
        {" ; Nothing", {}, "Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FileFilter f = FileFilter::parse(c.text);
        EXPECT_EQ(f.patterns, c.patterns);
        EXPECT_EQ(f.description, c.description);
    }
    FileDialogOptions options;
    // zenity separates name and patterns with a bar, so the bar inside "a|b" is replaced by a
    // slash. The second filter has no patterns and yields no argument; the unset title and start
    // folder yield none either.
    options.filters = {"*.png ; a|b", " ; Nothing"};
    EXPECT_EQ(ZenityFileDialog::arguments(options),
              (std::vector<std::string>{"--file-selection", "--file-filter=a/b | *.png"}));
}

}  // namespace
}  // namespace pt
