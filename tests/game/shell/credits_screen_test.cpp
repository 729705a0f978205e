/*
 * Builds the credits screen in a test tree and steps it frame by frame. Its hooks lead back into
 * the fixture, which supplies the visible size, pad and content and records music, sounds,
 * departures and the frame in which the curtain lifts. A test calls enter() first, then runs
 * frames so that the fit, the scroll and the pops advance.
 */
#include "game/shell/credits_screen.hpp"

#include <gtest/gtest.h>

#include "engine/resources/random_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

// The list lengths give 24 and 94 rows. Supporter 3 is the second name of the second supporter
// row, which is where the long name is looked for later.
CreditsContent small_content() {
    CreditsContent c;
    c.directors = {"Ada One", "Bo Two"};
    c.musician = "Cy Three";
    for (int i = 0; i < 48; ++i) c.team.push_back("Team " + std::to_string(i));
    for (int i = 0; i < 187; ++i) c.supporters.push_back("Fan " + std::to_string(i));
    c.supporters[3] = std::string(35, 'w');  // past 34 characters
    c.engine_line = "Engine line";
    c.engine_licence = "Engine licence";
    c.typeface_licence = "Typeface licence";
    return c;
}

class CreditsScreenTest : public testing::UiFixture {
protected:
    void enter(Vector2 visible = {1920, 1080}, Vector2 pad_ = {0, 0},
               std::function<CreditsContent()> content = small_content) {
        // Stored before the build because the hooks read these fields when called, not when made.
        // A test can thus resize the screen later by assigning to them.
        visible_size = visible;
        pad = pad_;
        CreditsScreen::Hooks h;
        h.visible_size = [this] { return visible_size; };
        h.pad = [this] { return pad; };
        h.play_music = [this](const std::string& m) { music.push_back(m); };
        h.play_sfx = [this](const std::string& s) { sounds.push_back(s); };
        h.leave = [this] { ++leaves; };
        h.lift_curtain = [this] { lifted_at.push_back(tree.frame_number()); };
        h.load_content = std::move(content);
        screen = tree.root()->add(CreditsScreen::build(h, {}));
        // Taken before any frame runs, as the base for judging when the curtain lifted.
        entered_at = tree.frame_number();
    }
    // Keeps the order of the column, so team rows come before supporter rows. The cast is
    // unchecked: the name asked for must belong to a Control.
    std::vector<Control*> column_elements(const std::string& name) const {
        std::vector<Control*> out;
        for (const auto& c : screen->column()->children())
            if (c->name() == name) out.push_back(static_cast<Control*>(c.get()));
        return out;
    }
    int bursts() const {
        int n = 0;
        for (const auto& c : screen->children())
            n += c->name() == "Burst" && !c->is_queued_for_deletion();
        return n;
    }

    SeededRandom random{7};
    // Declared after random, which it refers to, so it is also destroyed first. The fixed seed
    // makes the draws repeat from run to run.
    ScopedRandomSource seeded{random};
    Vector2 visible_size, pad;
    std::vector<std::string> music, sounds;
    int leaves = 0;
    std::vector<std::uint64_t> lifted_at;
    std::uint64_t entered_at = 0;
    CreditsScreen* screen = nullptr;
};

TEST_F(CreditsScreenTest, BuildsTheColumnAndLiftsOneFrameAfterTheSecondFit) {
    enter();
    EXPECT_EQ(music, std::vector<std::string>{"credits"});
    ASSERT_NE(screen->column(), nullptr);
    EXPECT_TRUE(lifted_at.empty());
    frame();
    frame();
    ASSERT_EQ(lifted_at.size(), 1u);
    // Two frames have run, but the lift belongs to the first one after entry; the second shows
    // that it does not happen again.
    EXPECT_EQ(lifted_at[0], entered_at + 1);

    const auto rows = column_elements("NameRow");
    ASSERT_EQ(rows.size(), 24u + 94u);
    Control* last = rows.back();
    ASSERT_EQ(last->child_count(), 1u);
    // The lone last supporter takes the whole width of its row.
    EXPECT_FLOAT_EQ(static_cast<Control*>(last->child(0))->size().x, last->size().x);
    // Rows 0 to 23 are the team, so 24 + 1 is the second supporter row. Only the long name shrinks
    // to 22; its neighbour stays at 30.
    auto* long_name = static_cast<Control*>(rows[24 + 1]->child(1));
    EXPECT_EQ(long_name->font_size(), 22);
    EXPECT_EQ(static_cast<Control*>(rows[24 + 1]->child(0))->font_size(), 30);
    // No logo picture: the studio's name in text, at 48, and the edge effect scales it.
    Control* maker = nullptr;
    for (Control* c : column_elements("Name"))
        if (static_cast<Label*>(c)->text() == CreditsScreen::STUDIO_NAME) maker = c;
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->font_size(), 48);
    EXPECT_FALSE(maker->has_key(CreditsScreen::POP_KEY));
}

TEST_F(CreditsScreenTest, FitsToTheArtOnAWideScreenAndAtDesignSize) {
    enter({2340, 1080}, {210, 0});
    frame();
    EXPECT_EQ(screen->find_child("BG")->as_node2d()->position(), Vector2(-210, 0));
    const RectF w = screen->window()->rect();
    EXPECT_FLOAT_EQ(w.position.x, -151.5f);
    EXPECT_FLOAT_EQ(w.position.y, 287.625f);
    EXPECT_FLOAT_EQ(w.size.x, 645.9375f);
    EXPECT_FLOAT_EQ(w.size.y, 776.375f);
    EXPECT_FLOAT_EQ(screen->column()->size().x, w.size.x);
    // The screen is not built again: one frame is enough for it to pick up the new size through
    // its hooks.
    visible_size = {1920, 1080};  // the window changes size
    pad = {0, 0};
    frame();
    EXPECT_EQ(screen->window()->rect().position, Vector2(48, 236));
    EXPECT_EQ(screen->window()->rect().size, Vector2(530, 826));
}

TEST_F(CreditsScreenTest, ScrollsAtSeventyAndStartsOverAfterTheEnd) {
    enter();
    frame();
    const float before = screen->column()->rect().position.y;
    // The column starts at the window's lower edge, 826, and one frame of 1/60 s has moved it up
    // by 70 / 60.
    EXPECT_FLOAT_EQ(before, 826 - 70.0f / 60);
    tree.step(0.5);
    EXPECT_NEAR(screen->column()->rect().position.y, before - 35, 1e-3);
    const float height = screen->column()->size().y;
    // One unit short of the restart point at -(height + 200). The next step covers that unit in
    // 1/70 s, and the extra 1e-6 keeps rounding from stopping it just before.
    screen->column()->set_bounds(0, -(height + 199), 530, height);
    tree.step(1.0 / 70 + 1e-6);
    EXPECT_FLOAT_EQ(screen->column()->rect().position.y, 826);
}

TEST_F(CreditsScreenTest, ANamePopsOnceWithSixStarsThatGoAway) {
    enter();
    frame();
    frame();
    auto* name = static_cast<CreditName*>(column_elements("DirectorRow")[0]->child(1));
    screen->pop(name);
    screen->pop(name);  // while it pops: nothing
    EXPECT_EQ(sounds, std::vector<std::string>{"special"});
    ASSERT_EQ(bursts(), 6);
    // Four colours taken in turn, so the fifth and sixth stars repeat the first two. The count of
    // six asserted above keeps the index inside this array.
    const Color expected[6] = {credits::ORANGE, credits::SOFT,   credits::PINK,
                               credits::PERI,   credits::ORANGE, credits::SOFT};
    int i = 0;
    for (const auto& c : screen->children()) {
        if (c->name() != "Burst") continue;
        auto* star = static_cast<SparkIcon*>(c.get());
        EXPECT_EQ(star->colour, expected[i++]);
        EXPECT_GE(star->size().x, 13);
        EXPECT_LE(star->size().x, 24);
    }
    // At 0.5 s all six stars are still there, and at 0.56 s plus one frame none is left.
    tree.step(0.5);
    EXPECT_EQ(bursts(), 6);
    tree.step(0.06);
    frame();
    EXPECT_EQ(bursts(), 0);
    EXPECT_FALSE(name->has_key(CreditsScreen::POP_KEY));
    screen->pop(name);  // once the pop ended it can pop again
    EXPECT_EQ(sounds.size(), 2u);
}

// With no names at all the five chips are still built and the curtain still lifts, so neither
// depends on the content.
TEST_F(CreditsScreenTest, MissingListsStillBuildAndLift) {
    enter({1920, 1080}, {0, 0}, [] { return CreditsContent{}; });
    frame();
    frame();
    EXPECT_EQ(lifted_at.size(), 1u);
    EXPECT_TRUE(column_elements("NameRow").empty());
    EXPECT_EQ(column_elements("Chip").size(), 5u);
}

TEST_F(CreditsScreenTest, TwoBackPressesLeaveOnce) {
    enter();
    frame();
    auto* back = static_cast<BaseButton*>(screen->find_child("BackBtn"));
    // The leave hook here only counts and leaves the screen in place, so the second press reaches
    // a live button and the screen itself has to ignore it, sound included.
    back->pressed.emit();
    back->pressed.emit();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"back"});
}

}  // namespace
}  // namespace pt
