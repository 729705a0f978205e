/*
 * Covers how the user's pictures and documents folders are found and how the export code chooses
 * among them. The text parser is tested first on plain strings, then the lookup through HOME and
 * XDG_CONFIG_HOME with real files in a temporary folder. The export tests replace the system with
 * fakes and vary one answer at a time. Environment variables and the user root belong to the whole
 * process, so the tests that change them also put them back.
 */
#include "engine/platform/xdg_system_folders.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/export_folder.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/paths.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using std::filesystem::path;

TEST(XdgSystemFolders, ParsesOneFolderOfAUserDirsFile) {
    const path home = "/home/ana";
    struct Case {
        std::string text;
        std::optional<path> folder;
    };
    // Paths come out tidied: a closing or doubled slash disappears, and "/home/ana/." counts as
    // the home folder itself. When a key is assigned twice the last line wins, so a and then b
    // gives b. $HOME is replaced only as a whole path part, which is why "$HOMEPictures" gives
    // nothing.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home / "Pictures"},
        {"  XDG_PICTURES_DIR = \"/srv/pics/\"", path("/srv/pics")},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pics\"\n", home / "My \"Best\" Pics"},
        {"XDG_PICTURES_DIR=\"$HOME//Pictures\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", home / "b"},
        // switched off: the home folder itself
        {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"/home/ana/.\"\n", std::nullopt},
        // not named, or named in a form the file does not allow
        {"", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR_OLD=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEPictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XdgSystemFolders::parse(c.text, "XDG_PICTURES_DIR", home), c.folder);
    }
}

// Sets or unsets an environment variable for one scope and restores it at the end. Nested guards
// unwind in reverse order, so an inner one gives back what the outer one had set.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : _name(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        // A variable that was not set before is removed again; setting it to an empty text would
        // leave it present.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

// Documents gets a usable folder while pictures names the home folder, so one file covers both a
// found and a switched-off entry.
void write_user_dirs(const path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "# written by a test\n"
                           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                           "XDG_PICTURES_DIR=\"$HOME\"\n";
}

TEST(XdgSystemFolders, FindsTheFileThroughTheEnvironment) {
    testing::TempDir dir;
    const path home = dir.path() / "home";
    // Stays in force for the whole test, while each block below sets its own XDG_CONFIG_HOME.
    EnvVar home_var("HOME", home.string());
    {
        // Default place: ~/.config/user-dirs.dirs
        EnvVar config("XDG_CONFIG_HOME", std::nullopt);
        write_user_dirs(home / ".config" / "user-dirs.dirs");
        const XdgSystemFolders folders = XdgSystemFolders::from_environment();
        EXPECT_EQ(folders.config_file(), home / ".config" / "user-dirs.dirs");
        EXPECT_EQ(folders.documents(), home / "Documents");
        EXPECT_EQ(folders.pictures(), std::nullopt);  // switched off: names $HOME
    }
    {
        EnvVar config("XDG_CONFIG_HOME", (dir.path() / "elsewhere").string());
        // Created before the file exists; the same object must find the documents folder once the
        // file is written.
        const XdgSystemFolders folders = XdgSystemFolders::from_environment();
        EXPECT_EQ(folders.documents(), std::nullopt);  // no file there
        write_user_dirs(dir.path() / "elsewhere" / "user-dirs.dirs");
        EXPECT_EQ(folders.documents(), home / "Documents");  // read on each ask
    }
    {
        EnvVar config("XDG_CONFIG_HOME", "relative/config");  // must be ignored
        EXPECT_EQ(XdgSystemFolders::from_environment().config_file(),
                  home / ".config" / "user-dirs.dirs");
    }
}

TEST(ExportFolder, PicturesElseDocumentsElseTheUserFolder) {
    testing::TempDir user;
    Paths::set_user_root(user.path());
    FakeSystemFolders folders;
    folders.pictures_folder = "/p";
    folders.documents_folder = "/d";
    EXPECT_EQ(export_base_folder(folders), path("/p"));
    folders.pictures_folder.reset();
    EXPECT_EQ(export_base_folder(folders), path("/d"));
    folders.documents_folder.reset();
    EXPECT_EQ(export_base_folder(folders), user.path());
    // Clears the process-wide root, so later tests do not point into a temporary folder that is
    // gone.
    Paths::set_user_root({});
}

TEST(ExportFolder, SaveDialogOnlyOnPhonesThatOfferOne) {
    FakePlatform fake;
    // Taken once, before the fakes change. The loop relies on the platform referring to them, so
    // that each new setting is seen through it.
    const Platform platform = fake.platform();
    // Offering the open dialog throughout shows that it does not count as a save dialog.
    fake.dialogs.open_offered = true;
    for (bool mobile : {false, true}) {
        for (bool save : {false, true}) {
            fake.device.mobile = mobile;
            fake.dialogs.save_offered = save;
            // Of the four combinations only a mobile device with a save dialog gives true.
            EXPECT_EQ(exports_use_save_dialog(platform.device, platform.dialogs), mobile && save);
        }
    }
    EXPECT_EQ(platform.photo_picker, nullptr);
}

}  // namespace
}  // namespace pt
