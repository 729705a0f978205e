// The main menu's settings popup and its sounds, over the real settings service.
#include "game/shell/main_menu.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/range.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/settings.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"

namespace pt {
namespace {

// Puts a real main menu on screen over the real settings service and reaches its controls by name.
// The helpers read the outcome from three places: the Settings object, the settings file on disk
// and the fake sound device.
class MainMenuSettingsTest : public testing::ScreenFixture {
protected:
    // The builder returns a base pointer, so ownership is released, cast and handed on to show.
    // Set-up is spread over frames, and the loop stops after 30 of them so that a stuck menu fails
    // the test instead of hanging it.
    MainMenu* open() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = MainMenu::build(ctx);
        MainMenu* menu = show(std::unique_ptr<MainMenu>(static_cast<MainMenu*>(root.release())));
        for (int i = 0; i < 30 && !menu->is_set_up(); ++i) step_frames(1);
        EXPECT_TRUE(menu->is_set_up());
        return menu;
    }
    Settings& settings() { return services().settings(); }
    std::filesystem::path settings_file() const { return user_file(Settings::FILE_NAME); }
    bool has_data(const char* path) const { return std::filesystem::exists(data_folder() / path); }
    // Adds up the starts of all channels, so it does not matter which channel a sound was given.
    // Tests compare the sum before and after an action.
    int sounds_started() const {
        int n = 0;
        for (int i = 0; i < fake.sound_device.channel_count(); ++i)
            n += fake.sound_device.channel(i).start_count;
        return n;
    }
    // Inside the menu, so a control of the same name elsewhere is never taken.
    template <class T = Control>
    T* in_menu(const char* name) {
        Node* menu = tree.root()->find_child("MainMenu");
        return menu ? dynamic_cast<T*>(menu->find_child(name)) : nullptr;
    }
    // Emits the signal directly, past input dispatch, so the sound feedback of a real tap does not
    // run; use tap where that matters. The ASSERT leaves this helper only, not the calling test.
    void press(const char* name) {
        auto* b = in_menu<BaseButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->pressed.emit();
    }
    Range* slider(const char* name) { return node<Range>(name); }
    DropDown* tracks() { return node<DropDown>("SoundtrackOption"); }
    BaseButton* filter() { return node<BaseButton>("ColourBlind"); }
};

TEST_F(MainMenuSettingsTest, OpeningShowsTheStoredValuesAndWritesNothing) {
    open();
    ASSERT_NE(tracks(), nullptr);
    ASSERT_EQ(tracks()->items().size(), 5u);
    EXPECT_EQ(tracks()->items()[0], "Default (per menu)");
    EXPECT_EQ(tracks()->items()[4], "Track 4");
    // The values go straight into the object and the file is deleted, so a file that exists after
    // opening can only have been written by the popup. Filling the sliders must therefore not run
    // the handlers that save a change.
    settings().music_volume = 0.3;
    settings().sfx_volume = 0.6;
    settings().track_override = 2;
    settings().colourblind = true;
    std::filesystem::remove(settings_file());
    services().screen_fit().pad = {210, 0};
    press("MainSettings");
    EXPECT_TRUE(node<Control>("SettingsPopup")->visible());
    EXPECT_FALSE(node<Control>("TOSPanel")->visible());
    EXPECT_DOUBLE_EQ(slider("VolumeSlider")->value(), 0.3);
    EXPECT_DOUBLE_EQ(slider("SFXSlider")->value(), 0.6);
    // Row 0 is the default, so override 2 is shown on row 3 and an override of -1 on row 0.
    EXPECT_EQ(tracks()->selected(), 3);
    EXPECT_TRUE(filter()->is_pressed());
    EXPECT_FALSE(std::filesystem::exists(settings_file())) << "opening wrote the settings";
    auto* dim = dynamic_cast<Control*>(node<Control>("SettingsPopup")->get_node("Dim"));
    ASSERT_NE(dim, nullptr);
    // The dim has to reach 210 past the popup on both sides to cover the padded part of the screen
    // too.
    EXPECT_EQ(dim->offset(0), -210);
    EXPECT_EQ(dim->offset(2), 210);

    // A soundtrack stored past the list stays as it was until the player picks one.
    press("CloseBtn");
    // The five rows cover overrides -1 to 3, so 7 has no row. Opening must neither clamp it nor
    // save a replacement.
    settings().track_override = 7;
    press("MainSettings");
    EXPECT_EQ(settings().track_override, 7);
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(MainMenuSettingsTest, EachChangeTakesEffectAndIsSavedAtOnce) {
    open();
    press("MainSettings");
    slider("VolumeSlider")->set_value(0.25);
    EXPECT_DOUBLE_EQ(settings().music_volume, 0.25);
    // No frame is stepped between the change and the read, so the save has to happen inside the
    // change handler; a delayed one would fail here.
    EXPECT_NE(testing::read_text(settings_file()).find("\"music_volume\":0.25"), std::string::npos);
    slider("SFXSlider")->set_value(0.5);
    EXPECT_DOUBLE_EQ(settings().sfx_volume, 0.5);
    filter()->set_pressed(true);
    EXPECT_TRUE(settings().colourblind);
    EXPECT_NE(testing::read_text(settings_file()).find("\"colourblind\":true"), std::string::npos);

    // Emitting the signal stands for the player's pick: row 3 is stored as 3 - 1 = 2.
    tracks()->item_selected.emit(3, "Track 3");
    EXPECT_EQ(settings().track_override, 2);
    press("ResetTracksBtn");
    EXPECT_EQ(settings().track_override, -1);
    EXPECT_EQ(tracks()->selected(), 0);
    EXPECT_NE(testing::read_text(settings_file()).find("\"track_override\":-1"), std::string::npos);
}

TEST_F(MainMenuSettingsTest, TheSettingsTrackPlaysWhileOpenAndTheMenuTrackAfter) {
    if (!has_data("sound/Track 2.ogg") || !has_data("sound/Track 4.ogg"))
        GTEST_SKIP() << "no music in the data folder";
    open();
    // Tracks count from 0 here, so 3 is "Track 4" for the menu and 1 is "Track 2" for the settings
    // popup.
    EXPECT_EQ(settings().current_track(), 3);
    press("MainSettings");
    EXPECT_EQ(settings().current_track(), 1);
    // Picking the default while the popup is open must keep the popup's own track, not jump to the
    // menu's.
    tracks()->item_selected.emit(0, "Default (per menu)");
    EXPECT_EQ(settings().current_track(), 1);
    press("CloseBtn");
    EXPECT_EQ(settings().current_track(), 3);
    EXPECT_FALSE(node<Control>("SettingsPopup")->visible());
}

TEST_F(MainMenuSettingsTest, NavigationPlaysOneSpecialSound) {
    if (!has_data("sound/Special SF.wav")) GTEST_SKIP() << "no sounds in the data folder";
    // Both buttons lead to other screens, which have to be registered before they are pressed.
    register_shell_screens(services().screens());
    open();
    // A real press on the credits button: the feedback's sound, and none from the handler.
    int before = sounds_started();
    tap(*in_menu("MainCred"));
    step_frames(1);
    EXPECT_EQ(sounds_started(), before + 1);
    // The studio button is one the feedback leaves silent: its handler plays the sound.
    before = sounds_started();
    press("MainStudio");
    EXPECT_EQ(sounds_started(), before + 1);
}

TEST_F(MainMenuSettingsTest, TheTermsBoxIsCentredOnTheVisibleScreen) {
    open();
    services().screen_fit().pad = {210, 0};
    press("MainSettings");
    press("TOSBtn");
    auto* terms = node<Control>("TOSPanel");
    ASSERT_TRUE(terms->visible());
    auto* box = dynamic_cast<Control*>(terms->get_node("Box"));
    const ScreenFit& fit = services().screen_fit();
    // Offsets are measured from the design area, which starts one pad inside the visible screen,
    // so the pad comes off the screen's centre before half the box does. The result is rounded to
    // whole units.
    const Vector2 want = fit.screen_size() * 0.5f - fit.pad - box->size() * 0.5f;
    EXPECT_FLOAT_EQ(box->offset(0), std::round(want.x));
    EXPECT_FLOAT_EQ(box->offset(1), std::round(want.y));
    press("BackBtn");
    EXPECT_FALSE(terms->visible());
    EXPECT_TRUE(node<Control>("SettingsPopup")->visible());
}

TEST_F(MainMenuSettingsTest, TheOpenPopupCoversTheBannerOnceItIsBackHome) {
    MainMenu* menu = open();
    // Home again, the banner rises a layer; the popup over it must still take the taps.
    press("MainBar");
    step(0.4);
    press("MainBar");
    step(0.4);
    // Confirms the banner really has risen; without that, the tap below would prove nothing.
    ASSERT_EQ(node<Control>("MainBarWhole")->z_index(), 1);
    press("MainSettings");
    tap(*node<Control>("Dot3"));
    // About 1.3 seconds have run since set-up, well under the banner's five-second period, so an
    // index other than 0 could only come from the tap.
    step(0.5);
    EXPECT_EQ(menu->carousel().index(), 0) << "a dot under the settings popup took the tap";
    EXPECT_TRUE(node<Control>("SettingsPopup")->visible());
}

}  // namespace
}  // namespace pt
