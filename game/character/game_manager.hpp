#pragma once

#include "engine/resources/json.hpp"
#include "game/character/one_shot_timer.hpp"
#include "game/character/read_chain.hpp"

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

// Whether a packaged layer picture exists at a data-folder path ("sprites/..._c1.png").
using ArtExists = std::function<bool(std::string_view art_path)>;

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
    void swap_slots(int a, int b);
    int slot_revision(int slot) const;
    std::vector<int> occupied_slot_ids() const;
    void update_item_in_data(const Json& item);
    void update_profile_text(std::string_view key, std::string_view text);
    void remove_item_from_data(std::string_view unique_id);
    std::int64_t next_unique_id(std::string_view base_type) const;

    // The slot the active record belongs to (every save of it goes there); none before the
    // first load_slot.
    std::optional<int> record_slot() const { return _record_slot; }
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
    void reseat_rows(Json& items, const std::vector<std::string>& ordered_uids,
                     const std::set<std::string>& moved) const;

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
    // 0 when written, else the error code of the failed step.
    int _write_slot_file(int slot, const Json& record);
    // Moves an unreadable slot file aside; on failure the slot is kept from being written.
    bool _set_aside_unreadable(int slot);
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
    std::optional<int> _record_slot;
    // Unreadable slot files that could not be moved aside, with the error of the last try.
    std::map<int, int> _unmovable_slots;

    std::unordered_map<std::string, int> _render_z_index;
    std::vector<std::string> _inherit_order;
};

}  // namespace pt
