/*
 * Checks what XdgFolderOpener hands to xdg-open, using a scripted program that records its
 * arguments. The opener starts the program and returns, so each test that reads the record waits
 * for it first. The last test takes the program away and checks the logged warning instead.
 */
#include "engine/platform/xdg_folder_opener.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/platform/fake_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

TEST(XdgFolderOpener, PassesTheFolderAsOneUnchangedArgument) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("xdg-open");
    const auto folder = dir.path() / testing::AWKWARD_NAME;
    std::filesystem::create_directories(folder);

    XdgFolderOpener opener;
    ASSERT_TRUE(opener.open_folder(folder));
    // The script writes its record while it runs; reading before it has ended could find nothing
    // or only part.
    opener.wait();
    EXPECT_EQ(programs.arguments("xdg-open"), std::vector<std::string>{folder.string()});
}

TEST(XdgFolderOpener, RelativeFolderIsMadeAbsoluteSoItIsNeverReadAsAnOption) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("xdg-open");

    XdgFolderOpener opener;
    // From a current folder /work the argument becomes /work/--help, which starts with a slash and
    // not with a dash.
    ASSERT_TRUE(opener.open_folder("--help"));
    opener.wait();
    EXPECT_EQ(programs.arguments("xdg-open"),
              std::vector<std::string>{(std::filesystem::current_path() / "--help").string()});
}

TEST(XdgFolderOpener, WithoutXdgOpenItSaysSo) {
    testing::TempDir dir;
    // PATH holds only the empty test folder, so an xdg-open installed on the machine cannot be
    // found.
    testing::FakePrograms programs(dir.path() / "bin", /*keep_system_path=*/false);
    LogCapture log;
    XdgFolderOpener opener;
    EXPECT_FALSE(opener.open_folder(dir.path()));
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Cannot open a folder: xdg-open is not installed"});
}

}  // namespace
}  // namespace pt
