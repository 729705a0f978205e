#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/resources/json.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/mask_slots.hpp"
#include "game/figure/preset_fit.hpp"

namespace pt {

class BusyIndicator;

// The figure: a 2D node whose subtree draws one character record. Its scene holds one template
// per piece type (a ClothingSlot named exactly by the type); a full build turns each item into
// an instance (a trimmed copy of its template named by the item's `unique_id`), hangs it under
// its host, has it draw the item, places it and stamps its layer number, then runs the
// figure-wide passes (eyes, tints, body-preset fit, the veil's check).
//
// The figure holds the record's item list by reference: the record must outlive its use by the
// figure (the next full build replaces it).
class CharacterRig : public Node2D, public PieceHost {
    PT_NODE_COPY(CharacterRig)
public:
    using NodeMap = std::unordered_map<std::string, Node2D*>;

    explicit CharacterRig(std::string name = "Character");
    // A copy keeps the drawn instances (with their keys) but none of the caches, prototypes or
    // the record: its first build reuses the instances and redraws only changed items.
    CharacterRig(const CharacterRig& other);
    ~CharacterRig() override;
    // A deep copy whose sprites have lost the live figure's eye and clip materials (pattern
    // materials stay), so the copy's own build assigns its own masks.
    std::unique_ptr<Node> duplicate() const override;

    // ---- the build -------------------------------------------------------------------------
    // The full build from a whole character record. The record is only read here; the figure
    // keeps its `items` list for the placement operations and `equip_from_data`.
    void apply_data(Json& save_data);
    // Draws and places one item of the last built record again and re-stamps layer numbers.
    void equip_from_data(const Json& item_data);

    bool is_chest_active() const { return _is_chest_active; }
    // The `items` list of the last full build (the record's own list), empty before one.
    const Json& last_items() const { return *_last_items; }
    Json& last_items() { return *_last_items; }
    int last_preset() const { return _last_preset; }

    // ---- templates, hosts, instances -------------------------------------------------------
    Node2D* template_for(const Json& item_data, const NodeMap& nodes) const;
    Node2D* _template_node(const Json& item);
    Node2D* _template_named(std::string_view nm);
    Node* _desired_parent(const Json& item_data, const Node2D* tmpl, const NodeMap& nodes) const;
    void _equip_one(const Json& item_data, NodeMap& nodes);
    std::unique_ptr<Node2D> _proto_copy(const Node2D* tmpl, std::string_view base_type);
    static bool _is_instance_node_name(std::string_view nm);
    // Carries `instance_of`, or has an instance name.
    static bool _is_instance_node(const Node& node);
    static bool _is_custom_asset(const Json& item_data);
    // A garment marker type (GARMENT_MARKER_TYPES): its drawn parts are items of their own, so
    // a marker with packaged art gets no node.
    static bool _is_marker_type(std::string_view base_type);
    // Name less a trailing "_" and whole number ("Arm Left_1" -> "Arm Left").
    static std::string _skin_base_of(std::string_view name);
    const Json& _items_or_last(const Json& items) const;
    // An empty object when nothing matches.
    const Json& _item_of(std::string_view uid, const Json& items = EMPTY_LIST) const;
    const Json& _body_root_item(const Json& items) const;
    // Every 2D node under the figure not pending deletion, by name (later in depth-first order
    // wins).
    NodeMap _name_map() const;
    std::size_t prototype_count() const { return _protos.size(); }

    // ---- what drawn pieces report (loading and masks) ---------------------------------------
    void invalidate_eyes() override;
    void invalidate_clips() override;
    void slot_load_started(Node* piece) override;
    void slot_load_finished(Node* piece) override;
    // Arms the loading veil for the next build.
    void begin_fresh_build();
    // Some piece under the figure still waits for background art. Pieces that left the figure
    // are forgotten, so this cannot stay true for good.
    bool loads_pending();
    // Lifts the veil when it is up.
    void _unveil();
    bool is_veiled() const { return _veiled; }
    bool fresh_build_armed() const { return _fresh_hide; }

    // ---- steps of the build filled by the placement, layer, tint and mask code --------------
    // Body anchor and item transforms. An empty items list stands for the last build's list,
    // so commits land in that record.
    static bool is_body_root(const Json& item);
    Transform2D body_anchor() const { return _anchor_t; }
    // The node's authored local transform, remembered under `anchor_home` on first call.
    Transform2D home_of(Node2D* node) { return _home_of(node); }
    Transform2D _home_of(Node2D* node);
    Transform2D home_transform(std::string_view base_type);
    bool is_body_anchored(const Node* node) const;
    Transform2D neutral_transform(std::string_view uid, const Json& items = EMPTY_LIST);
    bool commit_item_transform(std::string_view uid, Json& items);
    bool commit_item_transform(std::string_view uid);
    void commit_body_anchor(Node2D* torso_instance, Json& items);
    void commit_body_anchor(Node2D* torso_instance);
    // Shows the body at the torso record with `fields` laid over it; writes nothing.
    void set_anchor_fields(const Json& fields, const Json& items = EMPTY_LIST);
    void seat_node(Node2D* node, const Json& item);
    Transform2D _body_anchor_from(const Json& items);
    void _seat_item_node(Node2D* node, const Json& item, const Node2D* tmpl, Vector2 seat);
    void _apply_body_anchor();
    void _reseat_root_instances(const Json& items);
    Vector2 _seat_of(const Json& item) const;
    static void _write_fields(Json& item, const Transform2D& t, const Transform2D& home);
    // Body-preset fit.
    void _apply_body_preset_fit(const Json& record);
    Vector2 _preset_offset_of(const Json& item) const;
    // The offsets of a body preset by index; unset means the shipped presets.
    std::function<PresetOffsets(int)> preset_table;
    // Layer numbers.
    void restamp_z(const Json& items, const NodeMap& nodes = {});
    static void _stamp_owned(Node& node, int z);
    int z_band_base = 0;
    int z_band_span = 0;
    // Skin and character tint.
    void _apply_skin_tint(const Json& record);
    void _apply_character_tint(const Json& record);
    static bool _skin_overridden(const Json* item, std::string_view key, std::string_view skin);
    // Masks: eye materials, the immediate eye pass, the per-frame mask step.
    void _ensure_eye_mats();
    void _refresh_eyes_now();
    void _mask_step(double delta);
    bool eyes_dirty() const { return _eye_dirty; }
    bool clips_dirty() const { return _clip_dirty; }
    const Json& record_clips() const { return _clips; }
    // Re-reads the active record's `clips`; the change shows from the next frame on.
    void refresh_clips();
    // Mask slots and atlases (mask_slots.hpp).
    bool _push_mask(Material* material, const SpriteRef& mask) {
        return _masks.push_mask(material, mask);
    }
    bool _push_masks(Material* material, const std::vector<SpriteRef>& masks) {
        return _masks.push_masks(material, masks);
    }
    MaskAtlasRecord _mask_pack_for(const std::vector<const Sprite*>& sprites) {
        return _masks.atlas().pack_for(sprites);
    }
    std::shared_ptr<const Image> _mask_image_of(const Texture& texture) {
        return _masks.atlas().image_of(texture);
    }
    const MaskSlots& mask_slots() const { return _masks; }
    // A piece type's instances in tree order, else its template; cached until a node in the
    // list is destroyed or the next full build.
    std::vector<Node2D*> _live_nodes(std::string_view base);
    // The sclera layer of the node's art ("c1" or "c2") and its child sprite of that name.
    static std::string_view _eye_mask_layer(const Node* node);
    static Sprite* _mask_sprite_for(const Node* node);
    // Eye masks (eye_masks.cpp).
    bool _side_is_emotive(std::string_view side);
    void _apply_emotive_eyes();
    std::vector<SpriteRef> _eye_masks_now(std::string_view side);
    void _set_eye_z(Node2D& node, int z, const MaterialRef& material);
    void _set_c1_z(Node2D& node, int z);
    void _disable_eye_mask(std::string_view side);
    void _rebuild_eye_cache();
    void _update_eye_mask(std::string_view side);
    MaterialRef eye_material(std::string_view side) const;
    // Clip masks (clip_masks.cpp).
    void _rebuild_layer_clip_cache();
    void _rebuild_clip_cache();
    void _update_layer_mask(const std::string& key);
    void _update_clip_mask(const std::string& src_uid);
    MaterialRef clip_material(std::string_view src) const;
    MaterialRef layer_material(std::string_view key) const;
    static std::string _layer_clip_key(const Node& host, std::string_view source);
    // Sources with a clip, in the order of the last rebuild.
    std::vector<std::string> clip_sources() const;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_late_process(double delta) override;

private:
    static const Json EMPTY_LIST;

    void _start_up();
    void _ensure_left_foot_accessory();
    void _clean_up(const std::vector<std::string>& ids);
    void _host_pass(const Json& items, const NodeMap& nodes);
    void _apply_body_mod_rule(const Json& items);
    Json _mount_of(const Json& item_data) const;
    // Moves node under host unless that would hang it under itself.
    static void _rehang(Node2D* node, Node* host);
    // Loading bookkeeping: forget pieces that were freed or left the figure.
    void _forget_departed_pieces();
    void _reset_veil();
    void _veil_check_after_build();
    void _live_node_cache_clear();
    // Both clip caches lose their materials before either is rebuilt, so a layer clip is
    // never taken off again by an older record clip.
    void _strip_clip_materials();
    bool _push_clip_entry(const MaterialRef& material, const MaskEntry& entry);

    bool _started = false;
    bool _is_chest_active = false;
    Json _own_items = Json::array();
    Json* _last_items = &_own_items;
    int _last_preset = 0;
    std::unordered_map<std::string, NodeRef<Node2D>> _tmpl_cache;
    std::map<std::string, std::unique_ptr<Node>> _protos;

    // Body anchor.
    Transform2D _anchor_t;
    // Loading veil.
    std::map<const Node*, std::weak_ptr<const void>> _loading_slots;
    bool _fresh_hide = false;
    bool _veiled = false;
    // Each veiling's own number: a timer of an earlier veil never lifts a later one.
    std::uint64_t _veil_generation = 0;
    // Who holds the veil's spinner count, so it goes back to the same counter.
    BusyIndicator* _veil_busy = nullptr;
    // Masks.
    bool _eye_dirty = true;
    bool _clip_dirty = true;
    Json _clips = Json::object();
    std::unordered_map<std::string, std::vector<NodeRef<Node2D>>> _live_node_cache;
    MaskSlots _masks;
    std::map<std::string, MaterialRef, std::less<>> _eye_mats;
    std::map<std::string, MaskEntry, std::less<>> _eye_cache;
    std::unordered_map<std::string, MaterialRef> _clip_mats;
    std::unordered_map<std::string, MaterialRef> _layer_mats;
    // In the order the rebuild made them.
    std::vector<std::pair<std::string, MaskEntry>> _clip_cache;
    std::vector<std::pair<std::string, MaskEntry>> _layer_cache;
};

}  // namespace pt
