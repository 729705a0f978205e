// The slot store of GameManager: slot files "slot_<N>.json", the active record, the debounced
// save, the peek cache and the small edits of the active record.
#include "engine/core/log.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <utility>

namespace pt {

namespace {

// The error of the file call that just failed; a failure that set none reads as EIO.
int last_error() {
    return errno != 0 ? errno : EIO;
}

}  // namespace

void GameManager::_raise_rev(int slot, Json& record) {
    if (!record.is_object()) record = Json::object();
    // The studio takes slot and `rev` as a record's identity, so a slot's counter never goes
    // back, whatever record (a premade, a code, a preset, an undo) is written to it.
    std::int64_t rev = std::max(record_rev(record), _slot_rev_floor[slot]);
    if (rev != std::numeric_limits<std::int64_t>::max()) ++rev;
    record["rev"] = rev;
    _slot_rev_floor[slot] = rev;
}

void GameManager::_note_slot_rev(int slot, const Json& record) const {
    std::int64_t& floor = _slot_rev_floor[slot];
    floor = std::max(floor, record_rev(record));
}

std::string GameManager::slot_file_name(int slot) {
    return "slot_" + std::to_string(slot) + ".json";
}

std::filesystem::path GameManager::slot_path(int slot) const {
    return _setup.user_root / slot_file_name(slot);
}

bool GameManager::_slot_in_range(int slot) const {
    return slot >= 1 && slot <= CHARACTER_SLOT_LIMIT;
}

int GameManager::slot_revision(int slot) const {
    auto found = _slot_revs.find(slot);
    return found == _slot_revs.end() ? 0 : found->second;
}

void GameManager::_bump_slot(int slot) {
    _peek_cache.erase(slot);
    ++_slot_revs[slot];
}

GameManager::SlotFile GameManager::_read_slot_file(int slot, bool accept_empty_object) const {
    SlotFile result;
    if (!_slot_in_range(slot) || !Files::exists(slot_path(slot))) return result;
    result.state = SlotRead::unreadable;
    std::optional<std::string> bytes = Files::read(slot_path(slot));
    if (!bytes) return result;
    std::optional<Json> parsed = parse_json(*bytes);
    if (!parsed || !parsed->is_object()) return result;
    if (parsed->empty() && !accept_empty_object) return result;
    result.state = SlotRead::usable;
    result.record = std::move(*parsed);
    _note_slot_rev(slot, result.record);
    return result;
}

bool GameManager::_set_aside_unreadable(int slot) {
    const std::filesystem::path path = slot_path(slot);
    const std::string bad_name = slot_file_name(slot) + ".bad";
    errno = 0;
    if (Files::rename(path, _setup.user_root / bad_name)) {
        _unmovable_slots.erase(slot);
        Log::warningf("Slot %d was unreadable; the file was kept as %s.bad", slot,
                      Paths::make_stored(Folder::User, slot_file_name(slot)).c_str());
        return true;
    }
    const int error = last_error();
    _unmovable_slots[slot] = error;
    Log::warningf(
        "Slot %d was unreadable and could not be kept as %s (error %d); the file stays as it "
        "is and the slot is not written",
        slot, Paths::make_stored(Folder::User, bad_name).c_str(), error);
    return false;
}

int GameManager::_write_slot_file(int slot, const Json& record) {
    if (!_slot_in_range(slot)) return EINVAL;
    if (auto unmovable = _unmovable_slots.find(slot); unmovable != _unmovable_slots.end()) {
        // The unreadable file must be out of the way before anything replaces it.
        SlotFile file = _read_slot_file(slot, false);
        if (file.state == SlotRead::unreadable && !_set_aside_unreadable(slot)) {
            return _unmovable_slots[slot];
        }
        _unmovable_slots.erase(slot);
    }
    errno = 0;
    if (!Files::write_atomic(slot_path(slot), write_json(record, JsonStyle::Tabs))) {
        return last_error();
    }
    return 0;
}

void GameManager::request_save() {
    if (!_save_timer) {
        save_current_slot();
        return;
    }
    _save_timer->start();
}

bool GameManager::save_current_slot() {
    if (_save_timer) _save_timer->stop();
    // Before the first load there is no record to keep, and an empty one must never replace
    // a slot file.
    if (!_record_slot || !current_character_data.is_object() || current_character_data.empty()) {
        return false;
    }
    const int slot = *_record_slot;
    _raise_rev(slot, current_character_data);
    _bump_slot(slot);
    if (int error = _write_slot_file(slot, current_character_data); error != 0) {
        Log::warningf("Could not save slot %d (error %d)", slot, error);
        return false;
    }
    return true;
}

bool GameManager::save_slot_data(int slot, Json& record) {
    if (!_slot_in_range(slot)) {
        Log::warningf("Could not save slot %d (error %d)", slot, EINVAL);
        return false;
    }
    _bump_slot(slot);
    _raise_rev(slot, record);
    if (int error = _write_slot_file(slot, record); error != 0) {
        Log::warningf("Could not save slot %d (error %d)", slot, error);
        return false;
    }
    return true;
}

Json& GameManager::load_slot(int slot) {
    if (!_slot_in_range(slot)) return current_character_data;
    active_character_slot = slot;
    // A pending save belongs to the record being replaced; it is dropped, not written.
    if (_save_timer) _save_timer->stop();
    SlotFile file = _read_slot_file(slot, false);
    _record_slot = slot;
    if (file.state == SlotRead::usable) {
        current_character_data = std::move(file.record);
        run_read_chain(current_character_data, SLOT_READ_CHAIN);
        return current_character_data;
    }
    bool writable = true;
    if (file.state == SlotRead::unreadable) writable = _set_aside_unreadable(slot);
    current_character_data = generate_default_character();
    if (writable) save_current_slot();
    return current_character_data;
}

Json GameManager::_peek_slot_from_disk(int slot) {
    SlotFile file = _read_slot_file(slot, true);
    if (file.state != SlotRead::usable) return Json::object();
    run_read_chain(file.record, SLOT_READ_CHAIN);
    return std::move(file.record);
}

Json GameManager::peek_slot(int slot) {
    if (auto cached = _peek_cache.find(slot); cached != _peek_cache.end()) return cached->second;
    if (!_slot_in_range(slot)) return Json::object();
    Json record = _peek_slot_from_disk(slot);
    _peek_cache[slot] = record;
    return record;
}

Json GameManager::ensure_slot(int slot) {
    if (!_slot_in_range(slot)) return generate_default_character();
    if (Files::exists(slot_path(slot))) {
        Json record = peek_slot(slot);
        if (record.is_object() && !record.empty()) return record;
        // Empty or unreadable: set aside like load_slot, but the active slot stays.
        SlotFile file = _read_slot_file(slot, false);
        if (file.state == SlotRead::usable) {
            run_read_chain(file.record, SLOT_READ_CHAIN);
            return std::move(file.record);
        }
        if (file.state == SlotRead::unreadable && !_set_aside_unreadable(slot)) {
            return generate_default_character();
        }
    }
    Json record = generate_default_character();
    save_slot_data(slot, record);
    return record;
}

Json GameManager::_starter_character_for(int slot) {
    if (slot >= 1 && slot <= STARTER_SLOTS && premade_presets.size() >= std::size_t(slot)) {
        auto entry = premade_presets.begin();
        std::advance(entry, slot - 1);
        Json starter = preset_as_save(entry.key());
        if (starter.is_object() && !starter.empty()) {
            starter["schema_version"] = SAVE_SCHEMA_VERSION;
            return starter;
        }
    }
    return generate_default_character();
}

void GameManager::ensure_all_slots() {
    // A first start writes all 200 files: they go to disk as one batch, with one wait for the
    // disk instead of one per file, and each file still lands whole or not at all.
    std::vector<int> slots;
    std::vector<Files::PendingWrite> writes;
    std::optional<Json> default_record;
    // The default character's text, kept while its copies come out the same once numbered.
    std::optional<std::pair<Json, std::string>> default_text;
    std::optional<StartupTrace::Step> step("starters");
    for (int slot = 1; slot <= MAX_CHARACTER_SLOTS; ++slot) {
        if (Files::exists(slot_path(slot))) continue;
        // The default character is the same for every slot: made once, copied for the rest.
        Json starter;
        if (slot <= STARTER_SLOTS) {
            starter = _starter_character_for(slot);
        } else {
            if (!default_record) default_record = generate_default_character();
            starter = *default_record;
        }
        // With the file gone there is nothing left to move aside first.
        _unmovable_slots.erase(slot);
        _bump_slot(slot);
        _raise_rev(slot, starter);
        slots.push_back(slot);
        if (slot > STARTER_SLOTS) {
            if (!default_text || default_text->first != starter)
                default_text.emplace(starter, write_json(starter, JsonStyle::Tabs));
            writes.push_back({slot_path(slot), default_text->second});
            continue;
        }
        writes.push_back({slot_path(slot), write_json(starter, JsonStyle::Tabs)});
    }
    step.emplace("batch write");
    const std::vector<int> errors = Files::write_atomic_batch(writes);
    step.reset();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (errors[i] != 0) Log::warningf("Could not save slot %d (error %d)", slots[i], errors[i]);
    }
}

bool GameManager::swap_slots(int a, int b) {
    if (a == b || !_slot_in_range(a) || !_slot_in_range(b)) return false;
    // Edits still waiting for the debounce are written first, so the swap moves them too.
    if (save_pending()) save_current_slot();
    Json record_a = ensure_slot(a);
    Json record_b = ensure_slot(b);
    if (_unmovable_slots.contains(a) || _unmovable_slots.contains(b)) return false;
    std::optional<std::string> bytes_a = Files::read(slot_path(a));
    _raise_rev(a, record_b);
    _raise_rev(b, record_a);
    // Written first: a kill between the two slot writes would otherwise leave one character in
    // both slots and lose the other.
    const std::filesystem::path swap_path = _setup.user_root / std::string(SWAP_FILE);
    const Json swap = {{"slots", {a, b}}, {"records", {record_b, record_a}}};
    errno = 0;
    if (!Files::write_atomic(swap_path, write_json(swap, JsonStyle::Compact))) {
        Log::warningf("Could not swap slots %d and %d (error %d)", a, b, last_error());
        return false;
    }
    _bump_slot(a);
    _bump_slot(b);
    if (int error = _write_slot_file(a, record_b); error != 0) {
        Log::warningf("Could not save slot %d (error %d)", a, error);
        Files::remove_file(swap_path);
        return false;
    }
    if (int error = _write_slot_file(b, record_a); error != 0) {
        Log::warningf("Could not save slot %d (error %d)", b, error);
        // Slot b still holds its own record; put slot a's back so neither is lost. Should that
        // fail too, the swap record stays and the next start finishes the swap.
        _bump_slot(a);
        if (bytes_a && Files::write_atomic(slot_path(a), *bytes_a)) {
            Files::remove_file(swap_path);
        } else {
            Log::warningf("Could not save slot %d (error %d)", a, last_error());
        }
        return false;
    }
    Files::remove_file(swap_path);
    if (_record_slot == a) {
        current_character_data = record_b;
    } else if (_record_slot == b) {
        current_character_data = record_a;
    }
    return true;
}

void GameManager::_finish_pending_swap() {
    const std::filesystem::path path = _setup.user_root / std::string(SWAP_FILE);
    if (!Files::exists(path)) return;
    const std::optional<std::string> bytes = Files::read(path);
    const std::optional<Json> swap = bytes ? parse_json(*bytes) : std::nullopt;
    const Json none = Json::object();
    const Json& slots = get_array(swap ? *swap : none, "slots");
    const Json& records = get_array(swap ? *swap : none, "records");
    const bool usable = slots.size() == 2 && records.size() == 2 && slots[0].is_number_integer() &&
                        slots[1].is_number_integer() && _slot_in_range(as_int<int>(slots[0])) &&
                        _slot_in_range(as_int<int>(slots[1])) && slots[0] != slots[1] &&
                        records[0].is_object() && !records[0].empty() && records[1].is_object() &&
                        !records[1].empty();
    if (!usable) {
        const std::string name(SWAP_FILE);
        if (Files::rename(path, _setup.user_root / (name + ".bad"))) {
            Log::warningf("%s was unreadable; the file was kept as %s.bad", name.c_str(),
                          name.c_str());
        } else {
            Log::warningf("%s was unreadable and could not be kept as %s.bad", name.c_str(),
                          name.c_str());
        }
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const int slot = as_int<int>(slots[i]);
        _note_slot_rev(slot, records[i]);
        if (int error = _write_slot_file(slot, records[i]); error != 0) {
            // The record stays, so a later start tries again; neither character is lost.
            Log::warningf("Could not save slot %d (error %d)", slot, error);
            return;
        }
    }
    Files::remove_file(path);
}

std::vector<int> GameManager::occupied_slot_ids() const {
    std::vector<int> slots;
    for (int slot = 1; slot <= CHARACTER_SLOT_LIMIT; ++slot) {
        if (Files::exists(slot_path(slot))) slots.push_back(slot);
    }
    return slots;
}

void GameManager::update_item_in_data(const Json& item) {
    Json& items = record_items_for_edit(current_character_data);
    if (const Json* uid = find_member(item, "unique_id")) {
        for (Json& existing : items) {
            const Json* existing_uid = find_member(existing, "unique_id");
            if (existing_uid != nullptr && *existing_uid == *uid) {
                existing = item;
                return;
            }
        }
    }
    items.push_back(item);
}

void GameManager::update_profile_text(std::string_view key, std::string_view text) {
    if (!current_character_data.is_object()) current_character_data = Json::object();
    current_character_data[std::string(key)] = std::string(text);
    request_save();
}

void GameManager::remove_item_from_data(std::string_view unique_id) {
    Json& items = record_items_for_edit(current_character_data);
    for (std::size_t i = items.size(); i-- > 0;) {
        const Json* uid = find_member(items[i], "unique_id");
        if (uid != nullptr && uid->is_string() && uid->get_ref<const std::string&>() == unique_id) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::int64_t GameManager::next_unique_id(std::string_view base_type) const {
    std::int64_t highest = 0;
    for (const Json& item : record_items(current_character_data)) {
        if (!item.is_object() || item_base_type(item) != base_type) continue;
        const std::string uid = get_string(item, "unique_id");
        const std::size_t underscore = uid.rfind('_');
        if (underscore == std::string::npos) continue;
        std::string_view number = std::string_view(uid).substr(underscore + 1);
        if (number.starts_with('+')) number.remove_prefix(1);
        if (number.empty()) continue;
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (end != number.data() + number.size()) continue;
        if (error == std::errc::result_out_of_range) {
            value = number.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                            : std::numeric_limits<std::int64_t>::max();
        } else if (error != std::errc()) {
            continue;
        }
        highest = std::max(highest, value);
    }
    return highest == std::numeric_limits<std::int64_t>::max() ? highest : highest + 1;
}

}  // namespace pt
