#pragma once

#include "engine/ui/containers.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

class SceneTree;

// A pop-up panel over a dim that covers its whole rectangle (the screen, set full-rect).
// A press on the dim (not on the panel) closes it when `close_on_dim`; the cancel action
// closes it when `close_on_cancel`. The press that opens a pop-up never closes it: the dim
// only reacts to presses that start after the pop-up is shown. A draggable pop-up follows
// the pointer when pressed on a part of its panel that is not a control of its own, kept
// inside the visible screen.
class PopupPanel : public Control {
    PT_NODE_COPY(PopupPanel)
public:
    explicit PopupPanel(std::string name = {}, std::string box_name = "popup.panel");
    ~PopupPanel() override;

    PanelContainer* panel() const { return _panel; }
    Color dim;  // alpha 0: no dim drawn (presses outside still land on the pop-up)
    bool close_on_dim = true;
    bool close_on_cancel = true;
    bool draggable = false;

    void open();
    void close();
    bool is_open() const { return visible(); }
    // Puts the panel's top-left corner here (it starts centred).
    void set_panel_position(Vector2 p);
    Signal<> opened;
    Signal<> closed;

protected:
    PopupPanel(const PopupPanel& o);
    void on_ready() override;
    void on_exit_tree() override;
    bool _input(InputEvent& ev) override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
    void _layout_children() override;

private:
    void _wire_panel();
    void _listen(bool on);
    PanelContainer* _panel = nullptr;
    std::uint64_t _opened_frame = 0;
    bool _dragging = false;
    Vector2 _drag_last{};
    Vector2 _panel_pos{};
    bool _moved = false;
    UiInputListener _cancel{&UiInput::unhandled};
    bool _panel_wired = false;
};

}  // namespace pt
