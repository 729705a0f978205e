// The layer menu's thumbnail pass: one off-screen shot at a time, read two drawn frames later,
// cached for the run under the card's key and fingerprint.
#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"

namespace pt {

namespace {

// The first match wins when ids repeat. The pointer leads into `items`, so it holds only while
// that array is neither changed nor replaced.
const Json* item_with_id(const Json& items, const std::string& uid) {
    if (!items.is_array()) return nullptr;
    for (const Json& item : items)
        if (LayerOrder::uid_of(item) == uid) return &item;
    return nullptr;
}

// A node already queued for deletion counts as absent, so a piece on its way out is not
// photographed.
Node2D* drawn_node(CharacterRig* rig, const std::string& uid) {
    Node* n = rig ? rig->find_child(uid) : nullptr;
    Node2D* n2 = n ? n->as_node2d() : nullptr;
    return n2 && !n2->is_queued_for_deletion() ? n2 : nullptr;
}

// The used part of a picture is at least MIN_SIDE pixels wide and high.
bool has_content(const Image& img) {
    if (img.empty()) return false;
    const RectI used = img.used_rect();
    return used.w >= LayerThumbs::MIN_SIDE && used.h >= LayerThumbs::MIN_SIDE;
}

}  // namespace

// Copies the node's own transform and tints plus its direct Sprite children; children of other
// classes are left out. The figure itself is not altered, since each layer is duplicated before
// its material and stacking are changed.
std::unique_ptr<Node2D> LayerMenuUI::_thumb_clone(const Node2D& src) {
    auto copy = std::make_unique<Node2D>(src.name());
    copy->set_transform(src.transform());
    copy->set_modulate(src.modulate());
    copy->set_self_modulate(src.self_modulate());
    copy->set_visible(src.visible());
    for (const auto& child : src.children()) {
        const auto* layer = dynamic_cast<const Sprite*>(child.get());
        if (!layer || layer->is_queued_for_deletion()) continue;
        std::unique_ptr<Node> dup = layer->duplicate();
        auto* sprite = dynamic_cast<Sprite*>(dup.get());
        if (!sprite) continue;
        // No masks or pattern overlay, and stacked by its own number as on the figure.
        sprite->set_material({});
        // The effective number is already the final one. Left relative, it would be added to
        // whatever the copy's parents carry and the layers could stack differently.
        sprite->set_z_as_relative(false);
        sprite->set_z_index(layer->effective_z_index());
        copy->add_child(std::move(dup));
    }
    return copy;
}

// Draws the source and the extras together in one square picture, with `local_centre`, given in
// the source's own coordinates, at its middle. Without a source or a tree the result comes back
// already resolved with an empty image, so a caller awaiting it is not left hanging.
PendingResult<Image> LayerMenuUI::_thumb_pass_render(Node2D* src, float render_scale,
                                                     Vector2 local_centre,
                                                     const std::vector<Node2D*>& extras) {
    if (!src || !tree() || is_queued_for_deletion()) {
        PendingResult<Image> none;
        none.resolve({});
        return none;
    }
    std::unique_ptr<Node2D> copy = _thumb_clone(*src);
    // The extras are expressed in the source's local space and hung below its copy. The zoom and
    // shift set on the copy further down then carry them along, and they keep their place relative
    // to the source.
    const Transform2D to_source = src->global_transform().inverse();
    for (Node2D* extra : extras) {
        if (!extra || extra == src) continue;
        std::unique_ptr<Node2D> part = _thumb_clone(*extra);
        part->set_transform(to_source * extra->global_transform());
        copy->add_child(std::move(part));
    }
    const float half = LayerThumbs::THUMB_VP / 2.0f;
    copy->set_rotation(0.0f);
    copy->set_scale({render_scale, render_scale});
    // Puts `local_centre` on the middle of the picture. With scale 1.2 and centre (100, -50) the
    // position is (256 - 120, 256 + 60) = (136, 316), and the centre lands at (136 + 120, 316 -
    // 60) = (256, 256).
    copy->set_position(Vector2{half, half} - local_centre * render_scale);
    ++shots_taken;
    return Mannequin::draw_uncropped(*this, std::move(copy), LayerThumbs::THUMB_VP,
                                     LayerThumbs::THUMB_VP);
}

PendingResult<TextureRef> LayerMenuUI::_render_slot_thumb(
    CharacterRig* rig, const std::string& uid, const std::vector<std::string>& extra_uids) {
    PendingResult<TextureRef> out;
    if (!rig || !tree() || is_queued_for_deletion()) {
        out.resolve({});
        return out;
    }
    // The task gets its own handle on `out`, through which the caller later receives the picture
    // or an empty reference.
    start_task(_render_slot_task(NodeRef<CharacterRig>(rig), uid, extra_uids, out));
    return out;
}

// The id, the list and the result are taken by value because the coroutine goes on after the
// starting call has returned; references to the caller's strings could dangle by then.
Task LayerMenuUI::_render_slot_task(NodeRef<CharacterRig> rig, std::string uid,
                                    std::vector<std::string> extra_uids,
                                    PendingResult<TextureRef> out) {
    // Settles the result with an empty reference on each early co_return, and also when the
    // suspended task is destroyed, so a waiting pass can go on. After a finished picture it runs
    // as well and relies on the first result standing.
    struct Settle {
        PendingResult<TextureRef> result;
        ~Settle() { result.resolve({}); }
    } settle{out};
    CharacterRig* figure = rig.get();
    if (!figure) co_return;

    // The managed pieces' nodes, then the extras', each once.
    std::vector<NodeRef<Node2D>> extras;
    // Raw pointers are enough here, since they are compared only before the first co_await. A
    // piece that is both managed and a group member is drawn once.
    std::vector<const Node*> seen;
    auto add_extra = [&](Node2D* n) {
        if (!n || std::find(seen.begin(), seen.end(), n) != seen.end()) return;
        seen.push_back(n);
        extras.emplace_back(n);
    };
    if (Json* record = subject_record()) {
        for (const Json& item : get_array(*record, "items"))
            if (get_string(item, "managed_by") == uid)
                add_extra(drawn_node(figure, LayerOrder::uid_of(item)));
    }
    for (const std::string& extra : extra_uids) add_extra(drawn_node(figure, extra));
    NodeRef<Node2D> source = drawn_node(figure, uid);
    // An item without a drawn node of its own is shown through its pieces: the first extra becomes
    // the source and sets the frame, and leaves the list so that it is not drawn twice.
    if (!source.get()) {
        if (extras.empty()) co_return;
        source = extras.front();
        extras.erase(extras.begin());
    }
    // Built anew for each shot, because a node may have been freed while the previous shot was
    // awaited.
    auto live_extras = [&extras] {
        std::vector<Node2D*> out;
        for (const auto& ref : extras)
            if (Node2D* n = ref.get()) out.push_back(n);
        return out;
    };

    Image shot =
        co_await _thumb_pass_render(source.get(), LayerThumbs::THUMB_BASE_SCALE, {}, live_extras());
    if (shot.empty() || shot.used_rect().w < LayerThumbs::MIN_SIDE) co_return;
    const RectI solid = _solid_rect(shot);
    if (solid.w < LayerThumbs::MIN_SIDE || solid.h < LayerThumbs::MIN_SIDE) co_return;
    if (auto scale = LayerThumbs::second_shot_scale(std::max(solid.w, solid.h))) {
        const float half = LayerThumbs::THUMB_VP / 2.0f;
        // Turns the middle of the solid part from picture pixels back into the source's
        // coordinates, the reverse of the placement in `_thumb_pass_render`. A part at x 300, 100
        // wide, gives (300 + 50 - 256) / 0.4 = 235.
        const Vector2 centre{(solid.x + solid.w / 2.0f - half) / LayerThumbs::THUMB_BASE_SCALE,
                             (solid.y + solid.h / 2.0f - half) / LayerThumbs::THUMB_BASE_SCALE};
        if (source.get()) {
            Image closer = co_await _thumb_pass_render(source.get(), *scale, centre, live_extras());
            // If the closer shot came out empty, the first one is still good enough to crop.
            if (has_content(closer)) shot = std::move(closer);
        }
    }
    Image cropped = Mannequin::crop_to_content(shot);
    if (cropped.empty() || cropped.width() < LayerThumbs::MIN_SIDE) co_return;
    out.resolve(Texture::create(std::move(cropped)));
}

// Fills the cards one after another, awaiting each shot. Starting a new pass raises `_thumb_pass`,
// and an older pass ends at its next comparison with that number.
Task LayerMenuUI::_populate_thumbs() {
    const std::uint64_t pass = ++_thumb_pass;
    CharacterRig* first_rig = subject_figure();
    if (!first_rig) co_return;
    NodeRef<CharacterRig> rig(first_rig);
    LayerThumbCache& cache = thumb_cache ? *thumb_cache : LayerThumbCache::run_wide();
    std::optional<GroupMap> groups;
    {
        Json* record = subject_record();
        if (group_mode() && record)
            groups = LayerOrder::group_map(get_array(*record, "items"), first_rig);
    }
    // Cards may be freed while a shot is awaited, so the queue holds references that are checked
    // again before each use.
    std::vector<NodeRef<LayerCard>> queue;
    for (LayerCard* card : cards()) queue.emplace_back(card);

    // One numbering for the whole pass: a type the table lacks is looked up (and warned
    // about) once, not once per card.
    const LayerNumbers nums = numbers();
    _thumbs_running = true;
    // The pass may be destroyed after the menu was freed (with the tree's pending tasks).
    struct Running {
        NodeRef<LayerMenuUI> menu;
        std::uint64_t pass;
        ~Running() {
            // A newer pass has set the flag for itself, so a superseded one must leave it alone.
            if (LayerMenuUI* m = menu.get(); m && m->_thumb_pass == pass)
                m->_thumbs_running = false;
        }
    } running{NodeRef<LayerMenuUI>(this), pass};

    for (const NodeRef<LayerCard>& ref : queue) {
        if (_thumb_pass != pass) co_return;
        LayerCard* card = ref.get();
        if (!card) continue;
        // Record and figure are fetched again for each card, since either may have changed during
        // the last wait. The pointers into `items` taken below are used up before this round's
        // co_await.
        Json* record = subject_record();
        CharacterRig* figure = rig.get();
        if (!record || !figure) co_return;
        const Json& items = get_array(*record, "items");
        const std::string uid = card->unique_id;
        const Json* item = item_with_id(items, uid);
        if (!item) {
            card->set_thumb({});
            continue;
        }
        const bool chest = get_bool(*record, "is_chest_active");
        std::string key = uid;
        std::vector<LayerThumbs::Extra> extras;
        // The prefix keeps a head's group picture apart from the picture of the same item alone.
        // An id without a group gets no extras.
        if (groups) {
            key = "grp:" + uid;
            auto head = groups->find(uid);
            for (const Json& other : items) {
                const std::string other_uid = LayerOrder::uid_of(other);
                if (other_uid.empty() || other_uid == uid || head == groups->end()) continue;
                auto g = groups->find(other_uid);
                if (g != groups->end() && g->second == head->second)
                    extras.push_back({other_uid, nums.eff(other), &other});
            }
            LayerThumbs::sort_extras(extras);
        }
        std::vector<const Json*> managed;
        for (const Json& other : items)
            if (get_string(other, "managed_by") == uid) managed.push_back(&other);
        // Computed before the shot, so the picture is filed under the state that was asked for.
        const std::string print =
            LayerThumbs::fingerprint(*item, nums.eff(*item), managed, extras, chest);
        if (const auto* hit = cache.find(key, print)) {
            card->set_thumb(hit->tex);
            continue;
        }
        std::vector<std::string> extra_uids;
        for (const auto& e : extras) extra_uids.push_back(e.uid);
        // Asked before and after the shot: a load that ends in between would look finished
        // afterwards although the picture may lack the piece.
        const bool pending_before = figure->loads_pending();
        TextureRef tex = co_await _render_slot_thumb(figure, uid, extra_uids);
        if (_thumb_pass != pass) co_return;
        // A piece still loading would stick, half drawn, for the whole run: show it only.
        CharacterRig* after = rig.get();
        const bool pending = pending_before || (after && after->loads_pending());
        // A failed shot is not stored either, so the next pass tries that card again.
        if (tex && !pending) cache.store(key, print, tex);
        if (LayerCard* still = ref.get()) still->set_thumb(tex);
    }
}

}  // namespace pt
