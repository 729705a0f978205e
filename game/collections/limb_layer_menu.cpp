/*
 * Reads, rearranges and writes back the front to back order of a figure's limbs, and fills a list
 * with one row per limb. An order is a list of uids with the front limb first. order_for takes it
 * from the figure's working record; move, to_top and to_bottom return changed copies and leave the
 * figure alone; apply_order turns an order into new layer numbers and refreshes the rig. The rows
 * report picks by uid, and the selection is held by the caller.
 */
#include "game/collections/limb_layer_menu.hpp"

#include <algorithm>
#include <cmath>

#include "engine/resources/json_value.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/limb_diagram.hpp"
#include "game/editors/layer_item.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

LimbLayerMenu::Order LimbLayerMenu::order_for(CharacterRig* rig) {
    const Json* data = StudioPose::pose_data_of(rig);
    if (!data) return {};
    std::vector<std::pair<int, std::string>> rows;
    for (const Json& item : get_array(*data, "items")) {
        if (!item.is_object()) continue;
        const std::string uid = get_string(item, "unique_id");
        if (!StudioPose::is_limb_uid(uid)) continue;
        // A limb without a usable "custom_z" counts as 0.
        rows.emplace_back(StudioPose::layer_number(find_member(item, "custom_z")).value_or(0), uid);
    }
    // Higher numbers are nearer the front. The sort is stable, so limbs with equal numbers keep
    // their order in the record.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    Order out;
    for (auto& [z, uid] : rows) out.push_back(std::move(uid));
    return out;
}

Json LimbLayerMenu::apply_order(CharacterRig* rig, const Order& order, GameManager* game) {
    Json* data = StudioPose::pose_data_of(rig);
    // Without a figure record or a game, nothing is changed and the result is empty.
    if (!data || !game) return Json::object();
    Json* items = find_member(*data, "items");
    if (!items || !items->is_array()) return Json::object();

    // The world order: every unmanaged item front first; on equal numbers the later one.
    struct Row {
        int z;
        std::size_t index;
        std::string uid;
    };
    std::vector<Row> world;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Json& item = (*items)[i];
        if (!item.is_object() || item.contains("managed_by")) continue;
        world.push_back({game->_effective_z(item), i, get_string(item, "unique_id")});
    }
    std::stable_sort(world.begin(), world.end(), [](const Row& a, const Row& b) {
        return a.z != b.z ? a.z > b.z : a.index > b.index;
    });
    std::set<std::string> in_world;
    for (const Row& r : world) in_world.insert(r.uid);
    // Unknown uids and repeats are dropped, because the merge below takes one entry of this list
    // for each moved row.
    Order listed;
    for (const std::string& uid : order)
        if (in_world.count(uid) && std::find(listed.begin(), listed.end(), uid) == listed.end())
            listed.push_back(uid);
    const std::set<std::string> moved(listed.begin(), listed.end());
    std::vector<std::string> ordered;
    std::size_t next = 0;
    // Moved limbs trade places only among the slots they already hold, and other items stay put.
    // With A, hat, B, C in the world and the order C, A, B, the result is C, hat, A, B.
    for (const Row& r : world) ordered.push_back(moved.count(r.uid) ? listed[next++] : r.uid);
    game->reseat_rows(*items, ordered, moved);

    Json out = Json::object();
    for (Json& item : *items) {
        if (!item.is_object() || !moved.count(get_string(item, "unique_id"))) continue;
        item.erase("z_prepose");
        item.erase("z_pinned");
        // The numbers returned are those right after the reseating, read before the garment steps
        // below run.
        out[get_string(item, "unique_id")] =
            StudioPose::layer_number(find_member(item, "custom_z")).value_or(0);
    }
    // The garments follow the limbs, so they are synced once the limb numbers are final. The
    // floors come after that, and the rig is given the record last so that it shows the finished
    // state.
    game->sync_pants_pieces(*data, false);
    game->sync_sleeves_pieces(*data, false);
    game->sync_gloves_pieces(*data, false);
    game->sync_socks_pieces(*data, false);
    game->enforce_garment_floors(*data);
    rig->apply_data(*data);
    return out;
}

LimbLayerMenu::Order LimbLayerMenu::move(const Order& order, const Selection& selected, int dir) {
    Order out = order;
    if (selected.empty() || out.size() < 2) return out;
    // Looks at the list being changed, not the one passed in, so each step sees the swaps already
    // made.
    const auto sel = [&](std::size_t i) { return selected.count(out[i]) > 0; };
    // Walking from the front moves a selected block as one: A, B, C with B and C selected becomes
    // B, A, C and then B, C, A. A block already at the front stays, since a selected row never
    // swaps with another selected one.
    if (dir < 0) {
        for (std::size_t i = 1; i < out.size(); ++i)
            if (sel(i) && !sel(i - 1)) std::swap(out[i], out[i - 1]);
    } else if (dir > 0) {
        // Starts at the last row but one and counts down to 0; testing before the decrement keeps
        // the unsigned index from wrapping.
        for (std::size_t i = out.size() - 1; i-- > 0;)
            if (sel(i) && !sel(i + 1)) std::swap(out[i], out[i + 1]);
    }
    return out;
}

LimbLayerMenu::Order LimbLayerMenu::to_top(const Order& order, const Selection& selected) {
    // Two passes keep the relative order within both groups: A, B, C, D with B and D selected
    // becomes B, D, A, C.
    Order out;
    for (const auto& uid : order)
        if (selected.count(uid)) out.push_back(uid);
    for (const auto& uid : order)
        if (!selected.count(uid)) out.push_back(uid);
    return out;
}

LimbLayerMenu::Order LimbLayerMenu::to_bottom(const Order& order, const Selection& selected) {
    // The same two passes the other way round: B and D selected gives A, C, B, D.
    Order out;
    for (const auto& uid : order)
        if (!selected.count(uid)) out.push_back(uid);
    for (const auto& uid : order)
        if (selected.count(uid)) out.push_back(uid);
    return out;
}

float LimbLayerMenu::row_height(float row_w, float row_h, float picture_w, float picture_h) {
    // A given height wins, then the picture's proportions, then a fixed ratio. A row 245 wide with
    // a picture of 490 by 100 is 50 high. The width test also avoids a division by zero.
    if (row_h > 0) return row_h;
    if (picture_w > 0) return std::round(row_w * picture_h / picture_w);
    return std::round(row_w / 4.9f);
}

int LimbLayerMenu::outline_for(int font_size) {
    // A third of the font size, but at least 4: size 30 gives 10, size 9 gives 4.
    return std::max(4, font_size / 3);
}

void LimbLayerMenu::build(Control* list, const Order& order, const Selection& selected,
                          OnPick on_pick, float row_w, float row_h, int font_size,
                          const RowMaker& make_row) {
    if (!list) return;
    // Queued nodes leave their parent at once.
    while (!list->children().empty()) list->children().back()->queue_free();
    const auto& names = LimbDiagram::limb_names();
    for (const std::string& uid : order) {
        std::unique_ptr<Node> made =
            make_row ? make_row()
                     : std::unique_ptr<Node>(LayerItem::create({}, {}, UIStyle::font()));
        if (!made) continue;
        Node* node = list->add_child(std::move(made));
        // A maker may supply rows that are not LayerItem. Those are still sized and their label
        // styled, but they get no text, selection or click handling here.
        auto* row = dynamic_cast<LayerItem*>(node);
        const auto name = names.find(uid);
        // A uid with no known limb name is shown as it is.
        const std::string text = (name != names.end() ? name->second : uid) + " (1)";
        if (row) row->setup(uid, text, true);
        auto* control = dynamic_cast<Control*>(node);
        if (!control) continue;
        const auto* bg = dynamic_cast<const Picture*>(control->get_node("Background"));
        const TextureRef& pic = bg ? bg->texture : TextureRef{};
        const float h = row_height(row_w, row_h, pic ? float(pic->width()) : 0.0f,
                                   pic ? float(pic->height()) : 0.0f);
        control->set_min_size({row_w, h});
        // Centred, not stretched, on both axes.
        for (SizeFlags* f : {&control->h_flags, &control->v_flags}) {
            f->fill = false;
            f->align = SizeFlags::Align::Center;
        }
        Label* label = dynamic_cast<Label*>(control->get_node("Label"));
        // Rows may name their label either way, so the second name is tried when the first finds
        // none.
        if (!label) label = dynamic_cast<Label*>(control->get_node("NameLabel"));
        if (label) {
            label->set_font_size(font_size);
            label->outline = outline_for(font_size);
        }
        if (row) {
            row->set_selected(selected.count(uid) > 0);
            // The callback and uid are captured by copy because the row outlives this loop.
            if (on_pick)
                row->item_clicked.connect(row, [on_pick, uid](LayerItem*) { on_pick(uid); });
        }
    }
}

}  // namespace pt
