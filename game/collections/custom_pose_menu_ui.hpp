#pragma once

// The customiser's pose editor (the Custom sub-tab of the Poses tab): poses the customiser's
// character piece by piece on the active record, saving the slot after every edit, strings
// poses into frames and saves them as custom poses. It reaches the customiser through
// PoseEditorHost, which the game fills from MenuUI and a test from a fake.

#include <memory>
#include <string>

#include "engine/core/pending_result.hpp"
#include "engine/render/texture.hpp"
#include "game/collections/pose_editor.hpp"

namespace pt {

class MenuUI;
class ScreenContext;

// What the customiser offers its pose editor.
class PoseEditorHost {
public:
    virtual ~PoseEditorHost() = default;
    virtual CharacterRig* host_figure() = 0;
    // Stops the looping saved animation of the customiser's character.
    virtual void host_stop_animation() = 0;
    // The grey silhouette of the figure as it is drawn.
    virtual PendingResult<TextureRef> host_body_snapshot() = 0;
    virtual void host_notice(const std::string& text) = 0;
    // Where the off-screen pictures are drawn.
    virtual Node* host_picture_node() = 0;
};

class CustomPoseMenuUI : public PoseEditor, private PoseEditorHost {
    PT_NODE_COPY(CustomPoseMenuUI)
public:
    static constexpr const char* PATH = "scene/custom_pose_menu";
    static constexpr const char* LOAD_POSE_OP = "CustomPoseMenuUI.load_pose";
    static constexpr Color LAYER_FILL{0.353f, 0.384f, 0.718f};
    static constexpr Color LAYER_HOVER{0.42f, 0.45f, 0.78f};
    static constexpr Color LAYER_PRESSED{0.29f, 0.32f, 0.62f};

    explicit CustomPoseMenuUI(GameManager* game = nullptr);
    ~CustomPoseMenuUI() override;
    // The panel with every control it looks up.
    static std::unique_ptr<CustomPoseMenuUI> create(GameManager* game);
    static std::unique_ptr<Node> build(ScreenContext& context);

    // The customiser's side; MenuUI's (found beside the editor) unless a test gives its own.
    PoseEditorHost* host = nullptr;

    // Loads the custom pose `key` for editing: its frames, speeds, stored frame pictures,
    // name and category. Nothing for a key without an entry of that form. The figure and the
    // record are not changed.
    void load_pose(const std::string& key);
    // Renders the grey card picture of the customiser figure with the active record to the
    // pose's card file; answers true once it is written (false without a figure).
    PendingResult<bool> _save_thumb(const std::string& key);

    // Adds the editor's operations to the customiser's controller, once.
    void hook_into(MenuUI& menu);

protected:
    void on_enter_tree() override;
    void on_ready() override;
    CharacterRig* _figure() const override;
    Json* _record() override;
    void _record_changed() override;
    void _stop_saved_animation() override;
    void _apply_frame(const Json& pose) override;
    Json _capture() override;
    PendingResult<TextureRef> _frame_picture(const Json& pose) override;
    void _open_layers() override;
    void _notice(const std::string& text) override;
    void _prepare_save_popup() override;
    PendingResult<bool> _card_picture(const std::string& key) override;
    void _after_card(const std::string& key) override;

private:
    PoseEditorHost* _host() const;
    void _dress_layer_button();
    // Without a host of its own the editor serves itself from MenuUI beside it.
    MenuUI* _menu() const;
    CharacterRig* host_figure() override;
    void host_stop_animation() override;
    PendingResult<TextureRef> host_body_snapshot() override;
    void host_notice(const std::string& text) override;
    Node* host_picture_node() override;
    bool _hooked = false;
};

}  // namespace pt
