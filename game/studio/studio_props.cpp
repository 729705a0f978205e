// Props on the stage: adding and removing them, their memory, their entries in a snapshot,
// tapping them, the prop popup and the colour menu with its layer strip.
#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/studio/prop_entry.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/studio_screen.hpp"
#include "game/studio/typed_value.hpp"

#include <cmath>
#include <numbers>

namespace pt {

namespace {

// Keeps each prop as a scene node whose state sits in keys on the node itself, so a method finds
// props by walking the stage instead of keeping a list in step. A prop is either one Sprite or a
// holder with a Sprite per layer, and painting, measuring and saving go through a common sprite
// list that hides the difference. Removing a prop by toggle or popup stores its placement under
// its path, and a later spawn reads it back. The popup and the colour menu work on the prop in
// _active_prop, while _colour_ctx decides whether a colour from the shared menu goes to a prop
// layer or to the stage.
constexpr double DEG = std::numbers::pi / 180.0;
// Multiplied onto the swatches of layers that are not selected: a channel of 1.0 shows as 0.62,
// and alpha stays 1 so the swatch darkens without turning see-through.
constexpr Color SWATCH_DIM{0.62f, 0.62f, 0.62f, 1.0f};
constexpr float STRIP_ARROW_FAINT = 0.45f;

// Adapter through which PropEntry's offset arithmetic can question the asset cache. It holds a
// reference, so it must not outlive the cache; the spawn methods make one on the stack for a
// single call.
class CacheIndex : public PropArtIndex {
public:
    explicit CacheIndex(AssetCache& cache) : _cache(cache) {}
    bool readable() override { return _cache.load_bank_header(); }
    bool has(const std::string& path) const override { return _cache.has_entry(path); }
    RectI used(const std::string& path) const override { return _cache.used_rect(path); }
    Vector2 canvas(const std::string& path) const override {
        const CanvasSize c = _cache.canvas_size(path);
        return {float(c.w), float(c.h)};
    }
    RectI file_rect(const std::string& path) const override { return _cache.file_rect(path); }

private:
    AssetCache& _cache;
};

// Halves in float so that odd sizes keep their half pixel: x 3 with width 5 gives 5.5, where
// integer division would give 5.
Vector2 rect_centre(const RectI& r) {
    return {float(r.x) + float(r.w) * 0.5f, float(r.y) + float(r.h) * 0.5f};
}

// An empty rectangle counts as nothing, so a union can start from a default RectF without being
// stretched to the origin. Example: (10,10) sized 5x5 joined with (20,0) sized 10x10 runs from
// (10,0) to (30,15), size 20x15.
RectF joined(const RectF& a, const RectF& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const Vector2 lo{std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y)};
    const Vector2 hi{std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y)};
    return RectF(lo, hi - lo);
}

// Changes ASCII letters alone; other bytes, including those of multi-byte UTF-8 characters, pass
// through as they are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Nodes hold radians, while placements, memory and snapshots hold degrees. This and place() are
// the two ends of that conversion: a rotation of pi/2 comes out as 90 and goes back as pi/2.
PropEntry::Placement placement_of(const Node2D& p) {
    return {p.position(), p.scale(), double(p.rotation()) / DEG, p.key_or<bool>("locked", false)};
}

void place(Node2D& p, const PropEntry::Placement& at) {
    p.set_position(at.position);
    p.set_scale(at.scale);
    p.set_rotation(float(at.rotation * DEG));
    p.set_key("locked", at.locked);
}

}  // namespace

// ---- pictures -----------------------------------------------------------------------------------

TextureRef StudioScreen::_load_prop_tex(const std::string& path) const {
    if (Paths::is_user_stored(path)) {
        // Only the player's stage pictures, each decoded anew through the capped decoder.
        if (!StageImports::kind_of_path(path)) return {};
        // The stored path is split first and its relative part resolved against the user folder. A
        // failure at any step, from parsing to decoding, ends in an empty reference, which
        // _spawn_prop takes as "no prop".
        const std::optional<StoredPath> stored = Paths::parse_stored(path);
        if (!stored) return {};
        const auto file = PathGuard::resolve(_services.folders().user_root, stored->relative);
        if (!file || !Files::exists(*file)) return {};
        DecodeResult decoded = decode_untrusted_image_file(*file);
        if (!decoded.ok() || decoded.image.empty()) return {};
        return Texture::create(std::move(decoded.image));
    }
    // A texture object without pixels is turned into a null reference here, so the caller needs
    // just one test.
    TextureRef art = _services.assets().load_art(path);
    return art && !art->empty() ? art : TextureRef();
}

// Returns a list of its own, so callers may remove props while looping over it. Nodes queued for
// deletion are left out; otherwise a prop removed earlier in the frame could still be toggled,
// picked or saved.
std::vector<Node2D*> StudioScreen::_stage_props() const {
    std::vector<Node2D*> props;
    if (Node2D* stage = _stage())
        for (const auto& child : stage->children())
            if (child->is_in_group(PROP_GROUP) && !child->is_queued_for_deletion())
                if (Node2D* n = child->as_node2d()) props.push_back(n);
    return props;
}

// The order of the result is the layer order: _prop_layer, the strip and the saved tints are all
// positions in this list. A single-sprite prop yields itself, so it behaves like a prop with one
// layer.
std::vector<Sprite*> StudioScreen::_prop_sprites(Node2D* prop) const {
    std::vector<Sprite*> sprites;
    if (!prop) return sprites;
    if (auto* s = dynamic_cast<Sprite*>(prop)) {
        sprites.push_back(s);
        return sprites;
    }
    for (const auto& child : prop->children())
        if (auto* s = dynamic_cast<Sprite*>(child.get())) sprites.push_back(s);
    return sprites;
}

// Must come before _restore_prop, which finds the remembered placement through prop_path and may
// then overwrite the unlocked state set here.
void StudioScreen::_set_prop_metas(Node2D* p, const std::string& id) {
    p->set_key("prop_path", id);
    const std::string name = PropEntry::name_of(id);
    p->set_key("char_name", name);
    // The instance number tells two copies of the same picture apart. The value is text, where a
    // character's slot_id is an integer, and it becomes part of the bubble's name: "prop_12" leads
    // to "ChatBubble_prop_12".
    p->set_key("slot_id", "prop_" + std::to_string(instance_of(*p)));
    p->set_key("pose_data", JsonValue{Json{{"profile_name", name}}});
    p->set_key("locked", false);
    p->add_to_group(PROP_GROUP);
}

// ---- adding and removing ------------------------------------------------------------------------

Node2D* StudioScreen::_spawn_prop(const std::string& path, Vector2 pos) {
    Node2D* stage = _stage();
    // Without a stage the picture is not loaded at all, so one test covers both a missing stage
    // and a failed load.
    TextureRef tex = stage ? _load_prop_tex(path) : TextureRef();
    if (!tex) return nullptr;
    auto made = std::make_unique<Sprite>("Prop");
    made->set_texture(tex);
    made->set_position(pos);
    AssetCache& cache = _services.assets();
    CacheIndex index(cache);
    // The player's pictures are measured from their own pixels, packaged art from the rectangles
    // in the cache. A precropped texture keeps the sprite's default offset, since its empty border
    // is already gone.
    if (Paths::is_user_stored(path))
        made->set_offset(PropEntry::picture_offset(tex->image()));
    else if (!cache.precropped(tex, path))
        made->set_offset(PropEntry::content_offset({path}, index));
    // The stage owns the sprite from here on, and the raw pointer is what the remaining steps and
    // the caller work with.
    Sprite* sprite = stage->add(std::move(made));
    _set_prop_metas(sprite, path);
    sprite->set_name("Prop_" + std::to_string(instance_of(*sprite)));
    // A placement found in prop_memory is laid over pos, so a prop that was toggled off comes back
    // where it stood. Without a memory entry it stays at pos.
    _restore_prop(sprite);
    _restack();
    return sprite;
}

Node2D* StudioScreen::toggle_stage_prop(const std::string& path) {
    // Removes the first match and stops, so further copies of the same path stay. A null result
    // therefore means either "removed" or "could not be made".
    for (Node2D* p : _stage_props())
        if (p->key_or<std::string>("prop_path", "") == path) {
            _remove_prop(p);
            return nullptr;
        }
    return _spawn_prop(path, PropEntry::SPAWN);
}

Node2D* StudioScreen::toggle_stage_prop_layered(const std::string& id,
                                                const std::vector<std::string>& layers,
                                                const std::vector<Color>& tints) {
    // The id stands in for the path here: it is stored as prop_path and so is also the key for
    // prop_memory, while the layer pictures have paths of their own.
    for (Node2D* p : _stage_props())
        if (p->key_or<std::string>("prop_path", "") == id) {
            _remove_prop(p);
            return nullptr;
        }
    Node2D* stage = _stage();
    if (!stage) return nullptr;
    auto holder = std::make_unique<Node2D>("Prop");
    holder->set_position(PropEntry::SPAWN);
    AssetCache& cache = _services.assets();
    CacheIndex index(cache);
    // Worked out once over the full list, before any layer is loaded, so that the layers share one
    // shift and keep their places relative to each other.
    const Vector2 off = PropEntry::content_offset(layers, index);
    const RectI all = PropEntry::union_rect(layers, index);
    int loaded = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Layer pictures are packaged art only.
        if (Paths::is_user_stored(layers[i])) continue;
        TextureRef tex = cache.load_art(layers[i]);
        if (!tex || tex->empty()) continue;
        // The name keeps the position in the given list, even when layers are skipped. If layer 1
        // of three fails to load, the children are Layer0 and Layer2, but _prop_sprites counts
        // them as 0 and 1.
        auto* sprite = holder->make<Sprite>("Layer" + std::to_string(i));
        sprite->set_texture(tex);
        // Tints are matched by position in the given list, so a skipped layer does not shift the
        // colours of those after it. Layers beyond the end of a short tint list stay white.
        sprite->set_modulate(i < tints.size() ? tints[i] : Color::white());
        sprite->set_key("layer_path", layers[i]);
        // A precropped picture has lost its place on the canvas, so it is put back by the distance
        // between centres. If its rectangle is centred on (120,80) and the union on (100,100), its
        // offset is (20,-20). A full-canvas picture takes the shared offset instead.
        if (cache.precropped(tex, layers[i]) && !all.empty())
            sprite->set_offset(rect_centre(cache.file_rect(layers[i])) - rect_centre(all));
        else
            sprite->set_offset(off);
        ++loaded;
    }
    // Some missing layers are tolerated, but a prop without any picture is not. The holder has not
    // joined the stage yet, so its unique_ptr frees it on return.
    if (loaded == 0) return nullptr;
    Node2D* p = stage->add(std::move(holder));
    _set_prop_metas(p, id);
    p->set_name("Prop_" + std::to_string(instance_of(*p)));
    _restore_prop(p);
    _restack();
    return p;
}

void StudioScreen::_restore_prop(Node2D* p) {
    const std::string id = p->key_or<std::string>("prop_path", "");
    const Json* memory = find_member(prop_memory, id);
    if (!memory || !memory->is_object()) return;
    // The present placement is handed in as the base for what the memory entry says.
    place(*p, PropEntry::read(*memory, placement_of(*p)));
}

// Lets go of whatever in the studio still points at the prop. It runs before queue_free, while the
// node can still be compared with those references.
void StudioScreen::_release_prop(Node2D* p) {
    if (_active_prop.is(p)) {
        _active_prop.reset();
        if (Control* popup = _ui_child("PropPopup")) popup->set_shown(false);
        // The colour menu is shared with the stage, so it is hidden only when it is serving a
        // prop. Without this test, removing the active prop would close a menu opened for the
        // stage.
        if (_colour_ctx == "prop")
            if (Control* menu = prop_colour_menu.get()) menu->set_shown(false);
    }
    if (_drag.is(p)) _end_stage_drag();
    // active_rig may hold a prop as well as a character, because the popup's chat button puts the
    // prop there.
    if (active_rig.is(p)) active_rig.reset();
}

void StudioScreen::_remove_prop(Node2D* p) {
    // A prop already on its way out is ignored, so a second request in the same frame does
    // nothing.
    if (!p || p->is_queued_for_deletion()) return;
    const std::string id = p->key_or<std::string>("prop_path", "");
    // Memory is kept per path, not per copy: when two props share a path, the one removed last
    // decides where the next one appears.
    if (!id.empty()) prop_memory[id] = PropEntry::memory_of(placement_of(*p));
    _remove_prop_bubble(p);
    _release_prop(p);
    // The node is merely queued for deletion here, which is why the restack that follows is the
    // deferred one.
    p->queue_free();
    _restack_deferred();
}

// Takes away every copy of the path, where the toggle stops at the first.
void StudioScreen::remove_stage_props(const std::string& path) {
    for (Node2D* p : _stage_props())
        if (p->key_or<std::string>("prop_path", "") == path) _remove_prop(p);
}

// Unlike _remove_prop this writes nothing to prop_memory. Placements remembered from earlier
// removals stay as they were, and those of the props cleared here are not added.
void StudioScreen::clear_stage_props() {
    for (Node2D* p : _stage_props()) {
        _remove_prop_bubble(p);
        _release_prop(p);
        p->queue_free();
    }
    _restack_deferred();
}

// ---- snapshot
// -------------------------------------------------------------------------------------

Json StudioScreen::_prop_entries() const {
    // Entries follow the order of the stage's children, and _restore_props adds them back in the
    // same order.
    Json list = Json::array();
    for (Node2D* p : _stage_props()) {
        Json e = Json::object();
        e["path"] = p->key_or<std::string>("prop_path", "");
        e["x"] = double(p->position().x);
        e["y"] = double(p->position().y);
        e["sx"] = double(p->scale().x);
        e["sy"] = double(p->scale().y);
        e["rot"] = double(p->rotation()) / DEG;
        e["locked"] = p->key_or<bool>("locked", false);
        const std::vector<Sprite*> sprites = _prop_sprites(p);
        // The kind of node decides the form of the entry: a single sprite writes "tint", a holder
        // writes "layers" and "tints". On restoring, a list of layers that is not empty selects
        // the layered route, so the two forms have to stay distinct.
        if (dynamic_cast<Sprite*>(p)) {
            e["tint"] = colour_to_hex8(p->modulate());
        } else {
            Json layers = Json::array(), tints = Json::array();
            // Both arrays grow in the same pass, so a colour and its layer share an index. Layers
            // that failed to load have no sprite and thus appear in neither.
            for (Sprite* s : sprites) {
                layers.push_back(s->key_or<std::string>("layer_path", ""));
                tints.push_back(colour_to_hex8(s->modulate()));
            }
            e["layers"] = std::move(layers);
            e["tints"] = std::move(tints);
        }
        list.push_back(std::move(e));
    }
    return list;
}

void StudioScreen::_restore_props(const Json& props) {
    for (const Json& entry : props) {
        if (!entry.is_object()) continue;
        const std::vector<std::string> layers = PropEntry::layers_of(entry);
        const std::string path = get_string(entry, "path");
        Node2D* p = nullptr;
        if (!layers.empty()) {
            p = toggle_stage_prop_layered(path, layers, PropEntry::tints_of(entry));
        } else {
            // Goes to _spawn_prop and not through the toggle, so two entries with the same path
            // give two props.
            p = _spawn_prop(path, PropEntry::position_of(entry));
            if (p)
                if (auto tint = parse_colour(get_string(entry, "tint"))) p->set_modulate(*tint);
        }
        if (!p) continue;
        // Spawning may already have applied a placement from prop_memory. The entry's own values
        // are laid over it last, so the snapshot has the final word.
        PropEntry::Placement now = placement_of(*p);
        now.position = PropEntry::position_of(entry);
        place(*p, PropEntry::read(entry, now));
    }
}

// ---- picking
// --------------------------------------------------------------------------------------

RectF StudioScreen::_prop_content_rect(Node2D* p) const {
    // The result is in the prop's own coordinates, before its scale and rotation, and covers all
    // layers that have a texture. It stays empty when none has, and _prop_at then skips the prop.
    RectF all;
    if (!p) return all;
    AssetCache& cache = _services.assets();
    const std::string prop_path = p->key_or<std::string>("prop_path", "");
    for (Sprite* s : _prop_sprites(p)) {
        const TextureRef& tex = s->texture();
        if (!tex || tex->empty()) continue;
        const Vector2 canvas{float(tex->width()), float(tex->height())};
        // Starts as the whole texture and is narrowed just for packaged art that still has its
        // border and is known to the cache. An empty used rectangle is not taken over, so such a
        // picture can still be tapped.
        RectF used(Vector2{}, canvas);
        const std::string path = s->key_or<std::string>("layer_path", prop_path);
        if (!path.empty() && !Paths::is_user_stored(path) && !cache.precropped(tex, path) &&
            cache.load_bank_header() && cache.has_entry(path)) {
            const RectI r = cache.used_rect(path);
            if (!r.empty()) used = RectF(float(r.x), float(r.y), float(r.w), float(r.h));
        }
        // Sprites are drawn centred, so half the canvas is taken off. On a 200x100 canvas with
        // content at (50,20) sized 60x40 and no offset, the rectangle begins at (-50,-30).
        RectF rect(used.position - canvas * 0.5f + s->offset(), used.size);
        // A layer's position is relative to its holder and has to be added. For a single sprite it
        // is the prop's own place on the stage, which the inverse transform in _prop_at already
        // removes, so adding it would count it twice.
        if (s != p) rect.position += s->position();
        all = joined(all, rect);
    }
    return all;
}

Node2D* StudioScreen::_prop_at(Vector2 pos) const {
    Node2D* best = nullptr;
    for (Node2D* p : _stage_props()) {
        const RectF rect = _prop_content_rect(p);
        if (rect.empty()) continue;
        // The point is moved into the prop's space instead of moving the rectangle out, so
        // rotation, scale and flipping need no special handling. The point must be in the same
        // global space as the node transforms.
        const Vector2 local = p->global_transform().inverse() * pos;
        if (!rect.has_point(local)) continue;
        // The prop lowest on the screen wins, since y grows downwards. The comparison is strict,
        // so at equal y the earlier child of the stage is kept.
        if (!best || p->position().y > best->position().y) best = p;
    }
    return best;
}

// Gathers what a thumbnail should leave out and hides nothing itself. Props are not in the list,
// so they remain in the picture.
std::vector<Node*> StudioScreen::_thumbnail_hidden() const {
    std::vector<Node*> nodes;
    if (Node* layer = _interface_layer()) nodes.push_back(layer);
    // The busy spinner and the curtain are no part of the stage either.
    nodes.push_back(&_services.overlay());
    nodes.push_back(&_services.transition());
    // A reference whose figure has gone yields null and is passed over.
    for (const auto& [slot, ref] : spawned)
        if (CharacterRig* f = ref.get()) nodes.push_back(f);
    if (Node2D* text = _text_node.get()) nodes.push_back(text);
    if (tree())
        for (Node* n : tree()->nodes_in_group(BUBBLE_GROUP)) nodes.push_back(n);
    return nodes;
}

// ---- the prop popup
// -------------------------------------------------------------------------------

Node2D* StudioScreen::_live_prop() const {
    // _active_prop is still set after the popup closes, since the colour menu works on the same
    // prop. The handlers below start from this method, so a prop queued for deletion turns them
    // into no-ops.
    Node2D* p = _active_prop.get();
    return p && !p->is_queued_for_deletion() ? p : nullptr;
}

void StudioScreen::_build_prop_popup() {
    Control* popup = _ui_child("PropPopup");
    if (!popup) return;
    popup->set_shown(false);
    _wire_prop_popup();
}

void StudioScreen::_wire_prop_popup() {
    _connect("PropPopup/CloseBtn", [this] {
        if (Control* p = _ui_child("PropPopup")) p->set_shown(false);
    });
    // Two buttons do something other than their node names suggest: PoseBtn removes the prop, and
    // WardrobeBtn further down opens the colour menu.
    _connect("PropPopup/PoseBtn", [this] { _on_prop_remove(); });
    _connect("PropPopup/LockBtn", [this] { _on_prop_lock(); });
    _connect("PropPopup/AdjustPanel/ScaleDown",
             [this] { _on_prop_scale(-TypedValue::SCALE_STEP); });
    _connect("PropPopup/AdjustPanel/ScaleUp", [this] { _on_prop_scale(TypedValue::SCALE_STEP); });
    _connect("PropPopup/AdjustPanel/RotateLeft",
             [this] { _on_prop_rotate(-TypedValue::ROT_STEP); });
    _connect("PropPopup/AdjustPanel/RotateRight",
             [this] { _on_prop_rotate(TypedValue::ROT_STEP); });
    _connect("PropPopup/WardrobeBtn", [this] { _open_prop_colour_menu(); });
    _connect("PropPopup/FlipBtn", [this] { _on_prop_flip(); });
    // The speech bubble's popup reads the entity it speaks for from active_rig; until the
    // chat popup is there the button says so.
    _connect("PropPopup/ChatBtn", [this] {
        Node2D* p = _live_prop();
        if (!p) return;
        active_rig = p;
        _open_chat_popup();
    });
    if (!_ui_child("ChatPopup")) _services.bounce().set_unavailable(_ui_child("PropPopup/ChatBtn"));
}

void StudioScreen::_remove_prop_bubble(Node2D* p) {
    // The bubble is a child of the stage, not of the prop, so freeing the prop would leave it
    // behind. It is found by the name built from slot_id.
    Node2D* stage = _stage();
    if (!stage || !p) return;
    const std::string name = "ChatBubble_" + p->key_or<std::string>("slot_id", "");
    if (Node* bubble = ButtonWiring::direct_child(*stage, name)) bubble->queue_free();
}

void StudioScreen::open_prop_popup(Node2D* p) {
    Control* popup = _ui_child("PropPopup");
    if (!popup || !p || p->is_queued_for_deletion()) return;
    _active_prop = p;
    // Each opening starts again at the first layer and the first strip page, because the numbers
    // left from another prop may not fit this one.
    _prop_layer = 0;
    _prop_strip_page = 0;
    if (auto* title = dynamic_cast<Label*>(_ui_child("PropPopup/Title"))) {
        const std::string name = p->key_or<std::string>("char_name", "");
        title->set_text(name.empty() ? "PROP" : upper(name));
    }
    // The huge index asks for the last place among the siblings, which puts the popup on top when
    // drawn.
    if (Node* parent = popup->parent()) parent->move_child(popup, 1 << 30);
    popup->set_shown(true);
    // Layout has to come before the clamp, which depends on the popup's size. Left, top, right and
    // bottom are then rewritten together, so the popup moves without being resized.
    popup->layout();
    const Vector2 to = _clamp_in_screen(*popup, {popup->offset(0), popup->offset(1)});
    popup->set_offsets(to.x, to.y, to.x + popup->size().x, to.y + popup->size().y);
    _seat_value_boxes_in(*popup);
    _update_prop_popup_values();
}

void StudioScreen::_update_prop_popup_values() {
    Node2D* p = _live_prop();
    Control* popup = _ui_child("PropPopup");
    if (!p || !popup) return;
    const std::string scale = TypedValue::scale_text(p->scale());
    const std::string angle = TypedValue::angle_text(double(p->rotation()) / DEG);
    // Looks at the exact path first and falls back to a search by name, so the label is still
    // found if it sits elsewhere in the popup.
    auto* scale_label = dynamic_cast<Label*>(popup->get_node("AdjustPanel/ScaleBox/ScaleValue"));
    if (!scale_label) scale_label = dynamic_cast<Label*>(popup->find_child("ScaleValue"));
    if (scale_label) scale_label->set_text(scale);
    if (auto* l = dynamic_cast<Label*>(popup->find_child("AngleValue"))) l->set_text(angle);
    // A box that has the focus is left alone, or a refresh would overwrite what the player is
    // typing.
    if (LineEdit* e = _prop_scale_edit.get(); e && !e->has_focus()) e->set_text(scale);
    if (LineEdit* e = _prop_angle_edit.get(); e && !e->has_focus()) e->set_text(angle);
    if (auto* lock = dynamic_cast<PictureButton*>(popup->get_node("LockBtn")))
        lock->normal = _picture(p->key_or<bool>("locked", false) ? TEX_LOCK : TEX_UNLOCK);
}

void StudioScreen::_on_prop_remove() {
    // Hiding the popup is left to _release_prop, which _remove_prop calls.
    if (Node2D* p = _live_prop()) _remove_prop(p);
}

void StudioScreen::_on_prop_scale(double delta) {
    Node2D* p = _live_prop();
    if (!p) return;
    p->set_scale(TypedValue::stepped_scale(p->scale(), delta));
    _update_prop_popup_values();
}

void StudioScreen::_on_prop_rotate(double delta) {
    Node2D* p = _live_prop();
    if (!p) return;
    // Delta is in degrees and is converted before being added. The sum is not wrapped, so repeated
    // presses can go beyond a full turn.
    p->set_rotation(float(double(p->rotation()) + delta * DEG));
    _update_prop_popup_values();
}

void StudioScreen::_on_prop_flip() {
    Node2D* p = _live_prop();
    if (!p) return;
    // Mirrors by changing the sign of x alone: (1.5,1.5) becomes (-1.5,1.5), and a second press
    // undoes it.
    p->set_scale({-p->scale().x, p->scale().y});
}

void StudioScreen::_on_prop_lock() {
    Node2D* p = _live_prop();
    if (!p) return;
    // A missing key counts as unlocked, so the first press locks.
    p->set_key("locked", !p->key_or<bool>("locked", false));
    _update_prop_popup_values();
}

void StudioScreen::_on_prop_scale_typed(const std::string& text) {
    Node2D* p = _live_prop();
    if (!p) return;
    // Text that does not parse leaves the scale alone. The refresh below runs either way and puts
    // the real value back into a box without focus.
    if (std::optional<double> v = TypedValue::parse(text))
        p->set_scale(TypedValue::typed_scale(p->scale(), *v));
    _update_prop_popup_values();
}

void StudioScreen::_on_prop_angle_typed(const std::string& text) {
    Node2D* p = _live_prop();
    if (!p) return;
    // The typed angle replaces the rotation, where the buttons add to it: 90 is stored as about
    // 1.5708 radians.
    if (std::optional<double> v = TypedValue::parse(text)) p->set_rotation(float(*v * DEG));
    _update_prop_popup_values();
}

// ---- the prop colour menu and its layer strip
// -----------------------------------------------------

Control* StudioScreen::_ensure_prop_colour_menu() {
    // Built at the first request and then reused for props and stage alike. Null means that it
    // could not be made, and callers then do nothing.
    if (Control* menu = prop_colour_menu.get()) return menu;
    Control* ui = _ui();
    if (!ui || !_services.screens().has(PROP_COLOUR_SCENE)) return nullptr;
    auto loaded = _services.screens().load_now(PROP_COLOUR_SCENE);
    std::unique_ptr<Node> made = loaded ? loaded->instantiate() : nullptr;
    // Both types are checked while the unique_ptr still owns the node. A wrong scene is thus freed
    // on return, and the casts after add_child can rely on the result.
    if (!made || !dynamic_cast<Control*>(made.get()) ||
        !dynamic_cast<KeyedColourPopup*>(made.get()))
        return nullptr;
    made->remove_key(ScreenRegistry::SCREEN_KEY);
    auto* menu = static_cast<Control*>(ui->add_child(std::move(made)));
    menu->set_z_index(POPUP_Z);
    auto* keyed = dynamic_cast<KeyedColourPopup*>(menu);
    // Connected once, when the menu is built. Doing this at every opening would run the handlers
    // several times for one change.
    keyed->colour_changed_signal().connect(
        this, [this](Color c, std::string key) { _on_prop_colour_changed(c, key); });
    keyed->closed_signal().connect(this, [this] {
        _refresh_prop_strip();
        _on_prop_colour_menu_closed();
    });
    menu->set_shown(false);
    prop_colour_menu = menu;
    return menu;
}

void StudioScreen::_open_prop_colour_menu() {
    Node2D* p = _live_prop();
    if (!p) return;
    const std::vector<Sprite*> sprites = _prop_sprites(p);
    if (sprites.empty()) return;
    Control* menu = _ensure_prop_colour_menu();
    if (!menu) return;
    // Set before the menu opens, because the colour handler and the strip both read it to learn
    // whom the menu serves.
    _colour_ctx = "prop";
    _prop_layer = 0;
    _prop_strip_page = 0;
    if (Control* popup = _ui_child("PropPopup")) popup->set_shown(false);
    if (Node* parent = menu->parent()) parent->move_child(menu, 1 << 30);
    // The front sprite's colour matches _prop_layer, which was just set to 0.
    if (auto* keyed = dynamic_cast<KeyedColourPopup*>(menu))
        keyed->open("prop", sprites.front()->modulate());
    // The menu has to be visible before the strip is refreshed, since the refresh hides the row
    // under a hidden menu. Placing comes last because it measures visible children.
    menu->set_shown(true);
    _ensure_prop_strip();
    _refresh_prop_strip();
    _place_prop_colour_menu();
}

void StudioScreen::_place_prop_colour_menu() {
    Control* menu = prop_colour_menu.get();
    if (!menu) return;
    if (auto* dim = dynamic_cast<Control*>(ButtonWiring::direct_child(*menu, "Dim"))) dim->hide();
    // Placed once; later openings leave the menu where it is, including wherever it may have been
    // moved.
    if (_prop_colour_menu_placed) return;
    RectF panel;
    // The menu's own rectangle is not used: the visible children are joined to find the panel, and
    // Dim is left out so that it does not count towards the size.
    for (const auto& child : menu->children()) {
        auto* c = dynamic_cast<Control*>(child.get());
        if (!c || c->name() == "Dim" || !c->visible()) continue;
        panel = joined(panel, c->rect());
    }
    // A panel without a real size cannot be placed. The flag stays unset, so the next opening
    // tries again.
    if (panel.size.x <= 1 || panel.size.y <= 1) return;
    const ScreenFit& fit = _services.screen_fit();
    const Vector2 screen = fit.screen_size();
    // The screen's corner lies at minus the padding. With a pad of 40 and a screen 1360 wide, the
    // right edge is at 1320 before the margin comes off.
    const Vector2 origin = Vector2{} - fit.pad;
    const Vector2 at = menu->position();
    const float right = origin.x + screen.x - COLOUR_MENU_MARGIN;
    const float dx = std::round(right - (at.x + panel.end().x));
    // Centres the panel, not the menu node. With origin and menu at 0, a screen 720 high and a
    // panel 400 high starting at 100, the shift is 160 - 100 = 60.
    const float dy =
        std::round(origin.y + (screen.y - panel.size.y) * 0.5f - (at.y + panel.position.y));
    menu->set_offsets(menu->offset(0) + dx, menu->offset(1) + dy, menu->offset(2) + dx,
                      menu->offset(3) + dy);
    _prop_colour_menu_placed = true;
}

// Borrows the same menu for the stage. With the context set to "stage" the refresh below hides the
// layer strip, which has meaning for props alone.
void StudioScreen::open_stage_colour_menu(const std::string& key, const Color& colour) {
    Control* menu = _ensure_prop_colour_menu();
    if (!menu) return;
    _colour_ctx = "stage";
    if (Control* stage = _ui_child("StagePopup")) stage->set_shown(false);
    if (Node* parent = menu->parent()) parent->move_child(menu, 1 << 30);
    if (auto* keyed = dynamic_cast<KeyedColourPopup*>(menu)) keyed->open(key, colour);
    menu->set_shown(true);
    _refresh_prop_strip();
    _place_prop_colour_menu();
}

void StudioScreen::hide_stage_colour_menu() {
    // Guards a menu that is currently open for a prop; the stage may close just its own.
    if (_colour_ctx != "stage") return;
    if (Control* menu = prop_colour_menu.get()) menu->set_shown(false);
}

void StudioScreen::_on_prop_colour_changed(const Color& colour, const std::string& key) {
    if (_colour_ctx == "stage") {
        auto* stage = dynamic_cast<StageColours*>(_ui_child("StagePopup"));
        const ColourRoute route = ColourRoute::of(key);
        // The key says what the colour is for: the tint of the whole stage or one of its layers.
        // The branch returns in every case, so a stage colour cannot reach a prop.
        if (stage && route.kind == ColourRoute::Kind::Tint) stage->set_stage_tint(colour);
        if (stage && route.kind == ColourRoute::Kind::Layer)
            stage->set_layer_colour(route.layer, colour);
        return;
    }
    Node2D* p = _live_prop();
    if (!p || _colour_ctx != "prop") return;
    const std::vector<Sprite*> sprites = _prop_sprites(p);
    // The sprites are listed anew at each change, so the remembered layer is checked against the
    // current count before it is used as an index.
    if (_prop_layer < 0 || std::size_t(_prop_layer) >= sprites.size()) return;
    Sprite* s = sprites[std::size_t(_prop_layer)];
    s->set_modulate(PropEntry::recoloured(colour, s->modulate()));
    _refresh_prop_strip();
}

void StudioScreen::_on_prop_colour_menu_closed() {
    // Each context leads back to the popup that was hidden when the menu opened. If the prop was
    // removed meanwhile, _live_prop is null and nothing reopens.
    if (_colour_ctx == "stage") {
        _colour_ctx.clear();
        if (auto* stage = dynamic_cast<Control*>(_ui_child("StagePopup"))) stage->set_shown(true);
        return;
    }
    if (_colour_ctx == "prop") _colour_ctx.clear();
    if (Node2D* p = _live_prop()) open_prop_popup(p);
}

void StudioScreen::_ensure_prop_strip() {
    Control* menu = prop_colour_menu.get();
    Node* row = menu ? menu->find_child("LayerRow") : nullptr;
    if (!row) return;
    _wiring.connect_node(row->get_node("PrevBtn"), &BaseButton::pressed, "LayerRow/PrevBtn", *this,
                         [this] { _on_prop_strip_page(-1); });
    _wiring.connect_node(row->get_node("NextBtn"), &BaseButton::pressed, "LayerRow/NextBtn", *this,
                         [this] { _on_prop_strip_page(1); });
    // Swatches must be numbered from 0 without a gap, as the loop ends at the first missing one:
    // Swatch0, Swatch1 and Swatch3 would wire two.
    for (int i = 0;; ++i) {
        Node* swatch = row->get_node("Swatch" + std::to_string(i));
        if (!swatch) break;
        _wiring.connect_node(swatch, &BaseButton::pressed, "LayerRow/Swatch" + std::to_string(i),
                             *this, [this, i] { _on_prop_strip_slot(i); });
    }
}

namespace {

// Counts by the same rule as the wiring in _ensure_prop_strip, so the page size equals the number
// of swatches that respond to a press.
int swatch_count(Node& row) {
    int n = 0;
    while (row.get_node("Swatch" + std::to_string(n))) ++n;
    return n;
}

}  // namespace

void StudioScreen::_refresh_prop_strip() {
    Control* menu = prop_colour_menu.get();
    auto* row = menu ? dynamic_cast<Control*>(menu->find_child("LayerRow")) : nullptr;
    if (!row) return;
    Node2D* p = _live_prop();
    // The row belongs to a visible menu serving a live prop; in every other case it is hidden.
    if (_colour_ctx != "prop" || !p || !menu->visible()) {
        row->hide();
        return;
    }
    row->show();
    const std::vector<Sprite*> sprites = _prop_sprites(p);
    const PropStrip::Page page =
        PropStrip::page(int(sprites.size()), swatch_count(*row), _prop_strip_page);
    // The page actually given is stored back, so the next turn starts from what is on show.
    _prop_strip_page = page.page;
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        auto* swatch = dynamic_cast<Control*>(row->get_node("Swatch" + std::to_string(i)));
        auto* frame = dynamic_cast<Control*>(row->get_node("Frame" + std::to_string(i)));
        const int layer = page.layers[i];
        // A negative entry marks a slot without a layer; its swatch and frame are hidden.
        const bool shown = layer >= 0;
        if (frame) frame->set_visible(shown);
        if (!swatch) continue;
        swatch->set_visible(shown);
        if (!shown) continue;
        Color c = sprites[std::size_t(layer)]->modulate();
        // The swatch shows the colour at full opacity, so a see-through layer can still be seen
        // and chosen.
        c.a = 1.0f;
        // The layer's colour and the dimming are kept in two separate tints, so marking the
        // selection does not alter the colour being shown.
        swatch->set_self_modulate(c);
        swatch->set_modulate(layer == _prop_layer ? Color::white() : SWATCH_DIM);
    }
    for (const char* name : {"PrevBtn", "NextBtn"})
        if (auto* b = dynamic_cast<Control*>(row->get_node(name))) {
            b->show();
            b->set_modulate({1, 1, 1, page.pages > 1 ? 1.0f : STRIP_ARROW_FAINT});
        }
}

void StudioScreen::_on_prop_strip_page(int dir) {
    Node2D* p = _live_prop();
    Control* menu = prop_colour_menu.get();
    Node* row = menu ? menu->find_child("LayerRow") : nullptr;
    if (!p || !row) return;
    const PropStrip::Page page =
        PropStrip::page(int(_prop_sprites(p).size()), swatch_count(*row), _prop_strip_page);
    // Turning the page changes what the strip shows but not _prop_layer, so colours still go to
    // the layer chosen before.
    _prop_strip_page = PropStrip::turned(page.page, dir, page.pages);
    _refresh_prop_strip();
}

void StudioScreen::_on_prop_strip_slot(int i) {
    Node2D* p = _live_prop();
    Control* menu = prop_colour_menu.get();
    Node* row = menu ? menu->find_child("LayerRow") : nullptr;
    if (!p || !row) return;
    const std::vector<Sprite*> sprites = _prop_sprites(p);
    const PropStrip::Page page =
        PropStrip::page(int(sprites.size()), swatch_count(*row), _prop_strip_page);
    // The number counts swatches, not layers, and page.layers translates it. Empty slots and
    // numbers outside the page are ignored.
    if (i < 0 || std::size_t(i) >= page.layers.size() || page.layers[std::size_t(i)] < 0) return;
    _prop_layer = page.layers[std::size_t(i)];
    // Opening again loads the chosen layer's present colour into the menu, so editing starts from
    // there and not from the previous layer's colour.
    if (auto* keyed = dynamic_cast<KeyedColourPopup*>(menu))
        keyed->open("prop", sprites[std::size_t(_prop_layer)]->modulate());
    _refresh_prop_strip();
}

}  // namespace pt
