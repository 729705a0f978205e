/*
 * Builds and drives a card that shows one item out of a list, with a preview, step arrows and
 * buttons for colour, adjusting, linking and deleting. The model holds the list and the chosen
 * index; a step or pick records history, changes the model and then equips, which settles colours
 * and emits the item to listeners. Icon drawing and the first colour pull wait for the late
 * process, driven by pending flags and a frame number. The card itself does not equip, link or
 * delete anything in the record: it emits signals and leaves that work to whoever listens. The end
 * of the file registers the card and the other editor screens.
 */
#include "game/editors/asset_box.hpp"
#include "game/editors/colour_screens.hpp"
#include "game/editors/layer_menu_ui.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/target_view.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/signal_bus.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {
namespace {

constexpr Color CHILD_GREY{0.5f, 0.5f, 0.55f, 1.0f};
constexpr const char* SLOT_ART = AssetBox::SLOT_ART;

// Gives null for a null start, a missing name or a node of another type, so callers test the
// result and a card lacking a node skips that step.
template <class T>
T* named(const Node* from, const char* name) {
    return from ? dynamic_cast<T*>(from->find_child(name)) : nullptr;
}

}  // namespace

AssetBox::AssetBox(CardServices services, std::string name)
    : Control(std::move(name)), _services(services) {}

// Without a context the slot art is an empty texture; the card still works, and the link overlay
// then keeps its full-card size.
std::unique_ptr<AssetBox> AssetBox::create(CardServices services, ScreenContext* ctx) {
    auto box = std::make_unique<AssetBox>(services);
    build_nodes(*box, ctx ? ctx->picture(SLOT_ART) : TextureRef{});
    return box;
}

void AssetBox::build_nodes(AssetBox& card, const TextureRef& slot_art) {
    AssetBox* box = &card;
    box->set_min_size({260, 340});
    box->set_bounds(0, 0, 260, 340);
    box->make<Panel>("Frame")->set_preset(LayoutPreset::FullRect);
    auto* bg = box->make<Picture>("Background", slot_art);
    bg->stretch = StretchMode::Scale;
    bg->set_preset(LayoutPreset::FullRect);
    bg->set_mouse_filter(MouseFilter::Ignore);
    auto* title = box->make<Label>("TopLabel");
    title->set_bounds(10, 14, 200, 34);
    title->halign = HAlign::Center;
    title->shrink_to_fit = true;  // "Shoulder Right (1)" must clear the delete button
    title->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = box->make<TargetView>("Preview");
    preview->set_bounds(45, 56, 170, 170);
    // The target matches the preview's 170 by 170, and the anchor at (85, 85) is its centre, so an
    // icon drawn around the anchor sits in the middle.
    auto* viewport = preview->make<RenderTarget>("Viewport", 170, 170);
    viewport->make<Node2D>("IconAnchor")->set_position({85, 85});
    box->make<Button>("LeftArrow", "<")->set_bounds(6, 110, 36, 64);
    box->make<Button>("RightArrow", ">")->set_bounds(218, 110, 36, 64);
    box->make<Button>("ColourButton", "Colour")->set_bounds(10, 240, 116, 40);
    box->make<Button>("AdjustButton", "Adjust")->set_bounds(134, 240, 116, 40);
    box->make<Button>("LinkBtn", "Link")->set_bounds(10, 288, 240, 40);
    box->make<Button>("xbutton", "X")->set_bounds(214, 10, 36, 36);
    auto* overlay = box->make<Panel>("LinkOverlay");
    overlay->set_preset(LayoutPreset::FullRect);
    // The overlay covers the whole card, so it must ignore the pointer or the Link button beneath
    // it could not be pressed while the card is linked.
    overlay->set_mouse_filter(MouseFilter::Ignore);
    overlay->set_shown(false);
    auto* linked = overlay->make<Label>("LinkedLabel");
    linked->set_bounds(10, 130, 240, 80);
    linked->halign = HAlign::Center;
    linked->set_mouse_filter(MouseFilter::Ignore);
}

// ---- life ----

void AssetBox::on_enter_tree() {
    set_mouse_filter(MouseFilter::Ignore);  // only the card's controls take the pointer
    if (SignalBus* bus = _services.signals) {
        // A card can enter the tree more than once. The stored ids keep a second entry from
        // connecting again, which would equip twice for one signal.
        if (!bus->chest_toggle_changed.is_connected(_chest_id)) {
            _chest_id =
                bus->chest_toggle_changed.connect(this, [this](bool) { load_and_equip_item(); });
        }
        if (!bus->asset_colours_updated.is_connected(_colour_id)) {
            _colour_id = bus->asset_colours_updated.connect(this, [this](const GachaAsset& a) {
                // The signal carries whichever asset changed, so the card compares addresses, not
                // contents: it reacts when the very object it shows was edited, and an equal copy
                // does not count. It emits directly, without settling colours again or scheduling
                // an icon.
                GachaAsset* cur = _model.current();
                if (cur && cur == &a) item_equipped.emit(unique_id(), asset_type(), *cur);
            });
        }
    }
    if (TargetView* preview = _preview()) {
        // The target renders on request instead of every frame, so a changed icon needs a request
        // before it shows.
        if (RenderTarget* t = preview->target())
            t->set_update_mode(RenderTarget::UpdateMode::OnRequest);
    }
    set_late_process(true);
}

void AssetBox::on_ready() {
    // Guards against a second ready call, which would double each connection and make one press
    // step two items.
    if (_wired) return;
    _wired = true;
    if (TargetView* preview = _preview()) {
        preview->set_mouse_filter(MouseFilter::Stop);
        preview->gui_input.connect(this, [this](InputEvent& ev) {
            if (ev.is_primary_press() || (ev.is_press() && ev.touch)) {
                ev.handled = true;
                browse_requested.emit(this);
            }
        });
    }
    // Connects a button by name to a member function and skips names that are not found. The link
    // button is wired apart because it emits a signal instead.
    const auto wire = [this](const char* name, void (AssetBox::*fn)()) {
        if (auto* b = named<BaseButton>(this, name))
            b->pressed.connect(this, [this, fn] { (this->*fn)(); });
    };
    wire("LeftArrow", &AssetBox::_on_left_arrow_pressed);
    wire("RightArrow", &AssetBox::_on_right_arrow_pressed);
    wire("ColourButton", &AssetBox::_on_colour_button_pressed);
    wire("AdjustButton", &AssetBox::_on_adjust_button_pressed);
    wire("xbutton", &AssetBox::_on_xbutton_pressed);
    if (auto* link = named<BaseButton>(this, "LinkBtn")) {
        link->pressed.connect(this, [this] { link_requested.emit(unique_id()); });
    }
    _fit_link_overlay();
}

void AssetBox::on_exit_tree() {
    // Pending flags are kept, so work still due when the card leaves is done after it enters the
    // tree again.
    set_late_process(false);
}

// The deferred work of set-up and equips: first equip at the end of the set-up frame, the icon
// and the first pull one frame after an equip. A freed card never gets here.
void AssetBox::on_late_process(double) {
    // Equipping sets the icon frame to the next one, so there is nothing more to do in this pass.
    if (_equip_due) {
        _equip_due = false;
        load_and_equip_item();
        return;
    }
    // Zero means no icon is pending. An equip in frame 100 stores 101 and the icon is drawn then;
    // the test is "at or past", so a card that missed frame 101 still draws later.
    if (_icon_frame != 0 && tree() && tree()->frame_number() >= _icon_frame) {
        _icon_frame = 0;
        refresh_mirror_icon();
        if (_pull_due) {
            _pull_due = false;
            force_sync_to_game_manager();
        }
    }
}

// ---- set-up ----

void AssetBox::setup_box(const std::string& type_name, int instance_number,
                         const std::string& parent_sub_category,
                         const std::vector<GachaAsset>& available_items, bool /*chest*/,
                         bool is_censorship, const std::string& forced_uid, bool custom_variant) {
    // The model must be filled first, since the censor checks, the adjust rule and the empty test
    // below all depend on it.
    _model.setup(type_name, instance_number, parent_sub_category, available_items, is_censorship,
                 forced_uid, custom_variant);
    add_to_group(GROUP);
    if (auto* label = named<Label>(this, "TopLabel")) {
        label->set_text(CardEntries::title(type_name, instance_number, custom_variant));
    }
    if (is_censor_box()) {
        if (auto* x = named<BaseButton>(this, "xbutton")) {
            x->set_shown(false);
            x->set_disabled(true);
        }
    }
    refresh_censor_adjust();
    // The first equip is left to the late process, so a caller can connect to the card's signals
    // after this returns and still receive it. An empty list schedules none.
    _equip_due = !_model.empty();
    set_late_process(true);
}

std::string AssetBox::title() const {
    const auto* label = named<Label>(this, "TopLabel");
    return label ? label->text() : std::string{};
}

// ---- record access ----

const Json& AssetBox::_items() const {
    static const Json none = Json::array();
    if (!_services.game) return none;
    const Json& rec = _services.game->current_character_data;
    const auto it = rec.is_object() ? rec.find("items") : rec.end();
    return rec.is_object() && it != rec.end() && it->is_array() ? *it : none;
}

// A missing or non-boolean entry reads as false.
bool AssetBox::_chest_active() const {
    if (!_services.game) return false;
    const Json& rec = _services.game->current_character_data;
    const auto it = rec.is_object() ? rec.find("is_chest_active") : rec.end();
    return rec.is_object() && it != rec.end() && it->is_boolean() && it->get<bool>();
}

// Types other than the two gloves give 0 without asking the game.
int AssetBox::_hand_type() const {
    if (!_services.game || (asset_type() != "Glove Left" && asset_type() != "Glove Right"))
        return 0;
    return _services.game->equipped_hand_type(_services.game->current_character_data, asset_type());
}

// ---- equips and steps ----

void AssetBox::load_and_equip_item() {
    GachaAsset* cur = _model.current();
    if (!cur) return;
    // Colours are settled against the record before the emit, so listeners receive the item with
    // its final colours.
    _model.settle_colours(_items());
    item_equipped.emit(unique_id(), asset_type(), *_model.current());
    _icon_frame = (tree() ? tree()->frame_number() : 0) + 1;
    // The pull from the record is scheduled by the first equip alone; later equips just redraw the
    // icon.
    if (!_did_initial_sync) {
        _did_initial_sync = true;
        _pull_due = true;
    }
}

// Must run before the model changes, so that the saved state is the one to go back to. With no
// history host found, nothing is recorded.
void AssetBox::_snapshot() {
    if (auto* host = find_host<EditorHistoryHost>(this, "MenuUI")) host->_save_history_state();
}

void AssetBox::_on_left_arrow_pressed() {
    // With one item or none a step would change nothing, so it adds no history entry either.
    if (_model.item_database.size() <= 1) return;
    _snapshot();
    _model.step(-1);
    load_and_equip_item();
}

void AssetBox::_on_right_arrow_pressed() {
    if (_model.item_database.size() <= 1) return;
    _snapshot();
    _model.step(+1);
    load_and_equip_item();
}

void AssetBox::select_index(int index) {
    const int n = static_cast<int>(_model.item_database.size());
    // Out-of-range picks and the item already shown are ignored: with 5 items, 0 to 4 pass, except
    // the current index. This also avoids a history entry for no change.
    if (index < 0 || index >= n || index == _model.current_index) return;
    _snapshot();
    _model.select(index);
    load_and_equip_item();
}

void AssetBox::update_chest_preview(bool) {
    load_and_equip_item();
}

void AssetBox::force_sync_to_game_manager() {
    // The icon is redrawn only when the pull reports true.
    if (!_model.pull_colours(_items())) return;
    refresh_mirror_icon();
}

// ---- buttons ----

void AssetBox::_on_colour_button_pressed() {
    GachaAsset* cur = _model.current();
    if (!cur) return;
    // The colour menu is looked up from the tree's root, so it is found outside the card. If it is
    // absent or is not a colour editor, the press does nothing.
    Node* menu = tree() && tree()->root() ? tree()->root()->find_child("ColourMenu") : nullptr;
    auto* editor = dynamic_cast<AssetColourEditor*>(menu);
    if (!editor) return;
    editor->open_for_asset(*cur, unique_id());
    // Connects once per card, however often the menu is opened. The icon is redrawn when the menu
    // hides, which picks up the edited colours; the node reference is checked in case the menu is
    // gone.
    if (auto* c = dynamic_cast<Control*>(menu); c && !_listening_colour_menu) {
        _listening_colour_menu = true;
        c->visibility_changed.connect(this, [this, ref = NodeRef<Control>(c)] {
            if (Control* m = ref.get(); m && !m->visible()) refresh_mirror_icon();
        });
    }
}

// The model decides, asking back through the callback whether a limb type is custom. With no game
// the answer to that question is no.
bool AssetBox::censor_adjust_allowed() const {
    return _model.adjust_allowed([this](std::string_view type) {
        return _services.game && _services.game->has_custom_limb(type);
    });
}

// Ordinary cards keep their button as it is. The result is not tracked, so this has to be called
// again when the custom limbs change.
void AssetBox::refresh_censor_adjust() {
    if (!is_censor_box()) return;
    auto* adjust = named<BaseButton>(this, "AdjustButton");
    if (!adjust) return;
    const bool allowed = censor_adjust_allowed();
    adjust->set_shown(allowed);
    adjust->set_disabled(!allowed);
}

void AssetBox::_on_adjust_button_pressed() {
    // Checked again at the press, since the button's state dates from the last refresh.
    if (!censor_adjust_allowed()) return;
    if (_services.signals) _services.signals->adjustment_requested.emit(unique_id());
}

// Asks for deletion and removes nothing; the card goes when confirm_delete is called.
void AssetBox::_on_xbutton_pressed() {
    if (is_censor_box()) return;
    delete_requested.emit(unique_id());
}

void AssetBox::confirm_delete() {
    const std::string uid = unique_id();
    // Emitted before the card is queued for freeing, so listeners run while it still exists.
    box_deleted.emit(uid);
    queue_free();
}

void AssetBox::set_link_color(Color colour) {
    if (auto* link = named<Control>(this, "LinkBtn")) link->set_modulate(colour);
}

// Switches the overlay and tints the named controls; the grey is a look and does not disable them.
// On unlinking, the old text stays in the hidden label until the next link.
void AssetBox::set_linked_child(bool is_child, const std::string& linked_to_name) {
    if (auto* overlay = named<Control>(this, "LinkOverlay")) overlay->set_shown(is_child);
    if (is_child) {
        if (auto* label = named<Label>(this, "LinkedLabel"))
            label->set_text("Linked to:\n" + linked_to_name);
    }
    for (const char* name : {"TopLabel", "ColourButton", "AdjustButton"}) {
        if (auto* c = named<Control>(this, name))
            c->set_modulate(is_child ? CHILD_GREY : Color::white());
    }
}

void AssetBox::_fit_link_overlay() {
    auto* bg = named<Picture>(this, "Background");
    auto* overlay = named<Control>(this, "LinkOverlay");
    if (!bg || !overlay || !bg->texture) return;
    const Vector2 box = bg->size();
    const float tw = static_cast<float>(bg->texture->width());
    const float th = static_cast<float>(bg->texture->height());
    if (box.x <= 0 || box.y <= 0 || tw <= 0 || th <= 0) return;
    // The smaller ratio keeps the art's proportions inside the box. For a 260 by 340 background
    // and 520 by 520 art, k is min(0.5, 0.65) = 0.5, giving a 260 by 260 overlay at the
    // background's top left corner.
    const float k = std::min(box.x / tw, box.y / th);
    const RectF r = bg->rect();
    overlay->set_bounds(r.position.x, r.position.y, tw * k, th * k);
}

// ---- icon ----

TargetView* AssetBox::_preview() const {
    return named<TargetView>(this, "Preview");
}

Node2D* AssetBox::_icon_anchor() const {
    TargetView* preview = _preview();
    return preview ? dynamic_cast<Node2D*>(preview->find_child("IconAnchor")) : nullptr;
}

void AssetBox::refresh_mirror_icon() {
    Node2D* anchor = _icon_anchor();
    if (!anchor) return;
    TargetView* preview = _preview();
    render_preview_into(_model.current(), anchor, preview ? preview->target() : nullptr,
                        ICON_FIT_SIZE);
}

void AssetBox::_render_icon_once() {
    if (TargetView* preview = _preview()) {
        if (RenderTarget* t = preview->target()) t->request_update();
    }
}

// ---- registration ----

void register_editor_screens(ScreenRegistry& registry, ScreenStill* still) {
    registry.add("scene/asset_box",
                 [](ScreenContext& ctx) -> std::unique_ptr<Node> {
                     // A context without services leaves these pointers null, and the card then
                     // treats the record as empty and connects to no bus.
                     CardServices s;
                     if (ctx.has_services()) {
                         s.game = &ctx.services().game();
                         s.signals = &ctx.services().signals();
                         s.assets = &ctx.services().assets();
                     }
                     return AssetBox::create(s, &ctx);
                 },
                 {SLOT_ART});
    register_layer_menu_screens(registry);
    // The builder keeps a copy of the still pointer, so what it points to must live as long as the
    // screen can be built.
    registry.add(
        EditorTestScreen::PATH,
        [still](ScreenContext& ctx) { return EditorTestScreen::build(ctx, still); },
        with_colour_menu_pictures(
            {SLOT_ART, AssetGridPopup::SLOT_SEL_TEX, AssetGridPopup::TICK_PATH}));
    register_colour_screens(registry, still);
}

}  // namespace pt
