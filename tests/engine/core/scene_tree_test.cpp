/*
 * Steps a scene tree by hand and compares journals and counters to pin down what a frame does: the
 * order of its phases, when timers and coroutine tasks resume, and what becomes of both once their
 * owner node is gone. Callbacks and tasks write through references or pointers into locals of the
 * test, so those locals have to outlive whatever can still call back. Time moves by the deltas
 * passed to the tree, or by an injected clock, so the expected frame numbers can be worked out in
 * advance.
 */
#include "engine/core/scene_tree.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/task.hpp"

namespace {

using pt::Node;
using pt::SceneTree;
using pt::Task;
using Names = std::vector<std::string>;

class Phases : public Node {
public:
    // The journal is borrowed and written to as late as the destructor, so it has to outlive the
    // node.
    Phases(Names* journal) : Node("Phases"), _journal(journal) {
        set_process(true);
        set_late_process(true);
    }
    ~Phases() override { _journal->push_back("freed"); }

protected:
    void on_process(double) override { _journal->push_back("process"); }
    void on_late_process(double) override { _journal->push_back("late"); }

private:
    Names* _journal;
};

Task note_after_frame(Names* journal) {
    co_await pt::wait_frames(1);
    journal->push_back("task");
}

TEST(SceneTree, OneFrameRunsItsPhasesInOrder) {
    SceneTree tree;
    // The journal is destroyed before the tree here. That works because the node is freed within
    // the step below, while the journal still exists.
    Names journal;
    auto* node = tree.root()->make<Phases>(&journal);
    tree.set_input_hook([&] { journal.push_back("input"); });
    tree.set_draw_hook([&] { journal.push_back("draw"); });
    // Queuing the node from the last signal of the frame puts "freed" at the end of the journal
    // and shows that the queue is emptied in the same frame.
    tree.frame_drawn.connect_once([&] {
        journal.push_back("drawn");
        node->queue_free();
    });
    // A zero delay and a tween with a lone callback both fall due in the first step, so these
    // phases leave an entry too.
    tree.create_timer(0.0, [&] { journal.push_back("timer"); });
    tree.create_tween()->tween_callback([&] { journal.push_back("tween"); });
    node->start_task(note_after_frame(&journal));

    tree.step(1.0 / 60);
    EXPECT_EQ(journal, (Names{"input", "timer", "process", "tween", "task", "late", "draw", "drawn",
                              "freed"}));
    EXPECT_EQ(tree.frame_number(), 1u);
}

TEST(SceneTree, ProcessingCanBeSwitchedAndTheClockIsInjectable) {
    Names journal;  // outlives the tree, which destroys the node
    SceneTree tree;
    double now = 100.0;
    tree.set_clock([&] { return now; });
    auto* node = tree.root()->make<Phases>(&journal);
    node->set_late_process(false);
    // The clock read 100.0 when it was installed. A first delta of 0.25 means that reading was
    // already the baseline.
    now += 0.25;
    tree.iterate();
    EXPECT_DOUBLE_EQ(tree.last_delta(), 0.25);
    node->set_process(false);
    now += 0.5;
    tree.iterate();
    EXPECT_DOUBLE_EQ(tree.time(), 0.75);
    // The second iterate adds nothing because both flags are off by then, and "freed" is absent
    // because the tree still holds the node.
    EXPECT_EQ(journal, Names{"process"});
}

TEST(SceneTree, TimerFiresOnceAndNeverForAGoneOwner) {
    SceneTree tree;
    int fired = 0, fired_frame = 0, cancelled = 0, orphaned = 0;
    const auto id = tree.create_timer(0.25, [&] {
        ++fired;
        fired_frame = int(tree.frame_number());
    });
    const auto gone = tree.create_timer(0.1, [&] { ++cancelled; });
    Node* owner = tree.root()->make<Node>("Owner");
    tree.create_timer(
        0.2, [&] { ++orphaned; }, owner);
    EXPECT_TRUE(tree.cancel_timer(gone));
    // The owner is gone at the end of the first frame, at 0.1, before its timer would come due at
    // 0.2.
    owner->queue_free();

    // Ten steps go on well past 0.25, so a timer that fired again would raise the count above 1.
    tree.step_frames(10, 0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fired_frame, 3);  // 0.3 is the first frame time past 0.25
    EXPECT_FALSE(tree.has_timer(id));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
}

// Counts how many times a task's frame has been torn down.
struct FrameGuard {
    int* destroyed;
    // As a local of a coroutine this runs on a normal finish and also when a suspended frame is
    // destroyed.
    ~FrameGuard() { ++*destroyed; }
};

TEST(Task, ResumesAfterFramesSecondsOrASignal) {
    SceneTree tree;
    Node* node = tree.root()->make<Node>("Owner");
    pt::Signal<int, std::string> said;
    std::vector<std::string> journal;
    // A coroutine lambda reaches its captures through the lambda object, so script has to stay
    // alive until the task has ended.
    auto script = [&](Node*) -> Task {
        co_await pt::wait_frames(3);
        journal.push_back("frames at " + std::to_string(tree.frame_number()));
        co_await pt::wait_seconds(0.5);
        journal.push_back("seconds at " + std::to_string(tree.frame_number()));
        auto [n, text] = co_await pt::wait_signal(said);
        journal.push_back("signal " + std::to_string(n) + text + " at " +
                          std::to_string(tree.frame_number()));
    };
    node->start_task(script(node));
    EXPECT_EQ(tree.running_task_count(), 1u);
    // Three frames, then 0.5 s in five steps of 0.1, bring the task to frame 8, where it begins to
    // wait for the signal. The emission below has to come after that point to be noticed.
    tree.step_frames(8, 0.1);
    said.emit(4, "x");  // between frames: picked up in the next frame's task phase
    tree.step_frames(2, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"frames at 3", "seconds at 8", "signal 4x at 9"}));
    EXPECT_EQ(tree.running_task_count(), 0u);
}

TEST(Task, AFreedNodesTaskNeverResumesAndItsFrameIsFreed) {
    enum class Gone { Queued, Destroyed, ParentQueued };
    enum class Wait { Frames, Seconds, Signal };
    for (Gone gone : {Gone::Queued, Gone::Destroyed, Gone::ParentQueued}) {
        for (Wait wait : {Wait::Frames, Wait::Seconds, Wait::Signal}) {
            // The tens digit is the way of going and the units digit the wait: 21 is ParentQueued
            // with Seconds.
            SCOPED_TRACE(int(gone) * 10 + int(wait));
            SceneTree tree;
            pt::Signal<> go;
            Node* parent = tree.root()->make<Node>("Parent");
            Node* node = parent->make<Node>("Owner");
            int resumed = 0, destroyed = 0;
            auto script = [&](Wait w) -> Task {
                FrameGuard guard{&destroyed};
                // Each wait lasts longer than the one step of 0.1 taken before the owner goes, so
                // the task is suspended at that moment.
                if (w == Wait::Frames) co_await pt::wait_frames(2);
                if (w == Wait::Seconds) co_await pt::wait_seconds(0.2);
                if (w == Wait::Signal) co_await pt::wait_signal(go);
                ++resumed;
            };
            node->start_task(script(wait));
            tree.step(0.1);
            if (gone == Gone::Queued) node->queue_free();
            if (gone == Gone::Destroyed) parent->remove_child(node);  // dropped at once
            if (gone == Gone::ParentQueued) parent->queue_free();
            // A queued node still exists here, and its wait would be over in the next frame's task
            // phase, ahead of the freeing. The zero below therefore requires that being queued is
            // enough to hold the task back.
            go.emit();
            tree.step_frames(5, 0.1);
            go.emit();
            tree.step(0.1);
            EXPECT_EQ(resumed, 0);
            // Exactly one: zero would be a leaked frame, two a frame destroyed twice.
            EXPECT_EQ(destroyed, 1);
            EXPECT_EQ(tree.running_task_count(), 0u);
        }
    }
}

// Taking the token by value puts a copy in the coroutine frame, so use_count tells whether that
// frame still exists.
Task hold(std::shared_ptr<int> token) {
    co_await pt::wait_frames(1);
    ++*token;
}

TEST(Task, FramesAreFreedWhetherTheTaskIsNeverStartedOrEnds) {
    auto token = std::make_shared<int>(0);
    {
        // Dropping a Task that was not started frees the frame without running the body, hence the
        // token stays at 0.
        Task unused = hold(token);
        EXPECT_EQ(token.use_count(), 2);  // the frame holds a copy of its argument
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 0);

    SceneTree tree;
    tree.root()->make<Node>("Owner")->start_task(hold(token));
    tree.step(0.1);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(tree.running_task_count(), 0u);

    // A tree that goes away with tasks still waiting frees them too.
    {
        SceneTree short_lived;
        short_lived.root()->start_task(hold(token));
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
