/*
 * Steps the title screen's loader by hand against fake preloads, a fake thumbnail bank and a fake
 * clock. Starting requests the main menu; its load drives the bar to 70, then thumbnails are
 * warmed in time-limited batches, and after a last fill the loader asks for the scene change. Rig
 * ties the fakes together, and its frame() moves the clock before the loader advances.
 */
#include "game/shell/title_loader.hpp"

#include <gtest/gtest.h>

#include <map>

namespace pt {
namespace {

struct FakePreloads : ScreenPreloads {
    std::map<std::string, Status> states;
    std::map<std::string, double> progresses;
    std::vector<std::string> requested, stashed;
    void request(const std::string& p) override {
        requested.push_back(p);
        // emplace leaves an existing entry alone, so a state set before the request survives it.
        states.emplace(p, Status::Loading);
    }
    Status status(const std::string& p) override { return states[p]; }
    double progress(const std::string& p) override { return progresses[p]; }
    void stash(const std::string& p) override { stashed.push_back(p); }
};

// A bank of `entries` thumbnails; each call costs `call_us` microseconds on the fake clock.
struct FakeWarm : WarmSource {
    int entries = 100;
    int position = 0;
    // Room left for thumbnails. It shrinks as they are warmed and warm_begin does not restore it.
    int cache_room = 1'000'000;
    std::int64_t call_us = 1000;
    std::int64_t* clock = nullptr;
    int calls = 0;
    int warm_begin() override {
        position = 0;
        return entries;
    }
    int warm_step(int count) override {
        ++calls;
        *clock += call_us;
        // Returns 0 once the bank or the cache has run out, which is the stall the loader must
        // notice.
        const int n = std::min({count, entries - position, cache_room});
        position += n;
        cache_room -= n;
        return n;
    }
};

struct Rig {
    std::int64_t now = 0;
    FakePreloads preloads;
    FakeWarm warm;
    // The loader is built from the fakes above it, so they must stay declared first. The 240 is
    // the cache size that caps the warm goal.
    TitleLoader loader{preloads, warm, 240, [this] { return now; }};
    // The fake bank and the clock lambda both point into this object, so a Rig must not be copied
    // or moved.
    Rig() { warm.clock = &now; }
    TitleLoader::Event frame(double dt = 1.0 / 60) {
        now += std::int64_t(dt * 1e6);
        return loader.advance(dt);
    }
    void load_menu() {
        loader.start();
        preloads.states["scene/main_menu"] = ScreenPreloads::Status::Loaded;
    }
};

TEST(TitleLoader, BarChasesItsTarget) {
    // Both steps fit a speed of 12 plus 6 per unit of distance: (12 + 420) / 60 = 7.2 here and (12
    // + 6) / 60 = 0.3 below.
    EXPECT_NEAR(TitleLoader::chase(0, 70, 1.0 / 60) - 0, 7.2, 1e-9);
    EXPECT_NEAR(TitleLoader::chase(69, 70, 1.0 / 60) - 69, 0.3, 1e-9);
    EXPECT_EQ(TitleLoader::chase(50, 40, 1.0 / 60), 50);  // never backwards
    EXPECT_EQ(TitleLoader::chase(69.9, 70, 1.0), 70);     // never past
}

TEST(TitleLoader, StartTapsOnceAndDotsStep) {
    Rig r;
    ASSERT_TRUE(r.loader.start());
    EXPECT_FALSE(r.loader.start());
    EXPECT_EQ(r.preloads.requested, std::vector<std::string>{"scene/main_menu"});
    EXPECT_EQ(r.loader.label_text(), "Loading assets...");
    std::vector<int> dots;
    // The label starts with three dots, so the first step wraps round to one.
    for (int i = 0; i < 4; ++i) {
        r.frame(0.35);
        dots.push_back(r.loader.dots());
    }
    EXPECT_EQ(dots, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(r.loader.label_text(), "Loading assets.");
}

TEST(TitleLoader, LoadingFillsSeventyAndStashesWhatLoaded) {
    Rig r;
    r.loader.start();
    r.preloads.progresses["scene/main_menu"] = 0.5;
    r.frame();
    // Loading owns the first 70 points of the bar, and half of that is 35.
    EXPECT_DOUBLE_EQ(r.loader.target(), 35);
    EXPECT_EQ(r.loader.phase(), TitleLoader::Phase::Loading);
    r.preloads.states["scene/main_menu"] = ScreenPreloads::Status::Loaded;
    r.frame();
    EXPECT_EQ(r.preloads.stashed, std::vector<std::string>{"scene/main_menu"});
    EXPECT_EQ(r.loader.phase(), TitleLoader::Phase::Warming);
    EXPECT_EQ(r.loader.label_text(), "Preloading asset art...");
}

TEST(TitleLoader, WarmGoalIsTheBankCappedAtTheCache) {
    struct Case {
        int entries, goal;
    };
    for (Case c : {Case{100, 100}, Case{18505, 240}, Case{0, 0}}) {
        Rig r;
        r.warm.entries = c.entries;
        r.load_menu();
        const auto event = r.frame();
        EXPECT_EQ(r.loader.warm_goal(), c.goal) << c.entries;
        // Nothing to warm: finished in the same frame.
        if (c.goal == 0) {
            EXPECT_EQ(event, TitleLoader::Event::Ready);
        }
    }
}

TEST(TitleLoader, EachFrameSpendsItsSlice) {
    // Time is checked between calls, so at 2000 a third call starts with 4000 spent and no fourth
    // at 6000, while a single call of 7000 overruns and ends the frame.
    for (auto [cost, calls] : {std::pair{2000, 3}, std::pair{7000, 1}}) {
        Rig r;
        r.warm.entries = 10'000;
        r.warm.call_us = cost;
        r.load_menu();
        r.frame();  // loading ends
        r.warm.calls = 0;
        r.frame();
        EXPECT_EQ(r.warm.calls, calls) << cost;
        // warm_done counts from the start of warming, so this also shows that the frame which
        // ended loading warmed nothing.
        EXPECT_EQ(r.loader.warm_done(), calls * 20);
    }
}

TEST(TitleLoader, WarmUpEndsOnAStallOrPastTheGoal) {
    {  // the cache fills early: the 0 answer ends it short of the goal
        Rig r;
        // The calls return 20, 10 and then 0, stopping at 30 of a goal of 100.
        r.warm.cache_room = 30;
        r.load_menu();
        r.frame();
        EXPECT_EQ(r.frame(), TitleLoader::Event::Ready);
        EXPECT_EQ(r.loader.warm_done(), 30);
        EXPECT_EQ(r.loader.label_text(), "Ready!");
    }
    {  // batches of 20 carry 50 past a goal of 50 (the fake bank holds more than it says)
        Rig r;
        r.warm.entries = 50;
        r.load_menu();
        r.frame();
        // Raised after the goal was fixed at 50, so calls of 20 reach 40 and then 60. The target
        // then passes 100 while the bar must not.
        r.warm.entries = 60;
        r.warm.call_us = 1000;
        EXPECT_EQ(r.frame(), TitleLoader::Event::Ready);
        EXPECT_EQ(r.loader.warm_done(), 60);
        EXPECT_LE(r.loader.bar_value(), 100);
        EXPECT_GT(r.loader.target(), 100);
    }
}

TEST(TitleLoader, FailedLoadStillFinishesAndHandsOverAfterTheFill) {
    Rig r;
    r.warm.entries = 0;
    r.loader.start();
    // A failed load is not stashed, yet it must not leave the player stuck on the title.
    r.preloads.states["scene/main_menu"] = ScreenPreloads::Status::Failed;
    ASSERT_EQ(r.frame(0.01), TitleLoader::Event::Ready);
    EXPECT_TRUE(r.preloads.stashed.empty());
    EXPECT_EQ(r.loader.label_text(), "Ready!");
    double t = 0;
    TitleLoader::Event e = TitleLoader::Event::None;
    int changes = 0;
    double full_at = -1, change_at = -1;
    // Runs on past the change to show that the event comes once.
    while (t < 1.0) {
        t += 0.01;
        e = r.frame(0.01);
        if (full_at < 0 && r.loader.bar_value() >= 100 - 1e-9) full_at = t;
        if (e == TitleLoader::Event::ChangeScene) {
            ++changes;
            change_at = t;
        }
    }
    EXPECT_NEAR(full_at, 0.28, 0.011);
    // The change follows about 0.18 s after the bar is full; the tolerance is one 0.01 s step.
    EXPECT_NEAR(change_at, 0.46, 0.011);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace pt
