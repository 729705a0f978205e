#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"
#include "game/assets/art_bank.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

// The catalogue of offered pieces: piece type -> ordered list of packaged art-piece records,
// read from "data/catalogue.json" (type -> list of record names "<Folder>/<stem>_<NNNN>") and
// the record files under "data/". Each record file is read once and shared by every list that
// names it; nothing changes them after loading.
class GlobalInventory {
public:
    static constexpr std::string_view CATALOGUE_PATH = "data/catalogue.json";

    using Entry = std::shared_ptr<const GachaAsset>;
    using List = std::vector<Entry>;
    // The player's imported pieces: the list of custom asset records (a JSON array).
    using ImportSource = std::function<const Json&()>;

    GlobalInventory() = default;
    ~GlobalInventory();
    GlobalInventory(const GlobalInventory&) = delete;
    GlobalInventory& operator=(const GlobalInventory&) = delete;

    // The program's one instance (set by main); nullptr when none is set.
    static GlobalInventory* instance();
    static void set_instance(GlobalInventory* inventory);

    // Replaces the table with the catalogue of the data folder. A missing or broken catalogue,
    // a list that is not a list, and a record name that is unsafe, missing or not a record are
    // error lines; what could be read stays. False when the catalogue itself is unusable.
    bool load(const std::filesystem::path& data_root);
    // The same read on a worker thread, so the program's start need not wait for thousands of
    // record files: the table, with the same error lines, is taken over by the first use that
    // needs it (any of the lookups below, or wait()), which waits for the read if it still runs.
    void load_in_background(const std::filesystem::path& data_root);
    // Waits for a background read and takes it over; false when the catalogue is unusable.
    bool wait() const;

    // The list of a piece type; nullptr when the table has no such key.
    const List* find(std::string_view type) const;
    // Piece types in the table's order.
    const std::vector<std::string>& keys() const;
    std::size_t record_count() const;

    void set_import_source(ImportSource source) { _imports = std::move(source); }

    // What an asset box of `type` lists, as deep copies: the catalogue's list (none for a type
    // without a key), followed for a body type by the imported pieces of that type. A custom
    // box lists only the imported pieces of its type.
    std::vector<GachaAsset> box_list(std::string_view type, bool custom_only = false) const;
    // The imported pieces worn as `type`, as records.
    std::vector<GachaAsset> imported_of(std::string_view type) const;

    // The entry a box restored from a saved item selects: the first whose art prefix equals the
    // item's "prefix"; when none does, a placeholder appended to `list`; with an empty saved
    // prefix the first entry. Nothing only for an empty saved prefix over an empty list.
    static std::optional<std::size_t> restore_selection(std::vector<GachaAsset>& list,
                                                        const Json& saved_item);

    // The number a prefix ends in, for mirroring left and right boxes: the digits at the end of
    // its last path component after dropping a final "_r" or "_l", without leading zeros;
    // empty when there are none.
    static std::string mirror_number(std::string_view prefix);
    // The entry of `list` a counterpart box selects when the other box selects `source_prefix`
    // at `source_index`: the first entry ending in the same number, else the same place;
    // nothing when neither exists.
    static std::optional<std::size_t> mirror_selection(const std::vector<GachaAsset>& list,
                                                       std::string_view source_prefix,
                                                       std::size_t source_index);

private:
    // A read catalogue, with the error lines its reading gave, not yet written.
    struct Table {
        bool usable = false;
        std::vector<std::string> keys;
        StringMap<List> lists;
        StringMap<Entry> records;  // by record name, shared between lists
        std::vector<std::string> errors;
    };

    // At most this many threads read the record files at load.
    static constexpr std::size_t READ_THREADS = 8;
    // Touches nothing but the files, so it may run on any thread.
    static Table _read_table(const std::filesystem::path& data_root);
    // The distinct record names of the table, in the order a one-by-one read meets them.
    static std::vector<std::string> _record_names(const Json& table);
    static std::vector<std::optional<GachaAsset>> _read_records(
        const std::filesystem::path& data_root, const std::vector<std::string>& names);
    // The table, after taking over a background read if one is pending.
    const Table& _ready() const;
    bool _publish(Table table) const;

    // Filled by the first lookup after a background read; otherwise set by load().
    mutable Table _table;
    mutable std::future<Table> _pending;
    mutable std::mutex _wait_mutex;
    ImportSource _imports;
};

}  // namespace pt
