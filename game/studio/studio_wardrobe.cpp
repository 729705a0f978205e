// The studio wardrobe popup and the emote popup inside it.
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/emote_menu.hpp"
#include "game/studio/studio_screen.hpp"
#include "game/studio/wardrobe_list.hpp"

#include <climits>

namespace pt {

namespace {

// Tint of the filter buttons that aren't chosen: 70 percent brightness at full opacity.
constexpr Color DIMMED{0.7f, 0.7f, 0.7f, 1.0f};

// Accepts null. A node queued for deletion can still be reached through a reference, but it no
// longer counts as something to dress.
bool alive(const Node2D* n) {
    return n && !n->is_queued_for_deletion();
}

// Returns a copy of the figure's "emote_prev", or an empty object when it is missing or not an
// object. Changes to the copy reach the figure only when it is stored again, as _on_emote_pick
// does.
Json kept_of(const Node& node) {
    const auto* v = node.key_as<JsonValue>("emote_prev");
    return v && v->value.is_object() ? v->value : Json::object();
}

}  // namespace

// ---- wardrobe -----------------------------------------------------------------------------------

void StudioScreen::_wire_wardrobe_popup() {
    // Connected before the popup is looked up; if there is no popup, _open_wardrobe_popup returns
    // without doing anything.
    _connect("CharPopup/WardrobeBtn", [this] { _open_wardrobe_popup(); });
    Control* popup = _ui_child("WardrobePopup");
    if (!popup) return;
    _connect("WardrobePopup/WardrobeClose", [this] { _close_wardrobe_popup(); });
    for (std::string_view f : WardrobeList::WARDROBE_FILTERS)
        _connect("WardrobePopup/Filter" + std::string(f),
                 [this, name = std::string(f)] { _set_wardrobe_filter(name); });
    _connect("WardrobePopup/wardrobenext", [this] { _on_wardrobe_page(1); });
    _connect("WardrobePopup/wardrobeback", [this] { _on_wardrobe_page(-1); });
    // A card is wired by its place on the page, not by its outfit. _on_wardrobe_slot works out the
    // outfit at the moment of the tap, so paging and filtering need no new connections.
    for (int i = 0; i < WardrobeList::WARDROBE_PER_PAGE; ++i)
        _connect("WardrobePopup/WardrobeSlot_" + std::to_string(i),
                 [this, i] { _on_wardrobe_slot(i); });
    _connect("WardrobePopup/EmoteBtn", [this] { _open_emote_popup(); });
    _connect("WardrobePopup/EmotePopup/EmoteBack", [this] { _close_emote_popup(); });
    _connect("WardrobePopup/EmotePopup/EyesTab", [this] { _set_emote_tab("Eyes"); });
    _connect("WardrobePopup/EmotePopup/MouthTab", [this] { _set_emote_tab("Mouth"); });
    _connect("WardrobePopup/EmotePopup/EmotePrev", [this] { _on_emote_page(-1); });
    _connect("WardrobePopup/EmotePopup/EmoteNext", [this] { _on_emote_page(1); });
    if (Control* emotes = _ui_child("WardrobePopup/EmotePopup")) emotes->set_shown(false);
}

void StudioScreen::_open_wardrobe_popup() {
    Node2D* rig = active_rig.get();
    Control* popup = _ui_child("WardrobePopup");
    // Only a live figure can be dressed: props share active_rig with figures and are turned away
    // by their group.
    if (!alive(rig) || rig->is_in_group(PROP_GROUP) || !popup) return;
    _build_personal_wardrobe_button();
    _refresh_personal_wardrobe_button();
    for (const char* other : {"CharPopup", "PosePopup", "TextPopup"})
        if (Control* p = _ui_child(other)) p->set_shown(false);
    // The largest index moves the popup to the end of its siblings, which puts it on top of them.
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    popup->set_shown(true);
    // Each opening starts on the first page of the whole list; the filter used last time isn't
    // kept.
    _wardrobe_filter = "All";
    _wardrobe_page = 0;
    _update_wardrobe_filter_highlight();
    _refresh_wardrobe_grid();
}

void StudioScreen::_close_wardrobe_popup() {
    // The emote popup lies inside this one and has its own shown state. Left open, it would be
    // there again the next time the wardrobe opens.
    _close_emote_popup();
    if (Control* popup = _ui_child("WardrobePopup")) popup->set_shown(false);
}

void StudioScreen::_set_wardrobe_filter(const std::string& name) {
    _wardrobe_filter = name;
    // A page number from one filter means nothing in another, so the new list starts at its
    // beginning.
    _wardrobe_page = 0;
    _update_wardrobe_filter_highlight();
    _refresh_wardrobe_grid();
}

void StudioScreen::_on_wardrobe_page(int dir) {
    // The page may step out of range here, for example to -1 from the first page.
    // _refresh_wardrobe_grid clamps it, so paging stops at the ends, unlike the emote pages, which
    // wrap.
    _wardrobe_page += dir;
    _refresh_wardrobe_grid();
}

void StudioScreen::_update_wardrobe_filter_highlight() {
    for (std::string_view f : WardrobeList::WARDROBE_FILTERS)
        if (Control* b = _ui_child("WardrobePopup/Filter" + std::string(f)))
            b->set_self_modulate(f == _wardrobe_filter ? Color::white() : DIMMED);
}

// The result holds indices into wardrobe_outfits and not outfits, so a caller can reach, and if
// need be change, the original entry.
std::vector<std::size_t> StudioScreen::_wardrobe_filtered() const {
    GameManager& game = _services.game();
    return WardrobeList::filtered(
        game.wardrobe_outfits, [&game](const Json& o) { return game.outfit_owned(o); },
        _wardrobe_filter);
}

// An empty texture stands for any failure: no picture named, a path that doesn't resolve, a
// missing file or one that can't be decoded. The card then shows its name without a picture.
TextureRef StudioScreen::_wardrobe_thumb(const Json& outfit) const {
    const std::string relative = WardrobeList::thumb_relative(outfit);
    if (relative.empty()) return {};
    const auto file = Paths::user_file(relative);
    if (!file || !std::filesystem::exists(*file)) return {};
    DecodeResult decoded = decode_image_file(*file);
    if (!decoded.ok() || decoded.image.empty()) return {};
    return Texture::create(std::move(decoded.image));
}

void StudioScreen::_refresh_wardrobe_grid() {
    Control* popup = _ui_child("WardrobePopup");
    if (!popup) return;
    const std::vector<std::size_t> list = _wardrobe_filtered();
    // The list may have become shorter since the page was set, so the page is clamped against its
    // present length before any index is built from it.
    _wardrobe_page = WardrobeList::clamp_page(_wardrobe_page, list.size());
    const Json& outfits = _services.game().wardrobe_outfits;
    for (int i = 0; i < WardrobeList::WARDROBE_PER_PAGE; ++i) {
        auto* card =
            dynamic_cast<BaseButton*>(popup->get_node("WardrobeSlot_" + std::to_string(i)));
        if (!card) continue;
        // This is a place in the filtered list: with 6 cards to a page, card 2 of page 1 is entry
        // 8. list then translates it into an index of the full wardrobe.
        const std::size_t index = std::size_t(_wardrobe_page * WardrobeList::WARDROBE_PER_PAGE + i);
        // On a last page that isn't full the remaining cards get null here, which disables them
        // and clears their name and picture.
        const Json* outfit = index < list.size() ? &outfits[list[index]] : nullptr;
        auto* preview = dynamic_cast<Picture*>(card->find_child("Preview"));
        GameManager::set_slot_empty(preview, !outfit);
        auto* name = dynamic_cast<Label*>(card->find_child("Name"));
        _style_slot_name(name);
        card->set_disabled(!outfit);
        // Assigned for empty cards too, or the picture from the page before would stay.
        if (preview) preview->texture = outfit ? _wardrobe_thumb(*outfit) : TextureRef();
        if (name) {
            std::string text = outfit ? get_string(*outfit, "name") : "";
            if (outfit && text.empty()) text = "Outfit";
            name->set_text(text);
        }
    }
    GameManager::set_page_label(dynamic_cast<Label*>(popup->get_node("WPageLabel")),
                                _wardrobe_page + 1, WardrobeList::page_count(list.size()));
}

void StudioScreen::_on_wardrobe_slot(int i) {
    // The list is built again with the same filter and page as the grid, so a card's place leads
    // to the outfit it shows. The bounds check below covers a list that has shrunk since.
    const std::vector<std::size_t> list = _wardrobe_filtered();
    const std::size_t index = std::size_t(_wardrobe_page * WardrobeList::WARDROBE_PER_PAGE + i);
    auto* figure = dynamic_cast<CharacterRig*>(active_rig.get());
    if (index >= list.size() || !alive(figure)) return;
    GameManager& game = _services.game();
    // A changeable reference into the wardrobe itself, because prune_missing_imports may edit the
    // stored outfit.
    Json& outfit = game.wardrobe_outfits[list[index]];
    // When this reports missing imports, the tap ends in a notice and a fresh grid, and the figure
    // keeps its clothes.
    if (game.prune_missing_imports(outfit)) {
        _toast(WardrobeList::IMPORT_GONE_NOTICE);
        _refresh_wardrobe_grid();
        return;
    }
    Json* data = StudioPose::pose_data_of(figure);
    if (!data) return;
    // The animation is stopped before the data under it changes and started again once the rig
    // shows the new clothes.
    _stop_rig_anim(figure);
    // The outfit is copied, so dressing works from a value of its own and not from a reference
    // into the wardrobe list.
    const Json dressed = outfit;
    game.apply_outfit_to_data(*data, dressed);
    figure->apply_data(*data);
    // New clothes bring other items, and their z values are stamped during a restack.
    _restack();
    _replay_rig_anim(figure);
}

// Runs at each opening of the wardrobe. Button, icon and look are each checked for first, so
// repeated calls add nothing twice and parts already in the layout are used as they are.
void StudioScreen::_build_personal_wardrobe_button() {
    Control* popup = _ui_child("WardrobePopup");
    if (!popup) return;
    auto* button = dynamic_cast<BaseButton*>(popup->get_node("PersonalBtn"));
    if (!button) {
        auto* made = popup->make<Button>("PersonalBtn");
        made->set_bounds(536, 5, 136, 136);
        button = made;
    }
    if (!button->get_node("OwnerIcon")) {
        auto* icon = button->add(CharacterIcon::create("OwnerIcon"));
        icon->set_preset(LayoutPreset::FullRect, 12);
        icon->set_mouse_filter(MouseFilter::Ignore);
        // The icon was added after the button got its bounds, so the button is laid out again to
        // give the icon its size.
        button->layout();
    }
    if (auto* b = dynamic_cast<Button*>(button); b && !b->has_key("_owner_look")) {
        FlatBox look;
        look.fill(Color::white()).border(4, UIStyle::INK).radius(16);
        for (const char* state : {"normal", "hover", "pressed", "focus"})
            b->set_box(b->box_prefix + "." + state, look);
        // Marks the button as styled, so the boxes are set once and not at each opening.
        b->set_key("_owner_look", true);
    }
    if (_services.screens().has(WardrobeOwnerPopup::PATH))
        _connect("WardrobePopup/PersonalBtn", [this] { _open_wardrobe_owner_picker(); });
    else
        // A build without the collection screens has no owner picker.
        _services.bounce().set_unavailable(button);
}

void StudioScreen::_refresh_personal_wardrobe_button() {
    Control* button = _ui_child("WardrobePopup/PersonalBtn");
    if (!button) return;
    GameManager& game = _services.game();
    // An owner above 0 is a character slot and 0 means none is chosen. The character icon and the
    // empty icon are shown by opposite tests, so for these values exactly one is visible.
    const int owner = game.wardrobe_owner;
    // The button's own children: the character icon holds a name label of its own.
    if (auto* icon = dynamic_cast<CharacterIcon*>(button->get_node("OwnerIcon"))) {
        // The slot's data is read only for a real owner; for 0 there is no slot to look up.
        if (owner > 0) icon->apply_from_data(game.peek_slot(owner));
        icon->set_shown(owner > 0);
    }
    if (auto* empty = dynamic_cast<Control*>(button->get_node("EmptyIcon")))
        empty->set_shown(owner == 0);
    if (auto* name = dynamic_cast<Label*>(button->get_node("NameLabel")))
        name->set_text(game.wardrobe_owner_name());
}

void StudioScreen::_open_wardrobe_owner_picker() {
    Control* popup = _ui_child("WardrobePopup");
    if (!popup) return;
    // The picker is built on first use and kept under the popup. Later calls go straight to open.
    if (!_owner_picker) {
        std::unique_ptr<Node> made;
        if (auto loaded = _services.screens().load_now(WardrobeOwnerPopup::PATH))
            made = loaded->instantiate();
        // A screen that failed to load leaves made null, and one of another type fails the cast.
        // Both end here, and made frees whatever was created.
        auto* picker = dynamic_cast<WardrobeOwnerPopup*>(made.get());
        if (!picker) return;
        picker->game = &_services.game();
        // Taken out of the docking group and given full-rect anchors, since here it has to fill
        // the wardrobe popup and not sit at the screen's side.
        picker->remove_from_group(ScreenFit::DOCK_RIGHT);
        picker->set_preset(LayoutPreset::FullRect);
        // It covers the wardrobe popup undimmed, its panel centred there.
        if (auto* dim = dynamic_cast<Control*>(picker->get_node("Dim"))) dim->hide();
        if (auto* panel = dynamic_cast<Control*>(picker->get_node("Panel"))) {
            const Vector2 size = panel->size();
            // Centred, but never placed left of or above the popup's corner: in a 600 wide popup a
            // 400 wide panel starts at 100, and a 700 wide one at 0 instead of -50.
            panel->set_bounds(std::max(0.0f, (popup->size().x - size.x) / 2),
                              std::max(0.0f, (popup->size().y - size.y) / 2), size.x, size.y);
        }
        // Ownership passes from made to the popup. Without the release, both would delete the
        // picker.
        made.release();
        _owner_picker =
            static_cast<WardrobeOwnerPopup*>(popup->add_child(std::unique_ptr<Node>(picker)));
    }
    if (WardrobeOwnerPopup* picker = _owner_picker.get())
        picker->open(_services.game().wardrobe_owner, [this](int slot) {
            // A negative answer is stored as 0, the value that stands for no owner.
            _services.game().wardrobe_owner = std::max(0, slot);
            // A new owner can change which outfits pass the filter, so the grid starts again from
            // the first page.
            _wardrobe_page = 0;
            _refresh_personal_wardrobe_button();
            _refresh_wardrobe_grid();
        });
}

// ---- emotes -------------------------------------------------------------------------------------

void StudioScreen::_open_emote_popup() {
    Control* popup = _ui_child("WardrobePopup/EmotePopup");
    if (!popup) return;
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    popup->set_shown(true);
    // The page starts over, but the tab chosen last time stays.
    _emote_page = 0;
    _refresh_emote_grid();
}

void StudioScreen::_close_emote_popup() {
    if (Control* popup = _ui_child("WardrobePopup/EmotePopup")) popup->set_shown(false);
}

void StudioScreen::_set_emote_tab(const std::string& tab) {
    // Tapping the open tab does nothing, so it doesn't throw the player back to the first page.
    if (tab == _emote_tab) return;
    _emote_tab = tab;
    _emote_page = 0;
    _refresh_emote_grid();
}

void StudioScreen::_on_emote_page(int dir) {
    // The page wraps around by the length of the current tab's list, which has to be built for
    // that.
    _emote_page = EmoteMenu::wrap_page(_emote_page, dir, _emote_entries().size());
    _refresh_emote_grid();
}

std::vector<Json> StudioScreen::_emote_entries() const {
    // The mouths are the same for all figures. The eyes below depend on the figure's own normal
    // pair, so they are looked up from its data.
    if (_emote_tab == "Mouth") return EmoteMenu::mouths();
    Node2D* rig = active_rig.get();
    const Json* data = alive(rig) ? StudioPose::pose_data_of(rig) : nullptr;
    // Without a live figure or its data the general list of eyes is shown, so the grid still has
    // cards.
    if (!data) return EmoteMenu::emotive_eyes();
    // While an emote is worn, the pose data holds the emote's eyes. The kept values are passed
    // along so that the normal prefix can be found for the left and right eye separately.
    const Json kept = kept_of(*rig);
    return EmoteMenu::emotive_eyes(EmoteMenu::normal_prefix(*data, kept, EmoteMenu::EYE_LEFT),
                                   EmoteMenu::normal_prefix(*data, kept, EmoteMenu::EYE_RIGHT));
}

std::string StudioScreen::_emote_selected_key() const {
    Node2D* rig = active_rig.get();
    const Json* data = alive(rig) ? StudioPose::pose_data_of(rig) : nullptr;
    // An empty key means that there is no figure to read a choice from.
    return data ? EmoteMenu::selected_key(*data, _emote_tab == "Mouth") : std::string();
}

void StudioScreen::_refresh_emote_grid() {
    Control* popup = _ui_child("WardrobePopup/EmotePopup");
    if (!popup) return;
    const std::vector<Json> entries = _emote_entries();
    // std::clamp needs an upper bound that isn't below the lower one, so this relies on page_count
    // giving at least 1, also for an empty list.
    _emote_page = std::clamp(_emote_page, 0, EmoteMenu::page_count(entries.size()) - 1);
    EmoteMenu::build_grid(
        dynamic_cast<Control*>(popup->get_node("EmoteGrid")), entries, _emote_page,
        [this](const Json& e) { _on_emote_pick(e); }, _emote_selected_key());
    GameManager::set_page_label(dynamic_cast<Label*>(popup->get_node("EmotePageLabel")),
                                _emote_page + 1, EmoteMenu::page_count(entries.size()));
    if (is_inside_tree())
        start_task(_warm_emote_previews(entries, _emote_page, ++_emote_warm_token));
    if (auto* title = dynamic_cast<Label*>(popup->get_node("EmoteTitle")))
        title->set_text(_emote_tab == "Mouth"
                            ? "Tap a mouth to set it"
                            : "Tap an eye to set it \u2014 the paired cards change one eye only");
    for (auto [name, tab] : {std::pair{"EyesTab", "Eyes"}, std::pair{"MouthTab", "Mouth"}}) {
        auto* b = dynamic_cast<Button*>(popup->get_node(name));
        if (!b) continue;
        // The open tab borrows the look of a selected card and the other tab that of a plain one.
        const FlatBox look = _emote_tab == tab ? EmoteMenu::_card(EmoteMenu::CARD_SEL, 5)
                                               : EmoteMenu::_card(EmoteMenu::CARD_FILL, 4);
        for (const char* state : {"normal", "hover", "pressed", "focus"})
            b->set_box(b->box_prefix + "." + state, look);
        b->set_colour("button.text", UIStyle::INK);
    }
}

// Prepares the textures of the page before, the current page and the one after it. The entries are
// taken by value, since the task outlives the list of its caller.
Task StudioScreen::_warm_emote_previews(std::vector<Json> entries, int page, int token) {
    // With 8 to a page, page 2 covers entries 8 to 31, which are pages 1, 2 and 3. On page 0 the
    // lower end would be -8 and is raised to 0, and the upper end stops at the list's length.
    const std::size_t from = std::size_t(std::max(0, (page - 1) * EmoteMenu::PER_PAGE));
    const std::size_t to = std::min(entries.size(), std::size_t((page + 2) * EmoteMenu::PER_PAGE));
    int made = 0;
    for (std::size_t i = from; i < to; ++i) {
        // Checked before each texture, and so also after each wait, when the player may have
        // turned the page or left the screen.
        if (token != _emote_warm_token || !is_inside_tree()) co_return;
        // The result is dropped; the call is made ahead of time so that the work isn't left for
        // the moment the page is shown.
        EmoteMenu::entry_texture(entries[i]);
        // Two textures are made per frame, which spreads the decoding out and keeps the interface
        // moving.
        if (++made % 2 == 0) co_await wait_frames(1);
    }
}

void StudioScreen::_on_emote_pick(const Json& entry) {
    auto* figure = dynamic_cast<CharacterRig*>(active_rig.get());
    // A prop or an empty selection fails the cast, and alive turns the null away, so figure isn't
    // used below without data.
    Json* data = alive(figure) ? StudioPose::pose_data_of(figure) : nullptr;
    if (!data) return;
    // apply_pick changes both the pose data and this copy of the kept values. When it reports
    // false, the copy is dropped and the rig isn't rebuilt.
    Json kept = kept_of(*figure);
    if (!EmoteMenu::apply_pick(*data, kept, entry)) return;
    // The kept values go back onto the figure before the refresh below, because _emote_entries
    // reads them from there.
    figure->set_key("emote_prev", JsonValue{kept});
    _stop_rig_anim(figure);
    figure->apply_data(*data);
    _restack();
    _replay_rig_anim(figure);
    // Comes last: it rebuilds the cards, so the mark moves to the new choice and the eye cards
    // follow the changed data.
    _refresh_emote_grid();
}

}  // namespace pt
