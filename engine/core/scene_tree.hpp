#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"

namespace pt {

using TimerId = std::uint64_t;

// The scene tree and its frame loop. One frame runs, in this order: input (a hook) ->
// timers -> per-frame callbacks -> tweens, then resumed tasks -> late per-frame callbacks ->
// draw (a hook the renderer sets) -> `frame_drawn` -> deferred frees.
//
// Time comes from an injectable clock (seconds, monotonic) through iterate(); tests pump
// frames by hand with step(delta) and never look at a real clock.
class SceneTree {
public:
    using Clock = std::function<double()>;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The root node, named "root"; it is in the tree for the tree's whole life.
    Node* root() const { return _root.get(); }

    // Runs one frame with the time elapsed on the clock since the previous iterate().
    void iterate();
    // Runs one frame of a fixed length (the test mode).
    void step(double delta);
    void step_frames(int frames, double delta);
    void set_clock(Clock clock);

    // Frames started so far (the first frame is 1) and the sum of their deltas.
    std::uint64_t frame_number() const { return _frame; }
    double time() const { return _time; }
    double last_delta() const { return _delta; }

    void set_input_hook(std::function<void()> hook) { _input_hook = std::move(hook); }
    void set_draw_hook(std::function<void()> hook) { _draw_hook = std::move(hook); }

    // Fires once after `seconds` of tree time, in the timer phase; never when the owner (if
    // given) has been queued for deletion or destroyed first.
    TimerId create_timer(double seconds, std::function<void()> fn, const Node* owner = nullptr);
    bool cancel_timer(TimerId id);
    bool has_timer(TimerId id) const;

    // A new tween, advanced from the next tween phase on; bound to the owner's life if given.
    std::shared_ptr<Tween> create_tween(const Node* owner = nullptr);
    std::size_t running_tween_count() const { return _tweens.size(); }

    // Starts a task tied to the owner (which must be in this tree; null ties it to the tree).
    void start_task(Node* owner, Task task);
    std::size_t running_task_count() const { return _tasks.size(); }
    // Destroys now the frames of tasks whose owner has been freed or queued for freeing; the
    // frame loop does so on its next pass. Whoever frees nodes outside the frame loop and then
    // frees what those tasks' locals point at (a busy count, a service) calls this in between.
    void free_orphaned_tasks();

    // Nodes of the group, in tree order.
    std::vector<Node*> nodes_in_group(std::string_view group) const;

    // Emitted as each node enters the tree, before that node's own on_enter_tree().
    Signal<Node*> node_entered;
    // Emitted after the draw hook, every frame.
    Signal<> frame_drawn;

private:
    struct Timer {
        TimerId id;
        double due;
        std::function<void()> fn;
        bool has_owner;
        std::weak_ptr<const void> owner;
        const Node* owner_node;
    };
    struct TaskEntry {
        Task::Handle handle;
        bool has_owner;
        std::weak_ptr<const void> owner;
        Node* owner_node;
    };

    void _run_frame(double delta);
    void _run_timers();
    void _run_process(bool late, double delta);
    void _run_tweens(double delta);
    void _run_tasks();
    bool _task_ready(const Task::Handle& h) const;
    static bool _owner_gone(bool has_owner, const std::weak_ptr<const void>& owner,
                            const Node* node);

    std::unique_ptr<Node> _root;
    Clock _clock;
    double _last_clock = 0.0;
    std::uint64_t _frame = 0;
    double _time = 0.0;
    double _delta = 0.0;
    std::function<void()> _input_hook;
    std::function<void()> _draw_hook;
    std::vector<Timer> _timers;
    TimerId _next_timer = 1;
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<TaskEntry> _tasks;
};

}  // namespace pt
