// The body and skin panel: height, tint, body preset, foot shadow, skin colours, chest
// variant, the icon's hair design and the randomiser.
#include "engine/render/sprite.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/character/body_presets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/modesty.hpp"
#include "game/character/record_rules.hpp"
#include "game/customiser/body_skin.hpp"
#include "game/customiser/character_randomiser.hpp"
#include "game/customiser/item_record.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

// A missing node or one that is not a Control is passed over, because the cast gives null for
// both; callers can hand over a get_node result unchecked.
void show_panel(Node* node, bool on) {
    if (auto* c = dynamic_cast<Control*>(node)) c->set_shown(on);
}

// Compares only the first half of each LIMB_FAMILY pair. _apply_body_preset uses it to pick the
// cards that must follow a new preset.
bool is_limb_type(std::string_view type) {
    for (const auto& [t, family] : LIMB_FAMILY)
        if (t == type) return true;
    return false;
}

// An exact match against the list; _refresh_censor_boxes uses it to choose which cards to sync
// again.
bool is_censor_colour_type(std::string_view type) {
    for (auto t : CENSOR_COLOUR_TYPES)
        if (t == type) return true;
    return false;
}

}  // namespace

void MenuUI::_wire_skin_menu() {
    // Emptied first so that wiring the panel again rebuilds the list instead of doubling it.
    // Nameless presets get an entry too, so a position here is the same position in BODY_PRESETS.
    body_presets.clear();
    for (const auto& preset : BODY_PRESETS)
        body_presets.emplace_back(preset.name.empty() ? "Preset" : std::string(preset.name));
    current_body_preset = game->current_body_preset();
    _refresh_skin_labels();
    Node* skin = get_node("SkinMenuUI");
    if (!skin) return;
    // A bare name is found anywhere in the panel, wherever its layout puts it.
    auto wire = [&](std::string_view path, std::function<void()> fn) {
        // "heightless" is searched for by name, while "RandomiseConfirm/PopupBG/RandomYes"
        // contains a slash and is followed as a path from the panel.
        Node* node = path.find('/') != std::string_view::npos ? skin->get_node(path)
                                                              : skin->find_child(path);
        _wiring.connect_node(node, &BaseButton::pressed, "skin/" + std::string(path), *this,
                             std::move(fn));
    };
    wire("heightless", [this] { _change_height(-BodySkin::HEIGHT_STEP); });
    wire("heightmore", [this] { _change_height(BodySkin::HEIGHT_STEP); });
    wire("tintless", [this] { _change_tint(-BodySkin::TINT_STEP); });
    wire("tintmore", [this] { _change_tint(BodySkin::TINT_STEP); });
    wire("tintcolour", [this] {
        // Set before the menu opens: _open_skin_colour_menu reads it to choose the layer on offer,
        // and _on_skin_colour_updated reads it later to decide where the picked colour goes.
        _skin_target_layer = "tint";
        _open_skin_colour_menu(
            parse_colour(BodySkin::tint_hex(_record())).value_or(Color::white()));
    });
    wire("bodypresetback", [this] { _cycle_body_preset(-1); });
    wire("bodypresetnext", [this] { _cycle_body_preset(1); });
    wire("shadowbac", [this] { _cycle_shadow(-1); });
    wire("shadownext", [this] { _cycle_shadow(1); });
    wire("skinc1", [this] {
        _skin_target_layer = "c1";
        _open_skin_colour_menu(_current_skin_colour("c1"));
    });
    wire("skinlineart", [this] {
        _skin_target_layer = "lineart";
        _open_skin_colour_menu(_current_skin_colour("lineart"));
    });
    wire("randomize", [this] { _on_randomize_pressed(); });
    wire("RandomiseConfirm/PopupBG/RandomYes", [this] { _on_randomise_yes_pressed(); });
    wire("RandomiseConfirm/PopupBG/RandomNo", [this] { _on_randomise_no_pressed(); });
    // Connected apart from the wire helper, whose handlers take no argument, because this one
    // needs the button's new on or off state.
    _wiring.connect_node(skin->find_child("chesttoggle"), &BaseButton::toggled, "skin/chest", *this,
                         [this](bool on) { _on_chest_toggle_btn_toggled(on); });
}

void MenuUI::_wire_icon_hair_picker() {
    Node* skin = get_node("SkinMenuUI");
    if (!skin) return;
    _wiring.connect_node(skin->find_child("IconHairPrev"), &BaseButton::pressed, "skin/hairprev",
                         *this, [this] { _on_icon_hair_cycle(-1); });
    _wiring.connect_node(skin->find_child("IconHairNext"), &BaseButton::pressed, "skin/hairnext",
                         *this, [this] { _on_icon_hair_cycle(1); });
    // Sets the label at wiring time, so it shows the record's design before either arrow is
    // pressed.
    _update_icon_design_label();
}

// --- visuals and labels ---------------------------------------------------------------------

void MenuUI::_apply_skin_visuals() {
    // Callers that redraw the figure do so before coming here, so the scale, colour, shadow and
    // tint land on the redrawn figure. With no figure, the swatches, labels and icon are still
    // refreshed.
    if (auto* fig = figure()) {
        const float h = float(BodySkin::height(_record()));
        fig->set_scale({h, h});
        fig->set_modulate(BodySkin::figure_colour(_record(), fig->modulate().a));
        _apply_shadow();
        fig->_apply_skin_tint(_record());
    }
    _refresh_skin_swatches();
    _refresh_skin_labels();
    // The icon shows the record's colours too, which the randomiser, undo and imports change.
    _refresh_icon_hair_preview();
}

// Expects cur already counted from one: "SHADOW", 2 and 5 give "SHADOW 2/5". Nothing happens if
// the panel or the label is absent.
void MenuUI::_set_box_label(const std::string& unique, const std::string& title, int cur,
                            int total) {
    Node* skin = get_node("SkinMenuUI");
    if (auto* label = skin ? dynamic_cast<Label*>(skin->find_child(unique)) : nullptr)
        label->set_text(title + " " + std::to_string(cur) + "/" + std::to_string(total));
}

void MenuUI::_refresh_skin_labels() {
    // The record decides the preset shown, so undo, imports and presets are followed.
    if (game) current_body_preset = game->current_body_preset();
    Node* skin = get_node("SkinMenuUI");
    if (!skin) return;
    if (auto* l = dynamic_cast<Label*>(skin->find_child("HeightValue")))
        l->set_text(BodySkin::percent(BodySkin::height(_record())));
    if (auto* l = dynamic_cast<Label*>(skin->find_child("TintValue")))
        l->set_text(BodySkin::percent(BodySkin::tint_strength(_record())));
    _set_box_label("LblShadow", "SHADOW", BodySkin::shadow_index(_record()) + 1,
                   BodySkin::SHADOW_COUNT);
    const int presets = int(body_presets.size());
    // The stored index counts from zero, so index 2 of 8 reads 3/8; an empty list reads 0/0
    // instead of 1/0.
    _set_box_label("LblBodyPreset", "BODY PRESET", presets ? current_body_preset + 1 : 0, presets);
}

// The two skin swatches show what the figure wears, by way of _live_skin_colour, while the tint
// swatch comes from the record alone and turns white if its text does not parse.
void MenuUI::_refresh_skin_swatches() {
    Node* skin = get_node("SkinMenuUI");
    if (!skin) return;
    auto tint = [&](const char* name, Color c) {
        if (auto* n = dynamic_cast<Control*>(skin->find_child(name))) n->set_self_modulate(c);
    };
    tint("skinc1", _live_skin_colour("c1"));
    tint("skinlineart", _live_skin_colour("lineart"));
    tint("tintcolour", parse_colour(BodySkin::tint_hex(_record())).value_or(Color::white()));
}

// --- steps ----------------------------------------------------------------------------------

void MenuUI::_change_height(double d) {
    // The figure is scaled by the height that change_height returns, not by a sum made here, so
    // figure and record agree. Height alters only the scale, so no redraw is asked for.
    const float h = float(BodySkin::change_height(_record(), d));
    if (auto* fig = figure()) fig->set_scale({h, h});
    game->save_current_slot();
    _refresh_skin_labels();
}

// Goes through the full _apply_skin_visuals, since the tint shows on the figure, the swatch and
// the label; that call also refreshes the percentage, so no separate label refresh follows.
void MenuUI::_change_tint(double d) {
    BodySkin::change_tint(_record(), d);
    _apply_skin_visuals();
    game->save_current_slot();
}

void MenuUI::_cycle_body_preset(int dir) {
    // With no presets there is nothing to step through and the count given to wrap would be zero,
    // so only the label is brought up to date.
    if (body_presets.empty()) return _refresh_skin_labels();
    // The step starts from the preset the record holds now, because undo or an import may have
    // changed it since the last press.
    current_body_preset = game->current_body_preset();
    current_body_preset = BodySkin::wrap(current_body_preset, dir, int(body_presets.size()));
    _apply_body_preset();
    _refresh_skin_labels();
}

void MenuUI::_apply_body_preset() {
    // The record changes first. The loop below then moves each limb card to the piece the record
    // now wears, so the cards do not go on showing the old body.
    game->apply_body_preset(current_body_preset);
    for (auto* card : cards()) {
        if (!is_limb_type(card->card_asset_type())) continue;
        const Json* item = find_item(_record(), card->card_unique_id());
        // A limb the character does not wear leaves its card where it was.
        if (!item) continue;
        const std::string prefix = item_prefix(*item);
        const auto& list = card->card_items();
        // Pieces are matched by file prefix and the first match wins: if entry 3 carries the worn
        // prefix, the card moves to index 3. Without a match the card keeps its index.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].file_prefix == prefix) {
                card->card_set_current_index(int(i));
                card->card_refresh_icon();
                break;
            }
    }
    game->save_current_slot();
    _redraw_figure();
    _apply_skin_visuals();
}

void MenuUI::_cycle_shadow(int dir) {
    // While shadows are disabled a press neither changes nor saves the record.
    if (!SHADOW_ENABLED) return;
    // Stored counting from zero; _refresh_skin_labels adds one for display.
    _record()["shadow_index"] =
        BodySkin::wrap(BodySkin::shadow_index(_record()), dir, BodySkin::SHADOW_COUNT);
    _apply_shadow();
    game->save_current_slot();
    _refresh_skin_labels();
}

void MenuUI::_apply_shadow() {
    auto* fig = figure();
    auto* shadow = fig ? dynamic_cast<Sprite*>(fig->find_child("FootShadow")) : nullptr;
    if (!shadow) return;
    // When disabled, the sprite loses its texture as well as its visibility.
    if (!SHADOW_ENABLED) {
        shadow->set_visible(false);
        shadow->set_texture({});
        return;
    }
    shadow->set_visible(true);
}

// --- skin colours ---------------------------------------------------------------------------

std::string MenuUI::_skin_base(const std::string& nm) {
    return BodySkin::skin_base(nm);
}

// White stands in when the colour worked out from the record does not parse, so the picker still
// has a colour to start on.
Color MenuUI::_current_skin_colour(const std::string& layer) const {
    const Json& record = game->current_character_data;
    return parse_colour(BodySkin::current_skin_colour(record, layer)).value_or(Color::white());
}

// Tries three sources in turn: the colour stored in the record, the first coloured skin sprite on
// the figure, and last the colour _current_skin_colour works out.
Color MenuUI::_live_skin_colour(const std::string& layer) const {
    const Json& record = game->current_character_data;
    const std::string stored = get_string(record, layer == "c1" ? "skin_c1" : "skin_lineart");
    // An empty entry counts as no stored colour, whatever parse_colour makes of it, and the search
    // goes on to the figure.
    if (auto c = parse_colour(stored); c && !stored.empty()) return *c;
    if (auto* fig = figure()) {
        const std::string sprite_name = layer == "c1" ? "c1" : "lineart";
        Color found = Color::white();
        bool got = false;
        // Depth first, checking a node before its descendants. It is a std::function because the
        // lambda has to call itself.
        std::function<void(const Node&)> walk = [&](const Node& n) {
            for (const auto& child : n.children()) {
                // Tested at each level, so one find ends the whole search while the recursion
                // unwinds and a later sprite cannot replace it.
                if (got) return;
                if (child->as_node2d() && BodySkin::is_skin_part(_skin_base(child->name())))
                    if (auto* spr = dynamic_cast<Sprite*>(child->get_node(sprite_name)))
                        if (spr->modulate() != Color::white()) {
                            found = spr->modulate();
                            got = true;
                            return;
                        }
                walk(*child);
            }
        };
        walk(*fig);
        if (got) return found;
    }
    return _current_skin_colour(layer);
}

void MenuUI::_open_skin_colour_menu(Color start) {
    Node* menu = get_node("../ColourMenu");
    auto* editor = dynamic_cast<AssetColourEditor*>(menu);
    if (!editor) return;
    // One target for the run: the editor may still hold the one it was last opened on.
    if (_skin_asset)
        *_skin_asset = GachaAsset();
    else
        _skin_asset = std::make_shared<GachaAsset>();
    const std::string hex = colour_to_hex8(start);
    // Both colours get the starting value, so whichever layer the editor opens on begins there.
    _skin_asset->c1_colour = hex;
    _skin_asset->lineart_colour = hex;
    // Only one layer is offered. The tint borrows "c1" here, and _skin_target_layer still says
    // "tint" when the pick comes back.
    _skin_asset->layers = {_skin_target_layer == "lineart" ? "lineart" : "c1"};
    // Connected only while _skin_feed is unset. A new connection at each opening would run the
    // handler several times for one colour change.
    if (auto* feed = dynamic_cast<ColourEditorFeed*>(menu); feed && !_skin_feed)
        _skin_feed = feed->colour_updates().connect(
            this, [this](GachaAsset& asset) { _on_skin_colour_updated(asset); });
    editor->open_for_asset(*_skin_asset, "SKIN");
}

void MenuUI::_on_skin_colour_updated(GachaAsset& asset) {
    // Compared by address, so updates the feed sends for any other asset are ignored.
    if (!_skin_asset || &asset != _skin_asset.get()) return;
    auto* feed = dynamic_cast<ColourEditorFeed*>(get_node("../ColourMenu"));
    // Without a feed the first layer is used; _open_skin_colour_menu has put exactly one there
    // before connecting.
    const std::string layer = feed ? feed->current_layer() : _skin_asset->layers.front();
    const Color picked = parse_colour(asset.layer_colour(layer)).value_or(Color::white());
    Json& record = _record();
    // A tint needs only the visuals applied again. A skin colour is written for the skin parts, so
    // it also needs a redraw and the limb cards synced.
    if (_skin_target_layer == "tint") {
        BodySkin::set_tint_colour(record, picked);
        _apply_skin_visuals();
    } else {
        BodySkin::set_skin_colour(record, _skin_target_layer, picked);
        if (_skin_target_layer == "c1") {
            // Runs once the new fill is in the record and before the censor cards read it. Line
            // art changes leave this step out.
            game->ensure_censor_essentials(record);
            _refresh_censor_boxes();
        }
        _redraw_figure();
        _apply_skin_visuals();
        _refresh_limb_boxes();
    }
    game->save_current_slot();
}

// Writes one colour key to each worn skin part and skips entries that are not objects. It changes
// the record only, so redrawing and saving are left to the caller.
void MenuUI::_set_limb_item_colour(const std::string& key, const std::string& hex) {
    for (Json& item : record_items_for_edit(_record()))
        if (item.is_object() && BodySkin::is_skin_part(item_base_type(item))) item[key] = hex;
}

// The cards read from the record, so it must already hold the new colours when this is called.
void MenuUI::_refresh_limb_boxes() {
    for (auto* card : cards())
        if (BodySkin::is_skin_part(card->card_asset_type())) card->card_sync_from_record();
}

void MenuUI::_refresh_censor_boxes() {
    for (auto* card : cards())
        if (is_censor_colour_type(card->card_asset_type())) card->card_sync_from_record();
}

void MenuUI::_refresh_censor_adjust() {
    for (auto* card : cards()) card->card_refresh_censor_adjust();
}

// --- chest and icon -------------------------------------------------------------------------

void MenuUI::_on_chest_toggle_btn_toggled(bool on) {
    // Written before the redraw, which should see the new state. The save and the cards' update
    // happen even when there is no figure.
    _record()["is_chest_active"] = on;
    game->save_current_slot();
    if (figure()) {
        _redraw_figure();
        _apply_skin_visuals();
    }
    for (auto* card : cards()) card->card_set_chest(on);
}

// Null when the panel or icon is absent or the node is of another type; callers test for that
// before using it.
CharacterIcon* MenuUI::_icon_hair_preview() const {
    Node* skin = get_node("SkinMenuUI");
    return skin ? dynamic_cast<CharacterIcon*>(skin->get_node("IconHairBox/Icon")) : nullptr;
}

void MenuUI::_on_icon_hair_cycle(int dir) {
    CharacterIcon* icon = _icon_hair_preview();
    if (!icon) return;
    const auto& styles = CharacterIcon::HAIR_STYLES;
    // The record holds a style, not a number, so its place in the list is looked up before
    // stepping.
    const int at = BodySkin::icon_hair_position(_record(), styles.data(), int(styles.size()));
    // The style's own text is saved rather than its index, so reordering HAIR_STYLES would not
    // change a saved icon. The wrapped value indexes the array unchecked and must lie from 0 to
    // size - 1.
    _record()["icon_hair"] =
        std::string(styles[std::size_t(BodySkin::wrap(at, dir, int(styles.size())))]);
    game->save_current_slot();
    icon->apply_from_data(_record());
    _update_icon_design_label();
}

void MenuUI::_update_icon_design_label() {
    Node* skin = get_node("SkinMenuUI");
    auto* label = skin ? dynamic_cast<Label*>(skin->find_child("LblIcon")) : nullptr;
    // Without an icon to preview, the label keeps its text.
    if (!label || !_icon_hair_preview()) return;
    const auto& styles = CharacterIcon::HAIR_STYLES;
    const int at = BodySkin::icon_hair_position(_record(), styles.data(), int(styles.size()));
    // Position 0 of 6 styles reads "ICON DESIGN 1/6".
    label->set_text("ICON DESIGN " + std::to_string(at + 1) + "/" + std::to_string(styles.size()));
}

void MenuUI::_refresh_icon_hair_preview() {
    if (CharacterIcon* icon = _icon_hair_preview()) icon->apply_from_data(_record());
    _update_icon_design_label();
}

// --- randomiser -----------------------------------------------------------------------------

void MenuUI::_on_randomize_pressed() {
    // Only asks for confirmation; the character changes when Yes is pressed.
    show_panel(get_node("SkinMenuUI/RandomiseConfirm"), true);
}

void MenuUI::_on_randomise_no_pressed() {
    show_panel(get_node("SkinMenuUI/RandomiseConfirm"), false);
}

void MenuUI::_on_randomise_yes_pressed() {
    show_panel(get_node("SkinMenuUI/RandomiseConfirm"), false);
    _randomise_character();
}

void MenuUI::_randomise_character() {
    // Taken before the first change, so one undo step can bring back the whole earlier character.
    _save_history_state();
    Json& record = _record();
    // The links are cleared before any piece is painted; _update_all_link_colors runs near the
    // end, when the new colours are in place.
    record["linked_groups"] = Json::array();
    CharacterRandomiser random(RandomSource::current());
    // Drawn once, outside the loop, so all skin cards and the record's own skin colours share one
    // tone.
    const auto skin = random.random_skin_tone();
    for (auto* card : cards()) {
        std::vector<GachaAsset>* list = card->card_items_for_edit();
        // An empty list offers nothing to pick, and it would give std::clamp an upper bound of -1,
        // below its lower bound, which is undefined.
        if (!list || list->empty()) continue;
        const int count = int(list->size());
        // Brings a stale index into range first: with 5 pieces, 9 becomes 4 and -1 becomes 0.
        int index = std::clamp(card->card_current_index(), 0, count - 1);
        index = random.choose_index(index, count);
        // A reference into the card's own list, so the paint stays on the piece that
        // card_equip_current puts on below.
        GachaAsset& piece = (*list)[std::size_t(index)];
        random.paint(piece, BodySkin::is_skin_part(card->card_asset_type()), skin);
        // The card settles its colours from the worn item when it wears the same piece
        // again, so that item takes the new colours first.
        for (Json& item : record_items_for_edit(record))
            if (item.is_object() && get_string(item, "unique_id") == card->card_unique_id() &&
                item_prefix(item) == piece.file_prefix)
                CharacterRandomiser::write_colours(item, piece);
        // The index comes first, because the equip acts on whichever piece is current.
        card->card_set_current_index(index);
        card->card_equip_current();
    }
    Json& after = _record();
    // Skin parts without a card of their own take the tone too, as their cards' equips did.
    BodySkin::set_skin_colour(after, "c1", skin.fill);
    BodySkin::set_skin_colour(after, "lineart", skin.line);
    // _live_skin_colour looks at these stored colours before the figure's sprites, so the swatches
    // show the new tone at once.
    after["skin_c1"] = colour_to_hex8(skin.fill);
    after["preview_skin"] = colour_to_hex8(skin.fill);
    after["skin_lineart"] = colour_to_hex8(skin.line);
    // Needs the new fill in the record, as after a pick of "c1" in the colour menu.
    game->ensure_censor_essentials(after);
    _redraw_figure();
    _apply_skin_visuals();
    _update_all_link_colors();
    game->save_current_slot();
}

}  // namespace pt
