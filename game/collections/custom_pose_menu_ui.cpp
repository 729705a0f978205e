/*
 * Adapts the shared PoseEditor to the customiser's character. Edits go into the game's current
 * character record, the figure is redrawn from that record, and the slot is saved through
 * _record_changed. Whatever needs the figure, a snapshot, a notice or a drawing node goes through
 * a PoseEditorHost, which is either the one assigned to host or the editor itself answering from
 * the sibling MenuUI. On entering the tree the editor also registers an operation that lets MenuUI
 * load an existing custom pose into it.
 */
#include "game/collections/custom_pose_menu_ui.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/pose_editor_layout.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

std::vector<std::string> strings(auto list) {
    return {list.begin(), list.end()};
}

}  // namespace

CustomPoseMenuUI::CustomPoseMenuUI(GameManager* game_manager)
    : PoseEditor("CustomPoseMenuUI", game_manager) {}

CustomPoseMenuUI::~CustomPoseMenuUI() = default;

std::unique_ptr<CustomPoseMenuUI> CustomPoseMenuUI::create(GameManager* game_manager) {
    auto editor = std::make_unique<CustomPoseMenuUI>(game_manager);
    PoseEditorLayout::build(*editor, false);
    return editor;
}

// Without services the panel is still built with all its controls, but with a null game, so the
// methods that need the record do nothing or return an empty value.
std::unique_ptr<Node> CustomPoseMenuUI::build(ScreenContext& context) {
    if (!context.has_services()) return create(nullptr);
    return create(&context.services().game());
}

// An assigned host wins and is not owned here; otherwise the editor is its own host, so the result
// is never null. The cast is needed because this method is const while the host interface is not.
PoseEditorHost* CustomPoseMenuUI::_host() const {
    if (host) return host;
    return const_cast<CustomPoseMenuUI*>(this);
}

// Looked up afresh on every call, so no pointer to the sibling is kept that could outlive it. The
// result is null when the editor stands without a MenuUI beside it.
MenuUI* CustomPoseMenuUI::_menu() const {
    return dynamic_cast<MenuUI*>(get_node("../MenuUI"));
}

CharacterRig* CustomPoseMenuUI::host_figure() {
    MenuUI* m = _menu();
    return m ? m->figure() : nullptr;
}

void CustomPoseMenuUI::host_stop_animation() {
    if (MenuUI* m = _menu()) m->_stop_animation();
}

PendingResult<TextureRef> CustomPoseMenuUI::host_body_snapshot() {
    if (MenuUI* m = _menu()) return m->render_pose_body_snapshot();
    PendingResult<TextureRef> none;
    none.resolve({});
    return none;
}

void CustomPoseMenuUI::host_notice(const std::string& text) {
    if (MenuUI* m = _menu()) m->_notice_toast(text);
}

Node* CustomPoseMenuUI::host_picture_node() {
    MenuUI* m = _menu();
    return m ? &m->_picture_host() : nullptr;
}

void CustomPoseMenuUI::on_ready() {
    // Done before the base class gets ready, so the button already has its boxes when the shared
    // set-up runs.
    _dress_layer_button();
    PoseEditor::on_ready();
}

void CustomPoseMenuUI::_dress_layer_button() {
    auto* b = dynamic_cast<Button*>(get_node("LayerBtn"));
    // A button that brings its own normal box keeps its whole look; none of the four states is
    // replaced then.
    if (!b || b->has_own_box("button.normal")) return;
    const auto look = [](Color fill) {
        return FlatBox().fill(fill).border(4, UIStyle::INK).radius(16);
    };
    b->set_box("button.normal", look(LAYER_FILL));
    b->set_box("button.focus", look(LAYER_FILL));
    b->set_box("button.hover", look(LAYER_HOVER));
    b->set_box("button.pressed", look(LAYER_PRESSED));
}

void CustomPoseMenuUI::on_enter_tree() {
    PoseEditor::on_enter_tree();
    if (MenuUI* m = _menu()) hook_into(*m);
}

void CustomPoseMenuUI::hook_into(MenuUI& menu) {
    // The node can enter the tree more than once, and without this flag each entry would register
    // the operation again.
    if (_hooked) return;
    _hooked = true;
    NodeRef<CustomPoseMenuUI> me(this);
    NodeRef<MenuUI> from(&menu);
    // Both nodes are held by NodeRef and checked at call time, since either may be gone by then.
    // The key is also read at that moment, so the operation loads whichever pose the menu is
    // editing when it is called.
    menu.add_extension(LOAD_POSE_OP, [me, from] {
        CustomPoseMenuUI* e = me.get();
        MenuUI* m = from.get();
        if (e && m) e->load_pose(m->_editing_pose_key);
    });
}

void CustomPoseMenuUI::load_pose(const std::string& key) {
    if (!game) return;
    // The model asks the callback for each stored frame picture by index. If the load fails, the
    // method returns before the name field, category buttons or strip are touched.
    const bool loaded = model.load(game->custom_poses, key,
                                   [&key](int index) { return PoseFrameFiles::read(key, index); });
    if (!loaded) return;
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput")))
        field->set_text(model.save_name);
    refresh_category_buttons();
    refresh_strip();
}

PendingResult<bool> CustomPoseMenuUI::_save_thumb(const std::string& key) {
    PoseEditorHost* h = _host();
    CharacterRig* fig = h ? h->host_figure() : nullptr;
    Node* picture_node = h ? h->host_picture_node() : nullptr;
    const std::string path = PoseThumbs::pose_thumb_path(key);
    // Every missing piece, including an empty card path, ends in an already resolved false, so a
    // caller waiting for the result always gets an answer.
    if (!fig || !picture_node || !game || path.empty()) {
        PendingResult<bool> none;
        none.resolve(false);
        return none;
    }
    return PoseThumbs::render_grey_pose_thumb(picture_node, fig, game->current_character_data,
                                              path);
}

// ---- the customiser's side of the editor ------------------------------------------------

CharacterRig* CustomPoseMenuUI::_figure() const {
    PoseEditorHost* h = _host();
    return h ? h->host_figure() : nullptr;
}

Json* CustomPoseMenuUI::_record() {
    return game ? &game->current_character_data : nullptr;
}

void CustomPoseMenuUI::_record_changed() {
    if (game) game->save_current_slot();
}

void CustomPoseMenuUI::_stop_saved_animation() {
    if (PoseEditorHost* h = _host()) h->host_stop_animation();
}

// The pose is written into the record first and the figure is then redrawn from the whole record,
// which keeps the two in step. Nothing is saved here; that is left to _record_changed.
void CustomPoseMenuUI::_apply_frame(const Json& pose) {
    if (!game) return;
    game->apply_pose_to_character(pose);
    if (CharacterRig* fig = _figure()) fig->apply_data(game->current_character_data);
}

Json CustomPoseMenuUI::_capture() {
    return game ? StudioPose::pose_of_data(game->current_character_data) : Json::object();
}

// The pose argument is ignored: the snapshot shows the figure as it currently stands, so a frame
// must be applied before its picture is asked for.
PendingResult<TextureRef> CustomPoseMenuUI::_frame_picture(const Json&) {
    if (PoseEditorHost* h = _host()) return h->host_body_snapshot();
    PendingResult<TextureRef> none;
    none.resolve({});
    return none;
}

void CustomPoseMenuUI::_open_layers() {
    // The saved animation is stopped before the layer menu opens, even if no LayerMenuUI is found
    // beside the editor.
    _stop_saved_animation();
    if (auto* layers = dynamic_cast<LayerMenuUI*>(get_node("../LayerMenuUI")))
        layers->open_menu(strings(StudioPose::LIMB_TYPES), strings(StudioPose::ARM_LAYER_TYPES));
}

void CustomPoseMenuUI::_notice(const std::string& text) {
    if (PoseEditorHost* h = _host()) h->host_notice(text);
}

// While an existing pose is being edited, the name and category that load_pose brought in are
// kept. With an empty editing key the popup starts with no name and the default category.
void CustomPoseMenuUI::_prepare_save_popup() {
    if (!model.editing_key.empty()) return;
    model.save_name.clear();
    model.save_category = PoseFrames::DEFAULT_CATEGORY;
}

PendingResult<bool> CustomPoseMenuUI::_card_picture(const std::string& key) {
    return _save_thumb(key);
}

// Returns the editor to an empty state once the card is done. The editing key must be cleared too,
// or the next save would still count as an edit of the old pose; the strip is refreshed last so
// that it shows the emptied model.
void CustomPoseMenuUI::_after_card(const std::string&) {
    if (auto* popup = dynamic_cast<Control*>(get_node("SavePopup"))) popup->set_shown(false);
    model.clear();
    model.editing_key.clear();
    model.save_name.clear();
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput"))) field->set_text("");
    refresh_strip();
}

}  // namespace pt
