#pragma once

#include <string>

#include "engine/core/signal.hpp"

namespace pt {

class GachaAsset;
class Node;

// What the editors ask of panels in higher libraries, found by node name and offered through
// these small interfaces; a node that lacks one switches that feature off.

// The customiser's controller ("MenuUI"): undo snapshots and the cards of a linked group.
class EditorHistoryHost {
public:
    virtual ~EditorHistoryHost() = default;
    // One whole-record snapshot, taken just before an editor changes the record.
    virtual void _save_history_state() = 0;
};

class LinkedBoxesHost {
public:
    virtual ~LinkedBoxesHost() = default;
    // The other cards of `uid`'s linked group pull their colours from the record.
    virtual void _refresh_linked_boxes(const std::string& uid) = 0;
};

// The colour editor ("ColourMenu"), opened on a card's worn entry.
class AssetColourEditor {
public:
    virtual ~AssetColourEditor() = default;
    virtual void open_for_asset(GachaAsset& asset, const std::string& unique_id) = 0;
};

// The colour editor's picks, for a panel that opens it on a record of its own (the body
// panel's skin and tint colours): each pick of a colour, and the layer being edited.
class ColourEditorFeed {
public:
    virtual ~ColourEditorFeed() = default;
    virtual Signal<GachaAsset&>& colour_updates() = 0;
    virtual const std::string& current_layer() const = 0;
};

// The first node of that name anywhere in `from`'s tree that offers T; null otherwise.
template <class T>
T* find_host(const Node* from, const char* name);

}  // namespace pt

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace pt {

template <class T>
T* find_host(const Node* from, const char* name) {
    if (!from || !from->tree() || !from->tree()->root()) return nullptr;
    return dynamic_cast<T*>(from->tree()->root()->find_child(name));
}

}  // namespace pt
