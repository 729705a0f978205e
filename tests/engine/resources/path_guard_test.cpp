/*
 * Checks the rules that keep file access under a chosen root, first for bare path text, then for
 * real folders with symbolic links, then for stored names with a folder prefix. The text check
 * comes first and needs no disk; resolve adds the links to it and gives an empty result on
 * refusal. The Paths test sets roots that are shared by the whole process, so it has to put them
 * back before it ends.
 */
#include "engine/resources/path_guard.hpp"

#include "engine/resources/paths.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using pt::PathGuard;

TEST(PathGuard, AcceptsOnlyPlainRelativePaths) {
    // A path is refused for its form even when it would stay inside: "a/.." names the root itself,
    // and "a//b" or "./a" are second spellings of a plain path. The string with a zero byte is
    // built with its length of 3, because a plain literal would stop at the zero and test just
    // "a".
    const std::string rejected[] = {
        "",
        "..",
        "../slot_1.json",
        "a/../../b",
        "a/..",
        "/etc/passwd",
        "//server/share",
        "a\\..\\..\\b",
        "..\\b",
        "C:/Windows",
        "user:x",
        "a//b",
        "a/",
        "./a",
        "a/./b",
        ".",
        std::string("a\0b", 3),
        "a\nb",
    };
    for (const std::string& path : rejected) {
        EXPECT_FALSE(PathGuard::is_safe_relative(path)) << path;
        // resolve has to apply the same text rule itself, so a caller that skips is_safe_relative
        // is still refused.
        EXPECT_FALSE(PathGuard::resolve("/tmp/root", path)) << path;
    }
    // Dots matter only when they make up a whole "." or ".." segment, so "...", "..a" and "a.."
    // are ordinary names.
    const std::string accepted[] = {
        "slot_1.json", "custom_assets/ca_1_2/asset_c1.png", "...", "..a", "a..", ".hidden",
        "é/ü.png",
    };
    for (const std::string& path : accepted) {
        EXPECT_TRUE(PathGuard::is_safe_relative(path)) << path;
        EXPECT_EQ(PathGuard::resolve("/tmp/root", path), fs::path("/tmp/root") / path) << path;
    }
}

TEST(PathGuard, RejectsSymbolicLinksThatLeaveTheRoot) {
    pt::testing::TempDir dir;
    const fs::path root = dir.path() / "root";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(root / "inner");
    fs::create_directories(outside);
    // Two links with opposite outcomes: escape points beside the root and must be refused, alias
    // points to a folder within it and must work.
    fs::create_directory_symlink(outside, root / "escape");
    fs::create_directory_symlink(root / "inner", root / "alias");
    fs::create_directory_symlink(root, dir.path() / "root_link");

    EXPECT_FALSE(PathGuard::resolve(root, "escape"));
    // The file does not exist yet, so the refusal must come from following the part of the path
    // that does exist, the link itself.
    EXPECT_FALSE(PathGuard::resolve(root, "escape/new_file.json"));
    EXPECT_TRUE(PathGuard::resolve(root, "alias/new_file.json"));
    // None of these folders exist. A path to be created later still resolves, which saving a new
    // file relies on.
    EXPECT_TRUE(PathGuard::resolve(root, "not/yet/made.json"));
    // A root reached through a link is fine; what counts is where the path ends up.
    EXPECT_TRUE(PathGuard::resolve(dir.path() / "root_link", "inner/x.json"));
    EXPECT_FALSE(PathGuard::resolve(dir.path() / "root_link", "escape/x.json"));
}

TEST(Paths, StoredFormsNameTheirFolderAndResolveUnderIt) {
    pt::testing::TempDir data;
    pt::testing::TempDir user;
    pt::Paths::set_data_root(data.path());
    pt::Paths::set_user_root(user.path());

    struct Case {
        const char* stored;
        std::optional<pt::StoredPath> parsed;
    };
    const Case cases[] = {
        {"data:sprites/character/shirts/s0070",
         pt::StoredPath{pt::Folder::Data, "sprites/character/shirts/s0070"}},
        {"user:custom_assets/ca_1_2/asset",
         pt::StoredPath{pt::Folder::User, "custom_assets/ca_1_2/asset"}},
        {"sprites/character/shirts/s0070", std::nullopt},
        {"user:", std::nullopt},
        {"user:../slot_1.json", std::nullopt},
        {"data:/etc/passwd", std::nullopt},
        {"USER:x", std::nullopt},
    };
    // The refused rows show the form: a lower-case prefix is required, something must follow it,
    // and that rest must pass the relative path rules.
    for (const Case& c : cases) {
        EXPECT_EQ(pt::Paths::parse_stored(c.stored), c.parsed) << c.stored;
    }
    EXPECT_EQ(pt::Paths::resolve_stored("data:sprites/a_c1.png"), data.path() / "sprites/a_c1.png");
    EXPECT_EQ(pt::Paths::resolve_stored("user:custom_assets/x"), user.path() / "custom_assets/x");
    EXPECT_EQ(pt::Paths::make_stored(pt::Folder::User, "custom_assets/x"), "user:custom_assets/x");
    EXPECT_TRUE(pt::Paths::is_user_stored("user:custom_assets/x"));
    EXPECT_FALSE(pt::Paths::is_user_stored("data:custom_assets/x"));
    EXPECT_EQ(pt::Paths::user_file("slot_1.json"), user.path() / "slot_1.json");
    EXPECT_FALSE(pt::Paths::user_file("../slot_1.json"));

    // A set root that does not exist yet is made for the user folder only.
    pt::Paths::set_user_root(user.path() / "nested/user");
    // Nothing else is called in between, so setting the root is what makes both missing levels,
    // nested and user.
    EXPECT_TRUE(fs::is_directory(user.path() / "nested/user"));

    // Back to the environment's choice.
    pt::Paths::set_data_root({});
    // An empty path drops the override. Without these two calls, later tests in the same process
    // would keep using this test's temporary folders.
    pt::Paths::set_user_root({});
    if (const char* env = std::getenv("PIPATAVI_DATA_DIR")) {
        EXPECT_EQ(pt::Paths::data_root(), fs::path(env));
    }
}

}  // namespace
