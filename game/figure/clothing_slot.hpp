#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// What a drawn piece reports to its figure: its nearest ancestor offering this (the figure,
// CharacterRig). A piece without one works alone and reports nothing.
class PieceHost {
public:
    virtual ~PieceHost() = default;
    virtual void invalidate_eyes() = 0;
    virtual void invalidate_clips() = 0;
    // A piece's batch of background loads began / all of it is on screen.
    virtual void slot_load_started(Node* piece) = 0;
    virtual void slot_load_finished(Node* piece) = 0;
};

// One drawn piece of a figure: up to eight colour layers and a line-art layer of one art, each
// tinted with the item's colour, plus the collarbone and chest overlays where its template has
// them. Templates of the figure's scene are pieces, and so is every copy made for a worn item.
//
// Layer images are resolved through a shared existence cache and loaded at once or on the
// background loader; background results of one piece are switched in together, in the frame
// the last of them arrives, so a piece never shows half of a batch.
class ClothingSlot : public Node2D {
    PT_NODE_COPY(ClothingSlot)
public:
    static constexpr std::string_view PATTERN_DEFAULT_COLOUR = "2f3350ff";
    static constexpr std::size_t PATTERN_MATS_MAX = 64;
    static constexpr std::array<std::string_view, 3> OVERLAYS = {"CollarBone", "ChestC1",
                                                                 "ChestLine"};
    // The shared material of the pattern overlay (data folder "shaders/<name>.glsl").
    static constexpr std::string_view PATTERN_SHADER = "pattern_overlay";

    explicit ClothingSlot(std::string name = {}) : Node2D(std::move(name)) {}
    // A copy shows what the original shows but carries none of its loads in flight.
    ClothingSlot(const ClothingSlot& other);

    // This piece alone, its class kept, without children (what a prototype starts from).
    std::unique_ptr<Node> copy_alone() const { return _copy_self(); }

    // Shows the item (an item record); chest_mode is the character's `is_chest_active`.
    virtual void apply_item_data(const Json& data, bool chest_mode);
    // Empties the piece: no art, node back at the origin. What each sprite wants is cleared too,
    // so a load that lands afterwards shows nothing.
    void clear_appearance();
    // Takes delta (pixels) off every sprite's unshifted drawing offset; shifts never add up.
    void set_preset_shift(Vector2 delta);

    const std::string& current_prefix() const { return _current_prefix; }
    // Background loads not yet taken.
    bool is_loading() const { return !_outstanding.empty(); }
    std::vector<std::string> outstanding_paths() const;

    // ---- shared by every piece ----
    // The pattern material for a pattern id and colour string, shared, at most 64 kept (first
    // in, first out); nothing when the pattern picture does not exist.
    static MaterialRef pattern_material(std::string_view pid, std::string_view col);
    static std::size_t pattern_cache_size();
    // The low-memory purge: the existence cache and the pattern cache.
    static void drop_caches();

    // ---- layer images (also used by the figure's copies and thumbnails) ----
    // The file one layer shows: the chest (or flat) variant, then the plain file; "" if none.
    static std::string _resolve_tex_path(std::string_view prefix, bool is_chest,
                                         std::string_view suffix);
    static bool _path_exists(const std::string& path);
    static TextureRef _load_tex(const std::string& path);
    // Crop and place the sprite's present texture for that path.
    static void _apply_region(Sprite& spr, std::string_view path);
    void _set_sprite_tex(Sprite& spr, const std::string& path);
    PieceHost* _rig_node() const;

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;

private:
    struct Staged {
        NodeRef<Sprite> sprite;
        TextureRef texture;
        std::string path;
    };

    Sprite* _sprite(std::string_view name) const;
    void _ensure_layer_sprite(std::string_view layer, bool is_chest, std::string_view suffix,
                              bool emotive, const Json& data);
    void _restack(const std::vector<std::string>& order);
    void _apply_overlay(std::string_view node_name, std::string_view suffix, bool shown,
                        Color colour);
    void _apply_layer_offsets(const Json& data);
    void _apply_patterns(const Json& data);
    bool _loads_at_once() const;
    void _poll();
    void _switch_batch();

    std::string _current_prefix;
    bool _sync_load = false;
    bool _entered_once = false;
    // Path -> sprites waiting for it (each once), in request order.
    std::map<std::string, std::vector<NodeRef<Sprite>>> _outstanding;
    std::map<Sprite*, Staged> _staged;
};

}  // namespace pt
