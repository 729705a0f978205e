/*
 * Keeps a set of pose frames in step with one stage figure and draws a small picture for each
 * frame. setup() takes the figure, loads the frames into the shared model, puts the first one on
 * the figure and starts a task that fills in the pictures while the editor is already usable. The
 * overrides let the base editor reach the figure and its record, looking both up afresh at each
 * call because the figure can go away. Layer numbers are changed in a layer menu or in the
 * editor's own popup list, and either way they end up in the selected frame's pose.
 */
#include "game/collections/pose_adjust.hpp"

#include <algorithm>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/limb_layer_menu.hpp"
#include "game/collections/pose_editor_layout.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// Scale for the frame strip's pictures; the card picture is drawn by another routine and does not
// take it.
constexpr float FRAME_RIG_SCALE = 0.6f;

// Copies a list by its iterator pair into owned strings, which is the form open_menu_for() is
// handed.
std::vector<std::string> strings(auto list) {
    return {list.begin(), list.end()};
}

// The limbs' layer numbers as a frame holds them: every limb of the record that carries one
// and may be pinned by a pose.
Json record_layers(const Json& record) {
    Json zs = Json::object();
    for (const Json& item : get_array(record, "items")) {
        if (!StudioPose::pose_z_allowed(item)) continue;
        // A limb that yields no number gets no key at all, not a zero, so the frame does not claim
        // a layer for it.
        if (const auto z = StudioPose::layer_number(find_member(item, "custom_z")))
            zs[get_string(item, "unique_id")] = *z;
    }
    return zs;
}

// The node names given here are the ones _wire_fallback() and _build_layer_list() look up by path,
// so a rename has to be made in both places. The popup is a plain Panel, which is why
// _find_layer_menu() does not take it for a layer menu.
void build_layer_popup(Control& editor) {
    auto* popup = editor.make<Panel>("LayerPopup");
    popup->set_bounds(0, 0, PoseEditorLayout::WIDTH, PoseEditorLayout::HEIGHT);
    popup->set_box("panel", UIStyle::page_box());
    auto* scroll = popup->make<ScrollArea>("ScrollContainer");
    scroll->set_bounds(20, 20, 620, 680);
    auto* list = scroll->make<VBox>("ListContainer");
    list->separation = 8;
    list->h_flags.expand = true;
    // Node name first, then the caption the player sees.
    const std::pair<const char*, const char*> buttons[] = {
        {"SelectMulti", "Many"}, {"SelectOne", "One"},  {"ToTop", "Front"},
        {"MoveHigher", "Up"},    {"MoveLower", "Down"}, {"ToBottom", "Back"}};
    // The six buttons start at y 20, 124, 228, 332, 436 and 540, so the column ends at 630, clear
    // of the close button at 716.
    float y = 20;
    for (auto [name, text] : buttons) {
        auto* b = popup->make<Button>(name, text);
        b->set_bounds(660, y, 200, 90);
        b->set_font_size(28);
        y += 104;
    }
    auto* back = popup->make<Button>("LayerBack", "Close");
    back->set_bounds(320, 716, 240, 90);
    back->set_font_size(28);
}

}  // namespace

PoseAdjust::PoseAdjust(GameManager* game_manager) : PoseEditor("PoseAdjust", game_manager) {}

// The node tree is complete before the editor is handed out, because on_ready() and the wiring
// find their nodes by name. The caller owns the result.
std::unique_ptr<PoseAdjust> PoseAdjust::create(GameManager* game_manager) {
    auto editor = std::make_unique<PoseAdjust>(game_manager);
    PoseEditorLayout::build(*editor, true);
    build_layer_popup(*editor);
    return editor;
}

// The search passes false, so starting up never creates a menu. A menu found here is remembered
// and the popup's buttons then stay unwired.
void PoseAdjust::on_ready() {
    PoseEditor::on_ready();
    // Without a layer menu to be had at start the own popup serves as the limb list.
    if (!_find_layer_menu(false)) _wire_fallback();
}

// The button only announces the press; hiding the editor is left to whoever listens to the signal.
void PoseAdjust::_wire_extra() {
    _wiring.connect_node(get_node("Back"), &BaseButton::pressed, "back", *this,
                         [this] { back_requested.emit(); });
}

// ---- set-up ---------------------------------------------------------------------------

void PoseAdjust::setup(CharacterRig* rig, const Json& selected_pose) {
    // A figure without a working record changes nothing: the former figure, frames and selection
    // stay as they were.
    if (!StudioPose::pose_data_of(rig)) return;
    target_rig = NodeRef<CharacterRig>(rig);
    selected_limb_uid.clear();
    is_dragging_item = false;
    if (auto* toggle = dynamic_cast<BaseButton*>(get_node("DragToggle")))
        toggle->set_pressed(false, true);
    refresh_drag_label();
    _playing = false;
    if (auto* label = dynamic_cast<Label*>(get_node("SelectLimb/Label")))
        label->set_text(NO_LIMB_LABEL);

    // A value that is no object, or an empty one, counts as no pose: key and name become empty and
    // the figure's present pose is the single frame.
    const bool given = selected_pose.is_object() && !selected_pose.empty();
    const Json* key = given ? find_member(selected_pose, "key") : nullptr;
    model.editing_key = key ? as_string(*key) : std::string();
    const Json* frames = given ? find_member(selected_pose, "frames") : nullptr;
    // An item whose frames are missing, not a list or empty falls through to the captured pose.
    // Both branches therefore hand the model at least one frame, which frames[0] further down
    // relies on.
    if (frames && frames->is_array() && !frames->empty()) {
        const Json* speeds = find_member(selected_pose, "speeds");
        model.replace(*frames, speeds ? *speeds : Json::array());
    } else {
        // The pose is captured before apply_pose() runs below, so it is the one the figure had on
        // arrival.
        model.replace(Json::array({_capture()}), Json::array());
    }
    model.selected_frame = 0;
    model.frame_page = 0;
    StudioPose::apply_pose(rig, model.frames[0].pose);
    model.save_name = given ? get_string(selected_pose, "name") : std::string();
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput")))
        field->set_text(model.save_name);
    refresh_angle();
    refresh_strip();
    // Raising the number retires a picture task still running for an earlier setup(), which
    // compares it whenever it resumes.
    start_task(_build_pictures(++_setup_generation));
}

// Uses stored pictures first, then draws the missing ones one after another. A task that finds
// itself outdated leaves without clearing _building, because the newer task has set that flag for
// itself.
Task PoseAdjust::_build_pictures(std::uint64_t generation) {
    _building = true;
    const std::string key = model.editing_key;
    // Stored pictures are found by the frame's position under the key; a pose without a key has
    // none to read.
    if (!key.empty())
        for (PoseFrames::Frame& f : model.frames)
            f.picture = PoseFrameFiles::read(key, model.index_of(f.id));
    // Shows the stored pictures at once, before the slower drawing begins.
    refresh_strip();
    // The ids are noted beforehand because frames can be added, moved or removed during a wait. An
    // id still finds its frame then, where an index or an iterator might not.
    std::vector<std::uint64_t> ids;
    for (const PoseFrames::Frame& f : model.frames) ids.push_back(f.id);
    for (std::uint64_t id : ids) {
        if (generation != _setup_generation) co_return;  // a newer set-up builds its own
        const int i = model.index_of(id);
        // Skips a frame that has been removed meanwhile (index below 0) or that already has its
        // picture.
        if (i < 0 || model.frames[std::size_t(i)].picture) continue;
        const TextureRef made = co_await _frame_picture(model.frames[std::size_t(i)].pose);
        // The frame may have gone, or the frames been replaced, while it was drawn.
        if (generation != _setup_generation) co_return;
        // Stored by id, since the index found before the wait may no longer fit.
        model.set_picture(id, made);
    }
    // Reached only by the task of the latest setup().
    _building = false;
    refresh_strip();
}

// ---- the studio's side of the editor ------------------------------------------------------

CharacterRig* PoseAdjust::_figure() const {
    // A figure queued for deletion counts as gone although the reference still finds it. Callers
    // have to expect null.
    CharacterRig* rig = target_rig.get();
    return rig && !rig->is_queued_for_deletion() ? rig : nullptr;
}

// The pointer leads into the figure's own record, so it is fetched for each use and not kept
// across a wait.
Json* PoseAdjust::_record() {
    return StudioPose::pose_data_of(_figure());
}

void PoseAdjust::_apply_frame(const Json& pose) {
    if (CharacterRig* rig = _figure()) StudioPose::apply_pose(rig, pose);
}

Json PoseAdjust::_capture() {
    return StudioPose::capture_pose(_figure());
}

// Without a figure, a record or a scene tree the answer is an empty texture that is resolved
// already; left unresolved, it would keep _build_pictures() waiting for good.
PendingResult<TextureRef> PoseAdjust::_frame_picture(const Json& pose) {
    CharacterRig* rig = _figure();
    const Json* record = _record();
    if (!rig || !record || !tree()) {
        PendingResult<TextureRef> none;
        none.resolve({});
        return none;
    }
    return Mannequin::render_mannequin(this, rig, get_array(*record, "items"), pose,
                                       FRAME_RIG_SCALE);
}

// Without a host the message is dropped.
void PoseAdjust::_notice(const std::string& text) {
    if (host) host->pose_notice(text);
}

// Takes over the name as it stands in the field, while the category starts from the default at
// each opening.
void PoseAdjust::_prepare_save_popup() {
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput")))
        model.save_name = field->text();
    model.save_category = PoseFrames::DEFAULT_CATEGORY;
}

// From here on the frames belong to the stored key, until the next setup() or save replaces it.
void PoseAdjust::_saved(const std::string& key) {
    model.editing_key = key;
    if (auto* popup = dynamic_cast<Control*>(get_node("SavePopup"))) popup->set_shown(false);
}

// Answers false at once when there is nothing to draw from or the key gives no path.
PendingResult<bool> PoseAdjust::_card_picture(const std::string& key) {
    CharacterRig* rig = _figure();
    Json* record = _record();
    const std::string path = PoseThumbs::pose_thumb_path(key);
    if (!rig || !record || path.empty() || !tree()) {
        PendingResult<bool> none;
        none.resolve(false);
        return none;
    }
    // The card shows the first frame whichever one is selected, so the figure is put into it
    // before drawing and is still in it when this method returns.
    if (!model.frames.empty()) StudioPose::apply_pose(rig, model.frames[0].pose);
    return PoseThumbs::render_grey_pose_thumb(this, rig, *record, path);
}

// The layer menu can live under another node than the editor, so hiding the editor would not take
// it along.
void PoseAdjust::_on_shown_changed(bool shown) {
    PoseEditor::_on_shown_changed(shown);
    if (!shown) _close_layer_menu();
}

// ---- layers -------------------------------------------------------------------------------

Node* PoseAdjust::_layer_host() const {
    // Prefers the studio's own interface node, wherever it sits below the root, and otherwise
    // takes the editor's parent, which may be null.
    if (tree())
        if (Node* studio_ui = tree()->root()->find_child("StudioUI")) return studio_ui;
    return parent();
}

// Looks in a fixed order: the remembered menu, the editor's own LayerPopup if it is a layer menu,
// then one under the host node. Only with may_make is a new one created, and a find is remembered
// for later calls.
LayerMenuUI* PoseAdjust::_find_layer_menu(bool may_make) {
    if (LayerMenuUI* found = _layer_menu.get()) return found;
    LayerMenuUI* menu = dynamic_cast<LayerMenuUI*>(get_node("LayerPopup"));
    Node* host_node = _layer_host();
    if (!menu && host_node) menu = dynamic_cast<LayerMenuUI*>(host_node->get_node("LayerMenuUI"));
    if (!menu && may_make && host_node) {
        std::unique_ptr<Node> made =
            layer_menu_maker ? layer_menu_maker()
                             : std::unique_ptr<Node>(LayerMenuUI::create(game, nullptr));
        // A copy that is no layer menu is not used.
        if (dynamic_cast<LayerMenuUI*>(made.get())) {
            // Grouped and hidden before it joins the tree, so the new menu does not show until it
            // is opened.
            made->add_to_group("DockRight");
            if (Node2D* n = made->as_node2d()) n->hide();
            // The host node takes ownership. A rejected copy is still held by the local pointer
            // and is destroyed with it.
            menu = dynamic_cast<LayerMenuUI*>(host_node->add_child(std::move(made)));
        }
    }
    if (menu) _layer_menu = NodeRef<LayerMenuUI>(menu);
    return menu;
}

void PoseAdjust::_open_layers() {
    CharacterRig* rig = _figure();
    if (!rig) return;
    // Unlike the search at start, this one may create the menu; the popup list is the last resort.
    LayerMenuUI* menu = _find_layer_menu(true);
    if (!menu) {
        if (get_node("LayerPopup")) _open_fallback_list();
        return;
    }
    Json* record = _record();
    if (!record || !record->is_object()) return;
    // Hides the popup when another node serves as the menu, so the two lists are not up together.
    if (Node* own = get_node("LayerPopup"); own && own != menu)
        if (auto* c = dynamic_cast<Control*>(own)) c->set_shown(false);
    // INT_MAX asks for the last place among the siblings.
    if (Node* p = menu->parent()) p->move_child(menu, INT_MAX);
    // The menu may outlive the editor, so the callback holds a reference it can test and does
    // nothing once the editor is gone.
    NodeRef<PoseAdjust> me(this);
    menu->open_menu_for(
        rig, *record,
        [me] {
            if (PoseAdjust* e = me.get()) e->_on_layers_applied();
        },
        strings(StudioPose::LIMB_TYPES), strings(StudioPose::ARM_LAYER_TYPES));
}

// The menu passes no numbers along: they are read back from the working record. An index that fits
// no frame leaves the frames untouched.
void PoseAdjust::_on_layers_applied() {
    const Json* record = _record();
    if (!record || !model.valid(model.selected_frame)) return;
    StudioPose::set_frame_layers(model.frames[std::size_t(model.selected_frame)].pose,
                                 record_layers(*record));
}

// Looks only at the remembered menu, so closing never searches for one or creates one.
void PoseAdjust::_close_layer_menu() {
    LayerMenuUI* menu = _layer_menu.get();
    if (menu && menu->visible()) menu->close_menu();
}

// ---- the fallback layer list ----------------------------------------------------------------

void PoseAdjust::_wire_fallback() {
    if (!get_node("LayerPopup")) return;
    _fallback_wired = true;
    // The connection's label is made from the button's name, which keeps the seven apart.
    const auto on = [this](const char* name, std::function<void()> fn) {
        _wiring.connect_node(get_node(std::string("LayerPopup/") + name), &BaseButton::pressed,
                             std::string("layer_") + name, *this, std::move(fn));
    };
    on("SelectMulti", [this] { _set_layer_mode("multi"); });
    on("SelectOne", [this] { _set_layer_mode("one"); });
    // The order runs front first, so -1 moves towards index 0 and the front, and 1 towards the
    // back. The handlers read order and selection when pressed, not when wired.
    on("MoveHigher",
       [this] { _commit_layer_order(LimbLayerMenu::move(_layer_order, _layer_sel, -1)); });
    on("MoveLower",
       [this] { _commit_layer_order(LimbLayerMenu::move(_layer_order, _layer_sel, 1)); });
    on("ToTop", [this] { _commit_layer_order(LimbLayerMenu::to_top(_layer_order, _layer_sel)); });
    on("ToBottom",
       [this] { _commit_layer_order(LimbLayerMenu::to_bottom(_layer_order, _layer_sel)); });
    on("LayerBack", [this] {
        if (auto* c = dynamic_cast<Control*>(get_node("LayerPopup"))) c->set_shown(false);
    });
}

// Each opening reads the order from the figure again and drops the old selection, while the
// one-or-many mode is kept from last time.
void PoseAdjust::_open_fallback_list() {
    _layer_order = LimbLayerMenu::order_for(_figure());
    _layer_sel.clear();
    if (Node* popup = get_node("LayerPopup")) {
        popup->parent()->move_child(popup, INT_MAX);
        if (auto* c = dynamic_cast<Control*>(popup)) c->set_shown(true);
    }
    _build_layer_list();
}

// Called again after each change of order, selection or mode, so the rows and the two mode buttons
// follow the state instead of being patched one by one.
void PoseAdjust::_build_layer_list() {
    NodeRef<PoseAdjust> me(this);
    LimbLayerMenu::build(
        dynamic_cast<Control*>(get_node("LayerPopup/ScrollContainer/ListContainer")), _layer_order,
        _layer_sel,
        [me](const std::string& uid) {
            if (PoseAdjust* e = me.get()) e->_on_layer_row_picked(uid);
        },
        layer_row_width, layer_row_height, layer_row_font);
    // The button of the active mode is shown in full colour, the other dimmed to 0.6.
    for (auto [name, mode] : {std::pair{"SelectMulti", "multi"}, std::pair{"SelectOne", "one"}})
        if (auto* b = dynamic_cast<Control*>(get_node(std::string("LayerPopup/") + name)))
            b->set_modulate(_layer_select_mode == mode ? Color::white() : MODE_OFF);
}

// A second click takes a row out again. With a selected, clicking b gives b alone in "one" mode
// and both a and b in "multi".
void PoseAdjust::_on_layer_row_picked(const std::string& uid) {
    if (_layer_sel.count(uid)) {
        _layer_sel.erase(uid);
    } else {
        if (_layer_select_mode == "one") _layer_sel.clear();
        _layer_sel.insert(uid);
    }
    _build_layer_list();
}

void PoseAdjust::_set_layer_mode(const std::string& mode) {
    _layer_select_mode = mode;
    // Going to "one" trims a larger selection: with the order a, b, c and b and c selected, b
    // remains. An empty or single selection stays as it is.
    if (mode == "one" && _layer_sel.size() > 1) {
        // The selected row nearest the front stays.
        for (const std::string& uid : _layer_order)
            if (_layer_sel.count(uid)) {
                _layer_sel = {uid};
                break;
            }
    }
    _build_layer_list();
}

void PoseAdjust::_commit_layer_order(const std::vector<std::string>& order) {
    // A move that changes nothing, such as sending the front limb to the front, ends here with no
    // write and no redraw.
    if (order == _layer_order) return;
    _layer_order = order;
    // Writes the record first; the numbers it answers then go into the selected frame, so the
    // figure and the frame agree.
    const Json zs = LimbLayerMenu::apply_order(_figure(), order, game);
    if (model.valid(model.selected_frame))
        StudioPose::set_frame_layers(model.frames[std::size_t(model.selected_frame)].pose, zs);
    _build_layer_list();
}

// ---- a test screen: the editor on slot 1's character ------------------------------------------

namespace {

// Waits for on_ready() because setup() needs both the figure and the editor in place. The empty
// object makes it start from the figure's present pose.
class PoseAdjustTestScreen : public Node2D {
    PT_NODE_COPY(PoseAdjustTestScreen)
public:
    PoseAdjustTestScreen() : Node2D("PoseAdjustTest") {}

protected:
    void on_ready() override {
        auto* rig = dynamic_cast<CharacterRig*>(get_node("Character"));
        auto* editor = dynamic_cast<PoseAdjust*>(get_node("UI/PoseAdjust"));
        if (rig && editor) editor->setup(rig, Json::object());
    }
};

std::unique_ptr<Node> build_test_screen(ScreenContext& context) {
    auto root = std::make_unique<PoseAdjustTestScreen>();
    // Without services the screen still opens, with a null game and an empty record.
    GameManager* game = context.has_services() ? &context.services().game() : nullptr;
    CharacterRig* rig = root->add(FigureScene::load("Character"));
    rig->set_position({540, 560});
    Json record = game ? game->peek_slot(1) : Json::object();
    // The figure needs a record before the editor starts, since setup() turns away one without it.
    // An unusable slot gives an empty object.
    rig->set_key("pose_data", JsonValue{record.is_object() ? record : Json::object()});
    if (Json* data = StudioPose::pose_data_of(rig)) rig->apply_data(*data);
    auto* ui = root->make<CanvasLayer>("UI", 1);
    ui->set_design_space(true);
    ui->add(PoseAdjust::create(game));
    return root;
}

}  // namespace

void register_pose_adjust_test_screen(ScreenRegistry& registry) {
    registry.add(PoseAdjust::TEST_PATH, &build_test_screen);
}

}  // namespace pt
