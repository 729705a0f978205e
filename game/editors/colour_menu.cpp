/*
 * Connects the colour editor's controls to a ColourEditModel and copies the model's results back
 * into swatches, preview, hex field and picker. set_services comes first, on_ready then finds and
 * wires the controls, and open_for_asset starts each session. Edits go to the model, whose hooks
 * lead back here for undo, saving, redrawing and announcements. _sync_to_channel refreshes the
 * controls when the channel changes, and _show_colour does so after an accepted edit. Controls
 * absent from the scene are skipped, so most lookups are tested for null.
 */
#include "game/editors/colour_menu.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/resources/colour.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/signal_bus.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/colour_channels.hpp"
#include "game/editors/colour_menu_parts.hpp"
#include "game/editors/colour_palette.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/palette_generator.hpp"
#include "game/editors/pattern_choice.hpp"

#include <algorithm>

namespace pt {

// _hooks() runs while the menu is still being built, which works because its lambdas only capture
// `this` and read the members when they are called.
ColourMenu::ColourMenu(std::string name) : Control(std::move(name)), _model(_hooks()) {}
ColourMenu::~ColourMenu() {
    if (_pulse) _pulse->kill();
}
// The hooks are built anew because those of `other` capture the other menu. Control pointers and
// the palette store aren't copied either; on_ready of the copy finds its own controls and creates
// its own store.
ColourMenu::ColourMenu(const ColourMenu& other)
    : Control(other),
      _game(other._game),
      _bus(other._bus),
      _file(other._file),
      _timers(other._timers),
      _still(other._still),
      _fit(other._fit),
      _model(_hooks()),
      _pattern_tex(other._pattern_tex),
      _none_tex(other._none_tex),
      _slot_tex(other._slot_tex) {}

// Call this before on_ready, which builds the palette store from _file and falls back to the scene
// tree's timers if none were given. The game and the bus are read at each use.
void ColourMenu::set_services(GameManager* game, SignalBus* bus, std::filesystem::path file,
                              OneShotTimerFactory timers) {
    _game = game;
    _bus = bus;
    _file = std::move(file);
    _timers = std::move(timers);
}

ColourEditModel::Hooks ColourMenu::_hooks() {
    ColourEditModel::Hooks h;
    h.snapshot = [this] {
        // The host is looked up at each snapshot, so a menu without one still edits, just without
        // undo.
        if (auto* host = find_host<EditorHistoryHost>(this, "MenuUI")) host->_save_history_state();
    };
    // The address is taken afresh at each call, so the model sees the game's present record and
    // gets null without a game.
    h.record = [this]() -> Json* { return _game ? &_game->current_character_data : nullptr; };
    h.announce = [this](GachaAsset& asset) {
        // The swatches are brought up to date before the listeners run; the bus is told before
        // this menu's own signal.
        refresh_button_previews();
        if (_bus) _bus->asset_colours_updated.emit(asset);
        colour_updated.emit(asset);
    };
    h.push_recent = [this](const Color& colour) { _push_recent(colour); };
    h.save_now = [this] {
        // This save writes the whole slot, so a pending delayed one would only repeat it.
        if (_pattern_save_timer) _pattern_save_timer->stop();
        if (_game) _game->save_current_slot();
    };
    h.save_later = [this] {
        // The timer is made on first need and then reused: each further pattern colour starts it
        // again, so a drag leads to one save after it settles. Without a timer the slot is saved
        // at once.
        if (!_pattern_save_timer && _timers) {
            _pattern_save_timer = _timers(PATTERN_SAVE_DELAY, [this] {
                if (_game) _game->save_current_slot();
            });
        }
        if (_pattern_save_timer) {
            _pattern_save_timer->start();
        } else if (_game) {
            _game->save_current_slot();
        }
    };
    h.redraw_item = [this](Json& record, Json& item) {
        // Type and id are copied out first, so the redraw doesn't rely on the item reference after
        // propagate has worked on the record.
        const std::string type = item.value("base_type", "");
        const std::string uid = item.value("unique_id", "");
        if (_game) PatternChoice::propagate(record, type, _game->rule_hooks());
        redraw_item_and_pieces(this, record, uid);
    };
    return h;
}

// The order matters: controls are looked up before _wire, which connects _picker and _hex, and the
// store and the cells exist before they are painted. The menu ends hidden until open_for_asset
// shows it.
void ColourMenu::on_ready() {
    if (auto* bar = dynamic_cast<Node2D*>(find_child("whitebar"))) bar->set_z_index(BAR_Z);
    for (const char* popup :
         {"SelectPaletteMenu", "DeletePopupLayer", "SavedColoursMenu/NamingPopup",
          "SavedColoursMenu/ClearConfirmPopup", "SavedColoursMenu/DeleteSlotPopup"}) {
        if (auto* node = dynamic_cast<Node2D*>(get_node(popup))) {
            node->set_z_index(POPUP_Z);
            if (auto* c = dynamic_cast<Control*>(node)) c->set_shown(false);
        }
    }
    if (auto* loupe = dynamic_cast<Control*>(find_child("EyedropLoupe"))) {
        // One above the popups, so the loupe isn't covered by any of them.
        loupe->set_z_index(POPUP_Z + 1);
        loupe->set_shown(false);
    }
    _picker = dynamic_cast<ColourPicker*>(find_child("CustomPickerPanel"));
    _hex = dynamic_cast<LineEdit*>(find_child("HexInput"));
    _preview = dynamic_cast<Control*>(find_child("Preview"));
    _page_label = dynamic_cast<Label*>(find_child("LayerPageLabel"));
    if (!_timers && tree()) _timers = SceneTreeTimer::factory(*tree());
    _store = std::make_unique<PaletteStore>(_file);
    // The store exists even without a file, so recent colours still work; there is just nothing to
    // load.
    if (!_file.empty()) _store->load();
    // An empty optional marks a cell that holds no colour yet.
    new_palette_data.assign(PALETTE_CELLS, std::nullopt);
    _wire();
    _build_cells("RecentGrid", "Recent", RECENT_SLOTS,
                 [this](int i) { _on_recent_slot_pressed(i); });
    _build_cells("SavedGrid", "Saved", PICKER_SLOTS_PER_PAGE,
                 [this](int i) { _on_saved_colour_slot_pressed(i); });
    _build_cells("BottomSavedGrid", "Bottom", CUSTOM_SLOTS_PER_PAGE,
                 [this](int i) { _on_bottom_grid_slot_pressed(i); });
    _build_cells("NewPaletteGrid", "Top", CUSTOM_SLOTS_PER_PAGE,
                 [this](int i) { _on_top_grid_slot_pressed(i); });
    _build_cells("PaletteGrid", "Pal", PALETTE_SLOTS,
                 [this](int i) { _on_generated_color_pressed(i); });
    for (const char* panel : {"PaletteMenu", "SavedColoursMenu"}) {
        if (auto* c = dynamic_cast<Control*>(find_child(panel))) c->set_shown(false);
    }
    _rebuild_slot_list();
    _refresh_chooser();
    _repaint_recent();
    _repaint_saved();
    _repaint_saved_tab();
    _show_page(0);
    _focus_look();
    _fill_palette_grid();
    _ready = true;
    set_process(true);
    set_shown(false);
}

// Connects buttons by name or path and silently skips those the scene lacks. Paths such as
// "ClearConfirmPopup/YesButton" are needed because three popups have a YesButton and a bare name
// wouldn't tell them apart.
void ColourMenu::_wire() {
    const auto wire = [this](const std::string& name, std::function<void()> fn) {
        if (auto* button = dynamic_cast<BaseButton*>(find_path(*this, name))) {
            button->pressed.connect(this, std::move(fn));
        }
    };
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        // The captured view points at a string literal, so it stays valid for as long as the
        // button does.
        wire(swatch_button_name(channel),
             [this, channel] { _switch_channel(std::string(channel)); });
    }
    wire("LayerPrev", [this] { _on_colour_layer_prev(); });
    wire("LayerNext", [this] { _on_colour_layer_next(); });
    for (int i = 0; i < 3; ++i)
        wire(COLOUR_TAB_BUTTONS[static_cast<size_t>(i)], [this, i] { _show_tab(i); });
    wire("CopyAllButton", [this] { _on_copy_all_pressed(); });
    wire("BackButton", [this] { _on_backbutton_pressed(); });
    wire("prevpage", [this] { _on_prevpage_pressed(); });
    wire("nextpage", [this] { _on_nextpage_pressed(); });
    wire("SaveToPalette", [this] { _on_save_to_palette_pressed(); });
    wire("DeleteColPalette", [this] { _on_delete_col_palette_pressed(); });
    wire("DeletePopupLayer/YesButton", [this] { _on_yes_button_pressed(); });
    wire("DeletePopupLayer/NoButton", [this] { _on_no_button_pressed(); });
    wire("palprevpage", [this] { _on_palprevpage_pressed(); });
    wire("palnextpage", [this] { _on_palnextpage_pressed(); });
    // The chooser is preferred; the plain popup is opened only when the scene has no
    // ColourPalette.
    wire("SelectPalette", [this] {
        if (auto* chooser = dynamic_cast<ColourPalette*>(find_child("SelectPaletteMenu"))) {
            chooser->open_menu();
        } else if (auto* popup = dynamic_cast<Control*>(find_child("PopupBGPal"))) {
            popup->set_shown(true);
        }
    });
    if (auto* chooser = dynamic_cast<ColourPalette*>(find_child("SelectPaletteMenu"))) {
        chooser->palette_selected.connect(
            this, [this](const std::string& id) { _on_palette_type_selected(id); });
    }
    wire("savprevpage", [this] { _on_savprevpage_pressed(); });
    wire("savnextpage", [this] { _on_savnextpage_pressed(); });
    wire("newprevpage", [this] { _on_newprevpage_pressed(); });
    wire("newnextpage", [this] { _on_newnextpage_pressed(); });
    wire("MoveButton", [this] { _on_move_button_pressed(); });
    wire("ClearButton", [this] { _on_clear_new_palette_pressed(); });
    wire("ClearConfirmPopup/YesButton", [this] { _on_clear_confirm_yes_pressed(); });
    wire("ClearConfirmPopup/NoButton", [this] { _on_clear_confirm_no_pressed(); });
    wire("SaveButton", [this] { _on_save_new_palette_pressed(); });
    wire("NamingPopup/ConfirmSaveButton", [this] { _on_confirm_save_pressed(); });
    wire("NamingPopup/NamingBack", [this] { _on_naming_back_pressed(); });
    wire("UpdateButton", [this] { _on_update_palette_pressed(); });
    wire("uparrowbtn", [this] { _on_slot_up_arrow_pressed(); });
    wire("downarrowbtn", [this] { _on_slot_down_arrow_pressed(); });
    wire("DeleteSlotPopup/YesButton", [this] { _on_delete_slot_yes_pressed(); });
    wire("DeleteSlotPopup/NoButton", [this] { _on_delete_slot_no_pressed(); });
    if (auto* select = dynamic_cast<BaseButton*>(find_child("SelectButton"))) {
        // Uses toggled, not pressed, because the handler needs the new state as well as the press.
        select->toggled.connect(this, [this](bool on) { _on_select_mode_toggled(on); });
        select->set_self_modulate(SELECT_OFF_TINT);
    }
    if (auto* drop = dynamic_cast<BaseButton*>(find_child("Colourdrop"))) {
        drop->toggled.connect(this, [this](bool on) { _on_colourdrop_toggled(on); });
    }
    if (_picker) {
        _picker->final_color_selected.connect(this, [this](Color c) {
            // A refused colour leaves the preview and the hex field as they were. The picker isn't
            // set here, as the colour came from it.
            if (_model.picker_colour(c)) _show_colour(c);
        });
    }
    if (_hex) {
        _hex->text_submitted.connect(this, [this](const std::string& t) { _on_hex_submitted(t); });
    }
    if (auto* pal_hex = dynamic_cast<LineEdit*>(find_child("PalHexInput"))) {
        pal_hex->text_submitted.connect(this,
                                        [this](const std::string& t) { _on_pal_hex_submitted(t); });
    }
    // The release of any button and the end of any touch, wherever they happen, end a stroke.
    _press_end.listen(*this, [this](InputEvent& event) {
        // A cancelled touch has to end the stroke too; otherwise the next drag would count as part
        // of it and take no undo snapshot of its own.
        if (event.type == InputType::PointerUp || event.type == InputType::PointerCancel) {
            _model.end_press();
        }
    });
    _eyedrop.listen(*this, [this](InputEvent& event) { _eyedrop_input(event); });
}

void ColourMenu::on_exit_tree() {
    _set_cross(false);
    // A pattern colour still waiting for its delayed save is written now.
    _save_pattern_now();
}

// Drops a waiting save without writing it, unlike _save_pattern_now. The colour stays in the
// character record and reaches the slot with the next save.
void ColourMenu::stop_pattern_timer() {
    if (_pattern_save_timer) _pattern_save_timer->stop();
}

void ColourMenu::_save_pattern_now() {
    // A timer that isn't running has no pattern colour waiting, so leaving the tree causes no
    // needless write.
    if (_pattern_save_timer && _pattern_save_timer->is_running()) {
        _pattern_save_timer->stop();
        if (_game) _game->save_current_slot();
    }
}

void ColourMenu::open_for_asset(GachaAsset& asset, const std::string& box_id) {
    // The model comes first because the page, the tab, the swatches and the focus below all read
    // it. It keeps a pointer to the asset, so the asset must not go away while the menu is open.
    _model.open(&asset, box_id);
    set_shown(true);
    // INT_MAX asks for the last place among the siblings.
    if (Node* p = parent()) p->move_child(this, INT_MAX);
    if (tree()) {
        // Hidden for as long as the menu is open; _on_backbutton_pressed shows the same group
        // again, so the two loops have to stay matched.
        for (Node* node : tree()->nodes_in_group("HideOnMenuOpen")) {
            if (auto* n2d = node->as_node2d()) n2d->set_visible(false);
        }
    }
    _show_page(0);
    _show_tab(0);
    _sync_to_channel();
    refresh_button_previews();
    _focus_look();
}

void ColourMenu::_switch_channel(const std::string& channel) {
    // The model switches first, since it saves the colour being left to the recents, and the two
    // calls after it read the new channel.
    _model.switch_channel(channel);
    _sync_to_channel();
    _focus_look();
}

void ColourMenu::_show_page(int page) {
    // The strip is rebuilt at each call because the offered channels and the worn pattern can
    // change between calls. With all nine channels and a pattern the pages are lineart to c3, c4
    // to c7, then c8 and pattern.
    const ColourStrip strip(_model.offered(), _model.wears_pattern());
    colour_layer_page = strip.clamp_page(page);
    const std::vector<std::string> shown = strip.page(colour_layer_page);
    const auto on_page = [&](std::string_view c) {
        return std::find(shown.begin(), shown.end(), c) != shown.end();
    };
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        if (auto* frame = swatch_frame(*this, channel)) frame->set_shown(on_page(channel));
    }
    // The pattern box is created only when its page is shown; until then _pattern_box may be null,
    // which is why it is tested throughout.
    if (on_page(PATTERN_LAYER)) _ensure_pattern_box();
    if (_pattern_box) {
        _pattern_box->set_shown(on_page(PATTERN_LAYER));
        // A box just created has no colour of its own yet, so the swatches are painted again.
        refresh_button_previews();
    }
    GameManager::set_page_label(_page_label, colour_layer_page + 1, strip.page_count());
}

void ColourMenu::_on_colour_layer_prev() {
    // May ask for page -1, which _show_page clamps to 0; the step past the last page is held the
    // same way.
    _show_page(colour_layer_page - 1);
}
void ColourMenu::_on_colour_layer_next() {
    _show_page(colour_layer_page + 1);
}

void ColourMenu::_focus_look() {
    // The old pulse has to stop before the tints are reset, or it would go on writing over the
    // frame it was made for.
    if (_pulse) _pulse->kill();
    _pulse.reset();
    const std::vector<std::string> offered = _model.offered();
    Control* active = nullptr;
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        Control* frame = swatch_frame(*this, channel);
        if (!frame) continue;
        frame->set_self_modulate(SWATCH_IDLE);
        if (auto* button =
                dynamic_cast<BaseButton*>(frame->find_child(swatch_button_name(channel)))) {
            // Channels the asset doesn't offer can't be pressed, even when the strip shows them.
            button->set_disabled(std::find(offered.begin(), offered.end(), channel) ==
                                 offered.end());
        }
        if (channel == _model.current_layer()) active = frame;
    }
    if (_pattern_box) {
        _pattern_box->set_self_modulate(SWATCH_IDLE);
        if (_model.current_layer() == PATTERN_LAYER) active = _pattern_box;
    }
    if (!active) return;
    active->set_self_modulate(SWATCH_ACTIVE);
    if (!tree()) return;
    _pulse = tree()->create_tween(active);
    const Color low{PULSE_LOW, PULSE_LOW, PULSE_LOW, 1.0f};
    // The two steps go down to PULSE_LOW and back to SWATCH_ACTIVE, so a round ends on the tint
    // the next one starts from.
    _pulse->tween_property(active, &Node2D::self_modulate, &Node2D::set_self_modulate, low,
                           PULSE_SECS, Ease::SineInOut);
    _pulse->tween_property(active, &Node2D::self_modulate, &Node2D::set_self_modulate,
                           SWATCH_ACTIVE, PULSE_SECS, Ease::SineInOut);
    _pulse->set_loops(0);
}

void ColourMenu::_sync_to_channel() {
    const Color colour = _model.channel_colour();
    // The picker gets the colour with its alpha, while the preview is opaque and the hex field
    // shows six digits. The field is overwritten even when focused, because its text belongs to
    // the channel just left.
    if (_picker) _picker->set_color(colour);
    _preview_colour = opaque(colour);
    if (_hex) _hex->set_text(colour_to_hex6(colour));
    if (_preview) _preview->set_self_modulate(_preview_colour);
}

void ColourMenu::_show_colour(const Color& colour) {
    _preview_colour = opaque(colour);
    if (_preview) _preview->set_self_modulate(_preview_colour);
    // A focused field is left alone so that the user's typing isn't replaced.
    if (_hex && !_hex->has_focus()) _hex->set_text(colour_to_hex6(colour));
    // A pattern colour goes through redraw_item and not announce, so its swatch has to be
    // refreshed here.
    if (_pattern_box && _model.current_layer() == PATTERN_LAYER) refresh_button_previews();
}

void ColourMenu::_apply_cell_colour(const Color& colour) {
    // The picker moves to the cell's colour right away; the preview and the hex field follow only
    // if the model accepts it.
    if (_picker) _picker->set_color(colour);
    if (_model.apply_with_snapshot(colour)) _show_colour(colour);
}

void ColourMenu::refresh_button_previews() {
    GachaAsset* asset = _model.target_asset();
    if (!asset) return;
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        if (auto* swatch = dynamic_cast<Control*>(find_child(swatch_button_name(channel)))) {
            // A layer whose text doesn't parse is painted white, the same fallback as
            // channel_colour uses.
            swatch->set_self_modulate(
                parse_colour(asset->layer_colour(channel)).value_or(Color::white()));
        }
    }
    if (_pattern_box) {
        const Json* item = _model.edited_item();
        if (auto* swatch = dynamic_cast<Control*>(_pattern_box->find_child("pattern"))) {
            // With no edited item, the empty object makes pattern_colour answer with its default.
            swatch->set_self_modulate(item ? PatternChoice::pattern_colour(*item)
                                           : PatternChoice::pattern_colour(Json::object()));
        }
    }
}

void ColourMenu::_show_tab(int tab) {
    _tab = tab;
    for (int i = 0; i < 3; ++i) {
        if (auto* button =
                dynamic_cast<BaseButton*>(find_child(COLOUR_TAB_BUTTONS[static_cast<size_t>(i)]))) {
            button->set_pressed(i == tab, true);
            button->set_self_modulate(i == tab ? Color::white() : Color(0.6f, 0.6f, 0.6f, 1.0f));
        }
    }
    const auto show = [this](const char* name, bool on) {
        if (auto* control = dynamic_cast<Control*>(find_child(name))) control->set_shown(on);
    };
    for (const char* name :
         {"PickerTab", "CustomPickerPanel", "HexInput", "RecentGrid", "SavedGrid"}) {
        show(name, tab == 0);
    }
    show("PaletteMenu", tab == 1);
    show("SavedColoursMenu", tab == 2);
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        if (Control* frame = swatch_frame(*this, channel)) {
            if (auto* caption = dynamic_cast<Control*>(frame->find_child("SwatchLabel"))) {
                // The saved colours tab, index 2, hides the swatch captions; the pattern box below
                // follows the same rule.
                caption->set_shown(tab != 2);
            }
        }
    }
    if (_pattern_box) {
        if (auto* caption = dynamic_cast<Control*>(_pattern_box->find_child("SwatchLabel"))) {
            caption->set_shown(tab != 2);
        }
    }
    if (tab == 1) {
        // The palette tab starts over each time it is shown. These fields are reset before the
        // grid is filled from them, and -1 stands for no selected cell.
        active_palette_mode = "Red";
        current_page = 0;
        selected_palette_grid_index = -1;
        selected_palette_grid_page = -1;
        _fill_palette_grid();
    }
    if (tab == 2) _repaint_saved_tab();
}

void ColourMenu::_on_hex_submitted(const std::string& text) {
    Color shown;
    // Text that is no colour or is refused stays in the field as typed, and nothing else moves.
    if (!_model.submit_hex(text, &shown)) return;
    if (_picker) _picker->set_color(shown);
    _show_colour(shown);
    // Set directly because _show_colour skips a field that still has focus; a typed "f80" is shown
    // in its six-digit form.
    if (_hex) _hex->set_text(colour_to_hex6(shown));
}

void ColourMenu::_on_copy_all_pressed() {
    // Before any edit, _preview_colour holds what _sync_to_channel took from the channel, so an
    // untouched colour can be copied as well.
    _model.copy_to_all(_preview_colour);
    refresh_button_previews();
}

void ColourMenu::_on_backbutton_pressed() {
    // The last colour goes to the recents here because closing involves no channel switch, which
    // is where the model would push it.
    _push_recent(_preview_colour);
    if (tree()) {
        for (Node* node : tree()->nodes_in_group("AssetBoxes")) {
            auto* card = dynamic_cast<AssetBox*>(node);
            // Only cards with the edited id are touched; they spread the new colours over their
            // entries, so stepping to other art keeps them.
            if (!card || card->unique_id() != _model.active_box_id()) continue;
            card->apply_color_to_all_items();
            card->refresh_mirror_icon();
        }
        for (Node* node : tree()->nodes_in_group("HideOnMenuOpen")) {
            if (auto* n2d = node->as_node2d()) n2d->set_visible(true);
        }
    }
    if (auto* tab = dynamic_cast<BaseButton*>(find_child(COLOUR_TAB_BUTTONS[0])))
        tab->set_pressed(false, true);
    set_shown(false);
}

void ColourMenu::_push_recent(const Color& colour) {
    // The store is created in on_ready, so an earlier call finds none and just repaints.
    if (_store) _store->push_recent(colour);
    _repaint_recent();
}

}  // namespace pt
