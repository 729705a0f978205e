/*
 * Keeps whole-record snapshots for undo and redo, and lets one screen rebuild run at a time. Undo
 * and redo move a record from one list to the caller while the caller's current record goes onto
 * the other.
 */
#include "game/customiser/undo_history.hpp"

namespace pt {

namespace {

void drop_from(Json& record, const std::function<bool(const Json&)>& drop) {
    // Checked with contains first, because indexing a missing key would add it to the record.
    Json* items = record.is_object() && record.contains("items") ? &record["items"] : nullptr;
    if (!items || !items->is_array()) return;
    Json kept = Json::array();
    for (Json& item : *items)
        if (!drop(item)) kept.push_back(std::move(item));
    *items = std::move(kept);
}

}  // namespace

void UndoHistory::snapshot(const Json& record) {
    history_stack.push_back(record);
    redo_stack.clear();
    // The 51st snapshot pushes out the oldest.
    if (history_stack.size() > MAX_ENTRIES)
        history_stack.erase(history_stack.begin(),
                            history_stack.begin() + long(history_stack.size() - MAX_ENTRIES));
}

std::optional<Json> UndoHistory::undo(const Json& current) {
    if (history_stack.empty()) return std::nullopt;
    redo_stack.push_back(current);
    Json back = std::move(history_stack.back());
    history_stack.pop_back();
    return back;
}

std::optional<Json> UndoHistory::redo(const Json& current) {
    if (redo_stack.empty()) return std::nullopt;
    // Every redo follows an undo, so this cannot pass the cap.
    history_stack.push_back(current);
    Json again = std::move(redo_stack.back());
    redo_stack.pop_back();
    return again;
}

void UndoHistory::clear() {
    history_stack.clear();
    redo_stack.clear();
}

void UndoHistory::drop_items(const std::function<bool(const Json&)>& drop) {
    for (Json& entry : history_stack) drop_from(entry, drop);
    for (Json& entry : redo_stack) drop_from(entry, drop);
}

std::optional<Json> RebuildGate::request(Json data) {
    if (_running) {
        // A later request overwrites the one waiting.
        _queued = std::move(data);
        return std::nullopt;
    }
    _running = true;
    return data;
}

std::optional<Json> RebuildGate::finish() {
    // The gate stays shut here: the returned record is itself a rebuild and needs its own finish.
    if (_queued) {
        std::optional<Json> next = std::move(_queued);
        // A moved-from optional still counts as filled, so without the reset the next finish would
        // hand out a record again.
        _queued.reset();
        return next;
    }
    _running = false;
    return std::nullopt;
}

}  // namespace pt
