/*
 * Poses, recolours and draws a copy of a live figure off screen, then hands the picture back
 * through a pending result. render_mannequin runs the steps in order: copy, seat the torso and
 * then the other limbs, grey out, reorder the right arm, draw. The copy moves by unique_ptr into a
 * render target under the host, and a task on that target reads the picture after the frame waits.
 * as_texture adds a second task, on the host, that turns the picture into a texture.
 */
#include "game/figure/mannequin.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/scene_tree.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

namespace {

// Stands for "no layer found" while looking for the lowest left-arm layer.
constexpr int NO_LAYER = 1 << 30;

// Null for a missing root, an unknown name or a node that is not 2D, so callers need a single
// test.
Node2D* node_2d(Node* root, std::string_view name) {
    Node* n = root ? root->find_child(name) : nullptr;
    return n ? n->as_node2d() : nullptr;
}

bool is_limb_type(std::string_view type) {
    return std::find(StudioPose::LIMB_TYPES.begin(), StudioPose::LIMB_TYPES.end(), type) !=
           StudioPose::LIMB_TYPES.end();
}

// The item as the pose places it, from rest: the pose's offsets and turn replace the record's.
Json posed_fields(const Json& item, const Json& pose, const std::string& uid) {
    const Json* entry = find_member(pose, uid);
    // A piece the pose does not list reads its fields from an empty object, so the record's own
    // offsets and turn never come through. Both arms of the choice yield a temporary, which the
    // reference keeps alive until the function returns.
    const Json& e = entry && entry->is_object() ? *entry : Json::object();
    Json fields = item;
    fields["pos_x"] = get_real(e, "pos_x");
    fields["pos_y"] = get_real(e, "pos_y");
    fields["rot"] = get_real(e, "rot");
    return fields;
}

Task draw_task(RenderTarget* target, PendingResult<Image> out, bool crop) {
    // Settles the result as none if the task goes with its target before the picture is read.
    struct Settle {
        PendingResult<Image> result;
        // This runs after a normal finish too, so it relies on the first answer given to the
        // result being the one that stands.
        ~Settle() { result.resolve({}); }
    } settle{out};
    SceneTree* tree = target->tree();
    co_await wait_signal(tree->frame_drawn);
    co_await wait_signal(tree->frame_drawn);
    const Image picture = target->read_image();
    // The target holds both the copy and this task, so it is queued for freeing only once the
    // picture has been read.
    target->queue_free();
    if (picture.empty())
        out.resolve({});
    else
        out.resolve(crop ? Mannequin::crop_to_content(picture) : picture);
}

// Takes ownership of the copy: a refused request destroys it on return, an accepted one passes it
// to the target. The task is started on the target, not the host, so it ends with the thing it
// reads from.
PendingResult<Image> draw(Node& host, std::unique_ptr<Node> copy, int width, int height,
                          bool crop) {
    PendingResult<Image> out;
    if (!host.tree() || host.is_queued_for_deletion() || width <= 0 || height <= 0) {
        out.resolve({});
        return out;
    }
    auto target = std::make_unique<RenderTarget>("MannequinTarget", width, height);
    target->set_transparent(true);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    target->add_child(std::move(copy));
    RenderTarget* placed = host.add(std::move(target));
    placed->start_task(draw_task(placed, out, crop));
    return out;
}

}  // namespace

// Items that are not objects or have no id are skipped. A repeated id appears twice in `all` but
// once in the sets.
Mannequin::Ids Mannequin::ids_of(const Json& items) {
    Ids ids;
    if (!items.is_array()) return ids;
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const std::string uid = get_string(item, "unique_id");
        if (uid.empty()) continue;
        ids.all.push_back(uid);
        ids.set.insert(uid);
        if (is_limb_type(get_string(item, "base_type"))) ids.body.insert(uid);
    }
    return ids;
}

std::unique_ptr<CharacterRig> Mannequin::figure_copy(const CharacterRig& figure, float scale) {
    std::unique_ptr<Node> copy = figure.duplicate();
    // The cast is unchecked: duplicate() must give back a CharacterRig here.
    auto rig = std::unique_ptr<CharacterRig>(static_cast<CharacterRig*>(copy.release()));
    rig->set_modulate(Color::white());
    // This is (512, 512), the centre of a TARGET_SIZE square; for a target of another size the
    // caller has to place the copy again.
    rig->set_position({TARGET_SIZE / 2.0f, TARGET_SIZE / 2.0f});
    rig->set_scale({scale, scale});
    rig->set_rotation(0.0f);
    return rig;
}

void Mannequin::grey_out(Node& copy, const Ids& ids, const BodyLayerHook& body_layer) {
    const Color grey{GREY, GREY, GREY, 1.0f};
    for (const std::string& uid : ids.all) {
        Node* node = copy.find_child(uid);
        if (!node) continue;
        if (ids.body.contains(uid)) {
            for (const auto& child : node->children()) {
                auto* layer = dynamic_cast<Sprite*>(child.get());
                // A child named after an item is another piece nested in this limb; it is treated
                // under its own id, not recoloured as a layer.
                if (!layer || ids.set.contains(child->name())) continue;
                if (body_layer && !body_layer(*layer, uid)) {
                    layer->set_visible(false);
                    continue;
                }
                // The colour is set after the hook has run, so a modulate set by the hook is
                // replaced here.
                layer->set_modulate(child->name() == "lineart" ? Color::black() : grey);
            }
            continue;
        }
        // Instances below this one are handled under their own ids.
        if (Node2D* own = node->as_node2d()) {
            // Only the node's own drawing is made transparent. Hiding the whole node would also
            // hide body limbs nested below it.
            Color c = own->self_modulate();
            c.a = 0.0f;
            own->set_self_modulate(c);
        }
        for (const auto& child : node->children()) {
            Node2D* n = child->as_node2d();
            if (n && !ids.set.contains(child->name())) n->set_visible(false);
        }
    }
}

PendingResult<Image> Mannequin::draw_off_screen(Node& host, std::unique_ptr<Node> copy) {
    return draw(host, std::move(copy), TARGET_SIZE, TARGET_SIZE, true);
}

PendingResult<Image> Mannequin::draw_uncropped(Node& host, std::unique_ptr<Node> copy, int width,
                                               int height) {
    return draw(host, std::move(copy), width, height, false);
}

PendingResult<TextureRef> Mannequin::render_mannequin(Node* host, CharacterRig* figure,
                                                      const Json& items, const Json& pose,
                                                      double rig_scale) {
    PendingResult<TextureRef> out;
    if (!host || !host->tree() || host->is_queued_for_deletion() || !figure ||
        figure->is_queued_for_deletion()) {
        out.resolve({});
        return out;
    }
    std::unique_ptr<CharacterRig> copy = figure_copy(*figure, float(rig_scale));
    const Ids ids = ids_of(items);

    // Each body limb is seated from rest with the pose's fields, so a pose the live figure
    // already holds is not counted twice; the torso sets the body anchor first.
    for (const Json& item : items) {
        // Only the first body root in the list is used, and it sets the anchor only if it is a
        // limb that the copy contains.
        if (!item.is_object() || !CharacterRig::is_body_root(item)) continue;
        const std::string uid = get_string(item, "unique_id");
        if (ids.body.contains(uid) && copy->find_child(uid))
            copy->set_anchor_fields(posed_fields(item, pose, uid), items);
        break;
    }
    for (const Json& item : items) {
        if (!item.is_object() || CharacterRig::is_body_root(item)) continue;
        const std::string uid = get_string(item, "unique_id");
        if (!ids.body.contains(uid)) continue;
        if (Node2D* node = node_2d(copy.get(), uid))
            copy->seat_node(node, posed_fields(item, pose, uid));
    }

    grey_out(*copy, ids);
    Json body = Json::array();
    for (const std::string& uid : ids.all) {
        if (ids.body.contains(uid)) body.push_back(uid);
    }
    fix_arm_order(copy.get(), body, pose);

    return as_texture(*host, draw_off_screen(*host, std::move(copy)));
}

PendingResult<TextureRef> Mannequin::as_texture(Node& host, PendingResult<Image> picture) {
    PendingResult<TextureRef> out;
    // Turned into a texture once the picture is there; a task on the host waits for it.
    struct Relay {
        // Both parameters are taken by value, so the coroutine holds them after as_texture has
        // returned.
        static Task run(PendingResult<Image> in, PendingResult<TextureRef> result) {
            struct Settle {
                PendingResult<TextureRef> r;
                ~Settle() { r.resolve({}); }
            } settle{result};
            const Image image = co_await in;
            // An empty picture is not answered here; Settle gives none when the coroutine ends.
            if (!image.empty()) result.resolve(Texture::create(image));
        }
    };
    if (!host.tree()) {
        out.resolve({});
        return out;
    }
    host.start_task(Relay::run(picture, out));
    return out;
}

// Layers are made absolute so that nested segments do not add their parents' numbers. Only direct
// Sprite children follow the node; deeper nodes keep their layers.
void Mannequin::_layer_arm_seg(Node* node, int z) {
    Node2D* n = node ? node->as_node2d() : nullptr;
    if (!n) return;
    n->set_z_as_relative(false);
    n->set_z_index(z);
    for (const auto& child : n->children()) {
        if (auto* spr = dynamic_cast<Sprite*>(child.get())) {
            spr->set_z_as_relative(false);
            spr->set_z_index(z);
        }
    }
}

void Mannequin::fix_arm_order(Node* copy, const Json& /*body_uids*/, const Json& pose) {
    if (!copy) return;
    Node2D* shoulder = node_2d(copy, "Shoulder Right_1");
    Node2D* arm = node_2d(copy, "Arm Right_1");
    Node2D* hand = node_2d(copy, "Hand Right_1");
    // All three right segments are needed; with one missing, the copy keeps the layers it came
    // with.
    if (!shoulder || !arm || !hand) return;
    const int s = shoulder->z_index();
    if (get_string(pose, "_front_arm") == "R") {
        int lowest = NO_LAYER;
        for (const char* uid : {"Shoulder Left_1", "Arm Left_1", "Hand Left_1"}) {
            if (Node2D* n = node_2d(copy, uid)) lowest = std::min(lowest, n->z_index());
        }
        const Node2D* torso = node_2d(copy, "Torso_1");
        // Without a torso the right shoulder's layer serves as the one to clear.
        const int tz = torso ? torso->z_index() : s;
        // The arm and the hand need two layers between the torso and the left arm. With the torso
        // at 20 and the lowest left segment at 25, 23 > 20 holds, so the arm gets 23 and the hand
        // 24. With the lowest at 22, 20 > 20 fails and the shoulder rule below applies. The 64-bit
        // sum keeps the subtraction from overflowing.
        if (lowest != NO_LAYER && std::int64_t(lowest) - 2 > tz) {
            _layer_arm_seg(shoulder, s);
            _layer_arm_seg(arm, saturate_int<int>(std::int64_t(lowest) - 2));
            _layer_arm_seg(hand, saturate_int<int>(std::int64_t(lowest) - 1));
            return;
        }
    }
    // The copy's own stamped layers, not plain render-order numbers: in a studio band the
    // arm and hand then stay inside the figure's band, just above the shoulder they hang from.
    _layer_arm_seg(shoulder, s);
    // A shoulder at 30 puts the arm at 31 and the hand at 32; near the top of int the numbers
    // saturate instead of wrapping.
    _layer_arm_seg(arm, saturate_int<int>(std::int64_t(s) + 1));
    _layer_arm_seg(hand, saturate_int<int>(std::int64_t(s) + 2));
}

Image Mannequin::crop_to_content(const Image& image) {
    if (image.empty()) return image;
    const RectI used = image.used_rect();
    if (used.empty()) return image;
    return image.cropped(used);
}

}  // namespace pt
