// The player's stage pictures: the import picker, storing a picked picture, the scan of the
// stored ones, their card, using them and deleting them.
#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/image_picking.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/stage_owner.hpp"
#include "game/studio/stage_popup.hpp"

#include <climits>

namespace pt {

namespace {

// Lies behind the text of the chosen row; _repaint_picker shows it on one row at a time.
constexpr Color ROW_ON{1.0f, 0.93f, 0.72f, 1.0f};
constexpr Color DIM{0, 0, 0, 0.55f};
// The longest edge kept of a picked picture when it is read; larger ones are scaled down.
constexpr int PICK_EDGE = 1500;

}  // namespace

// ---- scanning -----------------------------------------------------------------------------------

void StagePopup::_scan_imports() {
    // Without services the three lists keep what they held; nothing is cleared.
    if (!_services) return;
    for (const StageImports::Kind& kind : StageImports::KINDS) {
        std::vector<StageEntry>* list = model.imported_list(kind.entry_type);
        // Emptied before it is filled, so a second scan does not list a picture twice. The folder
        // decides what exists: a file that is gone drops out of the list here.
        list->clear();
        const std::filesystem::path folder = _user_root() / kind.folder;
        for (const std::string& name : StageImports::png_files(folder))
            list->push_back(
                StageImports::entry_for(kind, name, StageImports::modified_seconds(folder / name)));
    }
    // A name given by the player lives in model.names, not in the file, so each scan has to lay it
    // over the name that entry_for made. This runs after the three lists are filled, and an id
    // with no saved name keeps its default.
    for (std::vector<StageEntry>* list :
         {&model.imported_bgs, &model.imported_fgs, &model.imported_props})
        for (StageEntry& e : *list)
            if (auto it = model.names.find(e.id); it != model.names.end()) e.name = it->second;
}

// ---- the picker ---------------------------------------------------------------------------------

void StagePopup::_ensure_picker() {
    // Built at the first need and then reused. Callers run _fit_picker and _repaint_picker
    // afterwards, since this only makes the controls and leaves them hidden.
    if (_picker) return;
    auto* picker = make<Control>("ImportKindPopup");
    // The picker and its dim sheet both stop the pointer, so presses beside the box do not reach
    // the controls underneath.
    picker->set_mouse_filter(MouseFilter::Stop);
    auto* dim = picker->make<ColorRect>("Dim", DIM);
    dim->set_mouse_filter(MouseFilter::Stop);
    auto* box = picker->make<Panel>("Box");
    box->set_box("panel", UIStyle::page_box());
    box->set_bounds(0, 0, 900, 640);
    // Makes one label in the style of the picker. It ignores the mouse, so a press on the text of
    // a row still counts as a press on the row's button, and it returns the label for further
    // settings such as the centred title.
    const auto text = [&](Control* parent, const char* name, const std::string& t, RectF at,
                          int size) {
        auto* l = parent->make<Label>(name, t);
        l->set_bounds(at);
        l->set_font_size(size);
        if (auto font = UIStyle::font()) l->set_font(font);
        l->text_colour = UIStyle::INK;
        l->set_mouse_filter(MouseFilter::Ignore);
        return l;
    };
    text(box, "Title", "IMPORT AS", {40, 24, 820, 56}, 36)->halign = HAlign::Center;
    for (std::size_t i = 0; i < StageImports::KINDS.size(); ++i) {
        const StageImports::Kind& k = StageImports::KINDS[i];
        auto* row = box->make<Button>("Kind" + std::to_string(i), "");
        // Rows are 118 apart and 104 high: they start at 100, 218 and 336, and the third ends at
        // 440, level with the preview frame. A fourth would reach from 454 to 558 and overlap the
        // buttons at 520.
        row->set_bounds(40, 100 + float(i) * 118, 420, 104);
        auto* on = row->make<ColorRect>("On", ROW_ON);
        on->set_preset(LayoutPreset::FullRect, 4);
        on->set_mouse_filter(MouseFilter::Ignore);
        // Hidden until _repaint_picker compares the row's key with _import_target; the dot's fill
        // is handled the same way.
        on->hide();
        auto* dot = row->make<Panel>("Dot");
        dot->set_bounds(16, 36, 32, 32);
        dot->set_mouse_filter(MouseFilter::Ignore);
        auto* fill = dot->make<ColorRect>("Fill", UIStyle::INK);
        fill->set_preset(LayoutPreset::FullRect, 7);
        fill->set_mouse_filter(MouseFilter::Ignore);
        fill->hide();
        text(row, "Label", k.label, {64, 10, 340, 46}, 30);
        text(row, "Hint", k.hint, {64, 54, 340, 36}, 20);
        // Copied into the handler, which runs long after this loop has ended. The same key also
        // gives each row its own wiring name.
        const std::string key = k.key;
        _wiring.connect_node(row, &BaseButton::pressed, "picker:" + key, *this,
                             [this, key] { choose_import_kind(key); });
    }
    auto* frame = box->make<Panel>("PreviewBox");
    frame->set_bounds(490, 100, 370, 340);
    frame->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = frame->make<Picture>("PreviewTex");
    preview->set_preset(LayoutPreset::FullRect, 10);
    // Keeps the shape of the picture, so wide and tall ones fit the frame without being stretched.
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    // The first text is the node name, which the get_node calls below rely on; the second is what
    // the player reads. Change a name in both places.
    const std::pair<const char*, const char*> buttons[] = {
        {"Choose", "CHOOSE FILE"}, {"Cancel", "CANCEL"}, {"ConfirmBtn", "IMPORT"}};
    float x = 40;
    for (const auto& [name, label] : buttons) {
        auto* b = box->make<Button>(name, label);
        // With steps of 280 the three buttons start at 40, 320 and 600. The last ends at 860,
        // which leaves the same margin of 40 on the right of the 900 wide box.
        b->set_bounds(x, 520, 260, 84);
        b->set_font_size(28);
        x += 280;
    }
    _wiring.connect_node(box->get_node("Choose"), &BaseButton::pressed, "picker:choose", *this,
                         [this] { choose_file(); });
    _wiring.connect_node(box->get_node("Cancel"), &BaseButton::pressed, "picker:cancel", *this,
                         [this] { cancel_import(); });
    _wiring.connect_node(box->get_node("ConfirmBtn"), &BaseButton::pressed, "picker:import", *this,
                         [this] { accept_import(); });
    picker->hide();
    _picker = picker;
}

// Covers the whole screen with the picker and centres its box. It does nothing before the picker
// exists, and it is run again at each opening because the screen size may have changed since the
// last one.
void StagePopup::_fit_picker() {
    Control* picker = _picker.get();
    if (!picker || !_services) return;
    const ScreenFit& fit = _services->screen_fit();
    const Vector2 screen = fit.screen_size();
    // In this popup's own units: the design area starts at its origin.
    const Vector2 origin = Vector2{} - fit.pad - rect().position;
    // The picker is a child of this popup, so the popup's own position and the padding are both
    // taken off to reach the corner of the screen.
    picker->set_bounds(RectF(origin, screen));
    if (auto* dim = dynamic_cast<Control*>(picker->get_node("Dim")))
        dim->set_bounds(RectF(Vector2{}, screen));
    // Only the position changes. On a screen of 1920 by 1080 the 900 by 640 box lands at 510, 220.
    if (auto* box = dynamic_cast<Control*>(picker->get_node("Box")))
        box->set_bounds(RectF((screen - box->size()) * 0.5f, box->size()));
}

// Brings the picker in line with _import_target and _pending_picture. Whoever changes one of the
// two calls this afterwards, as the controls hold no state of their own.
void StagePopup::_repaint_picker() {
    Control* picker = _picker.get();
    if (!picker) return;
    for (std::size_t i = 0; i < StageImports::KINDS.size(); ++i) {
        Node* row = picker->get_node("Box/Kind" + std::to_string(i));
        if (!row) continue;
        // The key of a row is its identity; its index only serves to find the node.
        const bool on = _import_target == StageImports::KINDS[i].key;
        if (auto* c = dynamic_cast<Control*>(row->get_node("On"))) c->set_visible(on);
        if (auto* c = dynamic_cast<Control*>(row->get_node("Dot/Fill"))) c->set_visible(on);
    }
    if (auto* preview = dynamic_cast<Picture*>(picker->get_node("Box/PreviewBox/PreviewTex"))) {
        // Until a file is picked, and again after cancel_import has cleared it, the frame shows
        // the empty stage picture.
        if (_pending_picture)
            preview->texture = Texture::create(*_pending_picture);
        else
            preview->texture = _load_picture(Paths::make_stored(Folder::Data, EMPTY_STAGE));
    }
}

void StagePopup::open_import_picker() {
    using Tab = StageModel::Tab;
    // The open tab suggests the kind: Props gives "prop", Foreground gives "fg", and whatever else
    // is open gives "bg". The player can still change it with the rows.
    _import_target = model.tab == Tab::Props ? "prop" : model.tab == Tab::Foreground ? "fg" : "bg";
    _ensure_picker();
    Control* picker = _picker.get();
    if (!picker) return;
    _fit_picker();
    _repaint_picker();
    // Made the last child, so that it is drawn over its siblings.
    move_child(picker, INT_MAX);
    picker->show();
    // The panel gives way while the picker is up; cancel_import brings it back, also after a
    // successful import.
    if (Control* panel = _panel()) panel->hide();
}

void StagePopup::choose_import_kind(const std::string& key) {
    // An unknown key is ignored, so a press cannot leave _import_target without a matching kind. A
    // picture already picked is kept, and only its destination changes.
    if (!StageImports::kind(key)) return;
    _import_target = key;
    _repaint_picker();
}

void StagePopup::choose_file() {
    if (!_services) return;
    // The answer may come after the popup has been freed. The callback therefore checks this
    // reference before it touches the popup.
    NodeRef<Node> self(this);
    const auto chosen = [this, self](const std::string& path) {
        if (self.get()) on_file_chosen(path);
    };
    // True means that the platform's picker has taken over and will call back with the path, so
    // the game's own dialog must not open as well.
    if (_services->game().pick_image_file(chosen)) return;
    // No photo picker and no system dialog: the game's own.
    auto* dialog =
        dynamic_cast<FileOpenDialog*>(ButtonWiring::direct_child(*this, "StageFileDialog"));
    // The dialog stays a child of the popup and is found again by its name. Its signal is
    // connected only when it is made; connecting at each opening would handle one file several
    // times.
    if (!dialog) {
        auto made = std::make_unique<FileOpenDialog>("StageFileDialog");
        made->set_filters({std::string(PICK_DIALOG_FILTER)});
        made->title = std::string(PICK_DIALOG_TITLE);
        dialog = add(std::move(made));
        dialog->file_selected.connect(this, chosen);
    }
    move_child(dialog, INT_MAX);
    dialog->open();
}

void StagePopup::on_file_chosen(const std::string& path) {
    if (!_services) return;
    std::optional<Image> picture = _services->game().load_picked_image(path, PICK_EDGE);
    // A file that cannot be read changes nothing: a picture picked earlier stays pending and the
    // picker stays as it was.
    if (!picture || picture->empty()) return;
    // Held in memory only. Nothing is written to the player's folder until accept_import, so
    // cancelling leaves no file behind.
    _pending_picture = std::move(*picture);
    _ensure_picker();
    _fit_picker();
    _repaint_picker();
    if (Control* picker = _picker.get()) {
        move_child(picker, INT_MAX);
        picker->show();
    }
    if (Control* panel = _panel()) panel->hide();
}

// Stores the pending picture as a PNG in the folder of the chosen kind and lists it. Each early
// false leaves the picture pending and the picker open, so the player can try again or choose
// another kind.
bool StagePopup::accept_import() {
    if (!_pending_picture || !_services) return false;
    const StageImports::Kind* kind = StageImports::kind(_import_target);
    if (!kind) return false;
    const std::filesystem::path folder = _user_root() / kind->folder;
    if (!Files::make_folders(folder)) return false;
    // The new name is worked out from the files in the folder rather than from the list in memory.
    const std::string name = StageImports::next_name(StageImports::png_files(folder));
    // The file comes before the entry, so a failed write does not leave a list entry with no
    // picture behind it.
    if (!save_png(*_pending_picture, folder / name)) return false;
    StageEntry e = StageImports::entry_for(*kind, name, now());
    // Copied before the entry is moved into the list, because e no longer holds its id after the
    // move.
    const std::string id = e.id;
    model.imported_list(kind->entry_type)->push_back(std::move(e));
    _drop_picture(id);
    // Serves as the common way out: it clears the pending picture, hides the picker and shows the
    // panel. It has to follow the save, which still needs the picture.
    cancel_import();
    model.show_import(id);
    // show_import can move the model to a tab with another grid shape. The cells are rebuilt only
    // when the shape differs; otherwise refresh alone fills them.
    if (!(_grid_shape == model.shape(model.tab))) {
        _grid_shape = model.shape(model.tab);
        _build_grid();
    }
    refresh();
    return true;
}

void StagePopup::cancel_import() {
    // Cleared before the repaint, so the preview falls back to the empty stage instead of the
    // abandoned picture.
    _pending_picture.reset();
    if (Control* picker = _picker.get()) {
        picker->hide();
        _repaint_picker();
    }
    if (Control* panel = _panel()) panel->show();
}

// ---- using, the card, deleting ------------------------------------------------------------------

namespace {

// Looks through the three imported lists and returns null for an unknown id. The pointer goes
// straight into a list, so adding to or erasing from that list can make it invalid.
const StageEntry* find_imported(const StageModel& model, const std::string& id) {
    for (const auto* list : {&model.imported_bgs, &model.imported_fgs, &model.imported_props})
        for (const StageEntry& e : *list)
            if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

// Puts a stored picture on the stage according to its type: a prop is handed to the stage owner, a
// foreground is toggled, and a background replaces the current one.
void StagePopup::use_picture(const std::string& id) {
    const StageEntry* e = find_imported(model, id);
    if (!e) return;
    if (e->is_prop()) {
        StageOwner* owner = _stage_owner();
        if (!owner) return;
        // A returned node is a prop now on the stage, and its own popup takes the place of this
        // one. With null this popup stays open. Neither way reaches _save_config below.
        if (Node2D* prop = owner->toggle_stage_prop(id)) {
            close();
            owner->open_prop_popup(prop);
        }
        return;
    }
    if (e->type == "fg") {
        model.toggle_foreground(id);
        _apply_foreground();
    } else {
        // Assigned, not toggled: using the background that is already applied leaves it applied.
        model.applied = id;
        _apply_background();
    }
    _save_config();
    refresh();
}

void StagePopup::open_picture_card(const std::string& id) {
    const StageEntry* e = find_imported(model, id);
    if (!e) return;
    // The card from an earlier call is used again while it is alive; a null reference simply fails
    // the cast and leads to a new one.
    auto* card = dynamic_cast<SavedPopup*>(_card.get());
    if (!card && _services && _services->screens().has(SavedPopup::PATH)) {
        auto loaded = _services->screens().load_now(SavedPopup::PATH);
        std::unique_ptr<Node> made = loaded ? loaded->instantiate() : nullptr;
        // The unique_ptr still owns the node here, so a screen of another type is freed when this
        // block ends, and the picture is used directly instead.
        if (dynamic_cast<SavedPopup*>(made.get())) {
            // The card becomes a plain child rather than a screen of its own, so it gives up the
            // screen key and the docking group. _fit_card places it.
            made->remove_key(ScreenRegistry::SCREEN_KEY);
            made->remove_from_group(ScreenFit::DOCK_RIGHT);
            Node* owner = _owner();
            // The studio's UI layer is preferred, then the owner itself, and the popup only when
            // there is no owner.
            Node* under = owner ? owner->get_node("CanvasLayer/StudioUI") : nullptr;
            if (!under) under = owner ? owner : this;
            _card = static_cast<Control*>(under->add_child(std::move(made)));
            // One below the overlays of the scene card and the missing-assets notice, which use 4.
            _card->set_z_index(3);
            card = dynamic_cast<SavedPopup*>(_card.get());
        }
    }
    // Without the saved-item popup a press uses the picture at once.
    if (!card) {
        use_picture(id);
        return;
    }
    SavedItemInfo info;
    info.title = "IMPORTED ASSET";
    info.name = e->name.empty() ? "Imported" : e->name;
    const char* what = e->type == "fg" ? "Foreground" : e->is_prop() ? "Prop" : "Background";
    info.kind = std::string("Imported  -  Stage / ") + what;
    info.created = e->when;
    info.can_update = false;
    // The card can hang under another node and outlive this popup, so its handlers check this
    // reference before they use the popup. They carry a copy of the id instead of the entry
    // pointer, which a later change to the lists could make invalid.
    NodeRef<Node> self(this);
    info.on_apply = [this, self, id] {
        if (self.get()) use_picture(id);
    };
    info.on_delete = [this, self, id] {
        if (self.get()) ask_delete_picture(id);
    };
    info.on_rename = [this, self, id](const std::string& name) {
        if (!self.get()) return;
        // Kept under the id for later scans and also written to the listed entry, so the new name
        // shows without a rescan. The file keeps its name, and with it the id stays the same.
        model.names[id] = name;
        for (auto* list : {&model.imported_bgs, &model.imported_fgs, &model.imported_props})
            for (StageEntry& entry : *list)
                if (entry.id == id) entry.name = name;
        _save_config();
        refresh();
    };
    // The id of an import is also its stored path, so it can be loaded directly.
    info.preview = _load_picture(id);
    if (Node* p = card->parent()) p->move_child(card, INT_MAX);
    card->open(std::move(info));
    if (Control* c = _card.get()) _fit_card(*c);
}

// Stretches the dim sheets over the screen and centres the enlarged boxes. Positions are relative
// to the card, hence the card's own position is taken off each time.
void StagePopup::_fit_card(Control& card) {
    if (!_services) return;
    const ScreenFit& fit = _services->screen_fit();
    const Vector2 screen = fit.screen_size();
    const Vector2 origin = Vector2{} - fit.pad;
    for (const char* name : {"Dim", "Confirm/ConfirmDim"})
        if (auto* dim = dynamic_cast<Control*>(card.get_node(name)))
            dim->set_bounds(RectF(origin - card.rect().position, screen));
    for (const char* name : {"Panel", "Confirm/Box"})
        if (auto* box = dynamic_cast<Control*>(card.get_node(name))) {
            constexpr float GROW = 1.24f;
            const Vector2 own = box->size();
            const Vector2 size = own * GROW;
            // The bounds keep the unscaled size while the centring uses the scaled one. A box of
            // 1000 by 500 is drawn as 1240 by 620 and starts at 340, 230 on a 1920 by 1080 screen
            // without padding. Since the stored size never grows, calling this again does not
            // enlarge the box further.
            box->set_bounds(RectF(origin + (screen - size) * 0.5f - card.rect().position, own));
            // Scaling has to start from the top left corner, or the position worked out above
            // would no longer be centred.
            box->set_pivot({});
            box->set_scale({GROW, GROW});
        }
}

void StagePopup::ask_delete_picture(const std::string& id) {
    if (!find_imported(model, id)) return;
    // Only notes what is to be deleted and puts up the question. The file and the entry are
    // untouched at this point.
    model.ask(StageModel::Pending::Kind::PictureDelete, id);
    _show_confirm(true);
}

void StagePopup::_delete_picture(const std::string& id) {
    const StageEntry* e = find_imported(model, id);
    const std::optional<StoredPath> stored = Paths::parse_stored(id);
    // Three conditions must hold before a file is touched: the id is listed, it reads as a stored
    // path, and it belongs to one of the import kinds.
    if (!e || !stored || !StageImports::kind_of_path(id)) return;
    // The path is resolved against the player's folder, and no result counts as a failed deletion.
    const auto file = PathGuard::resolve(_user_root(), stored->relative);
    std::error_code ec;
    // A file that is already gone passes, so its leftover entry can still be cleared. Only a file
    // that exists and cannot be removed stops the deletion.
    if (!file || (std::filesystem::exists(*file, ec) && !std::filesystem::remove(*file, ec))) {
        // The entry stays while its file does: it would come back at the next start.
        if (StageOwner* owner = _stage_owner()) owner->_toast("Couldn't delete the picture");
        return;
    }
    // Copied because e points into the list that is about to lose this entry.
    const std::string type = e->type;
    std::vector<StageEntry>* list = model.imported_list(type);
    std::erase_if(*list, [&id](const StageEntry& x) { return x.id == id; });
    model.names.erase(id);
    if (type == "prop") {
        if (StageOwner* owner = _stage_owner()) owner->remove_stage_props(id);
    } else if (type == "fg") {
        // The stage changes only if this very picture is in use; deleting another one leaves the
        // foreground alone.
        if (model.fg == id) {
            model.fg.clear();
            _apply_foreground();
        }
    } else if (model.applied == id) {
        // Falls back to the first background in the model, so that list must not be empty.
        model.applied = model.backgrounds.front().id;
        _apply_background();
    }
    _drop_picture(id);
    refresh();
    _save_config();
}

}  // namespace pt
