// The Import tab's workbench: opening the views, the layer slots and their pictures, the live
// preview on the figure, adjusting and clipping the layers.

#include "game/collections/import_tab.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/image_picking.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_bake.hpp"
#include "game/collections/import_pictures.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// The cast gives null for a missing node and for one that is not a Control, so callers can pass a
// lookup result straight in and nothing happens when it fails.
void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

// The counterpart of offset_of_node: the two must agree on keys and units, or a layer would shift
// each time the preview is rebuilt. Rotation is stored in degrees and turned into radians here, so
// 90 becomes about 1.571, while skew is radians on both sides.
void place_by_offset(Node2D& node, const Json& offset) {
    node.set_position({float(get_real(offset, "x", 0.0)), float(get_real(offset, "y", 0.0))});
    node.set_scale({float(get_real(offset, "sx", 1.0)), float(get_real(offset, "sy", 1.0))});
    node.set_rotation(float(get_real(offset, "rot", 0.0) * M_PI / 180.0));
    node.set_skew(float(get_real(offset, "skew", 0.0)));
}

// Reads the node's current transform in the form place_by_offset takes, with rotation turned back
// into degrees.
Json offset_of_node(const Node2D& node) {
    return {{"x", node.position().x},
            {"y", node.position().y},
            {"sx", node.scale().x},
            {"sy", node.scale().y},
            {"rot", node.rotation() * 180.0 / M_PI},
            {"skew", node.skew()}};
}

}  // namespace

ImportTab::ImportTab(CustomiserCollections& host) : _host(host) {}

// Reads just the first two hex digits and uses them for all three channels, since the layer tints
// are greys: "808080" gives 128 / 255, about 0.502. A string that is not six characters long gives
// white, which leaves a whitened picture untinted.
Color ImportTab::layer_colour(std::string_view layer) {
    const std::string_view hex = import_layer_grey(layer);
    if (hex.size() != 6) return Color::white();
    const float v = float(std::stoi(std::string(hex.substr(0, 2)), nullptr, 16)) / 255.0f;
    return Color{v, v, v, 1.0f};
}

// The sprite takes the layer's name, and the adjusting code relies on that to find it again with
// get_node(layer) under the preview. The tint is what gives a white silhouette its colour.
std::unique_ptr<Sprite> ImportTab::layer_sprite(std::string_view layer, TextureRef texture) {
    auto sprite = std::make_unique<Sprite>(std::string(layer));
    sprite->set_texture(std::move(texture));
    sprite->set_centered(true);
    sprite->set_self_modulate(layer_colour(layer));
    return sprite;
}

MenuUI* ImportTab::_menu() const {
    return _host.menu();
}

GameManager* ImportTab::_game() const {
    MenuUI* m = _menu();
    return m ? m->game : nullptr;
}

void ImportTab::_notice(const std::string& text) {
    if (MenuUI* m = _menu()) m->_notice_toast(text);
}

// The views are siblings of the menu and are looked up afresh on every call, so callers must
// expect null when there is no menu or no such Control.
Control* ImportTab::new_view() const {
    MenuUI* m = _menu();
    return m ? dynamic_cast<Control*>(m->get_node("../NewMenuUI")) : nullptr;
}

Control* ImportTab::saved_view() const {
    MenuUI* m = _menu();
    return m ? dynamic_cast<Control*>(m->get_node("../ImportSavedMenuUI")) : nullptr;
}

FileOpenDialog* ImportTab::dialog() const {
    return _dialog.get();
}

// A cached texture is returned without looking at the picture again, so whoever changes a layer's
// picture must erase its entry from _textures first. An absent picture is not cached, so a later
// pick is found on the next call.
TextureRef ImportTab::layer_texture(const std::string& layer) {
    if (auto it = _textures.find(layer); it != _textures.end()) return it->second;
    const Image* image = bench.layer_image(layer, _game());
    if (!image || image->empty()) return {};
    TextureRef made = Texture::create(*image);
    _textures[layer] = made;
    return made;
}

// The answer depends on the page the workbench is on, so the same slot number stands for different
// layers over time. An out-of-range slot gives an empty string, as does a slot the page leaves
// unused; callers treat both as nothing to do.
std::string ImportTab::slot_layer(int slot) const {
    if (slot < 0 || slot >= IMPORT_SLOT_COUNT) return {};
    return bench.slot_layers()[std::size_t(slot)];
}

// --- opening the tab ------------------------------------------------------------------------

void ImportTab::_on_import_category_pressed() {
    MenuUI* m = _menu();
    if (!m) return;
    m->current_main_category = "Import";
    m->hide_all_subtabs();
    show_node(m->get_node("SubTabs_Import"), true);
    _open_import_menu("New");
}

// Hides the widgets of the ordinary asset grid before showing an import view in their place. If
// the wiring cannot be done, neither view is opened, and the next press tries again.
void ImportTab::_open_import_menu(std::string_view which) {
    MenuUI* m = _menu();
    if (!m) return;
    show_node(m->get_node("SubTabs_Import"), true);
    if (Node* grid = m->find_child("AssetGridContainer")) show_node(grid->parent(), false);
    m->_set_empty_grid_state(false);
    show_node(m->get_node("Addbutton"), false);
    show_node(m->get_node("SkinMenuUI"), false);
    if (!_wire_import_menu()) return;
    _show_import_view(which);
}

void ImportTab::_show_import_view(std::string_view which) {
    MenuUI* m = _menu();
    Control* fresh = new_view();
    Control* saved = saved_view();
    if (!m || !fresh || !saved) return;
    // Any name other than "New" is shown as the Saved view, while current_sub_category keeps the
    // name as given, for example "ImportSaved".
    const bool is_new = which == "New";
    m->current_sub_category = std::string("Import") + std::string(which);
    for (auto [name, on] :
         {std::pair{"SubTabs_Import/New", is_new}, std::pair{"SubTabs_Import/Saved", !is_new}})
        if (auto* b = dynamic_cast<BaseButton*>(m->get_node(name))) b->set_pressed(on, true);
    // Visibility is set before the preview is rebuilt, because _rebuild_live_preview checks that
    // the New view is visible and would otherwise remove the preview instead of filling it.
    fresh->set_shown(is_new);
    saved->set_shown(!is_new);
    if (is_new) {
        bench.layer_page = 0;
        _apply_import_layer_page();
        _rebuild_live_preview();
    } else {
        // Only the preview node goes away here. The pictures, offsets and clips stay in the bench,
        // so returning to New builds the same preview again.
        _clear_live_preview();
        _refresh_import_grid();
    }
}

// Does its work once. The views are checked before anything is changed and import_wired is set at
// the very end, so a call made before the views exist returns false and can be repeated.
bool ImportTab::_wire_import_menu() {
    if (import_wired) return true;
    MenuUI* m = _menu();
    Control* fresh = new_view();
    Control* saved = saved_view();
    if (!m || !fresh || !saved) return false;
    // The workbench is emptied here and not on each opening, so the player's picks survive a
    // switch to another tab and back.
    bench.layer_paths.clear();
    bench.layer_images.clear();
    bench.picked_order.clear();
    bench.layer_offsets = Json::object();
    _pick_face = _host.picture(PICK_TEX);
    _adjust_face = _host.picture(ADJUST_TEX);
    const Node& owner = _host;
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i) {
        Node* slot = fresh->get_node("Slot" + std::to_string(i));
        // Stored before the null check, so a missing slot leaves an empty reference, on which
        // _set_slot_thumb returns early.
        _slot_anchors[std::size_t(i)] = slot ? slot->find_child("IconAnchor") : nullptr;
        if (!slot) continue;
        if (auto* pick = dynamic_cast<PictureButton*>(slot->get_node("Import")))
            pick->normal = _pick_face;
        if (auto* adjust = dynamic_cast<PictureButton*>(slot->get_node("Adjust")))
            adjust->normal = _adjust_face;
        // Makes the connection keys distinct per slot: slot 2 uses "slot2/pick", "slot2/adjust"
        // and "slot2/clear".
        const std::string key = "slot" + std::to_string(i);
        // The handlers capture the slot number, not the layer. The layer is resolved through
        // slot_layer when the button is pressed, so turning the page needs no new wiring.
        _wiring.connect(slot, "Import", &BaseButton::pressed, key + "/pick", owner,
                        [this, i] { _on_import_pick_layer(i); });
        _wiring.connect(slot, "Adjust", &BaseButton::pressed, key + "/adjust", owner,
                        [this, i] { _on_import_adjust_layer(i); });
        _wiring.connect(slot, "Clear", &BaseButton::pressed, key + "/clear", owner,
                        [this, i] { _on_import_clear_layer(i); });
    }
    _wiring.connect(fresh, "Clipping", &BaseButton::pressed, "clipping", owner,
                    [this] { _open_import_clip_popup(); });
    _wiring.connect(fresh, "LayerPrev", &BaseButton::pressed, "prev", owner,
                    [this] { _on_import_layer_prev(); });
    _wiring.connect(fresh, "LayerNext", &BaseButton::pressed, "next", owner,
                    [this] { _on_import_layer_next(); });
    _wiring.connect(fresh, "SaveAssetBtn", &BaseButton::pressed, "save", owner,
                    [this] { _open_import_save_popup(); });
    _wiring.connect(fresh, "AdjustAssetBtn", &BaseButton::pressed, "adjust_all", owner,
                    [this] { _on_import_adjust_all(); });
    // The confirmation and the save popup are both hidden at wiring time and are optional: without
    // either node the rest of the view is still wired.
    if (Node* confirm = fresh->get_node("ClearConfirm")) {
        show_node(confirm, false);
        _wiring.connect_node(confirm->find_child("DeleteYes"), &BaseButton::pressed, "clear_yes",
                             owner, [this] { _confirm_clear_import_layer(); });
        _wiring.connect_node(confirm->find_child("DeleteNo"), &BaseButton::pressed, "clear_no",
                             owner, [this] { _cancel_clear_import_layer(); });
    }
    if (Node* popup = fresh->get_node("SavePopup")) {
        show_node(popup, false);
        for (auto [node, main] : {std::pair{"MainBody", "Body"}, std::pair{"MainHead", "Head"},
                                  std::pair{"MainUpper", "Upper"}, std::pair{"MainLower", "Lower"},
                                  std::pair{"MainSpecial", "Special"}}) {
            std::string category(main);
            _wiring.connect_node(popup->find_child(node), &BaseButton::pressed,
                                 std::string("main/") + node, owner,
                                 [this, category] { _on_import_main_selected(category); });
        }
        _wiring.connect(popup, "ConfirmBtn", &BaseButton::pressed, "confirm", owner,
                        [this] { _on_import_save_confirm(); });
        _wiring.connect(popup, "CancelBtn", &BaseButton::pressed, "cancel", owner,
                        [this] { _close_import_save_popup(); });
    }
    _wire_saved_view(*saved);

    auto dialog = std::make_unique<FileOpenDialog>("ImportFileDialog");
    dialog->set_filters({std::string(PICK_DIALOG_FILTER)});
    dialog->title = std::string(PICK_DIALOG_TITLE);
    // Beside the views, so it draws and takes input above them.
    Node* layer = m->parent() ? m->parent() : m;
    // Ownership passes to the parent node, so the local pointer is empty from here on and the
    // returned raw pointer is used for the connection and for _dialog.
    FileOpenDialog* made = layer->add(std::move(dialog));
    made->file_selected.connect(
        &_host, [this](const std::string& path) { _on_import_file_selected(path); });
    _dialog = made;
    import_wired = true;
    return true;
}

void ImportTab::_wire_saved_view(Control& view) {
    const Node& owner = _host;
    _wiring.connect(&view, "previousbutton", &BaseButton::pressed, "saved/prev", owner,
                    [this] { _on_import_prev(); });
    _wiring.connect(&view, "nextbutton", &BaseButton::pressed, "saved/next", owner,
                    [this] { _on_import_next(); });
    _wiring.connect(&view, "AllCategory", &BaseButton::pressed, "saved/all", owner,
                    [this] { _on_import_filter_selected("All"); });
    if (auto* dropdown = dynamic_cast<DropDown*>(view.get_node("ImportCategoryDropdown"))) {
        UIStyle::style_dropdown(dropdown);
        // The handler is passed the index but not the text, so reordering these items changes what
        // an index means; 2 is "Head" here.
        dropdown->set_items({"All", "Body", "Head", "Upper", "Lower", "Special"});
        _wiring.connect_node(dropdown, &DropDown::item_selected, "saved/filter", owner,
                             [this](int index, const std::string&) {
                                 _on_import_category_dropdown_selected(index);
                             });
    }
}

// --- layer pages and slot pictures ----------------------------------------------------------

void ImportTab::_apply_import_layer_page() {
    Control* fresh = new_view();
    if (!fresh) return;
    const auto layers = bench.slot_layers();
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i) {
        Node* slot = fresh->get_node("Slot" + std::to_string(i));
        const std::string& layer = layers[std::size_t(i)];
        show_node(slot, !layer.empty());
        if (slot && !layer.empty())
            if (auto* box = dynamic_cast<Picture*>(slot->get_node("Box")))
                box->texture = _host.picture(import_box_texture(layer));
        _set_slot_thumb(i);
    }
    GameManager::set_page_label(dynamic_cast<Label*>(fresh->get_node("LayerPageLabel")),
                                bench.layer_page + 1, IMPORT_LAYER_PAGES);
}

// step_page answers whether the page changed, and the slots are redrawn only then.
void ImportTab::_on_import_layer_prev() {
    if (bench.step_page(-1)) _apply_import_layer_page();
}

void ImportTab::_on_import_layer_next() {
    if (bench.step_page(1)) _apply_import_layer_page();
}

// Rebuilds one slot's picture from nothing: the anchor is emptied first, so repeated calls do not
// stack sprites, and a slot with no layer or no picture ends up empty and marked as such.
void ImportTab::_set_slot_thumb(int slot) {
    if (slot < 0 || slot >= IMPORT_SLOT_COUNT) return;
    Node* anchor = _slot_anchors[std::size_t(slot)].get();
    if (!anchor) return;
    while (anchor->child_count()) anchor->remove_child(anchor->child(0));
    // The fit below is put on the sprite, so a scale left on the anchor would multiply with it and
    // the picture would miss the slot box.
    if (Node2D* a = anchor->as_node2d()) a->set_scale({1.0f, 1.0f});
    const std::string layer = slot_layer(slot);
    const Image* image = layer.empty() ? nullptr : bench.layer_image(layer, _game());
    Control* fresh = new_view();
    Node* preview = fresh ? fresh->get_node("Slot" + std::to_string(slot) + "/Preview") : nullptr;
    GameManager::set_slot_empty(preview, image == nullptr);
    if (!image) return;
    Sprite* sprite = anchor->add(layer_sprite(layer, layer_texture(layer)));
    const SlotFit fit = fit_to_slot(*image);
    sprite->set_scale({fit.scale, fit.scale});
    sprite->set_position(fit.position);
    if (auto* target = dynamic_cast<RenderTarget*>(anchor->parent())) target->request_update();
}

// A layer that is not on the current page matches no slot and nothing is drawn. That is fine when
// a picker answers after the page was turned, because turning back redraws the slot anyway.
void ImportTab::_set_layer_thumb(const std::string& layer) {
    const auto layers = bench.slot_layers();
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i)
        if (layers[std::size_t(i)] == layer) _set_slot_thumb(i);
}

// --- picking --------------------------------------------------------------------------------

void ImportTab::_on_import_pick_layer(int slot) {
    const std::string layer = slot_layer(slot);
    if (layer.empty()) return;
    // Must be set before any picker is asked: the callback carries just a path, and
    // _on_import_file_selected reads from here which layer it belongs to.
    bench.active_layer = layer;
    auto on_picked = [this](const std::string& path) { _on_import_file_selected(path); };
    bool asked = false;
    // A hook replaces the game's picker altogether. When the hook answers false, the game's picker
    // is not tried and the workbench's own dialog opens; all three routes end in
    // _on_import_file_selected.
    if (pick_hook)
        asked = pick_hook(on_picked);
    else if (GameManager* g = _game())
        asked = g->pick_image_file(on_picked);
    if (asked) return;
    if (FileOpenDialog* d = _dialog.get()) d->open();
}

void ImportTab::_on_import_file_selected(const std::string& path) {
    GameManager* g = _game();
    if (bench.active_layer.empty() || !g) return;
    const std::string layer = bench.active_layer;
    // A file that cannot be used leaves the cached texture, the slot and the preview as they were,
    // and the player just gets the notice.
    if (!bench.pick_file(*g, path)) {
        _notice(NOTICE_UNREADABLE_PICTURE);
        return;
    }
    // The old texture has to go before the slot and the preview are redrawn, since both fetch it
    // through layer_texture and would show the previous picture.
    _textures.erase(layer);
    _set_layer_thumb(layer);
    _rebuild_live_preview();
}

// --- clearing -------------------------------------------------------------------------------

void ImportTab::_on_import_clear_layer(int slot) {
    const std::string layer = slot_layer(slot);
    if (layer.empty() || !bench.is_picked(layer)) return;
    Control* fresh = new_view();
    Node* confirm = fresh ? fresh->get_node("ClearConfirm") : nullptr;
    if (!confirm) {
        _clear_import_layer(layer);
        return;
    }
    bench.pending_clear_layer = layer;
    // Moved to the last place among its siblings, so that it is drawn above the slots.
    if (Node* p = confirm->parent()) p->move_child(confirm, int(p->child_count()) - 1);
    show_node(confirm, true);
}

void ImportTab::_confirm_clear_import_layer() {
    Control* fresh = new_view();
    show_node(fresh ? fresh->get_node("ClearConfirm") : nullptr, false);
    // Copied and then emptied before the clearing starts, so a second Yes finds no pending layer
    // and does nothing.
    const std::string layer = bench.pending_clear_layer;
    bench.pending_clear_layer.clear();
    if (!layer.empty()) _clear_import_layer(layer);
}

void ImportTab::_cancel_clear_import_layer() {
    Control* fresh = new_view();
    show_node(fresh ? fresh->get_node("ClearConfirm") : nullptr, false);
    bench.pending_clear_layer.clear();
}

void ImportTab::_clear_import_layer(const std::string& layer) {
    bench.clear_layer(layer);
    _textures.erase(layer);
    _set_layer_thumb(layer);
    _rebuild_live_preview();
}

// --- live preview ---------------------------------------------------------------------------

Node2D* ImportTab::_ensure_live_preview() {
    if (Node2D* live = _preview.get()) return live;
    MenuUI* m = _menu();
    CharacterRig* fig = m ? m->figure() : nullptr;
    GameManager* g = _game();
    if (!fig || !g) return nullptr;
    auto node = std::make_unique<Node2D>(LIVE_PREVIEW_NAME);
    node->set_z_index(g->render_rule("import_preview_z"));
    // The z index is absolute, so the preview keeps its place in the drawing order whatever z its
    // ancestors have.
    node->set_z_as_relative(false);
    Node2D* made = fig->add(std::move(node));
    _preview = made;
    return made;
}

void ImportTab::_close_adjust_panel() {
    // The panel would act on the pictures a rebuild replaces.
    MenuUI* m = _menu();
    Node* root = m && m->tree() ? m->tree()->root() : nullptr;
    auto* adjust =
        root ? dynamic_cast<AdjustmentMenu*>(root->find_child("AdjustmentMenu")) : nullptr;
    // The same panel also serves other editors, so it is closed only when it is working on
    // imported layers.
    if (adjust && adjust->is_import_mode()) adjust->_on_close_pressed();
}

// Throws the preview's sprites away and builds them again from the bench, which holds the real
// state; the nodes are just a view of it. The adjust panel is closed first because it holds
// pointers to the sprites about to be removed.
void ImportTab::_rebuild_live_preview() {
    _close_adjust_panel();
    // The preview exists only while the workbench is on view (a pick may answer later).
    if (Control* fresh = new_view(); !fresh || !fresh->is_visible_in_tree()) {
        _clear_live_preview();
        return;
    }
    Node2D* preview = _ensure_live_preview();
    if (!preview) return;
    while (preview->child_count()) preview->remove_child(preview->child(0));
    GameManager* g = _game();
    const int base = g ? g->render_rule("import_preview_z") : 0;
    int order = 0;
    for (std::string_view layer : IMPORT_DRAW_ORDER) {
        const std::string name(layer);
        // The counter advances before the skips below, so each layer has a fixed z whether or not
        // others are picked. With a base of 10, the third layer in the draw order gets 12 even
        // when it is the only one.
        const int z = base + order++;
        if (!bench.is_picked(name)) continue;
        const Image* image = bench.layer_image(name, g);
        if (!image || image->empty()) continue;
        Sprite* sprite = preview->add(layer_sprite(name, layer_texture(name)));
        sprite->set_z_index(z);
        sprite->set_z_as_relative(false);
        // Offsets come from the bench, so adjustments the player has made carry over to the new
        // sprite.
        place_by_offset(*sprite, bench.offset_of(name));
    }
    // The clips are handed over after the sprites exist, and refresh_clips follows, so that it
    // finds both the new layers and the current clip list.
    preview->set_key("layer_clips", JsonValue{bench.layer_clips});
    if (MenuUI* m = _menu())
        if (CharacterRig* fig = m->figure()) fig->refresh_clips();
}

void ImportTab::_clear_live_preview() {
    if (Node2D* live = _preview.get()) {
        _close_adjust_panel();
        live->queue_free();
    }
    // Forgotten at once, so that the next _ensure_live_preview makes a new node instead of
    // returning the one queued for deletion.
    _preview.reset();
}

// --- adjusting ------------------------------------------------------------------------------

void ImportTab::_on_import_adjust_layer(int slot) {
    const std::string layer = slot_layer(slot);
    if (layer.empty() || !bench.is_picked(layer)) return;
    Node2D* preview = _preview.get();
    Node* node = preview ? preview->get_node(layer) : nullptr;
    // If the layer has no sprite yet, the preview is rebuilt once and searched again. The preview
    // pointer has to be fetched anew, because the rebuild may have created the node or removed it.
    if (!node) {
        _rebuild_live_preview();
        preview = _preview.get();
        node = preview ? preview->get_node(layer) : nullptr;
    }
    Node2D* picture = node ? node->as_node2d() : nullptr;
    if (!picture) return;
    bench.adjust_layer = layer;
    MenuUI* m = _menu();
    Node* root = m && m->tree() ? m->tree()->root() : nullptr;
    if (auto* adjust =
            root ? dynamic_cast<AdjustmentMenu*>(root->find_child("AdjustmentMenu")) : nullptr) {
        MenuUI::_bring_to_front(adjust);
        // The panel moves the sprite itself. The callback holds the layer's name rather than the
        // node, so it looks the sprite up again when it is called.
        adjust->open_for_import(picture, [this, layer] { _on_import_layer_adjusted(layer); });
    }
}

// Copies the sprite's transform into the bench; without this the next rebuild would put the layer
// back where it was. If the sprite is gone, the stored offset is kept.
void ImportTab::_on_import_layer_adjusted(const std::string& layer) {
    Node2D* preview = _preview.get();
    Node* node = preview ? preview->get_node(layer) : nullptr;
    if (Node2D* picture = node ? node->as_node2d() : nullptr)
        bench.set_offset(layer, offset_of_node(*picture));
}

// Adjusts the picked layers as one group. Layers without a sprite are left out, and unlike the
// single-layer path no rebuild is tried, so with no sprites at all the panel does not open.
void ImportTab::_on_import_adjust_all() {
    if (!bench.any_picked()) return;
    Node2D* preview = _ensure_live_preview();
    if (!preview) return;
    std::vector<Node2D*> nodes;
    for (const std::string& layer : bench.picked_layers())
        if (Node* n = preview->get_node(layer))
            if (Node2D* p = n->as_node2d()) nodes.push_back(p);
    if (nodes.empty()) return;
    // An empty name means that no single layer is being adjusted.
    bench.adjust_layer.clear();
    MenuUI* m = _menu();
    Node* root = m && m->tree() ? m->tree()->root() : nullptr;
    if (auto* adjust =
            root ? dynamic_cast<AdjustmentMenu*>(root->find_child("AdjustmentMenu")) : nullptr) {
        MenuUI::_bring_to_front(adjust);
        adjust->open_for_import_group(nodes, [this] { _on_import_group_adjusted(); });
    }
}

// Moving the group can change every sprite's transform, so each picked layer's offset is read back
// separately.
void ImportTab::_on_import_group_adjusted() {
    for (const std::string& layer : bench.picked_layers()) _on_import_layer_adjusted(layer);
}

// --- clipping -------------------------------------------------------------------------------

void ImportTab::_open_import_clip_popup() {
    MenuUI* m = _menu();
    if (!m) return;
    std::vector<ClipPopup::Entry> entries;
    for (std::string_view layer : IMPORT_LAYERS) {
        const std::string name(layer);
        if (!bench.is_picked(name)) continue;
        const Image* image = bench.layer_image(name, _game());
        if (!image || image->empty()) continue;
        entries.push_back({name, import_clip_label(name), layer_texture(name), {}});
    }
    if (ClipPopup* popup = m->_ensure_clip_popup())
        popup->open_clip(CLIP_HEADING, entries, entries,
                         [this](const std::string& source, const std::string& target) {
                             _apply_import_clip(source, target);
                         });
}

void ImportTab::_apply_import_clip(const std::string& source, const std::string& target) {
    // The rebuild is what carries the changed clip list from the bench to the preview; when
    // apply_clip answers false, the preview and any open panel are left alone.
    if (bench.apply_clip(source, target)) _rebuild_live_preview();
}

}  // namespace pt
