#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/easing.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/vector2.hpp"

namespace pt {

class Node;

// Values a tween can move: float, double, Vector2 and Color.
float tween_lerp(float a, float b, double t);
double tween_lerp(double a, double b, double t);
Vector2 tween_lerp(Vector2 a, Vector2 b, double t);
Color tween_lerp(const Color& a, const Color& b, double t);

// An animation made of steps, made by SceneTree::create_tween and advanced in the frame
// loop's tween phase. Steps run one after another; parallel() makes the next step run
// alongside the previous one, set_parallel(true) makes every following step do so. Time left
// over when a step ends flows into the next, so a sequence ends exactly at the sum of its
// durations. A tween bound to a node stops, without touching anything, once the node is
// queued for deletion or destroyed.
//
//     auto tw = tree.create_tween(sprite);
//     tw->tween_property<Vector2>([=] { return sprite->position(); },
//                                 [=](Vector2 p) { sprite->set_position(p); },
//                                 {100, 0}, 0.5, Ease::QuadOut)
//         .tween_interval(0.2)
//         .tween_callback([] { ... });
class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves a value from `from` to `to` through the setter.
    template <class T>
    Tween& tween_method(std::function<void(T)> set, T from, T to, double duration,
                        Ease curve = Ease::Linear) {
        return _add(
            std::make_unique<Method<T>>(std::move(set), nullptr, from, to, duration, curve));
    }
    // Moves a value from wherever it is when the step starts (read through the getter) to `to`.
    template <class T>
    Tween& tween_property(std::function<T()> get, std::function<void(T)> set, T to, double duration,
                          Ease curve = Ease::Linear) {
        return _add(
            std::make_unique<Method<T>>(std::move(set), std::move(get), T{}, to, duration, curve));
    }
    // The same through a node's getter and setter pair:
    //     tw->tween_property(sprite, &Node2D::position, &Node2D::set_position, {100, 0}, 0.5);
    // The step skips its writes once that node is destroyed, whoever owns the tween.
    template <class Obj, class Base, class T>
    requires std::is_base_of_v<Base, Obj> && std::is_base_of_v<Node, Base> Tween& tween_property(
        Obj* node, T (Base::*get)() const, void (Base::*set)(T), std::type_identity_t<T> to,
        double duration, Ease curve = Ease::Linear) {
        Base* target = node;
        auto life = node_life_token(*target);
        return tween_property<T>(
            [target, get, life]() { return life.expired() ? T{} : (target->*get)(); },
            [target, set, life](T v) {
                if (!life.expired()) (target->*set)(v);
            },
            to, duration, curve);
    }
    Tween& tween_interval(double seconds);
    Tween& tween_callback(std::function<void()> fn);

    Tween& parallel();
    Tween& set_parallel(bool on = true);
    Tween& chain();                   // the next step waits for everything before it
    Tween& set_loops(int loops = 0);  // 0 repeats forever; the default is 1

    // Stops for good; no more setters or callbacks run, `finished` is not emitted.
    void kill();
    bool is_running() const { return _running; }
    // Length of one pass through the steps.
    double total_duration() const;
    double elapsed() const { return _elapsed; }
    int loops_done() const { return _loops_done; }

    Signal<> finished;

    // Advances by delta seconds; false once the tween has ended. The frame loop calls it.
    bool advance(double delta);
    void bind_owner(const Node* owner);
    bool owner_gone() const;

private:
    struct Step {
        virtual ~Step() = default;
        virtual double duration() const = 0;
        virtual void start() {}
        // Places the step at `time` seconds into its run (clamped to its duration).
        virtual void apply(double time) = 0;
    };

    template <class T>
    struct Method final : Step {
        Method(std::function<void(T)> s, std::function<T()> g, T a, T b, double d, Ease e)
            : set(std::move(s)), get(std::move(g)), from(a), to(b), length(d), curve(e) {}
        double duration() const override { return length > 0.0 ? length : 0.0; }
        void start() override {
            if (get) from = get();
        }
        void apply(double time) override {
            const double t = length > 0.0 ? time / length : 1.0;
            set(tween_lerp(from, to, ease(curve, t)));
        }
        std::function<void(T)> set;
        std::function<T()> get;
        T from, to;
        double length;
        Ease curve;
    };

    struct Interval;
    struct Callback;

    Tween& _add(std::unique_ptr<Step> step);
    void _start_group();
    void _finish();

    std::vector<std::vector<std::unique_ptr<Step>>> _groups;
    bool _next_parallel = false;
    bool _all_parallel = false;
    int _loops = 1;
    int _loops_done = 0;
    std::size_t _group = 0;
    bool _group_started = false;
    double _group_time = 0.0;
    double _elapsed = 0.0;
    bool _running = true;
    bool _has_owner = false;
    std::weak_ptr<const void> _owner;
    const Node* _owner_node = nullptr;
};

}  // namespace pt
