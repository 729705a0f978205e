/*
 * Runs the title screen and the intro screen frame by frame against hooks made of lambdas, so load
 * state, clock readings, screen size and scene changes are all in the test's hands. A test changes
 * a fixture field, steps frames, then reads the named nodes and the lists that the hooks fill. The
 * title tests cover the path from the start button through loading to a single hand-over, and the
 * placing of labels over resized art. The intro tests step to moments just before and just after
 * each expected event, and watch the intro's lifetime through a weak token.
 */
#include "game/shell/title_screen.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "game/shell/intro_screen.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

// Answers the same for every path: still loading and half done, until a test writes another value
// to state.
struct Preloads : ScreenPreloads {
    Status state = Status::Loading;
    void request(const std::string&) override {}
    Status status(const std::string&) override { return state; }
    double progress(const std::string&) override { return 0.5; }
    void stash(const std::string&) override {}
};

struct Warm : WarmSource {
    // Announces 40 and echoes each batch size back, so a step never reports less than it was asked
    // for.
    int warm_begin() override { return 40; }
    int warm_step(int count) override { return count; }
};

class TitleScreenTest : public testing::UiFixture {
protected:
    TitleScreen::Hooks hooks() {
        TitleScreen::Hooks h;
        h.preloads = &preloads;
        h.warm = &warm;
        // Each reading moves the clock on by 1000, so elapsed time depends on how often the screen
        // asks and not on the speed of the machine.
        h.micros = [this] { return micros += 1000; };
        // This hook and the pad hook read the fixture's fields at call time, so a test can change
        // the screen after the title has been built.
        h.visible_size = [this] { return visible; };
        h.pad = [this] { return pad; };
        h.play_music = [this](const std::string& m) { music.push_back(m); };
        // The flag is folded into the text, so one string comparison checks both the path and
        // whether a wait was asked for.
        h.change_scene = [this](const std::string& p, bool wait) {
            changes.push_back(p + (wait ? " wait" : ""));
        };
        return h;
    }
    template <class T = Control>
    T* node(const char* name) const {
        // The cast gives null when the node is not a T, and title must already be set because it
        // is dereferenced here.
        return dynamic_cast<T*>(title->get_node(name));
    }

    Preloads preloads;
    Warm warm;
    std::int64_t micros = 0;
    Vector2 visible{1920, 1080}, pad{0, 0};
    std::vector<std::string> music, changes;
    TitleScreen* title = nullptr;
};

TEST_F(TitleScreenTest, StartLoadsWarmsAndHandsOverOnce) {
    title = tree.root()->add(TitleScreen::build(hooks(), {}));
    frame();
    EXPECT_EQ(music, std::vector<std::string>{"intro"});
    EXPECT_FALSE(node("LoadBar")->visible());
    title->_on_start_button_pressed();
    title->_on_start_button_pressed();  // a second tap does nothing
    EXPECT_TRUE(node<BaseButton>("Start Button")->disabled());
    EXPECT_TRUE(node("LoadBar")->visible());
    frame();
    // The preloads still report Loading at 0.5, which must show as text and as a bar that has left
    // 0.
    EXPECT_EQ(node<Label>("StatusLabel")->text(), "Loading assets...");
    EXPECT_GT(node<Range>("LoadBar")->value(), 0);
    preloads.state = ScreenPreloads::Status::Failed;  // a failed load still finishes
    // The limit of 60 frames turns a hand-over that never comes into failed checks instead of an
    // endless loop.
    for (int i = 0; i < 60 && changes.empty(); ++i) frame();
    EXPECT_EQ(node<Label>("StatusLabel")->text(), "Ready!");
    EXPECT_DOUBLE_EQ(node<Range>("LoadBar")->value(), 100);
    EXPECT_EQ(changes, std::vector<std::string>{"scene/main_menu wait"});
    // Keeps running after the hand-over, since a repeated scene change would only show in later
    // frames.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(node("TouchToStart")->visible());
}

TEST_F(TitleScreenTest, LabelsFollowTheLogoAfterEveryFitWithoutDrift) {
    title = tree.root()->add(TitleScreen::build(hooks(), {}));
    frame();
    auto* status = node("StatusLabel");
    // Design positions are read back from the label itself; they are the unscaled values that the
    // checks below start from.
    const float design_top = float(status->key_or<double>(TitleScreen::DESIGN_TOP, -1));
    const float design_height = float(status->key_or<double>(TitleScreen::DESIGN_HEIGHT, -1));
    struct Case {
        Vector2 visible, pad, art_pos, art_size;
        float centre;
    };
    // The third case repeats the first, so an offset that built up from one fit to the next would
    // show there. In the first, 2340 wide art is 2340 * 1080 / 1920 = 1316.25 high, its left edge
    // is at minus the pad and its top at (1080 - 1316.25) / 2 = -118.125. The centres come from
    // 321.6 in the 1920 wide design: -210 + 321.6 * 1.21875 = 181.95.
    const Case cases[] = {
        {{2340, 1080}, {210, 0}, {-210, -118.125f}, {2340, 1316.25f}, 181.95f},
        {{1920, 1440}, {0, 180}, {0, -180}, {2560, 1440}, 428.8f},
        {{2340, 1080}, {210, 0}, {-210, -118.125f}, {2340, 1316.25f}, 181.95f},
    };
    for (const Case& c : cases) {
        visible = c.visible;
        pad = c.pad;
        // The fitting centres the art as it does every background; the title moves it back.
        node("MainGraphic")->set_bounds(RectF({0, 0}, c.art_size));
        frame();
        const RectF art = node("MainGraphic")->rect();
        EXPECT_NEAR(art.position.x, c.art_pos.x, 1e-3);
        EXPECT_NEAR(art.position.y, c.art_pos.y, 1e-3);
        EXPECT_NEAR(art.size.x, c.art_size.x, 1e-3);
        const RectF r = status->rect();
        EXPECT_NEAR(r.position.x + r.size.x / 2, c.centre, 1e-3);
        EXPECT_NEAR(r.position.y, c.art_pos.y + design_top * c.art_size.x / 1920, 1e-3);
        // Only the position scales with the art; the label keeps its design height.
        EXPECT_FLOAT_EQ(r.size.y, design_height);
    }
}

class IntroTest : public testing::UiFixture {
protected:
    void start(bool title_loads) {
        IntroScreen::Hooks h;
        h.visible_size = [] { return Vector2{2340, 1080}; };
        h.layer_offset = [] { return Vector2{210, 0}; };
        // A null node is how the hook reports a title that failed to load.
        h.load_title = [title_loads]() -> std::unique_ptr<Node> {
            if (!title_loads) return nullptr;
            return std::make_unique<Control>("Title");
        };
        // The tree takes ownership and entered only points at the node; refits counts how often a
        // title was handed in.
        h.enter_title = [this](std::unique_ptr<Node> n) {
            entered = tree.root()->add_child(std::move(n));
            ++refits;
        };
        h.change_scene = [this](const std::string& p, bool) { changes.push_back(p); };
        intro = tree.root()->add(std::make_unique<IntroScreen>(h));
        // The token expires with the intro, so a test can ask whether it is gone without touching
        // the intro pointer, which dangles by then.
        life = intro->life_token();
    }
    // Seconds into the logo's sequence, which starts after the first frame.
    void until(double t) {
        while (tree.time() < 0.01 + t - 1e-9) frame(0.01);
    }
    IntroScreen* intro = nullptr;
    std::weak_ptr<const void> life;
    Node* entered = nullptr;
    int refits = 0;
    std::vector<std::string> changes;
};

TEST_F(IntroTest, LogoSequenceThenTheTitleBeneathAndTheIntroGone) {
    start(true);
    frame(0.01);
    // The layer is shifted by 210, so the backdrop starts at -210 to cover the whole 2340 wide
    // screen.
    EXPECT_EQ(intro->backdrop()->rect().position, Vector2(-210, 0));
    EXPECT_EQ(intro->backdrop()->rect().size, Vector2(2340, 1080));
    EXPECT_FLOAT_EQ(intro->logo()->size().x, 500);
    EXPECT_NE(intro->logo()->find_child("LogoName"), nullptr);  // no picture: the name in text
    EXPECT_NEAR(intro->logo()->scale().x, 0.97f, 1e-4);
    until(2.2);
    EXPECT_NEAR(intro->logo()->scale().x, 1.02f, 1e-4);
    until(2.69);
    // The title must enter between 2.69 and 2.72 s: not yet here, present at the next stop.
    EXPECT_EQ(entered, nullptr);
    until(2.72);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(refits, 1);
    EXPECT_EQ(intro->layer(), 99);
    EXPECT_NEAR(intro->backdrop()->modulate().a, 1, 0.05);
    until(3.39);
    // The intro lives on for about 0.7 s above the title it let in; after the next stop only the
    // token may be used.
    EXPECT_FALSE(life.expired());
    until(3.43);
    EXPECT_TRUE(life.expired());
    EXPECT_TRUE(changes.empty());
}

TEST_F(IntroTest, ATitleThatFailsToLoadHandsOverToTheMainMenu) {
    LogCapture log;
    start(false);
    until(2.75);
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"Intro: scene failed to load: scene/title_screen"});
    EXPECT_EQ(changes, std::vector<std::string>{"scene/main_menu"});
}

}  // namespace
}  // namespace pt
