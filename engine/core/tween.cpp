/*
 * Plays tween steps in groups: the steps of one group run together, and the groups run in order.
 * The builder calls append through _add, which either joins the last group or opens a new one.
 * Each advance() spends its delta on the current group and carries what is left into the next, so
 * one call can finish several groups. User code runs inside advance(), which is why it checks the
 * running flag and the owner again after completing a group.
 */
#include "engine/core/tween.hpp"

#include <algorithm>

#include "engine/core/node.hpp"

namespace pt {

namespace {
// Steps end when the time is within this of their length, so sums of frame deltas that
// round a hair short still finish on the frame they should.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

float tween_lerp(float a, float b, double t) {
    return float(a + (double(b) - a) * t);
}
double tween_lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
Vector2 tween_lerp(Vector2 a, Vector2 b, double t) {
    return {tween_lerp(a.x, b.x, t), tween_lerp(a.y, b.y, t)};
}
Color tween_lerp(const Color& a, const Color& b, double t) {
    return {tween_lerp(a.r, b.r, t), tween_lerp(a.g, b.g, t), tween_lerp(a.b, b.b, t),
            tween_lerp(a.a, b.a, t)};
}

struct Tween::Interval final : Step {
    explicit Interval(double s) : length(std::max(s, 0.0)) {}
    double duration() const override { return length; }
    void apply(double) override {}
    double length;
};

// Fires once per pass. Beside a longer step, apply() runs every frame until the group ends, so
// `done` blocks the repeats and start() clears it for the next loop.
struct Tween::Callback final : Step {
    explicit Callback(std::function<void()> f) : fn(std::move(f)) {}
    double duration() const override { return 0.0; }
    void start() override { done = false; }
    void apply(double) override {
        if (done) return;
        done = true;
        if (fn) fn();
    }
    std::function<void()> fn;
    bool done = false;
};

Tween& Tween::_add(std::unique_ptr<Step> step) {
    // The first step has no group to join and opens one even after parallel(). The sequence A,
    // parallel(), B, C gives the groups {A, B} and {C}, because the flag is used up by B.
    const bool join = (_next_parallel || _all_parallel) && !_groups.empty();
    _next_parallel = false;
    if (!join) _groups.emplace_back();
    _groups.back().push_back(std::move(step));
    return *this;
}

Tween& Tween::tween_interval(double seconds) {
    return _add(std::make_unique<Interval>(seconds));
}

Tween& Tween::tween_callback(std::function<void()> fn) {
    return _add(std::make_unique<Callback>(std::move(fn)));
}

Tween& Tween::parallel() {
    _next_parallel = true;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    _all_parallel = on;
    return *this;
}

Tween& Tween::chain() {
    _next_parallel = false;
    _all_parallel = false;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // Negative counts become 0, which advance() treats as endless.
    _loops = std::max(loops, 0);
    return *this;
}

void Tween::kill() {
    _running = false;
}

double Tween::total_duration() const {
    double sum = 0.0;
    for (const auto& group : _groups) {
        double longest = 0.0;
        for (const auto& s : group) longest = std::max(longest, s->duration());
        sum += longest;
    }
    return sum;
}

void Tween::bind_owner(const Node* owner) {
    // An empty weak_ptr also reports expired, so this flag tells a tween that was never bound from
    // one whose owner has died.
    _has_owner = owner != nullptr;
    _owner_node = owner;
    _owner = owner ? owner->life_token() : std::weak_ptr<const void>{};
}

bool Tween::owner_gone() const {
    // The token is tested first, so the raw pointer is followed only while the node still exists.
    return _has_owner && (_owner.expired() || _owner_node->is_queued_for_deletion());
}

void Tween::_start_group() {
    // Getters are read here, when the group is reached, so a property step starts from its current
    // value, again on each loop.
    for (auto& s : _groups[_group]) s->start();
    _group_started = true;
    _group_time = 0.0;
}

void Tween::_finish() {
    // Cleared before the signal, so handlers already see the tween as ended.
    _running = false;
    finished.emit();
}

bool Tween::advance(double delta) {
    if (!_running) return false;
    if (owner_gone()) {
        _running = false;
        return false;
    }
    delta = std::max(delta, 0.0);
    _elapsed += delta;
    // A zero-length pass that loops forever would spin; let it run one pass per frame.
    const bool zero_length = total_duration() <= 0.0;
    while (_running) {
        if (_group >= _groups.size()) {
            ++_loops_done;
            if (_loops != 0 && _loops_done >= _loops) {
                _finish();
                return false;
            }
            _group = 0;
            _group_started = false;
            // This also returns before the group lookup below, which an empty tween could not
            // satisfy.
            if (zero_length) return true;
        }
        if (!_group_started) _start_group();
        auto& group = _groups[_group];
        double length = 0.0;
        for (const auto& s : group) length = std::max(length, s->duration());
        // With a 0.5 s group and two deltas of 0.3, the first leaves 0.2 needed; the second
        // completes the group and passes 0.1 on.
        const double need = length - _group_time;
        if (delta + TIME_EPSILON < need) {
            _group_time += delta;
            // Shorter steps hold their end value while the longest one runs.
            for (auto& s : group) s->apply(std::min(_group_time, s->duration()));
            return _running;
        }
        for (auto& s : group) s->apply(s->duration());
        // A callback may have killed the tween or freed its owner.
        if (!_running || owner_gone()) {
            _running = false;
            return false;
        }
        // The epsilon lets a group end with delta slightly below need, so the remainder is kept
        // from going negative.
        delta = std::max(delta - need, 0.0);
        ++_group;
        _group_started = false;
    }
    return false;
}

}  // namespace pt
