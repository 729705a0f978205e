// The shell's services together on the game's own services: one tap is one ripple, one
// sound and one squeeze.
#include "tests/game/shell/screen_fixture.hpp"

#include "engine/ui/button.hpp"
#include "game/shell/ui_overlay.hpp"

namespace pt {
namespace {

class ShellServicesTest : public testing::ScreenFixture {};

TEST_F(ShellServicesTest, OneTouchGivesOneRippleOneSoundAndOneSqueeze) {
    auto screen = std::make_unique<Control>("Screen");
    auto* button = screen->make<PictureButton>("SaveBtn");
    button->set_bounds(400, 300, 200, 100);
    show(std::move(screen));
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    const std::size_t events_before = fake.sound_device.channel_events.size();

    press(centre(*button), 1, true);
    EXPECT_EQ(services().overlay().ripples().list().size(), 1u);
    step_frames(4);
    EXPECT_LT(button->scale().x, 1.0f);
    release(centre(*button), 1, true);
    step(0.3);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(button->scale().x, 1.0f);
    const bool has_sound = std::filesystem::exists(data_folder() / "sound/Press SF.wav");
    EXPECT_EQ(fake.sound_device.channel_events.size() - events_before, has_sound ? 1u : 0u);
}

}  // namespace
}  // namespace pt
