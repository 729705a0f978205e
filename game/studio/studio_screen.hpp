/*
 * Declares the studio screen, which keeps a cast of characters, props, speech bubbles and a
 * caption on one stage, and the function that registers the studio's screens. A press in the cast
 * bar becomes a slot number, and the slot's figure is then looked up through the list of figures
 * on the stage. The popups act on the current character or prop and reach the screen through the
 * host interfaces it implements. Stage state travels as Json: one snapshot describes the scene,
 * and restoring hands its parts to the cast, prop and caption code. Work that takes time runs in
 * tasks, which report through pending results, so the screen can exist before its set-up is done.
 */
#pragma once

#include "engine/core/color.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/shell/button_wiring.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/studio/popup_exclusivity.hpp"
#include "game/studio/slots_popup.hpp"
#include "game/studio/stage_owner.hpp"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pt {

class CharacterRig;
// Held below through a unique_ptr, so this name is enough here, but the full type is needed
// wherever that pointer is destroyed.
class CollectionFile;
class Font;
class SpeechBubble;
class Control;
class GameServices;
class KeyedColourPopup;
class Label;
class LineEdit;
class Sprite;
class ScreenContext;
class ScreenRegistry;
class Tween;
class WardrobeOwnerPopup;

// The studio: characters of the save slots on a stage, placed through the cast bar (two pages
// of seven slots) or the slot manager, picked and dragged on the stage, adjusted in the
// character popup, kept by an autosave, viewed without the interface and exported as a picture.
//
// Every node it uses is found by name; one that is missing switches off only its own feature.
// Props, speech bubbles, the caption and pose playback come in through the hooks at the end:
// until they are filled their JSON still travels through entries and snapshots unchanged.
class StudioScreen : public Node2D,
                     public SlotSwapHost,
                     public StageOwner,
                     public StageColourMenuOwner,
                     public PoseAdjustHost {
public:
    static constexpr const char* PATH = "scene/studio";
    static constexpr const char* MAIN_MENU = "scene/main_menu";
    static constexpr const char* STATE_FILE = "studio_state.json";
    // A stage that keeps every slot's memory with poses stays far below this; a bigger file
    // is not a studio autosave.
    static constexpr std::size_t STATE_MAX_BYTES = std::size_t{16} << 20;
    static constexpr int SLOTS_PER_PAGE = 7;
    // With seven slots a page the bar reaches slots 1 to 14: page 0 holds 1 to 7 and page 1 holds
    // 8 to 14.
    static constexpr int PAGE_COUNT = 2;
    static constexpr double BAR_SLIDE_SECONDS = 0.3;
    static constexpr float BAR_HIDE_GAP = 40;
    static constexpr float BAR_TOGGLE_OVERLAP = 18;
    static constexpr double VIEW_FADE_SECONDS = 0.25;
    static constexpr Vector2 TOAST_SIZE{820, 116};
    static constexpr Vector2 TOAST_HOME{550, 880};
    // The three phases follow one another, so a notice that is not interrupted lasts 0.18 + 2.6 +
    // 0.35 = 3.13 seconds.
    static constexpr double TOAST_IN = 0.18;
    static constexpr double TOAST_HOLD = 2.6;
    static constexpr double TOAST_OUT = 0.35;
    // These named paths have to stay above PICTURES, because the initialiser of a static constexpr
    // member sees only the names declared before it.
    static constexpr const char* TEX_SOFF = "Textures/mainui/uimenus/studio/soff.png";
    static constexpr const char* TEX_SON = "Textures/mainui/uimenus/studio/son.png";
    static constexpr const char* TEX_PAGE1 = "Textures/mainui/uimenus/studio/spage1.png";
    static constexpr const char* TEX_PAGE2 = "Textures/mainui/uimenus/studio/spage2.png";
    static constexpr const char* TEX_LOCK = "Textures/mainui/uimenus/studio/slock.png";
    static constexpr const char* TEX_UNLOCK = "Textures/mainui/uimenus/studio/sunlock.png";
    static constexpr const char* TEX_PROP_REMOVE = "Textures/mainui/uimenus/asxbut.png";
    static constexpr const char* TEX_COLOUR_BTN = "Textures/mainui/colourbtn.png";
    static constexpr const char* POSE_CARD_TEX = "Textures/mainui/uimenus/savedslotbox.png";
    static constexpr const char* EMPTY_SLOT_TEX = "Textures/mainui/empty.png";
    // The size is written by hand: ten named paths and twelve box pictures make 22. One path more
    // without raising it does not compile. One path fewer leaves a null pointer at the end, which
    // must not be turned into a std::string.
    static constexpr std::array<const char*, 22> PICTURES = {
        TEX_SOFF,
        TEX_SON,
        TEX_PAGE1,
        TEX_PAGE2,
        TEX_LOCK,
        TEX_UNLOCK,
        TEX_PROP_REMOVE,
        TEX_COLOUR_BTN,
        POSE_CARD_TEX,
        EMPTY_SLOT_TEX,
        "Textures/mainui/uimenus/chatbox_c1.png",
        "Textures/mainui/uimenus/chatbox_c2.png",
        "Textures/mainui/uimenus/chatbox_lineart.png",
        "Textures/mainui/uimenus/chatbox_think_c1.png",
        "Textures/mainui/uimenus/chatbox_think_c2.png",
        "Textures/mainui/uimenus/chatbox_think_lineart.png",
        "Textures/mainui/uimenus/chatbox_shout_c1.png",
        "Textures/mainui/uimenus/chatbox_shout_c2.png",
        "Textures/mainui/uimenus/chatbox_shout_lineart.png",
        "Textures/mainui/uimenus/captionbox_c1.png",
        "Textures/mainui/uimenus/captionbox_c2.png",
        "Textures/mainui/uimenus/captionbox_lineart.png"};
    // The size has to match the names here too, since a shorter list would end in null pointers.
    // The strings are node names, so renaming a popup in its scene means renaming it here.
    static constexpr std::array<const char*, 8> EXCLUSIVE_POPUPS = {
        "CharPopup", "PosePopup",  "WardrobePopup", "ChatPopup",
        "TextPopup", "SlotsPopup", "StagePopup",    "PropPopup"};
    static constexpr const char* BUBBLE_GROUP = "StageBubbles";
    static constexpr const char* PROP_GROUP = "StageProps";
    static constexpr const char* FOREGROUND = "StageFgL1";
    static constexpr const char* CAPTION = "TextBox";
    static constexpr const char* INSTANCE_KEY = "_stage_instance";
    // Popups and the notice draw over the enlarged bar button (which the button feedback
    // raises by one).
    static constexpr int POPUP_Z = 2;

    // The services are kept as a reference, not a copy, so they have to outlive the screen.
    explicit StudioScreen(GameServices& services);
    // Defined out of line because _state_file points to a type that is only declared here; a
    // destructor generated in this header could not delete it.
    ~StudioScreen() override;

    // Ownership of the finished node passes to the caller through the unique_ptr.
    static std::unique_ptr<Node> build(ScreenContext& context);
    // Set-up runs as a task, so a constructed screen, even one already in the tree, may still
    // answer false here.
    bool is_set_up() const { return _set_up_done; }
    // The interface pictures the builder decoded, by data-folder path.
    std::map<std::string, TextureRef> pictures;
    // Being const, it cannot use the map's operator[], so asking for an unknown path never adds an
    // empty entry to pictures.
    TextureRef _picture(const std::string& path) const;

    // ---- shared members ---------------------------------------------------------------------
    // Slot number to stage figure, in the order the characters came onto the stage.
    std::vector<std::pair<int, NodeRef<CharacterRig>>> spawned;
    // Slot numbers start at 1, so -1 matches no slot and stands for no selection.
    int selected_slot = -1;
    NodeRef<Node2D> active_rig;
    int bar_page = 0;
    bool _bar_hidden = false;
    float _sbar_shown_x = 0;
    // Keyed by slot number, not by button index. Reading with operator[] adds an entry for a slot
    // that has none, so a plain question should use find.
    std::map<int, Json> slot_memory;
    std::vector<Json> _vacated;
    // Starts as an empty object, not as null, so it has the shape of a keyed record before
    // anything is stored.
    Json prop_memory = Json::object();
    Json _text_state = Json::object();
    NodeRef<Node2D> _text_node;

    // ---- screen and cast (the screen's own operations) --------------------------------------
    int _slot_id(int i) const { return bar_page * SLOTS_PER_PAGE + i + 1; }
    // The cast is a vector in order of arrival, not a map, so a slot is found by walking it. Null
    // means that the slot has no figure on the stage, and is_on_stage rests on exactly that.
    CharacterRig* figure_of(int slot) const;
    bool is_on_stage(int slot) const { return figure_of(slot) != nullptr; }
    void _refresh_bar() override;
    // Takes the index of the bar button, whereas _spawn, _despawn and _select take slot numbers;
    // _slot_id is the step between them.
    PendingResult<bool> _on_slot_pressed(int i);
    // Puts the slot's character on the stage; nothing when it is there already.
    CharacterRig* _spawn(int slot_id);
    void _despawn(int slot_id);
    void _select(int slot_id);
    // Slot numbers are the keys of spawned and slot_memory and the value of selected_slot, so
    // after a swap the same number stands for another character in all three.
    void on_slots_swapped(const std::vector<int>& slot_ids) override;
    void _on_page_toggle();
    void _on_bar_toggle();
    void _open_slots_popup();
    void _toggle_stage_popup();
    void _on_exit();

    // ---- picking, dragging, layering --------------------------------------------------------
    void _restack() override;
    // The deferred form goes with _restack_queued: while one restack is waiting, further requests
    // need not queue another.
    void _restack_deferred();
    void _restack_if_order_changed();
    // The pointers are borrowed and describe this moment only. Do not keep the list across a step
    // that can remove a figure or a prop.
    std::vector<Node2D*> _stage_entities() const;
    // A position that hits no character gives null, so test the result before using it.
    CharacterRig* _char_at(Vector2 design_pos) const;
    RectF _stage_visible_rect() const;
    Vector2 _clamp_stage_point(Vector2 p) const;
    // Numbers come from the _next_instance counter. Unlike an address, which a new node may take
    // over from a deleted one, a counted number does not come to mean another node, so a
    // remembered stacking order stays comparable.
    std::int64_t instance_of(Node& node);
    // Returns a reference to the live list, so copy it first when comparing the order before and
    // after a restack.
    const std::vector<std::int64_t>& stack_order() const { return _stack_order; }
    int restack_count() const { return _restack_count; }
    Node2D* _drag_rig() const { return _drag.get(); }
    bool _dragging = false;
    bool _dragging_ui_hidden = false;
    bool _dragging_text = false;
    bool _text_drag_enabled = true;
    bool _popup_dragging = false;
    bool _pose_popup_dragging = false;
    bool _chat_popup_dragging = false;
    bool _text_popup_dragging = false;
    bool _wardrobe_popup_dragging = false;
    bool _prop_popup_dragging = false;
    bool _char_popup_moved = false;

    // ---- state and autosave -----------------------------------------------------------------
    Json _slot_entry(int slot_id, CharacterRig* figure) const;
    static std::int64_t _rig_rev(const Node* figure);
    void _apply_slot_entry(CharacterRig* figure, const Json& entry, bool full = true);
    // Const, so taking a snapshot cannot reassign the cast, the slot memory or the selection. What
    // it writes is what _restore_snapshot has to understand, so the two change together.
    Json _scene_snapshot() const override;
    // True when the file was written.
    bool _save_studio_state();
    void _load_studio_state();
    void _restore_snapshot(const Json& data);
    // The caption of a snapshot, when it has one.
    void _restore_text(const Json& data);
    void clear_scene();
    // The Json is taken by value, so the load has its own scene data and does not depend on the
    // caller's object staying alive while it runs.
    PendingResult<bool> load_saved_scene(Json data) override;
    std::filesystem::path state_path() const;

    // ---- character popup --------------------------------------------------------------------
    void _open_char_popup(Node2D* rig);
    void _update_popup_values();
    // Only computes the corrected position; the control is const here, so the caller has to apply
    // the result.
    Vector2 _clamp_in_screen(const Control& ctrl, Vector2 pos) const;
    // One handler serves both directions, the sign of delta telling them apart. The same holds for
    // _on_rotate and for the prop versions.
    void _on_scale(double delta);
    void _on_rotate(double delta);
    void _on_flip();
    void _on_lock();
    // Receives the raw text of the field, so empty or non-numeric input reaches this handler and
    // has to be dealt with here.
    void _on_scale_typed(const std::string& text);
    void _on_angle_typed(const std::string& text);
    void _build_value_edits();
    void _seat_value_boxes();
    // Shared by the character and the prop popup. The caller passes the two references that
    // receive the fields and the two member functions to run on typed text, for example
    // _scale_edit with _on_scale_typed, or _prop_scale_edit with _on_prop_scale_typed. The
    // handlers must keep exactly this signature, or their pointers no longer convert.
    void _build_value_edits_in(Node& popup, const std::string& key, NodeRef<LineEdit>& scale_out,
                               void (StudioScreen::*on_scale)(const std::string&),
                               NodeRef<LineEdit>& angle_out,
                               void (StudioScreen::*on_angle)(const std::string&));
    void _seat_value_boxes_in(Control& popup);
    void _wire_popup_exclusivity();
    const PopupExclusivity& exclusivity() const { return _exclusive; }

    // ---- view mode, export, notice ----------------------------------------------------------
    bool _viewing = false;
    bool _saving_shot = false;
    void _on_view();
    void _exit_view();
    // The outcome arrives later through the pending result, which _capture_task carries along and
    // _export_image receives in turn.
    PendingResult<bool> _on_save_scene();
    std::filesystem::path _shot_dir() const;
    // Const, yet it can still call local_time, since calling a std::function does not need a
    // mutable one. In std::tm months count from 0, so March is 2, and years count from 1900.
    std::string _shot_name() const;
    void _toast(const std::string& msg) override;
    Label* _build_toast();
    // The local time the export names use; tests fix it.
    std::function<std::tm()> local_time;

    // ---- props --------------------------------------------------------------------------------
    static constexpr const char* PROP_COLOUR_SCENE = "scene/propcolour";
    static constexpr float COLOUR_MENU_MARGIN = 40;
    Node2D* toggle_stage_prop(const std::string& path) override;
    // Nothing in the signature ties the number of tints to the number of layers, so the lengths
    // have to be checked before one index is used for both.
    Node2D* toggle_stage_prop_layered(const std::string& id, const std::vector<std::string>& layers,
                                      const std::vector<Color>& tints) override;
    void remove_stage_props(const std::string& path) override;
    void clear_stage_props() override;
    void open_prop_popup(Node2D* prop) override;
    std::vector<Node*> _thumbnail_hidden() const override;
    Node2D* _spawn_prop(const std::string& path, Vector2 pos);
    RectF _prop_content_rect(Node2D* prop) const;
    std::vector<Sprite*> _prop_sprites(Node2D* prop) const;
    std::vector<Node2D*> _stage_props() const;
    Node2D* _prop_at(Vector2 design_pos) const;
    // Produces the list that _restore_props reads back, so the fields of the two have to match.
    Json _prop_entries() const;
    void _restore_props(const Json& props);
    // A second name for the interface function: it makes a virtual call, so both names run the
    // same code. _open_prop_popup does the same.
    void _clear_props() { clear_stage_props(); }
    void _open_prop_popup(Node2D* prop) { open_prop_popup(prop); }
    NodeRef<Node2D> _active_prop;
    int _prop_layer = 0;
    int _prop_strip_page = 0;
    NodeRef<Control> prop_colour_menu;
    bool _prop_colour_menu_placed = false;
    // Where the colour menu's picks go: "prop" while it recolours a prop.
    std::string _colour_ctx;
    void _on_prop_scale(double delta);
    void _on_prop_rotate(double delta);
    void _on_prop_flip();
    void _on_prop_lock();
    void _on_prop_remove();
    void _on_prop_scale_typed(const std::string& text);
    void _on_prop_angle_typed(const std::string& text);
    void _update_prop_popup_values();
    // The compact colour menu is shared with the stage popup, and _colour_ctx decides who gets a
    // pick. It therefore has to say "prop" before the menu can report a colour, or the pick goes
    // to the previous user.
    void _open_prop_colour_menu();
    void _on_prop_colour_changed(const Color& colour, const std::string& key);
    void _refresh_prop_strip();
    void _on_prop_strip_page(int dir);
    void _on_prop_strip_slot(int i);
    // The stage popup's tint and layer colours, through the same compact colour menu.
    void open_stage_colour_menu(const std::string& key, const Color& colour) override;
    void hide_stage_colour_menu() override;

    void _close_pose_layer_menu();
    // A saved scene's backgrounds, foreground and tint, through the stage popup.
    void _apply_saved_stage(const Json& stage);
    void _low_memory();

    // ---- speech bubbles and the chat popup (studio_chat.cpp) --------------------------------
    static constexpr const char* CHAT_KEY = "chat";
    static constexpr const char* COLOUR_MENU = "ChatColourMenu";
    static constexpr Color NAME_OFF_TINT{0.62f, 0.62f, 0.68f, 0.75f};
    bool _colour_menu_placed = false;
    bool _chat_edit_guard = false;
    // Takes a Node2D, not a CharacterRig, because props can carry speech bubbles too.
    Json _chat_data(Node2D* node);
    void _apply_chat(Node2D* node);
    void _remove_chat_bubble(Node2D* node);
    SpeechBubble* _get_chat_bubble(Node2D* node);
    SpeechBubble* chat_bubble_of(const Node2D* node) const;
    // Static, so the name comes from the node alone and not from any state of the screen. That
    // lets a bubble be found again from its owner without storing a link between them.
    static std::string bubble_name(const Node2D& node);
    void _open_chat_popup();
    void _close_chat_popup();
    void _load_chat_fields();
    void _refresh_chat_labels();
    void _apply_preview(Node2D* node);
    void _on_chat_style_cycle(int dir);
    void _on_chat_font_cycle(int dir);
    void _on_chat_name_cycle(int dir);
    void _on_chat_name_toggle(bool on);
    void _on_preview_tap();
    void _on_preview_text_changed();
    void _on_preview_edit_done();
    void _on_chat_clear();
    void _on_chat_colour_box(const std::string& key);
    void _on_chat_colour_changed(const Color& colour, const std::string& key);
    void _open_chat_adjust();
    void _close_chat_adjust();
    void _update_chat_adj_display();
    // The shared colour menu.
    Control* _colour_menu() const;
    void _show_colour_menu(Control* popup, const std::string& key, const Color& colour);
    void _hide_chat_colour_menu();
    void _place_colour_menu();
    void _on_shared_colour_changed(const Color& colour, const std::string& key);
    void _on_colour_menu_closed() {}
    // The looks' lookups.
    std::shared_ptr<Font> _chat_font(int idx);
    TextureRef _chat_style_tex(int idx, const std::string& layer);
    RectF _chat_style_text_rect(int idx) const;
    // Shared wiring and looks of the chat and caption popups.
    void _style_name_toggle(Control* popup, bool on);
    void _tap_p(Control* popup, const std::string& name, std::function<void()> action);
    void _signal_p(Control* popup, const std::string& name, std::function<void()> action);
    void _wire_chat_popup();
    void _hide_edit_field(Control* popup);
    // Chat bubbles and the caption box are both SpeechBubble nodes dressed from a Json record; the
    // chat flag tells which of the two is being dressed.
    void _apply_bubble_look(SpeechBubble* bubble, const Json& record, bool chat);
    // One adjust-panel press on a record's placement; each popup applies it to its own record.
    using AdjustStep = std::function<void(Json&)>;
    // Control runs inwards: a press makes a step, apply picks the record, and the step then edits
    // that record in place. The panel thus never needs to know whether it serves a character's
    // bubble or the caption.
    void _wire_adjust_panel(Control* popup, const std::string& panel,
                            const std::function<void(const AdjustStep&)>& apply);
    // What the controls both popups have do in each of them.
    struct TextPopupActions {
        // An action that is not filled in stays an empty std::function, and calling one throws
        // std::bad_function_call. Each popup has to fill in those its controls can reach.
        std::function<void()> close, clear, preview_tap, preview_changed, preview_done;
        std::function<void(const std::string&)> colour_box;
        // The back and front buttons of the three cycles ("style…", "font…", "name…").
        std::function<void(int)> style_cycle, font_cycle, name_cycle;
        std::function<void(bool)> name_toggle;
        std::string adjust_panel;
        std::function<void()> open_adjust, close_adjust;
        std::function<void(const AdjustStep&)> adjust;
    };
    void _wire_text_popup_controls(Control* popup, const TextPopupActions& actions);
    void _chat_adjust_step(const AdjustStep& step);
    // Take care when stepping back from index 0: in C++ -1 % 5 is -1, not 4, so count has to be
    // added before the remainder, as in (0 - 1 + 5) % 5 = 4.
    void _chat_cycle(const char* key, int dir, int count);
    void _text_cycle(const char* key, int dir, int count);
    void _text_adjust_step(const AdjustStep& step);

    // ---- the caption (studio_caption.cpp) ---------------------------------------------------
    bool _text_edit_guard = false;
    Json _text_data();
    void _apply_text();
    SpeechBubble* _get_text_box();
    void _dress_caption_box(SpeechBubble* box);
    bool _text_node_hit(Vector2 design_pos) const;
    void _apply_text_transform(Node2D* node);
    void _update_text_adj_display();
    void _open_text_popup();
    void _close_text_popup();
    void _load_text_fields();
    void _refresh_text_labels();
    void _apply_text_preview();
    // The caption cycles its opacity, which the chat popup does not. Its name can only be switched
    // on or off, where the chat popup also has a name cycle.
    void _on_text_opacity_cycle(int dir);
    void _on_text_style_cycle(int dir);
    void _on_text_font_cycle(int dir);
    void _on_text_name_toggle(bool on);
    void _on_text_preview_tap();
    void _on_text_preview_changed();
    void _on_text_preview_done();
    void _on_text_clear();
    void _on_text_colour_box(const std::string& key);
    void _on_text_colour_changed(const Color& colour, const std::string& key);
    void _open_text_adjust();
    void _close_text_adjust();
    void _on_text_drag_toggle(bool pressed);
    void _wire_text_popup();

    // ---- pose picker and the looping player (studio_poses.cpp) ------------------------------
    std::string _pose_cat = "Static";
    int _pose_page = 0;
    std::vector<Json> _pose_items;
    std::string _pose_filter = "All Categories";
    int _pose_grid_gen = 0;
    std::map<std::string, TextureRef> _pose_thumb_cache;
    NodeRef<Node2D> _pose_thumb_rig;
    Json _selected_pose = Json::object();
    void _open_pose_popup();
    void _close_pose_popup();
    void _set_pose_cat(const std::string& cat);
    void _on_pose_page(int dir);
    void _open_pose_filter_menu();
    void _on_pose_filter_picked(int idx);
    void _on_pose_slot(int i);
    void _on_pose_adjust();
    void _on_pose_adjust_back();
    void _show_pose_grid(bool grid);
    void _rebuild_pose_items();
    void _refresh_pose_grid();
    // Receives its generation by value, so a running fill keeps the number it began with while
    // _pose_grid_gen moves on. Comparing the two shows whether the grid has been rebuilt in the
    // meantime.
    Task _fill_pose_previews(int gen);
    TextureRef _saved_thumb(const std::string& key) const;
    TextureRef _builtin_thumb(const std::string& kind, const std::string& name,
                              const std::string& explicit_path = {}) const;
    // A loop still playing would overwrite the pose being edited, which is why playback resumes
    // only after the adjusting is over.
    void _resume_rig_anim_after_adjust();
    void _layout_pose_grid();
    void _wire_pose_popup();
    PoseAdjust* _pose_editor() const;
    // Messages from the pose editor go through the same notice as the screen's own.
    void pose_notice(const std::string& text) override { _toast(text); }
    // The player: one loop a character, ended by its token.
    void _play_rig_anim(Node2D* rig, const Json& frames, const Json& speeds);
    void _stop_rig_anim(Node2D* rig);
    void _replay_rig_anim(Node2D* rig);
    // The check a loop needs after each wait: the figure may be gone, or a newer play may have
    // changed its token. A loop holding token 4, for instance, has to end once its figure carries
    // 5, or two loops would pose one character.
    static bool _rig_alive(const Node2D* rig, std::int64_t token);
    // Everything is passed by value, so the loop owns its frames and speeds after _play_rig_anim,
    // which only has references, has returned. The figure comes as a NodeRef and should be looked
    // up again after each wait.
    Task _run_rig_anim(NodeRef<CharacterRig> rig, Json frames, Json speeds, std::int64_t token);
    static void _style_slot_name(Label* label);
    int running_loops() const { return _running_loops; }

    // ---- wardrobe and emotes (studio_wardrobe.cpp) ------------------------------------------
    std::string _wardrobe_filter = "All";
    int _wardrobe_page = 0;
    std::string _emote_tab = "Eyes";
    int _emote_page = 0;
    int _emote_warm_token = 0;
    void _open_wardrobe_popup();
    void _close_wardrobe_popup();
    void _set_wardrobe_filter(const std::string& name);
    void _on_wardrobe_page(int dir);
    void _on_wardrobe_slot(int i);
    void _open_wardrobe_owner_picker();
    void _refresh_wardrobe_grid();
    // Returns positions in the outfit list, not outfits, so the result is valid only while that
    // list and the filter stay unchanged.
    std::vector<std::size_t> _wardrobe_filtered() const;
    TextureRef _wardrobe_thumb(const Json& outfit) const;
    void _update_wardrobe_filter_highlight();
    void _build_personal_wardrobe_button();
    void _refresh_personal_wardrobe_button();
    void _wire_wardrobe_popup();
    void _open_emote_popup();
    void _close_emote_popup();
    void _set_emote_tab(const std::string& tab);
    void _on_emote_page(int dir);
    void _on_emote_pick(const Json& entry);
    std::vector<Json> _emote_entries() const;
    std::string _emote_selected_key() const;
    void _refresh_emote_grid();
    // The entries are copied into the task, and page and token are those of its start. Comparing
    // them with _emote_page and _emote_warm_token tells an outdated run from the current one.
    Task _warm_emote_previews(std::vector<Json> entries, int page, int token);

protected:
    // Returns nothing, so a caller cannot wait here for the set-up task; is_set_up tells when it
    // has finished.
    void on_ready() override;
    void on_exit_tree() override;

private:
    Task _set_up();
    // The pending result is passed by value into this task and the next two, so it stays alive
    // after the function that started them has returned.
    Task _bar_press(int i, PendingResult<bool> done);
    Task _load_scene_task(Json data, PendingResult<bool> done);
    Task _capture_task(PendingResult<bool> done);
    // Takes the result by reference, since it runs within the capture and settles the same result.
    // Each way out, including a failed write, has to settle it, or whoever waits for the export is
    // never answered.
    void _export_image(const Image& image, PendingResult<bool>& done);
    // This and the next three lookups return plain pointers. A scene may lack the node, so test
    // for null and skip only the feature concerned.
    Control* _ui() const;
    Control* _ui_child(std::string_view path) const;
    Node2D* _stage() const;
    Node* _interface_layer() const;
    // The path is a view and may be relied on only during the call, while the action is taken by
    // value and can be kept. Whatever the action captures has to live as long as the button can be
    // pressed.
    void _connect(std::string_view path, std::function<void()> action);
    void _wire_buttons();
    void _wire_char_popup();
    void _wire_popup_drags();
    // Hiding other popups changes their visibility as well, so this handler can be reached again
    // from within its own work.
    void _on_exclusive_visibility(const std::string& name);
    void _position_popup_near(Node2D* rig);
    void _on_unhandled(InputEvent& event);
    void _on_before_controls(InputEvent& event);
    void _end_stage_drag();
    void _hide_char_and_pose_popups();
    void _set_title(Node2D* rig);
    // Work that has to wait for the end of the fade belongs in then. Hiding the interface, for
    // example, would cut the fade short if it were done straight after the call.
    void _fade_ui(float to, std::function<void()> then);
    TextureRef _load_prop_tex(const std::string& path) const;
    void _set_prop_metas(Node2D* prop, const std::string& id);
    void _remove_prop(Node2D* prop);
    void _release_prop(Node2D* prop);
    void _restore_prop(Node2D* prop);
    void _build_prop_popup();
    void _wire_prop_popup();
    Control* _ensure_prop_colour_menu();
    void _place_prop_colour_menu();
    void _on_prop_colour_menu_closed();
    void _ensure_prop_strip();
    Node2D* _live_prop() const;
    void _remove_prop_bubble(Node2D* prop);

    // Members are initialised in the order of declaration and destroyed in reverse. The reference
    // comes first among the private ones, so those below may rely on it when they are built.
    GameServices& _services;
    ButtonWiring _wiring;
    PopupExclusivity _exclusive;
    bool _popup_guard = false;
    // The two listeners differ in when they see an event: _before gets it ahead of the controls,
    // _unhandled only what the controls left over. Stage picking belongs in the second, or a press
    // on a button would also grab the figure behind it.
    UiInputListener _unhandled{&UiInput::unhandled};
    UiInputListener _before{&UiInput::before_controls};
    // Empty when no figure or prop is being dragged, in which case _drag_rig returns null.
    NodeRef<Node2D> _drag;
    Vector2 _drag_grab{};
    std::vector<std::int64_t> _stack_order;
    std::int64_t _next_instance = 0;
    int _restack_count = 0;
    bool _restack_queued = false;
    bool _set_up_done = false;
    // One handle for each animation, so the bar slide, the view fade and the notice can run at the
    // same time, and restarting one leaves the others alone.
    std::shared_ptr<Tween> _bar_tween;
    std::shared_ptr<Tween> _view_tween;
    std::shared_ptr<Tween> _toast_tween;
    NodeRef<LineEdit> _scale_edit, _angle_edit;
    NodeRef<LineEdit> _prop_scale_edit, _prop_angle_edit;
    std::uint64_t _close_request = 0, _pause = 0, _low_memory_id = 0;
    std::unique_ptr<CollectionFile> _state_file;
    // Fonts by look index, shared through shared_ptr, so one loaded font can serve several
    // bubbles.
    std::map<int, std::shared_ptr<Font>> _fonts;
    // Counts the playing loops for running_loops, so each way out of a loop has to lower it again.
    int _running_loops = 0;
    NodeRef<WardrobeOwnerPopup> _owner_picker;
};

// Registration takes only a pointer to this type and null is a valid argument, so the name is
// enough here.
class ScreenStill;
// `still` is the screen the colour menus' eyedropper reads; none reads nothing.
void register_studio_screens(ScreenRegistry& registry, ScreenStill* still = nullptr);

}  // namespace pt
