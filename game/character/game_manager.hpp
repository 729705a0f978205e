#pragma once

#include "engine/core/one_shot_timer.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/linked_items.hpp"
#include "game/character/read_chain.hpp"
#include "game/character/rule_hooks.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pt {

class FileDialog;
class Label;
class Node;
class PhotoPicker;
class PoseStage;
class Task;
struct FigureRef;

// Whether a packaged layer picture exists at a data-folder path ("sprites/..._c1.png").
using ArtExists = std::function<bool(std::string_view art_path)>;
// Loads a picture file the way the platform does, by its extension; nothing when it cannot.
using ImageFileLoader = std::function<std::optional<Image>(const std::filesystem::path& path)>;

// What the character data service is built over. Nothing here opens a folder by itself:
// main.cpp passes the real folders, tests pass temporary ones.
struct GameManagerSetup {
    std::filesystem::path data_root;  // packaged data folder (holds "data/render_order.json")
    std::filesystem::path user_root;  // per-user folder (holds the slot files)
    // The premade characters: premade key to record, in table order. Read only.
    Json premade_presets = Json::object();
    // Art-existence test; when unset no packaged art is taken to exist.
    ArtExists art_exists;
    // Makes the save debounce; when unset the service keeps a ManualTimer driven by
    // advance_save_timer().
    OneShotTimerFactory make_timer;
    // The machine's photo picker and file dialogs (not owned); null where it has none.
    PhotoPicker* photo_picker = nullptr;
    FileDialog* file_dialog = nullptr;
    // The general image loader; when unset, the outside-picture decoder takes the formats of
    // known extensions. A loader set here must decode through decode_untrusted_image too.
    ImageFileLoader image_loader;
};

// The character data service: owns the active character record, the slot files and the
// layer-order rules. One instance lives for the whole run (see instance()).
class GameManager {
public:
    static constexpr double SAVE_DEBOUNCE = 0.3;
    static constexpr int MAX_CHARACTER_SLOTS = 200;
    static constexpr int CHARACTER_SLOT_LIMIT = 1000;
    static constexpr int STARTER_SLOTS = 8;  // slots 1 to 8 start as the first premade characters

    // Runs the whole start-up: debounce, rule tables, built-in poses, missing slot files, then
    // the collections.
    explicit GameManager(GameManagerSetup setup);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The service the running game uses; main.cpp installs it. Null until then.
    static GameManager* instance();
    static void set_instance(GameManager* manager);

    // --- State -----------------------------------------------------------------------------
    Json current_character_data = Json::object();
    int active_character_slot = 1;
    std::string pending_category;
    const Json premade_presets;

    // --- Slot store ------------------------------------------------------------------------
    void request_save();
    // Writes the active record to the slot it was loaded from. False when nothing was written.
    bool save_current_slot();
    // Writes `record` to `slot`, raising its `rev` in the caller's object. False on failure.
    bool save_slot_data(int slot, Json& record);
    Json& load_slot(int slot);
    Json peek_slot(int slot);
    Json ensure_slot(int slot);
    void ensure_all_slots();
    // True when both slots now hold each other's record; false when nothing changed (the same
    // or an out-of-range slot, an unmovable slot, or a write that failed and was undone).
    bool swap_slots(int a, int b);
    int slot_revision(int slot) const;
    std::vector<int> occupied_slot_ids() const;
    void update_item_in_data(const Json& item);
    void update_profile_text(std::string_view key, std::string_view text);
    void remove_item_from_data(std::string_view unique_id);
    std::int64_t next_unique_id(std::string_view base_type) const;

    // The slot the active record belongs to (every save of it goes there); none before the
    // first load_slot.
    std::optional<int> record_slot() const { return _record_slot; }
    // A swap in progress: both numbers and the records each slot receives, written before
    // either slot is; the next start finishes a swap it finds. No slot pattern matches it.
    static constexpr std::string_view SWAP_FILE = "pending_swap.json";
    // "slot_<N>.json" and its place in the per-user folder.
    static std::string slot_file_name(int slot);
    std::filesystem::path slot_path(int slot) const;
    // Moves the built-in debounce on; only when the setup gave no timer factory.
    void advance_save_timer(double seconds);
    bool save_pending() const;

    // --- Default character and premade records ---------------------------------------------
    // The built-in default character; nothing changes it (copies are made from it).
    static const Json INTERN_BASE;
    Json generate_default_character();
    Json preset_as_save(std::string_view preset_name);

    // --- Read chains -----------------------------------------------------------------------
    void run_read_chain(Json& data, ReadChain chain);

    // Steps of the read chains and the garment and modesty rules they use.
    void migrate_legacy_names(Json& data);
    void migrate_anchor_offsets(Json& data);
    void migrate_foot_accessory_split(Json& data);
    void normalise_foot_accessory_home(Json& data);
    void migrate_asset_numbers(Json& data);
    void dedupe_item_ids(Json& data);
    void normalise_flip_encoding(Json& data);
    void migrate_layer_space(Json& data);
    void migrate_wing_split(Json& data);
    void migrate_armacc_split(Json& data);
    void migrate_thacc_split(Json& data);
    void validate_links(Json& data);
    void heal_pose_z(Json& data);
    void ensure_censor_essentials(Json& data);
    void enforce_garment_floors(Json& data);
    void sync_pants_pieces(Json& data, bool colour_refresh);
    void sync_sleeves_pieces(Json& data, bool colour_refresh);
    void sync_gloves_pieces(Json& data, bool colour_refresh);
    void sync_socks_pieces(Json& data, bool colour_refresh);

    // --- Links, modesty and body presets (rule_steps.cpp) ----------------------------------
    // What the record rules ask of the service: art existence, layer numbers, default pieces.
    RecordRuleHooks rule_hooks() const;
    void prune_item_links(std::string_view unique_id);
    void prune_item_links(std::string_view unique_id, Json& data);
    void _prune_dropped_links(Json& data, const Json& before, const Json& final);
    // On the active record; `auto_save` requests the debounced save.
    bool sync_linked_items(std::string_view source_uid, const Json& dict_data,
                           bool auto_save = true, LinkSyncMode sync_mode = LinkSyncMode::All);
    int equipped_hand_type(const Json& data, std::string_view marker_type) const;
    bool censor_blocks_delete(std::string_view unique_id) const;
    bool censor_colour_blocked(std::string_view colour) const;
    bool censor_colour_blocked(std::string_view colour, const Json& data) const;
    std::string censor_fix_colour(std::string_view colour) const;
    std::string censor_fix_colour(std::string_view colour, const Json& data) const;
    std::string skin_tone_of(const Json& data) const;
    int heal_missing_limbs();
    int heal_missing_limbs(Json& data);
    bool apply_body_preset(int idx);
    bool apply_body_preset(int idx, Json& data);
    int current_body_preset() const;
    int current_body_preset(const Json& data) const;
    static int body_preset_count();
    static Vector2 body_preset_offset(int idx);
    static Vector2 body_preset_head_offset(int idx);
    static Vector2 body_preset_foot_offset(int idx);
    static std::map<std::string, Vector2> body_preset_node_offsets(int idx);

    // --- Layer-order rules -----------------------------------------------------------------
    Json render_order = Json::object();              // "types": piece type to layer number
    std::unordered_set<std::string> render_inherit;  // types without a number of their own
    Json render_rules = Json::object();              // rule name to number
    Json copy_scopes = Json::object();               // scope name to list of piece types
    Json skin_acc_mounts = Json::object();           // art file name to mount entry

    int render_z(std::string_view base_type, int fallback = 0) const;
    int render_rule(std::string_view key) const;
    std::set<std::string> scope_types(std::string_view scope) const;
    Json skin_acc_mount(std::string_view prefix) const;
    std::optional<int> canonical_z(std::string_view base_type) const;
    int _effective_z(const Json& item) const;
    std::optional<int> spawn_z_for(std::string_view base_type) const;
    std::optional<int> spawn_z_for(std::string_view base_type, const Json& data) const;
    Json spawn_placement_for(std::string_view base_type) const;
    Json spawn_placement_for(std::string_view base_type, const Json& data) const;
    // `fallback` gives the number of an item without `custom_z` whose type the table lacks
    // (the figure uses its template's draw level); none: 0.
    void reseat_rows(Json& items, const std::vector<std::string>& ordered_uids,
                     const std::set<std::string>& moved,
                     const std::function<int(const Json& item)>& fallback = {}) const;

    void _load_render_tables();
    void _validate_render_tables() const;

    // Whether packaged art exists at a data-folder path (false when the setup gave no test).
    bool art_exists(std::string_view art_path) const;

    // --- Start-up steps after the slot files ----------------------------------------------
    void _build_preset_poses();
    void load_custom_poses();
    void load_wardrobe();
    void load_custom_assets();
    void load_custom_presets();
    void load_recent_imports();

    // --- Built-in poses and the pose player (builtin_poses.cpp, pose_player.cpp) -----------
    Json preset_poses = Json::object();    // pose name to pose dictionary, in table order
    Json animated_poses = Json::object();  // built-in animated poses (none are shipped)
    // Writes the pose into the limbs of the active record and pins or releases their layers.
    void apply_pose_to_character(const Json& pose_data, bool persist = true);
    Json sit_pose_data() const;
    Json default_pose_data() const;
    bool is_first_wheelchair_item(std::string_view skip_uid) const;
    void force_hand_type_one();
    void force_hand_type_one(Json& data);

    Json anim_frames = Json::array();
    Json anim_speeds = Json::array();
    std::string anim_key;
    bool anim_playing = false;
    // Every play, suspend, stop and restore raises it; a runner runs only while it matches.
    std::uint64_t anim_token = 0;
    // Where the player finds the current figure and its frames (not owned; null: none).
    void set_pose_stage(PoseStage* stage);
    void play_pose_animation(const Json& frames, const Json& speeds, std::string_view pose_key);
    void suspend_pose_animation();
    void stop_pose_animation();
    void restore_active_animation(bool force = false);
    bool animating_uid(std::string_view uid) const;
    FigureRef _current_character() const;
    Task _run_pose_animation(std::uint64_t token);

    // --- Custom poses (custom_poses.cpp) ---------------------------------------------------
    Json custom_poses = Json::object();
    void sanitize_custom_poses();
    bool save_custom_poses();

    // --- Character codes and recent imports (character_code.cpp, recent_imports.cpp) -------
    std::string export_character_code() const;
    // False, with nothing changed, when the code cannot be read.
    bool import_character_code(std::string_view code);
    static Json strip_custom_for_export(const Json& record);
    static const Json& _share_defaults_by_uid();
    static bool _share_same(const Json& a, const Json& b);
    Json _share_decode_v2(std::string_view payload) const;
    Json recently_imported = Json::array();
    void add_recent_import(std::string_view code, std::string_view char_name);
    bool save_recent_imports();

    // --- Premade characters applied (preset_apply.cpp) -------------------------------------
    // Mode "ALL" takes the whole character; "HAIR" the hair scope; anything else the clothes.
    void apply_preset(std::string_view preset_name, std::string_view mode, bool copy_colors = true);

    // --- Custom presets (custom_presets.cpp) -----------------------------------------------
    Json custom_presets = Json::array();
    bool save_custom_presets();
    // The stored record itself; null when no record has the id.
    Json* custom_preset_by_id(std::string_view id);
    // Each write reports whether the collection file took the change; when it did not, the
    // list in memory is put back as it was, so memory and file agree.
    // The new record; null when the file could not be written (then none was added).
    Json* add_custom_preset(std::string_view name);
    bool update_custom_preset(std::string_view id);
    bool rename_custom_preset(std::string_view id, std::string_view name);
    // False when no record has the id (the list is still rewritten) or the file could not be
    // written (the record stays).
    bool delete_custom_preset(std::string_view id);
    // False, with nothing changed, when the entry holds no usable record.
    bool apply_custom_preset(const Json& entry);

    // --- Outfits and item sets (wardrobe.cpp) ----------------------------------------------
    Json wardrobe_outfits = Json::array();
    int wardrobe_owner = 0;  // 0: the shared wardrobe, else a slot number; never stored
    bool save_wardrobe();
    std::string wardrobe_owner_name(const Json& record = Json::object());
    bool outfit_owned(const Json& outfit) const;
    static std::vector<std::string> outfit_replace_base_types(const Json& groups);
    std::vector<std::string> outfit_capture_base_types(const Json& groups, const Json& items) const;
    std::optional<int> _body_ref_z_or_null(const Json& items) const;
    int _body_ref_z(const Json& items) const;
    Json limb_z_map(const Json& items) const;
    static void _strip_outfit_pins(Json& item);
    // The first free "Outfit N" among every outfit of the list.
    std::string default_outfit_name() const;
    // A new outfit record of the active record's items of these groups; nothing when no group
    // is given or no item was copied. The caller appends it and saves the wardrobe.
    std::optional<Json> capture_outfit(std::string_view name, const Json& groups);
    // Copies the active items again for the outfit's groups; false when none was copied.
    bool recapture_outfit(Json& outfit);
    // "wardrobe_thumbs/<id>.png" in the per-user folder; nothing for an id that is not an
    // outfit id, so a hand-edited id never names another file.
    std::optional<std::filesystem::path> outfit_thumb_path(std::string_view id) const;
    // Removes the outfit, saves the wardrobe and deletes its picture; false when none has it or
    // the wardrobe could not be saved (then nothing changed).
    bool delete_outfit(std::string_view id);
    // On the active record; saves the slot.
    void apply_item_set(const Json& new_items, const std::vector<std::string>& replace_base_types,
                        const Json& limb_z);
    void _seat_outfit_clones(const Json& kept, Json& copies, const Json& limb_z) const;
    // On any record, in place; saves nothing.
    Json& apply_outfit_to_data(Json& data, const Json& outfit);
    Json& _apply_outfit_with_fit(Json& data, const Json& outfit);
    void fit_garments_to_limbs();
    void fit_garments_to_limbs(Json& data);
    // Group name to piece types, in the order Limbs, Face, Head, Clothing, Props, Pets, Other.
    Json export_groups(const std::vector<std::string>& extra_types = {}) const;

    // --- Imported pieces (custom_assets.cpp) -----------------------------------------------
    Json custom_assets = Json::array();
    bool save_custom_assets();
    Json get_custom_asset(std::string_view id) const;
    static std::string import_standin_type(std::string_view base_type);
    static int import_standin_z(std::string_view base_type);
    bool has_custom_limb(std::string_view base_type) const;
    bool has_custom_limb(std::string_view base_type, const Json& data) const;
    bool prune_missing_imports(Json& outfit);
    static bool strip_asset_from_character(Json& data, std::string_view prefix);
    void purge_custom_asset_refs(std::string_view prefix);
    // Deletes the piece's folder; refuses (with a warning) an id that is not a collection id
    // or whose folder is not a direct child of "custom_assets".
    bool delete_custom_asset_files(std::string_view id);
    // The whole deletion: the active record, every outfit and other slot, the folder, the
    // record. Undo snapshots are the caller's.
    bool delete_custom_asset(std::string_view id);
    // The per-user folder the pieces' files live in.
    const std::filesystem::path& user_root() const { return _setup.user_root; }

    // --- Paged grids ------------------------------------------------------------------------
    // Label and picture work, defined beside the UI (game/shell/page_labels.cpp) so the
    // character service links no UI kit; callers link the shell.
    // The empty-cell picture of the data folder.
    static constexpr std::string_view EMPTY_SLOT_TEX = "Textures/mainui/empty.png";
    // "PAGE\n<current>/<total>", its two lines drawn closer than normal text. Null: nothing.
    static void set_page_label(Label* label, int current, int total);
    // Shows or hides the "EmptyIcon" picture over a preview control, making it on the first
    // empty state. Null or not a control: nothing.
    static void set_slot_empty(Node* preview, bool is_empty);

    // --- Image picking (image_picking.cpp) -------------------------------------------------
    using PickedCallback = std::function<void(const std::string& path)>;
    // False when the machine has neither a photo picker nor a native open dialog.
    bool pick_image_file(PickedCallback on_picked);
    // Loads a picked file, or a picture the game stored in the per-user folder, through the
    // outside-picture decoder (decode_untrusted_image) with its caps and memory bound: PNG, JPEG
    // (turned upright by its orientation tag), WebP and BMP told by their first bytes, then by
    // the file's extension. `target_edge` is the longest edge the caller keeps (the workbench's
    // 1500 px); a larger JPEG then decodes at a reduced scale no smaller than that, and the
    // caller scales the rest of the way. 0 keeps the full size. Nothing when it cannot be read.
    std::optional<Image> load_picked_image(std::string_view path, int target_edge = 0) const;
    void _on_photo_picker_image(const Image& image);

private:
    enum class SlotRead { missing, unreadable, usable };
    struct SlotFile {
        SlotRead state = SlotRead::missing;
        Json record;  // the parsed object when usable
    };

    SlotFile _read_slot_file(int slot, bool accept_empty_object) const;
    Json _peek_slot_from_disk(int slot);
    Json _starter_character_for(int slot);
    void _bump_slot(int slot);
    // Sets the record's `rev` for a write to `slot`: above both its own and the slot's last.
    void _raise_rev(int slot, Json& record);
    void _note_slot_rev(int slot, const Json& record) const;
    // 0 when written, else the error code of the failed step.
    int _write_slot_file(int slot, const Json& record);
    // Moves an unreadable slot file aside; on failure the slot is kept from being written.
    bool _set_aside_unreadable(int slot);
    // Start-up: writes both slots of a swap that was cut short, then drops its record.
    void _finish_pending_swap();
    bool _slot_in_range(int slot) const;

    const Json* _spawn_sibling(std::string_view base_type, const Json& data) const;
    std::optional<int> _lowest_z_of(const Json& data,
                                    std::span<const std::string_view> types) const;
    std::optional<int> _tree_seat_z(std::string_view base_type, const Json& data) const;
    std::optional<int> _render_order_entry(std::string_view base_type) const;
    std::optional<Json> _read_data_json(std::string_view relative) const;

    GameManagerSetup _setup;
    std::unique_ptr<OneShotTimer> _save_timer;
    ManualTimer* _own_timer = nullptr;
    std::map<int, Json> _peek_cache;
    std::map<int, int> _slot_revs;
    // The highest `rev` written to or read from each slot file.
    mutable std::map<int, std::int64_t> _slot_rev_floor;
    std::optional<int> _record_slot;
    // Unreadable slot files that could not be moved aside, with the error of the last try.
    std::map<int, int> _unmovable_slots;

    // The modesty rule's default shirt and pants, read on first use.
    std::optional<EssentialPiece> _censor_default(std::string_view base_type) const;
    mutable std::map<std::string, std::optional<EssentialPiece>, std::less<>> _censor_defaults;

    std::unordered_map<std::string, int> _render_z_index;
    std::vector<std::string> _inherit_order;

    CollectionFile& _collection(std::optional<CollectionFile>& file, std::string_view name,
                                CollectionFile::Shape shape = CollectionFile::Shape::List,
                                JsonStyle style = JsonStyle::Tabs);
    std::optional<CollectionFile> _wardrobe_file;
    std::optional<CollectionFile> _custom_assets_file;
    std::optional<CollectionFile> _recent_imports_file;
    CollectionFile& _recent_imports_store();

    PickedCallback _photo_pick_cb;
    ConnectionId _photo_pick_connection = 0;
    // Expires with the service, so a late picker result never reaches a freed one.
    std::shared_ptr<int> _pick_life = std::make_shared<int>(0);

    // Pose player, custom poses and presets, codes.
    void _redraw_current_figure();
    void _start_pose_runner();
    PoseStage* _pose_stage = nullptr;
    std::shared_ptr<int> _pose_life = std::make_shared<int>(0);
    std::optional<CollectionFile> _custom_poses_file;
    std::optional<CollectionFile> _custom_presets_file;
    bool _share_prefix_allowed(const std::string& prefix) const;
};

}  // namespace pt
