#pragma once

#include "engine/ui/range.hpp"

namespace pt {

// Shows its first child control through a window that scrolls: by the wheel, by its bars,
// and by dragging anywhere on it. A press on a child stays the child's until the pointer has
// moved more than the dead zone; then the area takes the pointer and scrolls, and the child
// gets a PointerCancel, so a drag never counts as a tap.
class ScrollArea : public Control {
    PT_NODE_COPY(ScrollArea)
public:
    explicit ScrollArea(std::string name = {});

    enum class BarMode { Auto, Always, Never, Disabled };  // Disabled: no scrolling that way
    BarMode horizontal = BarMode::Disabled;
    BarMode vertical = BarMode::Auto;
    float drag_dead_zone = 24;
    float wheel_step = 80;
    bool drag_to_scroll = true;

    Control* content() const;
    Vector2 scroll() const { return _scroll; }
    void set_scroll(Vector2 s);
    void set_scroll_v(float y) { set_scroll({_scroll.x, y}); }
    Vector2 max_scroll() const;
    // Scrolls the least so that a descendant is wholly in view.
    void ensure_visible(const Control& c);
    bool is_drag_scrolling() const { return _dragging; }
    ScrollBar* v_bar() const { return _vbar; }
    ScrollBar* h_bar() const { return _hbar; }
    UiKind kind() const override { return UiKind::ScrollArea; }

    Signal<> scroll_started;
    Signal<> scroll_ended;

protected:
    ScrollArea(const ScrollArea& o);
    bool _input(InputEvent& ev) override;
    bool _intercept(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _layout_children() override;
    void on_ready() override;

private:
    bool _past_dead_zone(Vector2 screen) const;
    void _begin_press(const InputEvent& ev);
    bool _start_drag_if_far(Vector2 screen);
    void _drag_to(Vector2 screen);
    void _end_drag();
    ScrollBar* _vbar = nullptr;
    ScrollBar* _hbar = nullptr;
    Vector2 _scroll{};
    bool _pressing = false;
    bool _dragging = false;
    Vector2 _press_at{};
    Vector2 _press_scroll{};
};

}  // namespace pt
