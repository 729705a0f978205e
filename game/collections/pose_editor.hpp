#pragma once

// What the two pose editors share: a panel that poses a figure piece by piece (move, turn,
// flip, reset, drag), strings poses into frames, plays them once and saves them as a custom
// pose. The customiser's editor works on the active record, the studio's on a stage figure's
// working record; each says how through the hooks at the bottom.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node_ref.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/collections/pose_frames.hpp"
#include "game/shell/button_wiring.hpp"

namespace pt {

class CharacterRig;
class GameManager;
class Node2D;

class PoseEditor : public Control {
public:
    static constexpr const char* NOTICE_SAVE_FAILED = "Couldn't save - storage may be full";
    static constexpr Color DIMMED{0.7f, 0.7f, 0.7f, 1.0f};

    explicit PoseEditor(std::string name, GameManager* game = nullptr);

    // ---- state ----
    PoseFrames model;
    std::string selected_limb_uid;
    bool is_dragging_item = false;
    bool _playing = false;
    GameManager* game = nullptr;  // the custom pose collection

    // ---- operations (the controls call these) ----
    void _on_select_limb();
    void _on_limb_chosen(const std::string& uid, const std::string& name);
    void _move(Vector2 dir);
    void _rotate(double degrees);
    void _flip(bool horizontal);
    void _reset_limb();
    void _add_frame();
    void _press_cell(int cell);
    void _change_speed(int cell);
    void _on_reset_pressed();
    void _on_reset_yes();
    void _play();
    void _open_save_popup();
    void _set_save_category(const std::string& category);
    void _confirm_save();
    bool saving() const { return _saving; }

    void refresh_strip();
    void refresh_angle();
    void refresh_drag_label();
    void refresh_category_buttons();

    // The figure's node of a piece; null when there is none.
    Node2D* limb_node(std::string_view uid) const;

protected:
    void on_ready() override;

    // ---- what differs between the editors ----
    virtual CharacterRig* _figure() const = 0;
    virtual Json* _record() = 0;  // the record edited in place; null when there is none
    virtual void _record_changed() {}
    virtual void _stop_saved_animation() {}
    // Puts the figure at a frame's pose (and redraws it).
    virtual void _apply_frame(const Json& pose) = 0;
    // The pose of the record as it stands, as a frame holds it.
    virtual Json _capture() = 0;
    // The silhouette of a new frame.
    virtual PendingResult<TextureRef> _frame_picture(const Json& pose) = 0;
    virtual bool _selects_new_frames() const { return false; }
    virtual bool _saves_empty_pose() const { return false; }
    virtual bool _steps_layers() const { return false; }
    virtual void _open_layers() = 0;
    virtual void _notice(const std::string& text) = 0;
    virtual void _prepare_save_popup() = 0;
    // Renders the saved pose's card picture; answers once it is written.
    virtual PendingResult<bool> _card_picture(const std::string& key) = 0;
    // After the entry and its pictures are written, before the card picture.
    virtual void _saved(const std::string& key) { (void)key; }
    // Once the card picture is done.
    virtual void _after_card(const std::string& key) { (void)key; }
    virtual const char* _reset_button() const { return "MoveCenter"; }
    virtual void _on_shown_changed(bool shown);
    virtual void _wire_extra() {}

    void _write_back(const std::string& uid);
    Node* _control(std::string_view path) const { return get_node(path); }
    ButtonWiring _wiring;

private:
    void _wire();
    void _build_diagram();
    void _end_drag();
    void _on_pointer(InputEvent& ev);
    Task _add_frame_task(std::uint64_t id, PendingResult<TextureRef> picture);
    Task _save_task(std::string key, PendingResult<bool> card);
    Json* _item(std::string_view uid);
    bool _over_control(Vector2 position) const;
    void _show(std::string_view path, bool on);

    UiInputListener _drag_listener{&UiInput::before_controls};
    bool _saving = false;
    std::uint64_t _playback = 0;  // numbers the playbacks, so an old one's end clears nothing
};

}  // namespace pt
