/*
 * Runs ButtonBounce in a small scene tree, feeding it taps and 10 ms frames and watching the
 * sounds it asks for and the scale of the buttons. The bounce exists before a test adds its
 * buttons, and its sound callback appends to one list that keeps growing until a test clears it.
 * Tests that tap run a frame after adding buttons and before the first input.
 */
#include "game/shell/button_bounce.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/ui_style.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

class ButtonBounceTest : public testing::UiFixture {
protected:
    ButtonBounceTest() : bounce(tree, [this](std::string_view s) { sounds.emplace_back(s); }) {}

    // The rectangle is the same for each button, so buttons made here lie exactly on top of each
    // other and a tap at (150, 130) lands in the middle of the topmost visible one.
    PictureButton* picture_button(Node* parent, const std::string& name) {
        auto b = std::make_unique<PictureButton>(name);
        b->set_bounds(100, 100, 100, 60);
        // The parent takes ownership; the returned pointer is good only while the tree, or whoever
        // removed the node, keeps it alive.
        return parent->add(std::move(b));
    }
    // The smallest scale the button reaches over `seconds`, stepping 10 ms frames.
    float least_scale_over(Control& c, double seconds) {
        // Starts from the current scale, so the result can never be above the scale at the call.
        float least = c.scale().x;
        for (double t = 0; t < seconds; t += 0.01) {
            frame(0.01);
            least = std::min(least, c.scale().x);
        }
        return least;
    }

    // Declared before bounce because members are built in this order and destroyed in reverse: the
    // callback given to bounce writes into this list, which must outlive it.
    std::vector<std::string> sounds;
    ButtonBounce bounce;
};

// Small differences in a name change the answer: "poseback" is a back button but "poseback2" is
// silent, "X" goes back but "XBtn" presses, and PosUp is silent while PoseBtn presses.
// BackImportBtn and MainBackground show that containing "Back" is not enough.
TEST_F(ButtonBounceTest, PressSoundByName) {
    struct Case {
        const char* name;
        bool special;
        const char* sound;
    };
    const Case cases[] = {
        {"NextPageBtn", false, ""},
        {"PrevArrow", false, ""},
        {"PosUp", false, ""},
        {"poseback2", false, ""},
        {"ScaleUp", false, ""},
        {"RotateLeft", false, ""},
        {"CloseBtn", false, "back"},
        {"ExitBtn", false, "back"},
        {"BackBtn", false, "back"},
        {"poseback", false, "back"},
        {"xbutton", false, "back"},
        {"HomeBtn", false, "back"},
        {"X", false, "back"},
        {"XBtn", false, "press"},
        {"PoseBtn", false, "press"},
        {"MainBackground", false, "press"},
        {"BackImportBtn", false, "press"},
        {"SaveBtn", false, "press"},
        {"LeftArrow", true, "special"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonBounce::press_sound_for(c.name, c.special), c.sound) << c.name;
}

TEST_F(ButtonBounceTest, HooksOnEntryOnceAndLeaveTheListedAndSubTabButtonsAlone) {
    auto* tabs = add<Control>("SubTabs_Poses");
    auto* in_tabs = picture_button(tabs, "PoseBtn");
    auto* plain = picture_button(tree.root(), "SaveBtn");
    auto* special = picture_button(tree.root(), "MainCustom");
    auto* marked = picture_button(tree.root(), "NextArrow");
    // Set after the button has entered the tree, so a mark read only at the moment of entry would
    // be missed.
    marked->set_key(ButtonBounce::SFX_SPECIAL_META, true);
    // Leaving and entering again hooks nothing twice; it is now the topmost of the four.
    std::unique_ptr<Node> out = tree.root()->remove_child(plain);
    plain = static_cast<PictureButton*>(tree.root()->add_child(std::move(out)));
    frame();

    tap({150, 130});
    // A button hooked twice would give two entries here.
    EXPECT_EQ(sounds, std::vector<std::string>{"press"});
    // The squeeze goes down to about 0.95 of the rest scale, so 0.96 is passed at a rest scale of
    // 1.
    EXPECT_LT(least_scale_over(*plain, 0.1), 0.96f);
    struct Step {
        Control* hide;
        std::vector<std::string> sounds;
    };
    // Each step hides the button on top and taps the one below it. Hiding adds up, so the steps
    // only work in this order: SaveBtn, NextArrow, MainCustom, and PoseBtn at the bottom.
    const Step steps[] = {{plain, {"special"}},   // the marked arrow
                          {marked, {}},           // MainCustom plays its own sound
                          {special, {"press"}}};  // inside SubTabs_Poses
    for (const Step& s : steps) {
        s.hide->hide();
        sounds.clear();
        tap({150, 130});
        EXPECT_EQ(sounds, s.sounds) << s.hide->name();
    }
    // PoseBtn was tapped by the last step just before this, so a squeeze would show within these
    // 0.2 s.
    EXPECT_FLOAT_EQ(least_scale_over(*in_tabs, 0.2), 1.0f);  // sound, but no squeeze
}

TEST_F(ButtonBounceTest, RestScaleGrowsAndTheSqueezeReturnsToIt) {
    auto* b = picture_button(tree.root(), "SlotCard");
    frame();
    bounce.set_rest_scale(b, 1.1f);
    EXPECT_EQ(b->z_index(), 1);
    // 0.4 s of frames, enough for the growth to finish. The pivot is half of 100 by 60, so the
    // card grows around its centre.
    for (int i = 0; i < 40; ++i) frame(0.01);
    EXPECT_FLOAT_EQ(b->scale().x, 1.1f);
    EXPECT_EQ(b->pivot(), Vector2(50, 30));
    press({150, 130});
    // The squeeze is relative to the rest scale: 1.1 * 0.95 = 1.045.
    EXPECT_NEAR(least_scale_over(*b, 0.3), 1.045f, 0.002f);
    // The button is still held here: the squeeze returns by itself and does not wait for the
    // release.
    EXPECT_NEAR(b->scale().x, 1.1f, 1e-4f);
    release({150, 130});
    bounce.set_rest_scale(b, 1.0f);
    // The z index drops with the call itself; no frame has run since.
    EXPECT_EQ(b->z_index(), 0);
}

TEST_F(ButtonBounceTest, UnavailableVeilAnswersWithTheBackSoundAndThePill) {
    auto* b = add<Button>("MovieBtn", "Movie");
    b->set_bounds(100, 100, 200, 80);
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    bounce.set_unavailable(b);
    // Repeating the call must not stack a second veil, which the count below checks.
    bounce.set_unavailable(b);
    int veils = 0;
    for (auto& c : b->children()) veils += c->name() == ButtonBounce::VEIL_NAME;
    EXPECT_EQ(veils, 1);
    EXPECT_TRUE(b->disabled());
    EXPECT_EQ(b->focus_mode(), FocusMode::None);
    frame();

    tap({150, 130});
    // The disabled button emits no press, yet the same tap still brings the sound and the pill.
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"back"});
    ASSERT_NE(bounce.pill_layer(), nullptr);
    EXPECT_EQ(bounce.pill_layer()->layer(), ButtonBounce::PILL_LAYER);
    auto* msg = dynamic_cast<Label*>(bounce.pill()->find_child("Msg"));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(), "Coming Soon!");
    for (int i = 0; i < 50; ++i) frame(0.01);
    EXPECT_FLOAT_EQ(bounce.pill()->modulate().a, 1.0f);
    tap({150, 130});  // 0.5 s later: starts again from nothing
    // Read before another frame runs: the tap itself sets the alpha back from 1 to 0.
    EXPECT_FLOAT_EQ(bounce.pill()->modulate().a, 0.0f);
    double shown = 0;
    // Time is counted from the second tap, so the full PILL_SECONDS must pass again. The limit of
    // 3 s ends the loop if the pill never hides.
    while (bounce.pill_layer()->visible() && shown < 3) {
        frame(0.01);
        shown += 0.01;
    }
    EXPECT_NEAR(shown, ButtonBounce::PILL_SECONDS, 0.02);

    bounce.set_unavailable(b, false);
    frame();
    EXPECT_FALSE(b->disabled());
    EXPECT_EQ(b->find_child(ButtonBounce::VEIL_NAME), nullptr);
    EXPECT_EQ(b->material, nullptr);

    // Lifting the state from a button that never had it must not write defaults over its settings:
    // Pass stays Pass.
    auto* never = add<Button>("Other");
    never->set_mouse_filter(MouseFilter::Pass);
    bounce.set_unavailable(never, false);
    EXPECT_EQ(never->mouse_filter(), MouseFilter::Pass);
    EXPECT_EQ(never->focus_mode(), FocusMode::All);
    // A null button is accepted; the call only has to return.
    bounce.set_unavailable(nullptr);
}

TEST_F(ButtonBounceTest, TouchTargetReachesPastItsRectangle) {
    auto* b = add<PictureButton>("Target");
    b->set_bounds(300, 300, 100, 50);
    b->hit_margin = {20, 10};
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    frame();
    // The rectangle starts at x = 300 and the margin of 20 moves the edge to 280: a tap at 285
    // counts, one at 275 does not.
    tap({300 - 15, 320});
    EXPECT_EQ(presses, 1);
    tap({300 - 25, 320});
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace pt
