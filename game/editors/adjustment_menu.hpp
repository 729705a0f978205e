#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/adjust_maths.hpp"
#include "game/editors/node_wiring.hpp"

namespace pt {

class CharacterRig;
class GameManager;
class Label;
class LineEdit;
class SignalBus;

struct AdjustServices {
    GameManager* game = nullptr;
    SignalBus* signals = nullptr;
};

// The adjust panel: moves, turns, scales, skews, flips and resets the worn piece and its
// linked group on the figure, then writes the result into the items and saves the slot. In
// import mode it acts on loose pictures and reports each finished change through a callback.
class AdjustmentMenu : public Control {
    PT_NODE_COPY(AdjustmentMenu)
public:
    using Services = AdjustServices;
    static constexpr float NOTICE_FADE_IN = 0.15f;
    static constexpr float NOTICE_HOLD = 1.4f;
    static constexpr float NOTICE_FADE_OUT = 0.35f;

    explicit AdjustmentMenu(Services services = {}, std::string name = "AdjustmentMenu");
    static std::unique_ptr<AdjustmentMenu> create(Services services);

    int strength_value = 1;
    std::string current_uid;
    bool is_dragging_item = false;
    bool is_dragging_dial = false;

    void open_for_item(const std::string& unique_id);
    void open_for_import(Node2D* target, std::function<void()> on_change);
    void open_for_import_group(const std::vector<Node2D*>& targets,
                               std::function<void()> on_change);
    // Ends a drag of the piece; `commit` writes its placement into the record, and `save` also
    // writes the slot (a screen that leaves writes once itself).
    void _end_item_drag(bool commit, bool save = true);
    void _apply_modification(AdjustKind kind, Vector2 value, bool save_after = true);
    void _on_close_pressed();
    bool is_import_mode() const;
    bool is_active() const { return !current_uid.empty() || is_import_mode(); }
    // The notice text being shown ("" none).
    std::string notice_text() const;

    // ---- step handlers ----
    void _on_move(Vector2 direction);
    void _on_rotate(float sign);
    void _on_scale(AdjustKind kind, float sign);
    void _on_skew(AdjustKind kind, float sign);
    void _on_drag_toggle_pressed();
    void _on_angle_submitted(const std::string& text);
    void _on_strength_changed(const std::string& text);
    void _on_strength_submitted(const std::string& text);
    void _on_strength_step(int delta);
    // Dial input, in screen coordinates.
    void _dial_input(InputEvent& ev);

    std::vector<Node2D*> _targets() const;
    void _refresh_display(Node2D* from = nullptr);

protected:
    void on_enter_tree() override;
    void on_ready() override;
    void on_exit_tree() override;
    void on_process(double delta) override;

private:
    CharacterRig* _figure() const;
    const Json* _item(const std::string& uid) const;
    Json* _item_mut(const std::string& uid);
    std::optional<Transform2D> _reference(const std::string& uid) const;
    bool _animating(const std::vector<Node2D*>& targets) const;
    void _snapshot();
    void _save_current_state(bool save = true);
    void _set_lock_look();
    void _show_notice(const std::string& text);
    void _clear_notice();
    void _set_readouts(const std::map<std::string, std::string>& texts);
    void _before_controls(InputEvent& ev);
    void _drag_motion(Vector2 relative);
    void _wire();
    Label* _readout(const std::string& name) const;
    Control* _strength_control(std::initializer_list<const char*> names) const;
    LineEdit* _strength_field() const;
    bool _locked_open() const;

    Services _services;
    NodeRef<Node2D> _import_target;
    std::vector<NodeRef<Node2D>> _import_targets;
    std::function<void()> _import_callback;
    std::map<const Node2D*, float> _import_vskew;
    bool _pending_history = false;
    std::string _limit_text;
    double _notice_t = -1;  // seconds into the notice; < 0 none
    bool _drag_toggle_on = false;
    UiInputListener _input{&UiInput::before_controls};
    NodeWiring _wiring;
    ConnectionId _request_id = 0;
};

}  // namespace pt
