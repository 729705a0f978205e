// The profile panel: the written profile, the birthday, character codes and recent imports.
#include "engine/core/scene_tree.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_parts.hpp"
#include "game/customiser/item_record.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/profanity.hpp"

namespace pt {

namespace {

// Ties the profile panel to the character record. One table of fields drives both the filling of
// the inputs and the wiring of their edits, each edit going through plain storing, the birthday
// formatter or the word filter. Importing a code replaces the whole record, so it holds off
// rebuilds, frees the old cards and drawn pieces, waits a frame, then draws everything anew and
// lists the import under the recents. The export button keeps an armed state that is reset when
// the record changes.
struct ProfileField {
    // Name of the input inside the profile panel; also used to find it again when an edit arrives.
    const char* node;
    // Key of the value in the character record, and part of the wiring name.
    const char* key;
    // Chooses the handler in _wire_profile_fields: stored as typed, formatted as a birthday, or
    // censored first.
    enum Path { Typed, Birthday, Filtered } path;
};

// A row added here is both synced and wired, provided the panel has a node of that name.
constexpr ProfileField PROFILE_FIELDS[] = {
    {"NameInput", "profile_name", ProfileField::Typed},
    {"PronounsInput", "profile_pronouns", ProfileField::Typed},
    {"AgeInput", "profile_age", ProfileField::Typed},
    {"BirthdayInput", "profile_birthday", ProfileField::Birthday},
    {"CreatorInput", "profile_creator", ProfileField::Typed},
    {"GenderInput", "profile_gender", ProfileField::Filtered},
    {"PersonalityInput", "profile_personality", ProfileField::Filtered},
    {"LikesInput", "profile_likes", ProfileField::Filtered},
    {"DislikesInput", "profile_dislikes", ProfileField::Filtered},
    {"BioInput", "profile_bio", ProfileField::Filtered},
};

// Accepts single-line and multi-line inputs alike; a null or any other node is left alone.
void set_field_text(Node* field, const std::string& text) {
    if (auto* line = dynamic_cast<LineEdit*>(field))
        line->set_text(text);
    else if (auto* multi = dynamic_cast<TextEdit*>(field))
        multi->set_text(text);
}

// Gives an empty string for a null node or one that isn't a text input.
std::string field_text(Node* field) {
    if (auto* line = dynamic_cast<LineEdit*>(field)) return line->text();
    if (auto* multi = dynamic_cast<TextEdit*>(field)) return multi->text();
    return {};
}

}  // namespace

void MenuUI::_sync_profile_fields() {
    Node* panel = get_node("../ProfileMenuUI");
    if (!panel) return;
    for (const auto& f : PROFILE_FIELDS)
        if (Node* field = panel->get_node(f.node)) {
            const Json* value = find_member(_record(), f.key);
            // A missing or non-string value clears the input, so text from the previous character
            // doesn't stay on screen.
            set_field_text(field, value && value->is_string() ? value->get<std::string>() : "");
        }
}

void MenuUI::_wire_profile_fields() {
    Node* panel = get_node("../ProfileMenuUI");
    if (!panel) return;
    // Fills the inputs before the handlers below are connected, so the first fill isn't taken for
    // an edit.
    _sync_profile_fields();
    for (const auto& f : PROFILE_FIELDS) {
        Node* field = panel->get_node(f.node);
        const std::string key = f.key;
        std::function<void(std::string)> handler;
        switch (f.path) {
            case ProfileField::Typed:
                handler = [this, key](std::string text) { game->update_profile_text(key, text); };
                break;
            case ProfileField::Birthday:
                handler = [this](std::string text) { _on_birthday_text_changed(text); };
                break;
            case ProfileField::Filtered:
                // Looks the input up by name on each edit instead of keeping a pointer, and copes
                // with a panel that has gone.
                handler = [this, key, name = std::string(f.node)](std::string text) {
                    Node* p = get_node("../ProfileMenuUI");
                    _store_profile_field(p ? p->get_node(name) : nullptr, key, text);
                };
                break;
        }
        // The table doesn't say which kind of input a node is: the single-line signal is tried
        // first and the multi-line one if that connection isn't made.
        if (!_wiring.connect_node(field, &LineEdit::text_changed, "profile/" + key, *this, handler))
            _wiring.connect_node(field, &TextEdit::text_changed, "profile/" + key, *this, handler);
    }
    _wiring.connect_node(panel->get_node("ExportButton"), &BaseButton::pressed, "profile/export",
                         *this, [this] { _on_export_pressed(); });
    _wiring.connect_node(panel->get_node("ImportButton"), &BaseButton::pressed, "profile/import",
                         *this, [this] { _on_import_pressed(); });
    _wiring.connect_node(panel->find_child("RecentPrev"), &BaseButton::pressed, "profile/prev",
                         *this, [this] { _on_recent_prev_pressed(); });
    _wiring.connect_node(panel->find_child("RecentNext"), &BaseButton::pressed, "profile/next",
                         *this, [this] { _on_recent_next_pressed(); });
    // The grid must exist before the refresh, which returns early without one.
    _build_recent_imports_ui();
    _refresh_recent_imports();
}

// Censors the text, writes it back to the input only if it changed, and stores the censored form
// in the record either way.
void MenuUI::_store_profile_field(Node* field, const std::string& key,
                                  const std::string& new_text) {
    const std::string clean = Profanity::censor(new_text);
    // Unchanged text is not written back, so ordinary typing keeps its caret.
    if (clean != new_text && field) {
        if (auto* line = dynamic_cast<LineEdit*>(field)) {
            // Read before set_text replaces the text the position belongs to.
            const std::size_t column = line->caret();
            line->set_text(clean);
            line->set_caret(ProfileText::caret_after_rewrite(column, clean));
        } else if (auto* multi = dynamic_cast<TextEdit*>(field)) {
            multi->set_text(clean);
            // The multi-line input gets its caret at the end, not near the edited place.
            multi->set_caret(ProfileText::length(clean));
        }
    }
    game->update_profile_text(key, clean);
}

void MenuUI::_on_birthday_text_changed(const std::string& new_text) {
    // Setting the text below can raise the changed signal again; the flag makes that nested call
    // return before it formats or stores anything.
    if (_birthday_formatting) return;
    const std::string formatted = ProfileText::format_birthday(new_text);
    if (auto* field = dynamic_cast<LineEdit*>(get_node("../ProfileMenuUI/BirthdayInput"))) {
        _birthday_formatting = true;
        field->set_text(formatted);
        field->set_caret(ProfileText::length(formatted));
        _birthday_formatting = false;
    }
    // The record gets the formatted text even if the input wasn't found.
    game->update_profile_text("profile_birthday", formatted);
}

// --- character codes ------------------------------------------------------------------------

void MenuUI::_on_export_pressed() {
    Node* panel = get_node("../ProfileMenuUI");
    Node* display = panel ? panel->get_node("ExportCodeDisplay") : nullptr;
    // Read before press, which can change the state; the picture switches to the copy face only on
    // the press that began unarmed.
    const bool was_armed = _export.armed();
    // The code shown at the moment is handed in along with a way to make a new one; the outcome
    // says separately what to show and what to copy, and either may be absent.
    auto press =
        _export.press([this] { return game->export_character_code(); }, field_text(display));
    if (press.show) set_field_text(display, *press.show);
    if (!was_armed)
        if (auto* face = panel ? dynamic_cast<Picture*>(panel->get_node("Export")) : nullptr)
            face->texture = copy_face;
    if (press.copy && clipboard) clipboard->set_text(*press.copy);
}

// Called before undo snapshots and during rebuilds and imports, so a code made for the earlier
// record isn't left armed for copying. When nothing was armed it returns without touching the
// picture.
void MenuUI::_reset_export_button() {
    if (!_export.reset()) return;
    Node* panel = get_node("../ProfileMenuUI");
    if (auto* face = panel ? dynamic_cast<Picture*>(panel->get_node("Export")) : nullptr)
        face->texture = export_face;
}

void MenuUI::_on_import_pressed() {
    auto* field = dynamic_cast<LineEdit*>(get_node("../ProfileMenuUI/ImportCodeInput"));
    // Both the input and the clipboard are offered as sources; a missing one counts as empty text.
    const std::string code =
        ProfileText::import_code(field ? field->text() : "", clipboard ? clipboard->text() : "");
    if (code.empty()) return _notice_toast(NOTICE_NO_CODE);
    // The callback may run a frame later, when the menu could be gone, so it holds a NodeRef and
    // checks it.
    NodeRef<MenuUI> me(this);
    _do_import(code, [me](bool ok) {
        MenuUI* m = me.get();
        if (!m) return;
        // On failure the typed code stays in the input, where it can be corrected; only a success
        // clears it.
        if (!ok) return m->_notice_toast(NOTICE_BAD_CODE);
        if (auto* f = dynamic_cast<LineEdit*>(m->get_node("../ProfileMenuUI/ImportCodeInput")))
            f->set_text("");
    });
}

// Passes no callback, so a failed import from a recent slot shows no notice.
void MenuUI::_import_recent(const std::string& code) {
    _do_import(code);
}

// Replaces the record from a code and starts the redraw. The callback gets false both for a
// refused code and for a failed save, but only the refused code leaves the screen untouched.
void MenuUI::_do_import(std::string code, std::function<void(bool)> done) {
    // A rebuild owns the cards for its two frames; an import then would make a second set.
    if (_rebuilding() || !game) return;
    // Collected before the import, because afterwards the record no longer lists the pieces that
    // are still drawn.
    std::vector<std::string> old_uids;
    for (const Json& item : get_array(_record(), "items"))
        if (item.is_object()) old_uids.push_back(get_string(item, "unique_id"));
    // A full copy, needed to tell two failures apart: same record means the code was refused, a
    // changed one means only the save failed.
    const Json before = _record();
    const bool saved = game->import_character_code(code);
    // A failed slot write still leaves the imported record in memory: the screen follows it
    // and the import reports failure.
    if (!saved && _record() == before) {
        if (done) done(false);
        return;
    }
    // Keeps undo, redo, snapshots and further imports out until finish is called; it must come
    // before the old cards are freed.
    _rebuild.hold();
    // Drawn pieces are found in the rig by uid, the name they carry there.
    if (auto* fig = figure())
        for (const auto& uid : old_uids)
            if (Node* drawn = fig->find_child(uid)) drawn->queue_free();
    _free_all_cards();
    if (tree()) {
        start_task(_import_frame(std::move(old_uids), std::move(done), std::move(code), saved));
    } else {
        // Off the tree there is no frame to wait for, so the hold ends here and the callback is
        // told at once.
        _rebuild.finish();
        if (done) done(saved);
    }
}

Task MenuUI::_import_frame(std::vector<std::string>, std::function<void(bool)> done,
                           std::string code, bool saved) {
    // Lets the queued cards and drawn pieces go before new ones are made, so old and new don't
    // exist side by side.
    co_await wait_frames(1);
    _redraw_figure();
    sync_ui_to_saved_character();
    _keep_panel_tab();
    _sync_profile_fields();
    _apply_skin_visuals();
    _reset_export_button();
    // Only an import that reached the slot is added to the recents; one that lives in memory alone
    // is shown but not listed.
    if (saved) {
        // Read from the record after the import, so the entry bears the imported character's name.
        const Json* name = find_member(_record(), "profile_name");
        game->add_recent_import(
            code, name && name->is_string() ? name->get<std::string>() : std::string("Unnamed"));
        _refresh_recent_imports();
    }
    if (done) done(saved);
    // The new cards equip at the end of this frame; none of that is an undoable edit.
    co_await wait_frames(1);
    // Ends the hold. If a rebuild was asked for meanwhile, its record comes back here and is built
    // now.
    if (auto next = _rebuild.finish()) start_task(_run_rebuild(std::move(*next)));
}

// --- recent imports -------------------------------------------------------------------------

Control* MenuUI::recent_imports_grid() const {
    Node* panel = get_node("../ProfileMenuUI");
    return panel ? dynamic_cast<GridContainer*>(panel->find_child("RecentImportsBox")) : nullptr;
}

void MenuUI::_build_recent_imports_ui() {
    Node* panel = get_node("../ProfileMenuUI");
    // Built once; later calls find the grid and leave it as it is.
    if (!panel || recent_imports_grid()) return;
    auto* grid = panel->make<GridContainer>("RecentImportsBox", RECENTS_COLUMNS);
    grid->set_bounds(619, 400, 548, 295);
    grid->set_min_size({548, 295});
    grid->h_separation = 10;
    grid->v_separation = 10;
    // The grid itself takes no mouse input, only the slots inside it do.
    grid->set_mouse_filter(MouseFilter::Ignore);
}

void MenuUI::_refresh_recent_imports() {
    Control* grid = recent_imports_grid();
    if (!grid) return;
    while (grid->child_count()) grid->child(0)->queue_free();
    const Json& list = game->recently_imported;
    const int pages = RecentImportsPage::pages(list);
    // The list may have changed and the page buttons step without checking, so the page is brought
    // into range before it is used.
    recent_page = RecentImportsPage::clamp_page(list, recent_page);
    // The page is counted from 0 but shown from 1: page 0 of 3 appears as 1 and 3.
    if (Node* panel = get_node("../ProfileMenuUI"))
        GameManager::set_page_label(dynamic_cast<Label*>(panel->find_child("ImportLabel")),
                                    recent_page + 1, pages);
    for (const auto& slot : RecentImportsPage::slots(list, recent_page)) {
        Json entry = {{"name", slot.name}};
        // A slot without a code is still drawn, but _make_recent_slot gives it no press handler.
        if (slot.code) entry["code"] = *slot.code;
        _make_recent_slot(entry);
    }
}

Node* MenuUI::_make_recent_slot(const Json& entry) {
    Control* grid = recent_imports_grid();
    auto made = CustomiserParts::make(_services, RECENT_SLOT_SCENE);
    // The node is added only if both the grid and the scene are there; otherwise nothing is shown
    // and null is returned.
    Node* node = grid && made ? grid->add_child(std::move(made)) : nullptr;
    if (!node) return nullptr;
    if (auto* c = dynamic_cast<Control*>(node)) {
        c->h_flags = {false, false, 1, SizeFlags::Align::Center};
        c->v_flags = {false, false, 1, SizeFlags::Align::Center};
    }
    const Json* name = find_member(entry, "name");
    if (auto* label = dynamic_cast<Label*>(node->find_child("NameLabel")))
        label->set_text(name && name->is_string() ? name->get<std::string>() : "Unnamed");
    const Json* code = find_member(entry, "code");
    // The handler keeps its own copy of the code, as the entry is a local of the refresh.
    // _do_import copies it again, so the code outlives this button when the import refreshes the
    // list.
    if (auto* button = dynamic_cast<BaseButton*>(node); button && code && code->is_string())
        button->pressed.connect(this, [this, c = code->get<std::string>()] { _import_recent(c); });
    return node;
}

// May step past the first page; the refresh corrects the number before showing anything.
void MenuUI::_on_recent_prev_pressed() {
    --recent_page;
    _refresh_recent_imports();
}

// Likewise free to step past the last page.
void MenuUI::_on_recent_next_pressed() {
    ++recent_page;
    _refresh_recent_imports();
}

}  // namespace pt
