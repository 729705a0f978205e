#pragma once

#include "engine/core/canvas_layer.hpp"
#include "engine/core/color.hpp"
#include "game/figure/figure_services.hpp"
#include "game/shell/busy_spinner.hpp"

namespace pt {

class Control;
class Painter;
struct InputEvent;
struct Transform2D;

// The busy spinner and the tap ripples, drawn over every screen and the transition's curtain,
// in screen coordinates. It never takes input: a press that reaches the controls (no
// first-pass listener consumed it) leaves a ripple. Costs nothing while idle.
//
//     services.overlay().show_loading();   // ... always paired with
//     services.overlay().hide_loading();
class UIOverlay : public CanvasLayer, public BusyIndicator {
public:
    static constexpr int LAYER = 120;
    static constexpr Color INK{0.176f, 0.204f, 0.455f, 1.0f};
    static constexpr Color ACCENT{0.353f, 0.384f, 0.718f, 1.0f};
    static constexpr float SPIN_RADIUS = 30;
    static constexpr float SPIN_WIDTH = 7;

    UIOverlay();

    void show_loading() override;
    void hide_loading() override;
    void clear_loading();
    bool is_loading() const { return _spinner.is_loading(); }

    const BusySpinner& spinner() const { return _spinner; }
    const TapRipples& ripples() const { return _ripples; }
    Control* feedback() const { return _feedback; }
    // Starts hearing presses on the tree's input router; done on entering the tree, again
    // by whoever makes the router later.
    void listen_input();

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;

private:
    std::int64_t _now_ms() const;
    void _on_input(const InputEvent& event);
    void _draw(Painter& painter, const Transform2D& xf, const Control& surface) const;

    BusySpinner _spinner;
    TapRipples _ripples;
    Control* _feedback = nullptr;
    bool _listening = false;
};

}  // namespace pt
