/*
 * Replays scripted loading events against a figure and checks after each one whether it is armed,
 * hidden, held by the spinner and still waiting for art. Arming has to come before a load starts:
 * the first start then drops modulate alpha to 0 and takes one busy count. The veil lifts when the
 * last load ends, when its timer runs out, when the loading piece is freed or when the figure
 * leaves the tree. The table test reports loads by hand through VeilRun, while the second test
 * lets apply_data start them from declared art. The busy indicator reaches the figure through
 * FigureServices, so it has to be installed before the figure is driven.
 */
#include <gtest/gtest.h>

#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::ArtWorld;
using testing::item;
using testing::rig_of;

// The spinner's counter, counting both directions so an extra release shows.
struct Spinner : BusyIndicator {
    int shows = 0, hides = 0;
    void show_loading() override { ++shows; }
    void hide_loading() override { ++hides; }
    int held() const { return shows - hides; }
};

enum class Ev { Arm, StartA, StartB, FinishA, FinishB, FreeA, Build, Wait, Leave };

// One reading of the figure, in the order that the brace lists below rely on. The held field is
// shows minus hides, so a release too many gives -1 and fails instead of passing as 0.
struct State {
    bool armed, veiled;
    float alpha;
    int held;
    bool pending;
};

// The seconds field comes last and has a default, so rows other than Wait can leave it out.
struct Step {
    Ev ev;
    State want;
    double seconds = 0;
};

constexpr State IDLE{false, false, 1, 0, false};
constexpr State ARMED{true, false, 1, 0, false};
// Arming outlasts the start of the veil: armed stays true while veiled and clears when the veil
// lifts, which is why finished runs return to IDLE and not to ARMED.
constexpr State VEILED{true, true, 0, 1, true};

// Covers loads that run without hiding anything, such as one started unarmed or one still running
// after the timer lifted the veil. Only pending differs from the given state.
State loading(State s) {
    s.pending = true;
    return s;
}

// A figure with two stand-in pieces, driven through the veil's events with the tree's timers.
class VeilRun {
public:
    VeilRun() {
        FigureServices services;
        services.busy = &spinner;
        FigureServices::install(services);
        auto figure = std::make_unique<CharacterRig>();
        a = figure->make<Node2D>("Piece A");
        b = figure->make<Node2D>("Piece B");
        rig = tree.root()->add(std::move(figure));
    }
    // This body runs before the members are destroyed, so the services no longer point at the
    // spinner by the time it goes away.
    ~VeilRun() { FigureServices::install({}); }

    void run(const Step& s) {
        switch (s.ev) {
            case Ev::Arm:
                rig->begin_fresh_build();
                break;
            case Ev::StartA:
                rig->slot_load_started(a);
                break;
            case Ev::StartB:
                rig->slot_load_started(b);
                break;
            case Ev::FinishA:
                rig->slot_load_finished(a);
                break;
            case Ev::FinishB:
                rig->slot_load_finished(b);
                break;
            case Ev::FreeA:
                // Freeing is deferred to the tree's step. A step of 0 seconds carries it out
                // without moving the veil's timer, so the lift that follows can't come from a
                // timeout.
                a->queue_free();
                tree.step(0.0);
                break;
            case Ev::Build:
                rig->apply_data(record);
                break;
            case Ev::Wait:
                tree.step(s.seconds);
                break;
            case Ev::Leave:
                // Taking over the returned pointer keeps the figure alive outside the tree, so
                // state() can still read it through rig.
                owned = tree.root()->remove_child(rig);
                break;
        }
    }
    State state() {
        return {rig->fresh_build_armed(), rig->is_veiled(), rig->modulate().a, spinner.held(),
                rig->loads_pending()};
    }

    // Declared ahead of the tree and the detached figure, so it is destroyed after both of them.
    Spinner spinner;
    SceneTree tree;
    std::unique_ptr<Node> owned;
    CharacterRig* rig = nullptr;
    Node2D *a = nullptr, *b = nullptr;
    Json record{{"items", Json::array()}};
};

// Timer rows add up their waits. 2.9 + 0.2 = 3.1 s passes the 3 s limit. In the two-veil row the
// second wait ends 3.5 s after the first veil began but 1.5 s into the second, so it must still
// hide; another 1.6 s makes 3.1 s and lifts it.
TEST(LoadingVeil, StateTable) {
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"two pieces stream, the last lifts the veil",
         {{Ev::Arm, ARMED},
          {Ev::StartA, VEILED},
          {Ev::StartB, VEILED},
          {Ev::Build, VEILED},
          {Ev::FinishA, VEILED},
          {Ev::FinishB, IDLE},
          {Ev::Wait, IDLE, 3.5}}},
        {"an armed build with all art at hand disarms",
         {{Ev::Arm, ARMED}, {Ev::Build, IDLE}, {Ev::StartA, loading(IDLE)}}},
        {"unarmed loads never veil",
         {{Ev::StartA, loading(IDLE)},
          {Ev::Arm, loading(ARMED)},
          {Ev::FinishA, ARMED},
          {Ev::StartB, VEILED},
          {Ev::FinishB, IDLE}}},
        {"arming again and a repeated start take no second count",
         {{Ev::Arm, ARMED},
          {Ev::StartA, VEILED},
          {Ev::Arm, VEILED},
          {Ev::StartA, VEILED},
          {Ev::FinishA, IDLE}}},
        {"the timer lifts the veil at 3 s; a later finish changes nothing",
         {{Ev::Arm, ARMED},
          {Ev::StartA, VEILED},
          {Ev::Wait, VEILED, 2.9},
          {Ev::Wait, loading(IDLE), 0.2},
          {Ev::FinishA, IDLE}}},
        {"a veil's timer never lifts a later veil",
         {{Ev::Arm, ARMED},
          {Ev::StartA, VEILED},
          {Ev::Wait, VEILED, 2.0},
          {Ev::FinishA, IDLE},
          {Ev::Arm, ARMED},
          {Ev::StartB, VEILED},
          {Ev::Wait, VEILED, 1.5},
          {Ev::Wait, loading(IDLE), 1.6}}},
        {"leaving the tree while veiled gives the count back at once",
         {{Ev::Arm, ARMED},
          {Ev::StartA, VEILED},
          {Ev::Leave, {true, false, 0, 0, true}},
          {Ev::Wait, {true, false, 0, 0, true}, 4.0}}},
        {"a piece freed while loading is forgotten and lifts the veil",
         {{Ev::Arm, ARMED}, {Ev::StartA, VEILED}, {Ev::FreeA, IDLE}}},
    };
    for (const auto& [name, steps] : runs) {
        // A new run for every row keeps timers, counts and load marks from leaking into the next
        // one.
        VeilRun run;
        int i = 0;
        for (const Step& s : steps) {
            run.run(s);
            const State got = run.state(), want = s.want;
            SCOPED_TRACE(::testing::Message() << name << ", step " << i++);
            EXPECT_EQ(got.armed, want.armed);
            EXPECT_EQ(got.veiled, want.veiled);
            EXPECT_EQ(got.alpha, want.alpha);
            EXPECT_EQ(got.held, want.held);
            EXPECT_EQ(got.pending, want.pending);
        }
        // Whatever happened, once the figure is gone no count is left.
        if (run.rig->is_inside_tree()) run.run({Ev::Leave, {}});
        // Four seconds is longer than the veil's limit, so a timer still waiting after the figure
        // left gets its chance to release a second time.
        run.tree.step(4.0);
        EXPECT_EQ(run.spinner.held(), 0) << name;
    }
}

TEST(LoadingVeil, AFreshBuildStreamingArtStaysHiddenThroughATintAndShowsTinted) {
    ArtWorld world;
    world.art("data:sprites/torso0001_c1.png");
    world.art("data:sprites/head0001_c1.png");
    world.start();
    SceneTree tree;
    CharacterRig* rig =
        tree.root()->add(FigureScene::build(rig_of({{"Torso", "", {}}, {"Head", "", {}}})));
    Json record{{"items",
                 {item("Torso_1", "Torso", {{"prefix", "data:sprites/torso0001"}}),
                  item("Head_1", "Head", {{"prefix", "data:sprites/head0001"}})}}};
    rig->begin_fresh_build();
    rig->apply_data(record);
    EXPECT_EQ(rig->modulate().a, 0.0f);
    // Two pieces are streaming, yet the count is 1: the veil holds one count however many loads it
    // covers.
    EXPECT_EQ(world.busy.count(), 1);

    // Red eb is 235, and 235 / 255 = 0.92157, the value expected once the veil lifts. The tint and
    // the veil share the modulate colour, so lifting may restore alpha but must not reset red.
    record["tint_colour"] = "eb1010";
    record["tint_strength"] = 1.0;
    rig->apply_data(record);
    EXPECT_EQ(rig->modulate().a, 0.0f) << "a tint keeps the veil";
    world.loader.complete_all();
    tree.step(1.0 / 60.0);
    EXPECT_FALSE(rig->loads_pending());
    EXPECT_EQ(rig->modulate().a, 1.0f);
    EXPECT_NEAR(rig->modulate().r, 0.92157f, 1e-5f) << "the tint's colour stays";
    EXPECT_EQ(world.busy.count(), 0);

    // Outside a tree every picture loads at once: armed, never hidden, and disarmed after.
    std::unique_ptr<CharacterRig> offstage =
        FigureScene::build(rig_of({{"Torso", "", {}}, {"Head", "", {}}}));
    offstage->begin_fresh_build();
    offstage->apply_data(record);
    EXPECT_EQ(offstage->modulate().a, 1.0f);
    EXPECT_FALSE(offstage->fresh_build_armed());
    EXPECT_EQ(world.busy.count(), 0);
}

}  // namespace
}  // namespace pt
