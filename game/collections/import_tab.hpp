#pragma once

// The customiser's Import tab: the workbench (New) that turns the player's pictures into a
// piece with a live preview on the figure, and the grid of saved imported pieces (Saved) whose
// cards open the saved-item popup. The pictures, offsets and clips live in `bench` for as long
// as the screen; the files and records are the headless kit's (imported_pieces.hpp).

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/import_workbench.hpp"
#include "game/shell/button_wiring.hpp"

namespace pt {

class Control;
class CustomiserCollections;
class FileOpenDialog;
class MenuUI;
class Node;
class Node2D;
class Sprite;

class ImportTab {
public:
    static constexpr const char* PICK_TEX = "Textures/mainui/uimenus/import/importfile.png";
    static constexpr const char* ADJUST_TEX = "Textures/mainui/uimenus/import/imadjust.png";
    static constexpr const char* CLIP_HEADING = "CLIPPING - IMPORTED LAYERS";
    static constexpr const char* LIVE_PREVIEW_NAME = "ImportLivePreview";
    static constexpr int THUMB_SIZE = 1536;
    static constexpr float THUMB_FILL = 1400;

    explicit ImportTab(CustomiserCollections& host);

    // The grey that tints a layer, opaque; a centred picture node of a whitened layer in it.
    static Color layer_colour(std::string_view layer);
    static std::unique_ptr<Sprite> layer_sprite(std::string_view layer, TextureRef texture);
    // The layer's picture as a texture, made once per pick and shared by the slot, the live
    // preview and the clip list; none without a picture.
    TextureRef layer_texture(const std::string& layer);

    ImportWorkbench bench;
    bool import_wired = false;
    std::string import_filter_cat = "All";
    int import_current_page = 0;
    // The system's pickers; a test or a machine without them answers false and the
    // workbench's own dialog opens.
    std::function<bool(GameManager::PickedCallback)> pick_hook;

    // --- opening the tab ------------------------------------------------------------------
    void _on_import_category_pressed();
    void _on_import_new_pressed() { _open_import_menu("New"); }
    void _on_import_saved_pressed() { _open_import_menu("Saved"); }
    void _open_import_menu(std::string_view which);
    bool _wire_import_menu();
    void _show_import_view(std::string_view which);

    // --- layer slots and pictures ---------------------------------------------------------
    void _on_import_pick_layer(int slot);
    void _on_import_file_selected(const std::string& path);
    void _on_import_clear_layer(int slot);
    void _confirm_clear_import_layer();
    void _cancel_clear_import_layer();
    void _clear_import_layer(const std::string& layer);
    void _on_import_layer_prev();
    void _on_import_layer_next();
    void _apply_import_layer_page();
    void _set_slot_thumb(int slot);
    void _set_layer_thumb(const std::string& layer);
    std::string slot_layer(int slot) const;

    // --- live preview ---------------------------------------------------------------------
    Node2D* _ensure_live_preview();
    void _rebuild_live_preview();
    void _clear_live_preview();
    Node2D* live_preview() const { return _preview.get(); }

    // --- adjusting and clipping -----------------------------------------------------------
    void _on_import_adjust_layer(int slot);
    void _on_import_layer_adjusted(const std::string& layer);
    void _on_import_adjust_all();
    void _on_import_group_adjusted();
    void _open_import_clip_popup();
    void _apply_import_clip(const std::string& source, const std::string& target);

    // --- save popup and saving ------------------------------------------------------------
    void _open_import_save_popup();
    void _on_import_main_selected(const std::string& main);
    void _close_import_save_popup();
    void _on_import_save_confirm();
    bool saving() const { return _saving; }
    // Writes thumb.png in the folder from its layer files and the workbench's unbaked
    // offsets; answers whether it was written.
    PendingResult<bool> _render_custom_asset_thumb(std::filesystem::path folder, Json offsets);

    // --- saved pieces ---------------------------------------------------------------------
    void _on_import_equip(std::size_t index);
    void _refresh_import_grid();
    void _on_import_prev();
    void _on_import_next();
    void _on_import_filter_selected(const std::string& category);
    void _on_import_category_dropdown_selected(int index);
    void _open_import_detail(std::size_t index);
    void _delete_custom_asset(std::size_t index);

    Control* new_view() const;
    Control* saved_view() const;
    FileOpenDialog* dialog() const;

private:
    Task _save_task();
    Task _thumb_task(std::filesystem::path folder, Json offsets, PendingResult<bool> done);
    MenuUI* _menu() const;
    GameManager* _game() const;
    void _notice(const std::string& text);
    void _close_adjust_panel();
    void _wire_saved_view(Control& view);
    void _finish_save_ui();

    CustomiserCollections& _host;
    NodeRef<Node2D> _preview;
    NodeRef<FileOpenDialog> _dialog;
    std::array<NodeRef<Node>, IMPORT_SLOT_COUNT> _slot_anchors;
    TextureRef _pick_face, _adjust_face;
    std::map<std::string, TextureRef> _textures;
    ButtonWiring _wiring;
    bool _saving = false;
};

}  // namespace pt
