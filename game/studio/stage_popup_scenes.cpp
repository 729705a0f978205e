// Saved scenes: the list file, the thumbnails, the scene card, the missing-assets notice, and
// saving, updating, using and deleting a scene.
#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/collection_file.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/stage_owner.hpp"
#include "game/studio/stage_popup.hpp"

#include <climits>

namespace pt {

namespace {

constexpr Color DIM{0, 0, 0, 0.55f};
// Green goes with using and confirming, orange with updating, and red with deleting.
constexpr Color GREEN{0.30f, 0.69f, 0.38f, 1};
constexpr Color ORANGE{0.95f, 0.60f, 0.22f, 1};
constexpr Color RED{0.86f, 0.27f, 0.27f, 1};
constexpr Color CHIP{0.20f, 0.22f, 0.36f, 0.96f};

Button* coloured_button(Control* parent, const char* name, const char* text, Color fill) {
    auto* b = parent->make<Button>(name, text);
    FlatBox box;
    box.fill(fill).radius(14);
    // The three states share one box, so the button keeps its colour while it is hovered or
    // pressed.
    for (const char* look : {"button.normal", "button.hover", "button.pressed"})
        b->set_box(look, box);
    if (auto font = UIStyle::font()) b->set_font(font);
    b->set_font_size(28);
    b->set_colour("font.normal", Color::white());
    return b;
}

// The dark rounded panel of the scene card and the notice, centred on its layer.
Panel* centred_chip(Control* layer, Vector2 size) {
    auto* panel = layer->make<Panel>("Panel");
    FlatBox chip;
    chip.fill(CHIP).radius(24);
    panel->set_box("panel", chip);
    // Reads the layer's size, so the layer needs its bounds first, which _make_overlay sees to. On
    // a layer of 1920 by 1080 the 640 by 520 scene card starts at 640, 280.
    panel->set_bounds(RectF((layer->size() - size) * 0.5f, size));
    return panel;
}

Label* white_label(Control* parent, const char* name, const std::string& text, int size) {
    auto* l = parent->make<Label>(name, text);
    l->set_font_size(size);
    if (auto font = UIStyle::font()) l->set_font(font);
    l->text_colour = Color::white();
    l->halign = HAlign::Center;
    l->valign = VAlign::Center;
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

}  // namespace

// The one place that joins the root and the file name, so reading and writing use the same path.
std::filesystem::path scenes_file(const std::filesystem::path& root) {
    return root / StagePopup::SCENES_FILE;
}

// Loads the saved scenes into the model and then refreshes what the model derives from them.
// Calling it again replaces the file object and reads the list afresh.
void StagePopup::_read_scenes() {
    if (!_services) return;
    _scenes_file = std::make_unique<CollectionFile>(
        scenes_file(_user_root()), CollectionFile::Shape::Object, JsonStyle::Compact);
    model.scenes.load(_scenes_file->read());
    model.refresh_saved();
}

bool StagePopup::_write_scenes() {
    if (!_services) return false;
    // Saving also works when nothing has been read yet. The shape and style have to match those in
    // _read_scenes, as both describe the same file.
    if (!_scenes_file)
        _scenes_file = std::make_unique<CollectionFile>(
            scenes_file(_user_root()), CollectionFile::Shape::Object, JsonStyle::Compact);
    return _scenes_file->save(model.scenes.document());
}

// ---- saving and updating ------------------------------------------------------------------------

void StagePopup::save_new_scene() {
    StageOwner* owner = _stage_owner();
    // Tested first, so a full list brings its message at once and no picture is taken for a scene
    // that could not be added.
    if (model.scenes.full()) {
        if (owner) owner->_toast("Saved scenes are full");
        return;
    }
    // A second press while a capture is running is ignored; two at once would both hide and
    // restore the same controls.
    if (!owner || _capturing) return;
    const std::string id = model.scenes.new_id([] { return new_collection_id("sc"); });
    start_task(_capture_thumbnail(id, false));
}

void StagePopup::update_scene(const std::string& id) {
    if (!_stage_owner() || _capturing || !model.scenes.has_id(id)) return;
    start_task(_capture_thumbnail(id, true));
}

// Hides the interface, reads one drawn frame, restores the interface and hands the picture to
// _finish_scene. The id is taken by value because the task goes on after its caller has returned,
// when a reference could point to nothing.
Task StagePopup::_capture_thumbnail(std::string id, bool update) {
    _capturing = true;
    Files::make_folders(_user_root() / SCENES_DIR);
    // References rather than pointers, since a node may be freed during the waits below. Only
    // nodes that were visible are noted, so those hidden beforehand stay hidden afterwards.
    std::vector<NodeRef<Node>> hidden;
    const auto hide = [&hidden](Node* n) {
        Node2D* node = n ? n->as_node2d() : nullptr;
        // A canvas layer has a visibility of its own, so it is dealt with separately from the 2D
        // nodes.
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) {
            if (!layer->visible()) return;
            layer->set_visible(false);
            hidden.emplace_back(n);
            return;
        }
        if (!node || !node->visible()) return;
        node->hide();
        hidden.emplace_back(n);
    };
    hide(this);
    if (StageOwner* owner = _stage_owner())
        for (Node* n : owner->_thumbnail_hidden()) hide(n);
    // Hiding takes effect only once a frame is drawn without these nodes, so the reading has to
    // wait.
    co_await wait_frames(2);
    PendingResult<Image> frame;
    if (FrameReader* reader = FrameReader::of(tree()))
        reader->read_next_frame([frame](Image image) { frame.resolve(std::move(image)); });
    else
        frame.resolve(Image());
    Image screen = co_await frame;
    // Restored before the scene is stored, so the player has the interface back whatever the
    // outcome of the save.
    for (auto& ref : hidden) {
        Node* n = ref.get();
        if (auto* layer = dynamic_cast<CanvasLayer*>(n))
            layer->set_visible(true);
        else if (Node2D* node = n ? n->as_node2d() : nullptr)
            node->show();
    }
    _capturing = false;
    _finish_scene(id, update, std::move(screen));
}

// Writes the thumbnail, puts the scene into the list and then saves the list. Without a stage
// owner there is nothing to take the snapshot from, and it stops before the first step.
void StagePopup::_finish_scene(const std::string& id, bool update, Image screen) {
    StageOwner* owner = _stage_owner();
    if (!owner) return;
    // The id becomes part of a file name, so it has to pass this test first. A scene whose id does
    // not pass is still saved, only without a thumbnail.
    if (SavedScenes::thumbnail_id(id)) {
        const Image thumb = SavedScenes::thumbnail(screen);
        if (!thumb.empty()) save_png(thumb, _user_root() / SCENES_DIR / (id + ".png"));
        // An update writes over the same file name, so the picture loaded earlier has to go or the
        // old view would stay on show.
        _drop_picture(
            Paths::make_stored(Folder::User, std::string(SCENES_DIR) + "/" + id + ".png"));
    }
    Json data = owner->_scene_snapshot();
    // The owner's snapshot does not carry the popup's own choices, so they are added under "stage"
    // before the data is moved into the list.
    data["stage"] = model.stage_state();
    bool ok = false;
    if (update) {
        ok = model.scenes.update(id, now(), std::move(data));
    } else {
        ok = model.scenes.add_first(id, now(), std::move(data));
    }
    // The list did not take the scene, so there is nothing to write or announce.
    if (!ok) return;
    model.refresh_saved();
    // The change stays in the list for the next write when this one fails.
    const bool written = _write_scenes();
    refresh();
    if (!written)
        owner->_toast("Couldn't save the scene - storage may be full");
    else
        owner->_toast(update ? "Scene updated" : "Scene saved");
}

// ---- deleting -----------------------------------------------------------------------------------

void StagePopup::ask_delete_scene(const std::string& id) {
    if (!model.scenes.has_id(id)) return;
    model.ask(StageModel::Pending::Kind::SceneDelete, id);
    _show_confirm(true);
}

void StagePopup::_delete_scene(const std::string& id) {
    // An id that is not in the list ends here, with no file touched and no message shown.
    if (!model.scenes.remove(id)) return;
    if (SavedScenes::thumbnail_id(id)) {
        // With an error code the removal does not throw, so a thumbnail that is missing or locked
        // does not stop the rest.
        std::error_code ec;
        std::filesystem::remove(_user_root() / SCENES_DIR / (id + ".png"), ec);
        _drop_picture(
            Paths::make_stored(Folder::User, std::string(SCENES_DIR) + "/" + id + ".png"));
    }
    model.refresh_saved();
    _write_scenes();
    refresh();
    if (StageOwner* owner = _stage_owner()) owner->_toast("Scene deleted");
}

// ---- the card, the notice, using a scene --------------------------------------------------------

void StagePopup::_close_overlay() {
    // Freed later rather than at once: the buttons on the overlay call this from their own
    // handlers, which still use their captured id afterwards.
    if (Control* o = _overlay.get()) o->queue_free();
    _overlay.reset();
}

// Makes a dimmed layer over the whole screen and returns it for the caller to fill. An earlier
// overlay is closed first, so there is one at a time.
Control* StagePopup::_make_overlay(const char* name, bool closes_on_press) {
    _close_overlay();
    Node* owner = _owner();
    Node* under = owner ? owner->get_node("CanvasLayer/StudioUI") : nullptr;
    auto* parent = dynamic_cast<Control*>(under);
    // Without the studio's UI layer the overlay hangs under the popup itself.
    if (!parent) parent = this;
    auto* layer = parent->make<Control>(name);
    layer->set_z_index(4);
    const ScreenFit* fit = _services ? &_services->screen_fit() : nullptr;
    // Without services the design size stands in for the screen, with no padding to take off.
    const Vector2 screen = fit ? fit->screen_size() : ScreenFit::BASE;
    const Vector2 origin = fit ? Vector2{} - fit->pad : Vector2{};
    layer->set_bounds(RectF(origin, screen));
    auto* dim = layer->make<ColorRect>("Dim", DIM);
    dim->set_preset(LayoutPreset::FullRect);
    dim->set_mouse_filter(MouseFilter::Stop);
    // The scene card closes on a press beside it. The missing-assets notice does not, because its
    // OK button is what loads the scene.
    if (closes_on_press)
        _wiring.connect_node(dim, &Control::gui_input, "", *this, [this](InputEvent& e) {
            if (e.type == InputType::PointerDown) {
                // Marked as handled, so the press that closes the overlay does nothing else.
                e.handled = true;
                _close_overlay();
            }
        });
    _overlay = layer;
    return layer;
}

void StagePopup::open_scene_card(const std::string& id) {
    const auto index = model.scenes.find(id);
    // The scene may have been deleted since the grid was drawn.
    if (!index) return;
    const Json& scene = model.scenes.scene(*index);
    const Vector2 size{640, 520};
    Panel* panel = centred_chip(_make_overlay("SceneCard", true), size);
    auto* thumb = panel->make<Picture>("Thumb");
    thumb->set_bounds(30, 30, size.x - 60, 280);
    thumb->stretch = StretchMode::KeepAspectCentered;
    thumb->set_mouse_filter(MouseFilter::Ignore);
    if (SavedScenes::thumbnail_id(id))
        thumb->texture = _load_picture(
            Paths::make_stored(Folder::User, std::string(SCENES_DIR) + "/" + id + ".png"));
    white_label(panel, "Date", SavedScenes::date_text(SavedScenes::when_of(scene)), 26)
        ->set_bounds(30, 320, size.x - 60, 50);
    // Two margins of 30 and two gaps of 20 leave 540 of the 640, so each button is 180 wide. They
    // start at 30, 230 and 430, and the last ends at 610.
    const float w = (size.x - 60 - 2 * 20) / 3;
    auto* use = coloured_button(panel, "UseBtn", "USE", GREEN);
    use->set_bounds(30, 400, w, 84);
    auto* update = coloured_button(panel, "UpdateBtn", "UPDATE", ORANGE);
    update->set_bounds(30 + w + 20, 400, w, 84);
    auto* del = coloured_button(panel, "DeleteBtn", "DELETE", RED);
    del->set_bounds(30 + 2 * (w + 20), 400, w, 84);
    // Each of the three closes the card before it acts. What follows may hide the interface for a
    // capture, ask a question or open another overlay, and the card should not be in its way.
    use->pressed.connect(this, [this, id] {
        _close_overlay();
        use_scene(id);
    });
    update->pressed.connect(this, [this, id] {
        _close_overlay();
        update_scene(id);
    });
    del->pressed.connect(this, [this, id] {
        _close_overlay();
        ask_delete_scene(id);
    });
}

void StagePopup::use_scene(const std::string& id) {
    const auto index = model.scenes.find(id);
    if (!index) return;
    const Json data = get_object(model.scenes.scene(*index), "data");
    // A scene with its assets complete loads straight away; otherwise the player is told first and
    // the loading waits for OK.
    if (!scene_assets_missing(data)) {
        _load_scene_now(id);
        return;
    }
    const Vector2 size{820, 330};
    Panel* panel = centred_chip(_make_overlay("MissingAssets", false), size);
    white_label(panel, "Line1", "Some assets in this scene were deleted.", 30)
        ->set_bounds(20, 30, size.x - 40, 60);
    white_label(panel, "Line2", "It will load without them.", 26)
        ->set_bounds(20, 100, size.x - 40, 50);
    auto* ok = coloured_button(panel, "OkBtn", "OK", GREEN);
    ok->set_bounds((size.x - 240) * 0.5f, 200, 240, 90);
    ok->pressed.connect(this, [this, id] {
        _close_overlay();
        _load_scene_now(id);
    });
}

void StagePopup::_load_scene_now(const std::string& id) {
    // Looked up again by id, because the list may have changed while the notice was open and an
    // old index could point to another scene.
    const auto index = model.scenes.find(id);
    StageOwner* owner = _stage_owner();
    if (!index || !owner) return;
    // The owner restores the scene from its data object, and only then does the popup close.
    owner->load_saved_scene(get_object(model.scenes.scene(*index), "data"));
    close();
}

}  // namespace pt
