/*
 * Tests the player's settings over temporary folders, a fake audio device and a fake texture
 * loader. The tests put files in place, call start() to build a Settings that reads them, and then
 * look at its fields, the file on disk, the audio buses or the fake device. Audio and folders last
 * for the whole test, so a second start() acts like a restart of the game over the same files. The
 * menu background tests add three picture nodes for the settings to fill, place or hide.
 */
#include "game/shell/settings.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/audio.hpp"
#include "engine/platform/fake_audio_backend.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/picture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pt {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : audio(device) {}

    // Destroys the Settings of an earlier call before building the new one, so go on with the
    // newest reference only.
    Settings& start() {
        settings.emplace(audio, Settings::Folders{data.path(), user.path()}, &loader);
        return *settings;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and needs the void
    // return type.
    void write_user(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::write_atomic(user.path() / name, text));
    }
    // The one-byte content is no real sound: the tests depend on the file being there, not on
    // decoding it.
    void add_data_file(const std::string& relative) {
        std::filesystem::create_directories((data.path() / relative).parent_path());
        ASSERT_TRUE(Files::write_atomic(data.path() / relative, "x"));
    }
    std::string settings_file() {
        return Files::read(user.path() / "settings.json").value_or("<none>");
    }
    const AudioBus& bus(std::string_view name) { return *audio.buses().find(name); }

    // The order matters: audio is built from device, and settings comes last so that it is
    // destroyed before the audio, loader and folders it was given.
    testing::TempDir data, user;
    FakeAudioBackend device;
    Audio audio;
    FakeTextureLoader loader;
    std::optional<Settings> settings;
};

// A value of the wrong type counts as absent. Music then falls back to the older-style "volume"
// key and after that to 0.8, while sfx ignores "volume". Numbers out of range stay as stored (4.0,
// track 7), and a fractional track loses its fraction (2.9 gives 2). A file that does not parse
// gives all defaults, even for a value that stands whole before the break.
TEST_F(SettingsTest, ReadsTypedValuesAndKeepsThemUnclamped) {
    struct Case {
        const char* file;  // nullptr: no file
        double music, sfx;
        int track;
        bool colourblind;
    };
    // Two extremes: 10000 nested arrays must end in the defaults and not exhaust the stack, and a
    // valid file of over 1 MiB must still be read. Both strings have to outlive the table, which
    // keeps only pointers into them.
    const std::string deep(10000, '[');
    const std::string big = R"({"sfx_volume":0.25,"pad":")" + std::string(1 << 20, 'a') + "\"}";
    const Case cases[] = {
        {nullptr, 0.8, 0.8, -1, false},
        {R"({"volume":0.3})", 0.3, 0.8, -1, false},
        {R"({"volume":0.3,"music_volume":0.6})", 0.6, 0.8, -1, false},
        {R"({"music_volume":"0.5","volume":0.2})", 0.2, 0.8, -1, false},
        {R"({"music_volume":"0.5","sfx_volume":true})", 0.8, 0.8, -1, false},
        {R"({"track_override":7,"colourblind":true})", 0.8, 0.8, 7, true},
        {R"({"track_override":"x","colourblind":"yes"})", 0.8, 0.8, -1, false},
        {R"({"track_override":2.9,"music_volume":4})", 4.0, 0.8, 2, false},
        {"", 0.8, 0.8, -1, false},
        {"[]", 0.8, 0.8, -1, false},
        {R"({"music_volume":0.1,"sfx)", 0.8, 0.8, -1, false},
        {deep.c_str(), 0.8, 0.8, -1, false},
        {big.c_str(), 0.8, 0.25, -1, false},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that a failure in the large case does not print a megabyte.
        SCOPED_TRACE(c.file ? std::string(c.file).substr(0, 60) : "no file");
        std::filesystem::remove(user.path() / "settings.json");
        if (c.file) write_user("settings.json", c.file);
        Settings& s = start();
        EXPECT_DOUBLE_EQ(s.music_volume, c.music);
        EXPECT_DOUBLE_EQ(s.sfx_volume, c.sfx);
        EXPECT_EQ(s.track_override, c.track);
        EXPECT_EQ(s.colourblind, c.colourblind);
        // Reading the defaults must not create the file; only a setter writes it.
        if (!c.file) {
            EXPECT_FALSE(Files::exists(user.path() / "settings.json"));
        }
    }
}

TEST_F(SettingsTest, WritesTheFourKeysInOrderCompactly) {
    Settings& s = start();
    // 0.8 is already the value in effect, yet the call writes the file, with all four keys.
    EXPECT_TRUE(s.set_music_volume(0.8));
    EXPECT_EQ(settings_file(),
              R"({"music_volume":0.8,"sfx_volume":0.8,"track_override":-1,"colourblind":false})");
    // Setters clamp where reading does not: 1.7 becomes 1.0, and track 9 becomes 3, the last
    // index.
    s.set_sfx_volume(1.7);
    s.set_track_override(9);
    s.set_colourblind(true);
    EXPECT_EQ(settings_file(),
              R"({"music_volume":0.8,"sfx_volume":1.0,"track_override":3,"colourblind":true})");
    // JSON has no NaN, so it has to become a number, here 0.0, before it is written.
    s.set_music_volume(std::nan(""));
    s.reset_track_assignments();
    EXPECT_EQ(settings_file(),
              R"({"music_volume":0.0,"sfx_volume":1.0,"track_override":-1,"colourblind":true})");
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndAFailedWriteIsReported) {
    write_user("settings.json", "[]");
    Settings& s = start();
    // Captured only after start(), so the log holds what the setters report and not what reading
    // the file did.
    LogCapture log;
    EXPECT_TRUE(s.set_colourblind(true));
    EXPECT_EQ(Files::read(user.path() / "settings.json.bad").value_or(""), "[]");

    std::filesystem::remove(user.path() / "settings.json");
    // A directory in the file's place makes the write fail whatever rights the test runs with.
    std::filesystem::create_directory(user.path() / "settings.json");  // cannot be written
    log.clear();
    EXPECT_FALSE(s.set_music_volume(0.5));
    ASSERT_FALSE(log.warnings().empty());
    EXPECT_TRUE(log.warnings().back().starts_with("Settings: could not write"))
        << log.warnings().back();
    EXPECT_DOUBLE_EQ(s.music_volume, 0.5);  // in effect for the run all the same
}

TEST_F(SettingsTest, VolumesOnTheBusesInDecibels) {
    struct Case {
        double volume;
        float db;
        bool muted;
    };
    // Decibels are 20 * log10(volume): 0.5 gives -6.021. Zero would be minus infinity, so the
    // scale ends at -60 dB, which 0.001 reaches exactly; from there down the bus is muted, while
    // 0.0011 still sounds.
    const Case cases[] = {{0.8, -1.938f, false},    {0.5, -6.021f, false}, {0.001, -60.0f, true},
                          {0.0011, -59.17f, false}, {0.0, -60.0f, true},   {1.0, 0.0f, false}};
    Settings& s = start();
    EXPECT_NEAR(bus("Music").volume_db, -1.938f, 0.001f);  // the default, applied at start
    for (const Case& c : cases) {
        s.set_music_volume(c.volume);
        s.set_sfx_volume(c.volume);
        for (const char* name : {"Music", "SFX"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.volume));
            EXPECT_NEAR(bus(name).volume_db, c.db, 0.01f);
            EXPECT_EQ(bus(name).muted, c.muted);
        }
    }
    // A stored 4.0 plays at 0 dB and stays 4.0.
    write_user("settings.json", R"({"music_volume":4.0})");
    Settings& loud = start();
    EXPECT_DOUBLE_EQ(loud.music_volume, 4.0);
    // Unlimited, 4.0 would be about +12 dB; the limit applies to the bus, not to the stored value.
    EXPECT_FLOAT_EQ(bus("Music").volume_db, 0.0f);
}

TEST_F(SettingsTest, MusicFollowsTheContextOrTheOverride) {
    for (const auto& track : Settings::TRACKS) add_data_file(track.file);
    Settings& s = start();
    s.play_music_for("menu");
    EXPECT_EQ(s.current_track(), 3);
    EXPECT_EQ(device.music_starts, 1);
    s.play_music_for("menu");  // a playing track is not restarted
    s.play_music_for("settings");
    s.play_music_for("credits");  // same track as "settings"
    EXPECT_EQ(device.music_starts, 2);
    // Indexes count from 0 and file names from 1, so this is track 1.
    EXPECT_EQ(device.loaded_music, data.path() / "sound/Track 2.ogg");
    // The override takes effect at once, without another play_music_for: this is the third start,
    // and "intro" below adds none.
    s.set_track_override(2, "menu");
    EXPECT_EQ(s.current_track(), 2);
    s.play_music_for("intro");  // the override holds for every screen
    EXPECT_EQ(s.current_track(), 2);
    EXPECT_EQ(device.music_starts, 3);
    s.play_music_for("nowhere");
    EXPECT_EQ(s.current_track(), 2);
    s.reset_track_assignments();
    s.play_music_for("nowhere");  // a context without a track stops the music
    EXPECT_EQ(s.current_track(), -1);
    EXPECT_FALSE(audio.music().is_playing());

    std::filesystem::remove(data.path() / "sound/Track 1.ogg");
    // Starts a track that still has its file, so that "intro" has music to stop.
    s.play_music_for("menu");
    s.play_music_for("intro");  // missing file: stops
    EXPECT_EQ(s.current_track(), -1);
    EXPECT_FALSE(audio.music().is_playing());
    EXPECT_EQ(Settings::track_name(0), "Track 1");
    EXPECT_EQ(Settings::track_name(4), "");

    // Stored override out of range: no screen has music.
    write_user("settings.json", R"({"track_override":7})");
    // The stored 7 stays an override though no such track exists, so "menu" falls silent and does
    // not return to its own track 3.
    Settings& odd = start();
    odd.play_music_for("menu");
    EXPECT_EQ(odd.current_track(), -1);
}

TEST_F(SettingsTest, EffectsPlayOnlyWhenTheirFileExists) {
    add_data_file("sound/Press SF.wav");
    Settings& s = start();
    s.play_sfx("press");
    s.play_sfx("back");     // its file is missing: silent
    s.play_sfx("unknown");  // no such key
    // Only "press" reaches the device; the other two calls must leave no event at all.
    EXPECT_EQ(device.channel_events, std::vector<std::string>{"play 0"});
}

class MenuBackgroundTest : public SettingsTest {
protected:
    // The pictures differ in width so that a test can tell from the texture which one was loaded:
    // 2 for the default, 3 for three_a.
    void SetUp() override {
        loader.add_file("data/Backgrounds/bg2.png", Image::blank(2, 2));
        loader.add_file("data/Backgrounds/three_a.png", Image::blank(3, 3));
        for (int i = 0; i < 3; ++i) {
            auto node = std::make_unique<Picture>("L" + std::to_string(i));
            node->set_bounds(0, 0, 1920, 1080);
            nodes.push_back(std::move(node));
        }
    }
    // Borrowed pointers in layer order; nodes keeps the ownership.
    std::vector<Node*> layers() { return {nodes[0].get(), nodes[1].get(), nodes[2].get()}; }

    std::vector<std::unique_ptr<Picture>> nodes;
};

TEST_F(MenuBackgroundTest, OneLayerShowsTheFirstNodeAndHidesTheOthers) {
    write_user("menu_bg.json",
               R"({"layers":["data:data/Backgrounds/three_a.png"],"applied_colours":["ff000080"],)"
               R"("sx":1.5,"sy":2,"ox":50,"oy":-20})");
    // The node's own resting place, to which the pan is added: -210 + 50 = -160 across and 0 - 20
    // = -20 down.
    nodes[0]->set_key("bg_home", Vector2(-210, 0));
    start().apply_menu_background(layers());
    EXPECT_TRUE(nodes[0]->visible());
    EXPECT_FALSE(nodes[1]->visible());
    EXPECT_FALSE(nodes[2]->visible());
    ASSERT_TRUE(nodes[0]->texture);
    EXPECT_EQ(nodes[0]->texture->width(), 3);
    // The colour string is red, green, blue, alpha in hex, so the final 80 is 128 of 255.
    EXPECT_EQ(nodes[0]->modulate(), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(nodes[0]->scale(), Vector2(1.5f, 2.0f));
    // The middle of the 1920 x 1080 node, so scaling grows it evenly to all sides.
    EXPECT_EQ(nodes[0]->pivot(), Vector2(960, 540));
    EXPECT_EQ(nodes[0]->rect().position, Vector2(-160, -20));  // its fitted home plus the pan
}

TEST_F(MenuBackgroundTest, MissingOrBrokenFilesGiveTheDefaultLayer) {
    for (const char* file : {"", "[]", "{\"layers\":3,\"sx\":\"big\"}", "{\"layers\":[]}"}) {
        SCOPED_TRACE(file);
        write_user("menu_bg.json", file);
        // Cleared so that a picture left by the case before cannot pass for the default.
        for (auto& n : nodes) n->texture = nullptr;
        start().apply_menu_background(layers());
        ASSERT_TRUE(nodes[0]->texture);
        EXPECT_EQ(nodes[0]->texture->width(), 2);
        EXPECT_EQ(nodes[0]->scale(), Vector2(1, 1));
        EXPECT_EQ(nodes[0]->modulate(), Color::white());
        EXPECT_FALSE(nodes[1]->visible());
    }
}

TEST_F(MenuBackgroundTest, PathsStayInsideTheirFolders) {
    // A real picture in the per-user folder, and one just outside it.
    Image red = Image::blank(5, 4);
    std::filesystem::create_directories(user.path() / "bgs");
    ASSERT_TRUE(save_png(red, user.path() / "bgs/mine.png"));
    // The temporary folder's name is part of the file name, which keeps it distinct in the shared
    // parent folder.
    const std::string outside = user.path().filename().string() + "_outside.png";
    // The picture really exists out there, so a node left unchanged shows that the path was
    // refused and not that the file was missing.
    ASSERT_TRUE(save_png(red, user.path().parent_path() / outside));
    write_user("menu_bg.json", R"({"layers":["user:bgs/mine.png","user:../)" + outside +
                                   R"(","/etc/passwd"],"applied_colours":["white"]})");
    // Its width of 7 matches no other picture, and comparing the pointer shows that the texture
    // was not replaced.
    auto keep = Texture::create(Image::blank(7, 7));
    nodes[1]->texture = keep;
    nodes[2]->texture = keep;
    start().apply_menu_background(layers());
    ASSERT_TRUE(nodes[0]->texture);
    EXPECT_EQ(nodes[0]->texture->width(), 5);
    EXPECT_EQ(nodes[0]->modulate(), Color::white());  // "white" is not a colour string
    // Pictures that may not be loaded leave the node's picture, and the node is shown.
    EXPECT_EQ(nodes[1]->texture, keep);
    EXPECT_EQ(nodes[2]->texture, keep);
    EXPECT_TRUE(nodes[2]->visible());
    // It lies outside the temporary folder, so the test removes it itself.
    std::filesystem::remove(user.path().parent_path() / outside);
}

}  // namespace
}  // namespace pt
