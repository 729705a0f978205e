/*
 * Runs the frame loop over a node tree and the timers, tweens and tasks attached to it. iterate()
 * and step() both lead to _run_frame(), which advances the frame number and time and then runs the
 * phases in a fixed order against those values. Owned timers and tasks keep a life token beside
 * the raw node pointer, and the token is tested before the pointer is followed. Phases whose
 * callbacks may change the lists work from a snapshot or a count taken at their start.
 */
#include "engine/core/scene_tree.hpp"

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/node_ref.hpp"

namespace pt {

namespace {

constexpr double TIME_EPSILON = 1e-9;

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void collect_group(Node* node, std::string_view group, std::vector<Node*>& out) {
    // Stopping here leaves out the whole subtree of a queued node, not just the node itself.
    if (node->is_queued_for_deletion()) return;
    if (node->is_in_group(group)) out.push_back(node);
    for (const auto& c : node->children()) collect_group(c.get(), group, out);
}

void collect_processing(Node* node, bool late, std::vector<NodeRef<Node>>& out) {
    if (node->is_queued_for_deletion()) return;
    if (late ? node->is_late_processing() : node->is_processing()) out.emplace_back(node);
    for (const auto& c : node->children()) collect_processing(c.get(), late, out);
}

}  // namespace

SceneTree::SceneTree() : _root(std::make_unique<Node>("root")), _clock(steady_seconds) {
    // The first iterate() measures from construction, not from the clock's own zero.
    _last_clock = _clock();
    _root->_enter_tree(this);
}

SceneTree::~SceneTree() {
    // Task frames go first: their locals may still point at nodes.
    for (auto& t : _tasks)
        if (t.handle) t.handle.destroy();
    _tasks.clear();
    _tweens.clear();
    _timers.clear();
    _root->_exit_tree();
    _root.reset();
    // Flushes what is still queued, since this tree will run no further frame to do it.
    Node::free_queued_nodes();
}

void SceneTree::set_clock(Clock clock) {
    _clock = clock ? std::move(clock) : Clock(steady_seconds);
    // Rebased on the new clock: going from one that reads 10 to one that reads 5000 would
    // otherwise make the next delta 4990.
    _last_clock = _clock();
}

void SceneTree::iterate() {
    const double now = _clock();
    // A clock that stands still or runs backwards gives a frame of length 0, so tree time does not
    // go back.
    const double delta = now > _last_clock ? now - _last_clock : 0.0;
    _last_clock = now;
    _run_frame(delta);
}

void SceneTree::step(double delta) {
    _run_frame(delta > 0.0 ? delta : 0.0);
}

void SceneTree::step_frames(int frames, double delta) {
    for (int i = 0; i < frames; ++i) step(delta);
}

void SceneTree::_run_frame(double delta) {
    // Number and time move before the phases run: a timer due at 1.0 fires in the frame that takes
    // time from 0.9 to 1.0.
    ++_frame;
    _time += delta;
    _delta = delta;
    if (_input_hook) _input_hook();
    _run_timers();
    _run_process(false, delta);
    _run_tweens(delta);
    _run_tasks();
    _run_process(true, delta);
    if (_draw_hook) _draw_hook();
    frame_drawn.emit();
    // Comes last, so nodes queued by the phases above are released at the end of the same frame.
    Node::free_queued_nodes();
}

bool SceneTree::_owner_gone(bool has_owner, const std::weak_ptr<const void>& owner,
                            const Node* node) {
    // The token is tested first because the node pointer may dangle once it has expired. Without
    // an owner the pointer is null and is not read.
    return has_owner && (owner.expired() || node->is_queued_for_deletion());
}

TimerId SceneTree::create_timer(double seconds, std::function<void()> fn, const Node* owner) {
    const TimerId id = _next_timer++;
    // The due time is absolute: 0.5 seconds asked for at tree time 2.0 is due at 2.5.
    _timers.push_back({id, _time + seconds, std::move(fn), owner != nullptr,
                       owner ? owner->life_token() : std::weak_ptr<const void>{}, owner});
    return id;
}

bool SceneTree::cancel_timer(TimerId id) {
    return std::erase_if(_timers, [id](const Timer& t) { return t.id == id; }) > 0;
}

bool SceneTree::has_timer(TimerId id) const {
    for (const auto& t : _timers)
        if (t.id == id) return true;
    return false;
}

void SceneTree::_run_timers() {
    // Take the due ones out first: a callback may add or cancel timers.
    std::vector<Timer> due;
    // A timer whose owner is gone is dropped here even before it is due. Due timers run in the
    // order they were created, not by due time.
    std::erase_if(_timers, [&](Timer& t) {
        if (_owner_gone(t.has_owner, t.owner, t.owner_node)) return true;
        if (t.due > _time + TIME_EPSILON) return false;
        due.push_back(std::move(t));
        return true;
    });
    for (auto& t : due) {
        // Checked again because an earlier callback in this batch may have freed or queued the
        // owner.
        if (_owner_gone(t.has_owner, t.owner, t.owner_node)) continue;
        if (t.fn) t.fn();
    }
}

void SceneTree::_run_process(bool late, double delta) {
    std::vector<NodeRef<Node>> list;
    // Listed up front, parents before children, so a node that a callback adds waits for the next
    // pass.
    collect_processing(_root.get(), late, list);
    for (const auto& entry : list) {
        // Earlier callbacks may have freed, detached or switched off later nodes.
        Node* n = entry.get();
        if (!n || n->tree() != this) continue;
        if (late) {
            if (n->is_late_processing()) n->on_late_process(delta);
        } else if (n->is_processing()) {
            n->on_process(delta);
        }
    }
}

std::shared_ptr<Tween> SceneTree::create_tween(const Node* owner) {
    auto tween = std::make_shared<Tween>();
    tween->bind_owner(owner);
    _tweens.push_back(tween);
    return tween;
}

void SceneTree::_run_tweens(double delta) {
    // Tweens made during this phase start with the next frame.
    const std::size_t count = _tweens.size();
    // Goes by index because create_tween() called from a callback may reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        auto tween = _tweens[i];  // a copy: the tween may drop its last outside holder
        tween->advance(delta);
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->is_running(); });
}

void SceneTree::start_task(Node* owner, Task task) {
    if (!task.valid()) return;
    if (owner && owner->tree() != this) {
        Log::error("start_task: the node is not in this tree");
        return;
    }
    if (owner && owner->is_queued_for_deletion()) return;
    // Up to here the parameter owns the coroutine, so the early returns above free its frame. From
    // here on this function must destroy it or store it.
    Task::Handle h = task.release();
    // Filled in before the first resume, since awaiters read the tree and owner as they suspend.
    h.promise().tree = this;
    h.promise().owner = owner;
    // The token is taken before resuming because the coroutine may free its own owner on the way
    // to its first wait.
    TaskEntry entry{h, owner != nullptr, owner ? owner->life_token() : std::weak_ptr<const void>{},
                    owner};
    h.resume();
    // A task that finishes without waiting never enters the list.
    if (h.done()) {
        h.destroy();
        return;
    }
    if (_owner_gone(entry.has_owner, entry.owner, entry.owner_node)) {
        h.destroy();
        return;
    }
    _tasks.push_back(std::move(entry));
}

bool SceneTree::_task_ready(const Task::Handle& h) const {
    const Task::Wait& w = h.promise().wait;
    switch (w.kind) {
        case Task::Wait::Kind::None:
            return true;
        case Task::Wait::Kind::Frames:
            return _frame >= w.frame;
        case Task::Wait::Kind::Seconds:
            return _time + TIME_EPSILON >= w.time;
        case Task::Wait::Kind::Signal:
            return w.signalled && *w.signalled;
    }
    return true;
}

void SceneTree::_run_tasks() {
    // Index loop over the tasks present at the start: a resumed task may start new ones.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry& e = _tasks[i];
        if (!e.handle) continue;
        if (_owner_gone(e.has_owner, e.owner, e.owner_node)) {
            e.handle.destroy();
            // Emptied rather than erased, so the loop's indices stay aligned; the erase at the end
            // removes the slot.
            e.handle = {};
            continue;
        }
        if (!_task_ready(e.handle)) continue;
        Task::Handle h = e.handle;
        // Cleared before resuming because the coroutine stores its next wait during resume(), and
        // clearing afterwards would wipe it.
        h.promise().wait = {};
        h.resume();
        // `e` may have moved if the vector grew; use the index again.
        if (h.done()) {
            h.destroy();
            _tasks[i].handle = {};
        }
    }
    std::erase_if(_tasks, [](const TaskEntry& e) { return !e.handle; });
}

void SceneTree::free_orphaned_tasks() {
    for (TaskEntry& e : _tasks) {
        if (!e.handle || !_owner_gone(e.has_owner, e.owner, e.owner_node)) continue;
        e.handle.destroy();
        e.handle = {};
    }
    std::erase_if(_tasks, [](const TaskEntry& e) { return !e.handle; });
}

std::vector<Node*> SceneTree::nodes_in_group(std::string_view group) const {
    std::vector<Node*> out;
    collect_group(_root.get(), group, out);
    return out;
}

}  // namespace pt
