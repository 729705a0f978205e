#pragma once

// The studio's pose editor: the customiser editor's twin on one stage figure. It edits the
// figure's working record (never a slot file), starts from the pose the player picked, lets
// each frame carry its own limb layer numbers (set through the layer menu) and steps them in
// playback, and announces its Back button. The studio reaches it through PoseAdjustHost.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/core/signal.hpp"
#include "game/collections/pose_editor.hpp"

namespace pt {

class LayerMenuUI;
class ScreenContext;
class ScreenRegistry;

// What the studio offers its pose editor.
class PoseAdjustHost {
public:
    virtual ~PoseAdjustHost() = default;
    virtual void pose_notice(const std::string& text) = 0;
};

class PoseAdjust : public PoseEditor {
    PT_NODE_COPY(PoseAdjust)
public:
    static constexpr const char* TEST_PATH = "scene/dev/pose_adjust";
    static constexpr Color MODE_OFF{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr const char* NO_LIMB_LABEL = "SELECT LIMB";

    explicit PoseAdjust(GameManager* game = nullptr);
    static std::unique_ptr<PoseAdjust> create(GameManager* game);

    // ---- state ----
    NodeRef<CharacterRig> target_rig;
    PoseAdjustHost* host = nullptr;
    // The fallback layer list.
    std::vector<std::string> _layer_order;
    std::set<std::string> _layer_sel;
    std::string _layer_select_mode = "multi";
    NodeRef<LayerMenuUI> _layer_menu;
    float layer_row_width = 578.0f;
    float layer_row_height = 0.0f;
    int layer_row_font = 30;
    // Makes the layer menu when none is found; the packaged one unless a test replaces it.
    std::function<std::unique_ptr<Node>()> layer_menu_maker;

    Signal<> back_requested;

    // (Re)starts the editor on a stage figure with the picker's pose item, the figure's
    // looping animation ({"frames", "speeds"}) or an empty map.
    void setup(CharacterRig* rig, const Json& selected_pose);
    void _close_layer_menu();
    // After each change in the layer menu: the selected frame takes the limbs' numbers.
    void _on_layers_applied();
    Json animation_frames() const { return model.animation_frames(); }
    Json frame_speeds() const { return model.frame_speeds(); }
    // Pictures still being made for frames of the current setup.
    bool building_pictures() const { return _building; }

    // ---- the fallback layer list ----
    void _open_fallback_list();
    void _build_layer_list();
    void _on_layer_row_picked(const std::string& uid);
    void _set_layer_mode(const std::string& mode);
    void _commit_layer_order(const std::vector<std::string>& order);
    bool fallback_wired() const { return _fallback_wired; }

protected:
    void on_ready() override;
    CharacterRig* _figure() const override;
    Json* _record() override;
    void _apply_frame(const Json& pose) override;
    Json _capture() override;
    PendingResult<TextureRef> _frame_picture(const Json& pose) override;
    bool _selects_new_frames() const override { return true; }
    bool _saves_empty_pose() const override { return true; }
    bool _steps_layers() const override { return true; }
    void _open_layers() override;
    void _notice(const std::string& text) override;
    void _prepare_save_popup() override;
    PendingResult<bool> _card_picture(const std::string& key) override;
    void _saved(const std::string& key) override;
    const char* _reset_button() const override { return "Middle"; }
    void _on_shown_changed(bool shown) override;
    void _wire_extra() override;

private:
    LayerMenuUI* _find_layer_menu(bool may_make);
    Node* _layer_host() const;
    void _wire_fallback();
    Task _build_pictures(std::uint64_t generation);
    std::uint64_t _setup_generation = 0;
    bool _building = false;
    bool _fallback_wired = false;
};

void register_pose_adjust_test_screen(ScreenRegistry& registry);

}  // namespace pt
