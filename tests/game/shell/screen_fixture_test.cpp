/*
 * Checks the screen fixture itself by driving a small made-up screen and a delayed save through
 * it. SampleScreen creates its nodes in the constructor and connects them in on_ready, so a test
 * has to show() it before input can have an effect. The first test then sends taps, a drag and
 * typed text and reads the results from the nodes. The second uses no screen and steps the tree
 * until the game's services write a save file.
 */
#include "tests/game/shell/screen_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"

namespace pt {
namespace {

// A small screen built and wired the way the game's screens are: nodes by name, wiring from
// the screen root, services reached through GameServices. "Status" follows a drag.
class SampleScreen : public Control {
public:
    explicit SampleScreen(GameServices& services) : Control("Sample"), _services(services) {
        set_bounds(0, 0, 1920, 1080);
        make<Button>("Ok", "OK")->set_bounds(100, 100, 200, 80);
        auto* status = make<Label>("Status", "Waiting");
        status->set_bounds(100, 300, 300, 60);
        status->set_mouse_filter(MouseFilter::Stop);
        make<LineEdit>("Name")->set_bounds(100, 500, 400, 80);
    }

protected:
    void on_ready() override {
        auto* ok = dynamic_cast<BaseButton*>(find_child("Ok"));
        auto* status = dynamic_cast<Label*>(find_child("Status"));
        if (!ok || !status) return;
        ok->pressed.connect(this, [this, status] {
            status->set_text("Slot " + std::to_string(_services.game().active_character_slot));
        });
        status->gui_input.connect(this, [this, status](InputEvent& e) {
            // The grab offset keeps the label under the pointer where it was pressed. Pressed at
            // its centre (250, 330) with its corner at (100, 300), the offset is (150, 30), so a
            // move to (370, 370) puts the corner at (220, 340).
            if (e.is_press()) _grab = e.position - status->rect().position;
            // Set by a press and kept until a release, so moves without a press leave the label
            // alone.
            _dragging = (_dragging || e.is_press()) && !e.is_release();
            if (_dragging && e.type == InputType::PointerMove)
                status->set_bounds(RectF(e.position - _grab, status->size()));
        });
    }

private:
    GameServices& _services;
    Vector2 _grab;
    bool _dragging = false;
};

using ScreenFixtureTest = testing::ScreenFixture;

TEST_F(ScreenFixtureTest, TapDragAndTypeReachTheScreensNodes) {
    show(std::make_unique<SampleScreen>(services()));
    auto* status = node<Label>("Status");
    auto* name = node<LineEdit>("Sample/Name");
    ASSERT_TRUE(status && name && node<Button>("Ok"));
    EXPECT_EQ(node<Label>("Ok"), nullptr);  // found, but not a label

    tap(*node<Button>("Ok"));
    step();
    EXPECT_EQ(status->text(), "Slot " + std::to_string(services().game().active_character_slot));

    const Vector2 before = status->rect().position;
    drag(*status, {120, 40});
    step();
    EXPECT_EQ(status->rect().position, before + Vector2(120, 40));

    tap(*name);
    // The last letter is two bytes in UTF-8 but goes out as a single text event.
    type("Pipá");
    EXPECT_EQ(name->text(), "Pipá");
}

TEST_F(ScreenFixtureTest, StepRunsTheServicesOnTheFixedClock) {
    GameManager& game = services().game();
    game.load_slot(3)["name"] = "Debounced";
    game.request_save();
    // 0.1 s is 6 frames, too soon for the requested save; the next 30 frames bring the total to
    // 0.6 s, by which time it must be on disk.
    step(0.1);
    EXPECT_TRUE(game.save_pending());
    step(0.5);
    EXPECT_FALSE(game.save_pending());
    EXPECT_NE(testing::read_text(game.slot_path(3)).find("Debounced"), std::string::npos);
}

}  // namespace
}  // namespace pt
