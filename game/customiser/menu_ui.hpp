#pragma once

// The editing screen's controller: start-up, main tabs and sub-tabs, the card grid and its
// pages, the add popup, the equip flow with mirroring and linked colours, deleting, zoom,
// viewing mode, notices and the way home. It edits the active record in place.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/core/one_shot_timer.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/customiser/export_writer.hpp"
#include "game/customiser/figure_zoom.hpp"
#include "game/customiser/grid_pager.hpp"
#include "game/customiser/piece_card_access.hpp"
#include "game/customiser/profile_codes.hpp"
#include "game/customiser/sheet_export.hpp"
#include "game/customiser/undo_history.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/shell/button_wiring.hpp"

namespace pt {

class AssetCache;
class BaseButton;
class BusyIndicator;
class CharacterIcon;
class ClipPopup;
class CharacterRig;
class Clipboard;
class GameManager;
class GameServices;
class GlobalInventory;
class Tween;

// Holds a timer that a copy of its owner does not share: the copy makes its own at start-up.
struct OwnTimer {
    std::unique_ptr<OneShotTimer> timer;
    OwnTimer() = default;
    OwnTimer(const OwnTimer&) {}
    OwnTimer& operator=(std::unique_ptr<OneShotTimer> t) {
        timer = std::move(t);
        return *this;
    }
    OneShotTimer* operator->() const { return timer.get(); }
    explicit operator bool() const { return timer != nullptr; }
};

class MenuUI : public Control, public EditorHistoryHost, public LinkedBoxesHost {
    PT_NODE_COPY(MenuUI)
public:
    static constexpr const char* NOTICE_ALWAYS_CLOTHED =
        "PipaTavi keeps at least one shirt and one pair of pants on every character.";
    static constexpr double HEAVY_UPDATE_WAIT = 0.15;
    // The draw layer of the screen's popups under this node: while one is open it is drawn,
    // and takes taps, above every other control of the UI layer (the View button beside this
    // node among them), wherever that was added.
    static constexpr int POPUP_Z = 10;

    explicit MenuUI(GameServices* services = nullptr);
    ~MenuUI() override;

    // --- what the rest of the game plugs in ----------------------------------------------
    // Operations that the collections panels and later customiser panels provide; each member
    // below that belongs to them calls this with its name. Does nothing until replaced.
    std::function<void(std::string_view op)> extension_hook;
    // A panel of a later subsystem adds its operation under the name the screen calls; every
    // one added under a name runs, after the hook.
    void add_extension(std::string op, std::function<void()> fn) {
        _extensions.emplace(std::move(op), std::move(fn));
    }
    PieceCardMaker card_maker;
    OneShotTimerFactory timer_factory;  // the game's tree timers unless replaced
    // Services the screen works over (from the game services unless a test gives its own).
    GameManager* game = nullptr;
    TextureRef subtab_empty;  // the face of a blank sub-tab cell
    const GlobalInventory* inventory = nullptr;
    AssetCache* assets = nullptr;  // the thumbnail bank of the clip popups' icons

    // --- state ------------------------------------------------------------------------------
    std::string current_main_category = "Body";
    std::string current_sub_category = "Limbs";
    GridPager pager;
    FigureZoom zoom;
    bool _viewing_mode = false;
    Vector2 _char_home_pos{};
    std::string pending_sync_uid;
    bool _mirroring = false;
    std::string _pending_delete_uid;
    OwnTimer heavy_update_timer;

    // --- start-up ---------------------------------------------------------------------------
    // The start-up steps in order; run by on_ready, listed for tests.
    std::vector<std::pair<std::string, std::function<void()>>> startup_steps();
    Task _set_up();

    // --- tabs and grid ----------------------------------------------------------------------
    void hide_all_subtabs();
    void update_grid_pagination();
    int _remembered_page() const;
    int _count_boxes_in_subcategory() const;
    void _set_empty_grid_state(bool on);
    void _on_grid_prev_page_pressed();
    void _on_grid_next_page_pressed();
    void _on_asset_box_deleted(const std::string& unique_id);
    void _open_pending_category();
    bool _press_main_category(const std::string& btn_name);
    void _open_main_tab(std::string_view tab);
    void _open_sub_key(std::string_view key);
    void _on_body_pressed() { _open_main_tab("Body"); }
    void _on_other_pressed();
    void _on_character_pressed();
    void _on_sheet_pressed();
    void _pad_subtab_rows();
    void _disable_locked_subtabs();
    void _disable_shadow_control();
    void _setup_invisible_checkboxes();
    void _style_all_scrollbars();
    void _apply_locked_style(Node* node);
    // Shows `button` pressed and every other button of its row released, silently.
    void _show_pressed(BaseButton* button);
    static constexpr bool SHADOW_ENABLED = false;

    // --- zoom, viewing mode, home -----------------------------------------------------------
    void _on_zoomin_pressed();
    void _on_zoomout_pressed();
    void _on_eye_pressed();
    void _exit_viewing_mode();
    // Settles a drag, a pending heavy update and the pattern colour, then writes once.
    void flush_pending_saves();
    void _on_home_button_pressed();

    // --- cards ------------------------------------------------------------------------------
    void _on_addbutton_pressed();
    void _on_close_add_popup_pressed();
    void spawn_asset_box(const std::string& type, bool custom_box = false);
    void spawn_asset_box_override(const std::string& type, const std::string& forced_category);
    void sync_ui_to_saved_character();
    void spawn_loaded_asset_box(const std::string& type, const Json& saved);
    std::vector<GachaAsset> _inventory_for(std::string_view type, bool custom_only = false) const;
    bool _has_custom_assets(std::string_view type) const;
    void _on_box_browse_requested(Node* box);
    std::vector<PieceCardAccess*> cards() const;
    PieceCardAccess* card_of(std::string_view unique_id) const;

    // --- equip ------------------------------------------------------------------------------
    void _on_ui_item_equipped(const std::string& unique_id, const std::string& base_type,
                              const GachaAsset& item);
    void _mirror_linked_selection(const std::string& uid, const std::string& base_type,
                                  const GachaAsset* item);
    static std::string _prefix_number(std::string_view pfx);
    void _run_heavy_updates();

    // --- delete and notices -----------------------------------------------------------------
    void _on_box_delete_requested(const std::string& uid);
    void _confirm_box_delete();
    void _cancel_box_delete();
    void _on_ui_item_deleted(const std::string& unique_id);
    Task _soft_refresh_after_delete(std::string unique_id);
    void _notice_toast(const std::string& msg);

    // --- layer-sheet export (menu_ui_export.cpp) --------------------------------------------
    static constexpr const char* NOTICE_NOTHING_TO_EXPORT = "Nothing to export in %s";
    static constexpr const char* NOTICE_EXPORT_FAILED = "Could not export %s";
    static constexpr int SETTLE_FRAMES = 300;
    ExportWriterFactory export_writer_factory = make_export_writer;
    // Stands in for the off-screen capture, for tests without a renderer.
    std::function<PendingResult<Image>(const std::vector<std::string>& uids, const RectF& frame)>
        capture_hook;
    BusyIndicator* busy = nullptr;  // the busy overlay unless replaced
    void _run_asset_export(const std::string& category_name);
    std::filesystem::path _export_root() const;
    // Writes one category's pictures; answers how many were written and how many failed.
    struct GroupResult {
        int written = 0;
        int failed = 0;
    };
    PendingResult<GroupResult> _export_group(std::string cat, Json items, bool is_merged,
                                             bool is_zipped, ExportWriter* zip_packer,
                                             std::filesystem::path export_path,
                                             ExportNames* used_names,
                                             RectF frame = SheetExport::start_frame());
    static std::string _unique_export_name(std::string_view base, ExportNames& used_names);
    void _wire_export_buttons();

    // --- pictures of the figure (menu_ui_snapshots.cpp) ------------------------------------
    PendingResult<Image> _capture_nodes_as_image(const std::vector<std::string>& uids,
                                                 const RectF& frame = SheetExport::start_frame());
    static void _hide_own_layers(Node* node, const std::vector<std::string>& uids);
    // True once written. Nothing happens for no picture.
    bool _write_export_image(const Image& img, const std::string& file_name, bool zipped,
                             ExportWriter* zip_packer, const std::filesystem::path& export_folder);
    // The renders answer true once their file is written; paths must lie in the per-user
    // folder ("user:..." or a path inside it).
    PendingResult<bool> render_character_thumb_to(const std::string& save_path);
    PendingResult<TextureRef> render_pose_body_snapshot();
    PendingResult<bool> _render_wardrobe_thumb(const std::string& save_path,
                                               const std::vector<std::string>& part_uids);
    static Image _crop_to_content(const Image& img);
    void _stop_animation();
    static void _bring_to_front(Node* p);
    // Where the off-screen pictures are drawn.
    Node& _picture_host();
    // --- undo and redo (menu_ui_history.cpp) ------------------------------------------------
    UndoHistory history;  // history_stack and redo_stack
    void _save_history_state() override;
    void _on_undo_pressed();
    void _on_redo_pressed();
    // Makes `data` the active record and rebuilds the screen from it over two frames; asked
    // for while one runs, it runs right after (the latest record wins).
    void rebuild_from_data(Json data);
    bool _rebuilding() const { return _rebuild.running(); }
    Signal<> rebuild_finished;

    // --- body and skin panel (menu_ui_skin.cpp) ---------------------------------------------
    std::vector<std::string> body_presets;
    int current_body_preset = 0;
    std::string _skin_target_layer = "c1";
    std::shared_ptr<GachaAsset> _skin_asset;
    void _wire_skin_menu();
    void _wire_icon_hair_picker();
    void _apply_skin_visuals();
    void _refresh_skin_swatches();
    void _refresh_icon_hair_preview();
    void _refresh_skin_labels();
    void _set_box_label(const std::string& unique, const std::string& title, int cur, int total);
    void _change_height(double d);
    void _change_tint(double d);
    void _cycle_body_preset(int dir);
    void _apply_body_preset();
    void _cycle_shadow(int dir);
    void _apply_shadow();
    Color _current_skin_colour(const std::string& layer) const;
    Color _live_skin_colour(const std::string& layer) const;
    static std::string _skin_base(const std::string& nm);
    void _open_skin_colour_menu(Color start);
    void _on_skin_colour_updated(GachaAsset& asset);
    void _set_limb_item_colour(const std::string& key, const std::string& hex);
    void _refresh_limb_boxes();
    void _refresh_censor_boxes();
    void _refresh_censor_adjust();
    void _randomise_character();
    void _on_randomize_pressed();
    void _on_randomise_yes_pressed();
    void _on_randomise_no_pressed();
    void _on_chest_toggle_btn_toggled(bool toggled_on);
    CharacterIcon* _icon_hair_preview() const;
    void _on_icon_hair_cycle(int dir);
    void _update_icon_design_label();

    // --- profile and character codes (menu_ui_profile.cpp) ----------------------------------
    static constexpr const char* NOTICE_NO_CODE = "Copy a character code first, then press import.";
    static constexpr const char* NOTICE_BAD_CODE = "That code could not be read.";
    static constexpr const char* RECENT_SLOT_SCENE = "scene/recentslot";
    static constexpr const char* EXPORT_TEX = "Textures/mainui/uimenus/export.png";
    static constexpr const char* EXPORT_COPY_TEX = "Textures/mainui/uimenus/Copy.png";
    static constexpr int RECENTS_PER_PAGE = RecentImportsPage::RECENTS_PER_PAGE;
    static constexpr int RECENTS_COLUMNS = RecentImportsPage::RECENTS_COLUMNS;
    bool _birthday_formatting = false;
    ExportControl _export;
    int recent_page = 0;
    Clipboard* clipboard = nullptr;  // the platform's unless a test gives its own
    TextureRef export_face, copy_face;
    void _sync_profile_fields();
    void _wire_profile_fields();
    void _store_profile_field(Node* field, const std::string& key, const std::string& new_text);
    void _on_birthday_text_changed(const std::string& new_text);
    void _on_export_pressed();
    void _reset_export_button();
    void _on_import_pressed();
    void _import_recent(const std::string& code);
    // Reports through `done` (at once on failure, else after the new cards are made).
    void _do_import(std::string code, std::function<void(bool)> done = {});
    Control* recent_imports_grid() const;
    void _build_recent_imports_ui();
    void _refresh_recent_imports();
    Node* _make_recent_slot(const Json& entry);
    void _on_recent_prev_pressed();
    void _on_recent_next_pressed();

    // --- linked groups (menu_ui_links.cpp) --------------------------------------------------
    static constexpr const char* LINK_ITEM_SCENE = "scene/linkitem";
    static constexpr float BREAK_LIST_RECT[4] = {808, 534, 1000, 78};
    std::string active_linking_uid;
    void _wire_link_popups();
    void _on_box_link_requested(const std::string& box_uid);
    void _open_link_popup();
    void _on_confirm_link_pressed();
    void _fill_break_link_preview(const std::vector<std::string>& group);
    void _on_unlink_confirmed();
    void _update_all_link_colors();
    std::string _link_box_name(PieceCardAccess* box, const std::string& fallback_uid) const;
    std::string _uid_clip_label(const std::string& uid) const;
    void _refresh_linked_boxes(const std::string& source_uid) override;

    // --- presets, poses and wardrobe tabs (menu_ui_tabs.cpp) -------------------------------
    static constexpr const char* POSE_FAV_PATH = "pose_favorites.save";
    static constexpr const char* POSE_THUMB_BAKED_DIR = "Textures/mainui/posethumbs";
    static constexpr const char* POSE_THUMB_DIR = "pose_thumbs";
    static constexpr double POSE_WARMUP_WAIT = 2.5;
    static constexpr double POSE_WARMUP_GAP = 0.1;
    static constexpr Color COPY_MODE_DIM{0.7f, 0.7f, 0.7f, 1.0f};
    std::string current_preset_mode = "ALL";
    std::vector<std::string> favorited_poses;
    std::string _editing_pose_key;
    // The pose panel's thumbnail render (subsystem 8's `_get_pose_thumb`); answers once the
    // thumbnail is stored. Without it the warm-up renders nothing.
    std::function<PendingResult<TextureRef>(const std::string& name, const Json& pose)>
        pose_thumb_hook;
    void _on_presets_pressed();
    void _on_preset_menu_pressed();
    void _set_preset_mode(const std::string& mode);
    void _on_poses_pressed();
    void _on_static_pressed();
    void _on_animated_pressed();
    void _on_custom_pressed();
    void _on_wardrobe_pressed();
    static std::vector<std::string> _wardrobe_base_types_for(const std::vector<std::string>& parts);
    void load_pose_favorites();
    void _on_pose_selected(const std::string& pose_name);
    static std::string pose_thumb_key(std::string_view pose_name);
    Task _warm_pose_thumbs();
    void _wire_tab_entries();
    void _fill_builtin_pose_list();

    // --- adjust popup and clipping (menu_ui_clips.cpp) ------------------------------------
    void _wire_adjust_menus();
    void _open_adjust_popup();
    void _on_adjust_layer();
    void _on_adjust_clipping();
    ClipPopup* _ensure_clip_popup();
    ClipPopup* _ensure_unclip_popup();
    void _open_clipping_popup();
    void _apply_clip(const std::string& src_uid, const std::string& tgt_uid);
    void _open_unclip_popup();
    void _on_unclip_row(const std::string& src_uid);
    std::vector<Node*> _clip_boxes_in_menu() const;
    static std::string _clip_label(const Node* card);
    Node* _clip_box_for(const std::string& uid) const;
    TextureRef _clip_icon(const Node* card) const;
    TextureRef _clip_icon_for_prefix(const std::string& prefix) const;
    bool _clip_mask_missing(const std::string& uid) const;
    static constexpr const char* CLIP_NOTE_NO_MASK = "no colour layer to mask with";

    // --- operations of later panels (forwarded to the extension hook) ----------------------
    void _refresh_poses() { _ext("_refresh_poses"); }
    void _clear_live_preview() { _ext("_clear_live_preview"); }
    void _close_custom_preset_popup() { _ext("_close_custom_preset_popup"); }
    void _seat_delete_popups();
    // The customiser's side of the wardrobe's saved-outfits view; its panel comes through the
    // extension hook under the same name.
    void _on_wardrobe_saved_pressed();
    void _on_import_category_pressed() { _ext("_on_import_category_pressed"); }

    CharacterRig* figure() const;
    Node* ui_layer() const { return parent(); }

protected:
    void on_ready() override;

private:
    Task _export_task(std::string category_name);
    Task _export_group_task(std::string cat, Json items, bool is_merged, bool is_zipped,
                            ExportWriter* zip_packer, std::filesystem::path export_path,
                            ExportNames* used_names, RectF frame, PendingResult<GroupResult> out);
    void _ext(std::string_view op) {
        if (extension_hook) extension_hook(op);
        auto [first, last] = _extensions.equal_range(op);
        for (auto it = first; it != last; ++it)
            if (it->second) it->second();
    }
    std::multimap<std::string, std::function<void()>, std::less<>> _extensions;
    Json& _record();
    void _wire();
    void _connect_card(PieceCardSetup& setup);
    Node* _add_card(PieceCardSetup setup);
    void _redraw_figure();
    void _redraw_linked_result();
    void _show_other_panel(const char* key, const char* shown, const char* hidden);
    Task _run_rebuild(Json data);
    Task _import_frame(std::vector<std::string> old_uids, std::function<void(bool)> done,
                       std::string code, bool saved);
    void _free_all_cards();
    void _keep_panel_tab();
    RebuildGate _rebuild;
    ConnectionId _skin_feed = 0;
    std::shared_ptr<Tween> _figure_slide;
    UiInputListener _viewing_listener{&UiInput::before_controls};
    ButtonWiring _wiring;
    NodeRef<ClipPopup> _clip_popup;
    NodeRef<ClipPopup> _unclip_popup;
    GameServices* _services = nullptr;
    bool _wired = false;
};

}  // namespace pt
