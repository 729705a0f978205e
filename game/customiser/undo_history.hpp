#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

// The editing screen's undo and redo lists of whole-record snapshots. Every entry is its own
// deep copy, so nothing in it is shared with the active record or another entry.
class UndoHistory {
public:
    static constexpr std::size_t MAX_ENTRIES = 50;

    std::vector<Json> history_stack;  // oldest first
    std::vector<Json> redo_stack;     // most recent last

    // A copy of `record` becomes the newest snapshot; redo is no longer possible.
    void snapshot(const Json& record);
    // The record to go back to, with a copy of `current` kept for redo; nothing when there
    // is no snapshot.
    std::optional<Json> undo(const Json& current);
    // The record undone last, with a copy of `current` kept for undo; nothing when none.
    std::optional<Json> redo(const Json& current);
    void clear();
    // Removes the items `drop` picks from every entry of both lists (a deleted imported piece
    // must not come back through an undo).
    void drop_items(const std::function<bool(const Json& item)>& drop);
};

// Rebuilds of the screen from a record, one at a time. A request made while one runs is kept
// (the latest record wins) and runs right after it, so no replaced record is lost.
class RebuildGate {
public:
    bool running() const { return _running; }
    // The record to rebuild from now, or nothing when it was kept for later.
    std::optional<Json> request(Json data);
    // Keeps the gate shut over work that is not a rebuild (an import's frame).
    void hold() { _running = true; }
    // Ends the current rebuild; gives the kept record, which then runs at once.
    std::optional<Json> finish();

private:
    bool _running = false;
    std::optional<Json> _queued;
};

}  // namespace pt
