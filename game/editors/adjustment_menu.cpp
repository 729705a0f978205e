/*
 * Runs the adjust panel: buttons, typed text, a dial and free dragging become changes to scene
 * nodes, which end up in the character record or are announced through an import callback. Opening
 * by uid works on the figure's linked nodes, and opening for import works on the nodes handed in,
 * with their vertical shear kept in _import_vskew. Button, angle and dial steps pass through
 * _apply_modification, which copies nodes into plain pieces, runs the adjust arithmetic and copies
 * them back, while _drag_motion moves nodes directly. For drags, _pending_history holds the undo
 * snapshot back until the first motion, and saving waits for the end.
 */
#include "game/editors/adjustment_menu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/signal_bus.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {
namespace {

constexpr double DEG = std::numbers::pi / 180.0;

std::string text_of(const Json& obj, const char* key) {
    if (!obj.is_object()) return {};
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool flag_of(const Json& obj, const char* key) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() && it->get<bool>();
}

// A missing, non-numeric or non-finite value reads as 0, which keeps a damaged record from putting
// NaN into the shear arithmetic.
float real_of(const Json& obj, const char* key) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0.0f;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

// A press on one of these kinds belongs to the control itself and must not start an item drag.
bool is_range_or_field(UiKind k) {
    return k == UiKind::Button || k == UiKind::Range || k == UiKind::LineEdit;
}

// The readout labels: key, label names.
const std::vector<std::pair<std::string, std::vector<std::string>>>& readout_nodes() {
    // Scale and skew texts each go to two labels; a label that is not in the scene is passed over
    // by _set_readouts.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"scale_x", {"ReadoutScaleX", "ReadoutScaleX2"}},
        {"scale_y", {"ReadoutScaleY", "ReadoutScaleY2"}},
        {"skew_h", {"ReadoutSkewH", "ReadoutSkewH2"}},
        {"skew_v", {"ReadoutSkewV", "ReadoutSkewV2"}},
        {"pos", {"ReadoutPos"}},
    };
    return table;
}

}  // namespace

AdjustmentMenu::AdjustmentMenu(Services services, std::string name)
    : Control(std::move(name)), _services(services) {}

// The mode is worked out from the references and not stored, so clearing them is what puts the
// panel back in record mode. A group counts as long as one of its references is set.
bool AdjustmentMenu::is_import_mode() const {
    if (_import_target) return true;
    return std::any_of(_import_targets.begin(), _import_targets.end(),
                       [](const NodeRef<Node2D>& r) { return bool(r); });
}

// ---- life ----

void AdjustmentMenu::on_enter_tree() {
    // The signal connection outlives on_exit_tree, so the test keeps a panel that enters the tree
    // again from opening twice per request. The input listener is stopped on exit and has to be
    // started on each entry.
    if (SignalBus* bus = _services.signals;
        bus && !bus->adjustment_requested.is_connected(_request_id)) {
        _request_id = bus->adjustment_requested.connect(
            this, [this](const std::string& uid) { open_for_item(uid); });
    }
    _input.listen(*this, [this](InputEvent& ev) { _before_controls(ev); });
    set_process(true);
}

void AdjustmentMenu::on_exit_tree() {
    _input.stop();
}

void AdjustmentMenu::on_ready() {
    _wire();
    if (LineEdit* f = _strength_field()) f->set_text(std::to_string(strength_value));
    // Showing and hiding both commit a running drag and switch drag mode off, so the mode does not
    // carry over from one opening to the next. The notice is cleared on hiding only.
    visibility_changed.connect(this, [this] {
        _end_item_drag(true);
        _drag_toggle_on = false;
        if (auto* t = dynamic_cast<BaseButton*>(find_child("Drag Toggle")))
            t->set_pressed(false, true);
        if (!visible()) _clear_notice();
    });
    // Hidden last, after the handler above is connected, so this first hide may already run it.
    set_shown(false);
}

void AdjustmentMenu::_wire() {
    const auto button = [this](const char* name, std::function<void()> fn) {
        _wiring.connect(this, name, &BaseButton::pressed, name, this, std::move(fn));
    };
    // Screen y grows downwards, so up is -1. Diagonals use the full strength on both axes: at
    // strength 10, MoveNW shifts by (-10, -10).
    button("MoveUp", [this] { _on_move({0, -1}); });
    button("MoveDown", [this] { _on_move({0, 1}); });
    button("MoveLeft", [this] { _on_move({-1, 0}); });
    button("MoveRight", [this] { _on_move({1, 0}); });
    button("MoveNW", [this] { _on_move({-1, -1}); });
    button("MoveNE", [this] { _on_move({1, -1}); });
    button("MoveSW", [this] { _on_move({-1, 1}); });
    button("MoveSE", [this] { _on_move({1, 1}); });
    button("RotateLeft", [this] { _on_rotate(-1); });
    button("RotateRight", [this] { _on_rotate(1); });
    button("ScaleUp", [this] { _on_scale(AdjustKind::ScaleAll, 1); });
    button("ScaleDown", [this] { _on_scale(AdjustKind::ScaleAll, -1); });
    button("ScaleXUp", [this] { _on_scale(AdjustKind::ScaleX, 1); });
    button("ScaleXDown", [this] { _on_scale(AdjustKind::ScaleX, -1); });
    button("ScaleYUp", [this] { _on_scale(AdjustKind::ScaleY, 1); });
    button("ScaleYDown", [this] { _on_scale(AdjustKind::ScaleY, -1); });
    button("FlipH", [this] { _apply_modification(AdjustKind::FlipX, {}); });
    button("FlipV", [this] { _apply_modification(AdjustKind::FlipY, {}); });
    button("SkewHRight", [this] { _on_skew(AdjustKind::SkewH, 1); });
    button("SkewHLeft", [this] { _on_skew(AdjustKind::SkewH, -1); });
    button("SkewVDown", [this] { _on_skew(AdjustKind::SkewV, 1); });
    button("SkewVUp", [this] { _on_skew(AdjustKind::SkewV, -1); });
    button("Reset", [this] { _apply_modification(AdjustKind::Reset, {}); });
    button("CloseButton", [this] { _on_close_pressed(); });
    _wiring.connect(this, "Drag Toggle", &BaseButton::pressed, "drag", this,
                    [this] { _on_drag_toggle_pressed(); });
    _wiring.connect(this, "AngleBox/AngleValue", &LineEdit::text_submitted, "angle", this,
                    [this](std::string t) { _on_angle_submitted(t); });
    // The ring and the stick share one handler, which measures the angle from the ring's centre
    // whichever of them got the event.
    for (const char* dial : {"Rotatecircle", "RotateStick"}) {
        _wiring.connect(this, dial, &Control::gui_input, dial, this,
                        [this](InputEvent& ev) { _dial_input(ev); });
    }
    if (Control* up = _strength_control({"Strengtharrowup", "StrengthArrowUp"})) {
        if (auto* b = dynamic_cast<BaseButton*>(up))
            b->pressed.connect(this, [this] { _on_strength_step(1); });
    }
    if (Control* down = _strength_control({"Strengtharrowdown", "StrengthArrowDown"})) {
        if (auto* b = dynamic_cast<BaseButton*>(down))
            b->pressed.connect(this, [this] { _on_strength_step(-1); });
    }
    if (LineEdit* f = _strength_field()) {
        f->text_changed.connect(this, [this](std::string t) { _on_strength_changed(t); });
        f->text_submitted.connect(this, [this](std::string t) { _on_strength_submitted(t); });
        // Leaving the field puts the accepted strength back, since an emptied field does not
        // change strength_value and would otherwise stay blank.
        f->focus_exited.connect(this, [this] {
            if (LineEdit* field = _strength_field())
                field->set_text(std::to_string(strength_value));
        });
    }
}

// The strength controls sit by one of their names as a child path, or as a direct child named
// so in any case.
Control* AdjustmentMenu::_strength_control(std::initializer_list<const char*> names) const {
    // Exact paths are tried for all the names before the looser search among direct children, so a
    // precise match wins.
    for (const char* n : names) {
        if (auto* c = dynamic_cast<Control*>(get_node(n))) return c;
    }
    const auto lower = [](std::string s) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    for (const auto& child : children()) {
        for (const char* n : names) {
            if (lower(child->name()) == lower(n)) return dynamic_cast<Control*>(child.get());
        }
    }
    return nullptr;
}

LineEdit* AdjustmentMenu::_strength_field() const {
    return dynamic_cast<LineEdit*>(_strength_control({"StrengthInput", "Strengthinput"}));
}

// ---- record and figure ----

CharacterRig* AdjustmentMenu::_figure() const {
    // Looked up afresh on each call and null while the panel is outside the tree, so callers have
    // to test the result.
    if (!tree() || !tree()->root()) return nullptr;
    return dynamic_cast<CharacterRig*>(tree()->root()->find_child("Character"));
}

// The pointer leads into the live record, so it must not be kept across a change to the items
// array. The first item with the uid wins.
const Json* AdjustmentMenu::_item(const std::string& uid) const {
    if (!_services.game) return nullptr;
    const Json& rec = _services.game->current_character_data;
    const auto items = rec.is_object() ? rec.find("items") : rec.end();
    if (!rec.is_object() || items == rec.end() || !items->is_array()) return nullptr;
    for (const auto& item : *items) {
        if (text_of(item, "unique_id") == uid) return &item;
    }
    return nullptr;
}

Json* AdjustmentMenu::_item_mut(const std::string& uid) {
    // Casting const away is valid because the record itself is not const; the lookup only views it
    // that way.
    return const_cast<Json*>(_item(uid));
}

// Returns nothing when the figure, the item or a template is missing. Such a piece ignores Reset,
// and its readouts show plain values instead of values over a reference.
std::optional<Transform2D> AdjustmentMenu::_reference(const std::string& uid) const {
    CharacterRig* fig = _figure();
    const Json* item = _item(uid);
    if (!fig || !item) return std::nullopt;
    const std::string type = text_of(*item, "base_type");
    Node2D* tmpl = fig->_template_named(type);
    if (!tmpl) tmpl = fig->_template_named(GameManager::import_standin_type(type));
    if (!tmpl) return std::nullopt;
    // An anchored body root is measured from its template's home; other pieces get a neutral
    // transform worked out from the record's items.
    if (CharacterRig::is_body_root(*item) && fig->is_body_anchored(tmpl)) return fig->home_of(tmpl);
    return fig->neutral_transform(uid, _services.game->current_character_data["items"]);
}

// The order matters: the first node is the primary, whose mirroring and angle steer group turns
// and whose values fill the readouts.
std::vector<Node2D*> AdjustmentMenu::_targets() const {
    std::vector<Node2D*> out;
    if (is_import_mode()) {
        for (const auto& r : _import_targets) {
            if (Node2D* n = r.get()) out.push_back(n);
        }
        // The single import target counts only when the group yields no node, so a group takes
        // precedence.
        if (out.empty() && _import_target) out.push_back(_import_target.get());
        return out;
    }
    CharacterRig* fig = _figure();
    if (!fig || current_uid.empty() || !_services.game) return out;
    for (const auto& uid :
         adjust::linked_uids(_services.game->current_character_data, current_uid)) {
        // A node queued for deletion can still be found by its name, and stepping it would change
        // a node about to vanish.
        if (auto* n = dynamic_cast<Node2D*>(fig->find_child(uid));
            n && !n->is_queued_for_deletion()) {
            out.push_back(n);
        }
    }
    return out;
}

// One animated target is enough to block the whole step. Import targets are not tested.
bool AdjustmentMenu::_animating(const std::vector<Node2D*>& targets) const {
    if (is_import_mode() || !_services.game) return false;
    return std::any_of(targets.begin(), targets.end(),
                       [this](Node2D* n) { return _services.game->animating_uid(n->name()); });
}

void AdjustmentMenu::_snapshot() {
    if (auto* host = find_host<EditorHistoryHost>(this, "MenuUI")) host->_save_history_state();
}

// Looks at the opened uid alone. A locked piece that is merely linked to it is held back per piece
// in _apply_modification and _drag_motion.
bool AdjustmentMenu::_locked_open() const {
    return !is_import_mode() && adjust::is_locked_uid(current_uid);
}

// ---- opening ----

void AdjustmentMenu::open_for_item(const std::string& unique_id) {
    // The import references go first because the mode, the targets and the lock look below all
    // depend on them.
    _import_target.reset();
    _import_targets.clear();
    _import_callback = nullptr;
    current_uid = unique_id;
    _set_lock_look();
    CharacterRig* fig = _figure();
    _refresh_display(fig ? dynamic_cast<Node2D*>(fig->find_child(unique_id)) : nullptr);
    set_shown(true);
    if (_services.game) {
        const std::string also =
            adjust::also_adjusting_text(_services.game->current_character_data, unique_id);
        // Shown last, since _set_lock_look clears the notice.
        if (!also.empty()) _show_notice(also);
    }
}

void AdjustmentMenu::open_for_import(Node2D* target, std::function<void()> on_change) {
    _import_target = target;
    _import_targets.clear();
    _import_callback = std::move(on_change);
    // With no uid the panel cannot fall back to a figure piece once the import references are
    // gone; _targets then returns nothing.
    current_uid.clear();
    _set_lock_look();
    _refresh_display(target);
    set_shown(true);
}

void AdjustmentMenu::open_for_import_group(const std::vector<Node2D*>& targets,
                                           std::function<void()> on_change) {
    _import_target.reset();
    _import_targets.assign(targets.begin(), targets.end());
    _import_callback = std::move(on_change);
    current_uid.clear();
    _set_lock_look();
    // The display starts from the first target, the same node that leads group turns.
    _refresh_display(targets.empty() ? nullptr : targets.front());
    set_shown(true);
}

void AdjustmentMenu::_set_lock_look() {
    _clear_notice();
    const bool locked = _locked_open();
    auto* toggle = dynamic_cast<BaseButton*>(find_child("Drag Toggle"));
    if (locked) {
        // The earlier strength is not remembered, so after a locked piece the next one opens at
        // strength 1 too.
        strength_value = adjust::LOCKED_STRENGTH;
        _end_item_drag(true);
        _drag_toggle_on = false;
        // The toggle must be released as well as disabled, because _before_controls asks whether
        // it is pressed and not whether it is enabled.
        if (toggle) toggle->set_pressed(false, true);
    }
    if (toggle) toggle->set_disabled(locked);
    if (LineEdit* f = _strength_field()) f->editable = !locked;
    for (auto names :
         {std::initializer_list<const char*>{"Strengtharrowup", "StrengthArrowUp"},
          std::initializer_list<const char*>{"Strengtharrowdown", "StrengthArrowDown"}}) {
        if (Control* c = _strength_control(names)) c->set_disabled(locked);
    }
    // Written for both cases, so the field shows the strength in force even if half-typed text was
    // left in it.
    if (LineEdit* f = _strength_field()) f->set_text(std::to_string(strength_value));
}

void AdjustmentMenu::_on_close_pressed() {
    _clear_notice();
    // The drag is committed while the import references are still held. Once they are cleared,
    // _save_current_state would take the record path and skip the import callback.
    _end_item_drag(true);
    _drag_toggle_on = false;
    if (auto* t = dynamic_cast<BaseButton*>(find_child("Drag Toggle"))) t->set_pressed(false, true);
    _import_target.reset();
    _import_targets.clear();
    set_shown(false);
}

// ---- steps ----

void AdjustmentMenu::_on_move(Vector2 d) {
    // At strength 5, MoveRight passes (5, 0).
    _apply_modification(AdjustKind::Move, d * static_cast<float>(strength_value));
}
void AdjustmentMenu::_on_rotate(float sign) {
    // The strength is taken as degrees, so RotateLeft at strength 15 turns by -15.
    _apply_modification(AdjustKind::Rot, {sign * strength_value, 0});
}
void AdjustmentMenu::_on_scale(AdjustKind kind, float sign) {
    // Each unit of strength is worth one SCALE_STEP: at strength 3, ScaleUp adds 0.3 to the size.
    _apply_modification(kind, {static_cast<float>(sign * adjust::SCALE_STEP * strength_value), 0});
}
void AdjustmentMenu::_on_skew(AdjustKind kind, float sign) {
    _apply_modification(kind, {sign * strength_value, 0});
}

// The pieces vector runs parallel to nodes, and results are copied back by index, so neither may
// be reordered or filtered in between. Pass save_after as false for a run of small steps; the
// caller then has to take the snapshot and save.
void AdjustmentMenu::_apply_modification(AdjustKind kind, Vector2 value, bool save_after) {
    if (!is_active()) return;
    const bool import = is_import_mode();
    CharacterRig* fig = _figure();
    if (!import && !fig) return;
    const std::vector<Node2D*> nodes = _targets();

    std::vector<AdjustPiece> pieces;
    for (Node2D* n : nodes) {
        AdjustPiece p;
        p.name = n->name();
        p.position = n->position();
        p.rotation = n->rotation();
        p.scale = n->scale();
        p.skew = n->skew();
        if (import) {
            // The first lookup of a node creates an entry of 0, so an import starts without
            // vertical shear.
            p.vskew = _import_vskew[n];
        } else {
            p.locked = adjust::is_locked_uid(p.name);
            p.reference = _reference(p.name);
            if (const Json* item = _item(p.name)) {
                p.vskew = real_of(*item, "skew_v");
                p.flip_h = flag_of(*item, "flip_h");
                p.flip_v = flag_of(*item, "flip_v");
            }
        }
        pieces.push_back(std::move(p));
    }
    // This test and the animation test both come before the snapshot, so a refused step adds no
    // undo entry. apply_step repeats the lock test on the same pieces and reaches the same answer,
    // which is why its refused flag is not read below.
    if (!adjust::step_allowed(pieces, kind, value)) {
        _show_notice(std::string(kind == AdjustKind::Move ? adjust::LOCKED_MOVE_TEXT
                                                          : adjust::LOCKED_LIMIT_TEXT));
        return;
    }
    if (_animating(nodes)) {
        _show_notice(std::string(adjust::ANIM_LOCK_TEXT));
        return;
    }
    if (save_after && !import) _snapshot();
    _limit_text.clear();

    // The body roots' placements have to be noted before the step is written back, because
    // follow_body needs the transform from before and after.
    std::vector<std::pair<Node2D*, Transform2D>> roots;
    if (!import) {
        for (Node2D* n : nodes) {
            const Json* item = _item(n->name());
            if (item && CharacterRig::is_body_root(*item)) roots.emplace_back(n, n->transform());
        }
    }
    const AdjustOutcome out = adjust::apply_step(pieces, kind, value, import);
    _limit_text = out.notice;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node2D* n = nodes[i];
        const AdjustPiece& p = pieces[i];
        n->set_position(p.position);
        n->set_rotation(p.rotation);
        n->set_scale(p.scale);
        n->set_skew(p.skew);
        if (import) {
            _import_vskew[n] = p.vskew;
        } else if (Json* item = _item_mut(p.name)) {
            // Only keys this kind of step can alter are written, so a plain move adds no flip or
            // shear entries to the item.
            if (kind == AdjustKind::FlipX || kind == AdjustKind::Reset)
                (*item)["flip_h"] = p.flip_h;
            if (kind == AdjustKind::FlipY || kind == AdjustKind::Reset)
                (*item)["flip_v"] = p.flip_v;
            if (kind == AdjustKind::SkewV || kind == AdjustKind::Reset) (*item)["skew_v"] = p.vskew;
        }
    }
    for (const auto& [torso, before] : roots) {
        std::vector<Node2D*> follow;
        for (Node2D* f : StudioPose::body_follow_nodes(fig)) {
            // Nodes that are targets themselves have already been stepped and would receive the
            // change twice if they also followed the body.
            if (std::find(nodes.begin(), nodes.end(), f) == nodes.end()) follow.push_back(f);
        }
        StudioPose::follow_body(follow, before, torso->transform());
    }
    _refresh_display(nodes.empty() ? nullptr : nodes.front());
    // Comes after the pieces are updated: a step cut short by the lock band still applies what
    // fits and then says why it stopped.
    if (!_limit_text.empty()) _show_notice(_limit_text);
    if (save_after) _save_current_state();
}

// Takes the present node placements into the record. With save false the record in memory is
// updated but the slot is not written; in import mode the callback is the only effect.
void AdjustmentMenu::_save_current_state(bool save) {
    if (is_import_mode()) {
        if (_import_callback) _import_callback();
        return;
    }
    CharacterRig* fig = _figure();
    if (!fig || !_services.game) return;
    Json& record = _services.game->current_character_data;
    if (!record.is_object() || !record.contains("items") || !record["items"].is_array()) return;
    Json& items = record["items"];
    bool wrote = false;
    bool wrote_root = false;
    for (const auto& uid : adjust::linked_uids(record, current_uid)) {
        auto* node = dynamic_cast<Node2D*>(fig->find_child(uid));
        // An animated node stands in a passing pose, which must not be stored as its placement.
        if (!node || node->is_queued_for_deletion() || _services.game->animating_uid(uid)) continue;
        const Json* item = _item(uid);
        if (!item) continue;
        const bool root = CharacterRig::is_body_root(*item);
        if (fig->commit_item_transform(uid, items)) {
            wrote = true;
            wrote_root = wrote_root || root;
        }
    }
    // When no node was committed, neither the slot nor the linked boxes are touched.
    if (!wrote) return;
    if (save) _services.game->save_current_slot();
    // A moved body root calls for fresh readouts, since references are worked out from the items
    // just written.
    if (wrote_root) _refresh_display(dynamic_cast<Node2D*>(fig->find_child(current_uid)));
    if (auto* host = find_host<LinkedBoxesHost>(this, "MenuUI"))
        host->_refresh_linked_boxes(current_uid);
}

// ---- display ----

Label* AdjustmentMenu::_readout(const std::string& name) const {
    // The Readouts group is searched first, then a direct path, then the whole panel, so a label
    // of the same name elsewhere does not win over the grouped one.
    if (Node* r = get_node("Readouts")) {
        if (auto* l = dynamic_cast<Label*>(r->find_child(name))) return l;
    }
    if (auto* l = dynamic_cast<Label*>(get_node(name))) return l;
    return dynamic_cast<Label*>(find_child(name));
}

void AdjustmentMenu::_set_readouts(const std::map<std::string, std::string>& texts) {
    for (const auto& [key, labels] : readout_nodes()) {
        const auto it = texts.find(key);
        for (const auto& name : labels) {
            // A key absent from the map blanks its labels, so an empty map clears them all.
            if (Label* l = _readout(name)) l->set_text(it == texts.end() ? "" : it->second);
        }
    }
}

// Two nodes may feed the display: the angle box and stick follow from, while the scale, skew and
// position readouts come from the first target. Without from, the opened uid's node is used, then
// the first target.
void AdjustmentMenu::_refresh_display(Node2D* from) {
    const std::vector<Node2D*> targets = _targets();
    Node2D* primary = targets.empty() ? nullptr : targets.front();
    if (!from) {
        if (!is_import_mode()) {
            if (CharacterRig* fig = _figure())
                from = dynamic_cast<Node2D*>(fig->find_child(current_uid));
        }
        if (!from) from = primary;
    }
    if (from) {
        const double angle = adjust::display_angle(from->rotation());
        if (auto* box = dynamic_cast<LineEdit*>(get_node("AngleBox/AngleValue"))) {
            box->set_text(std::to_string(static_cast<long long>(angle)));
        }
        // During a dial drag the stick follows the pointer exactly; setting it here would make it
        // jump between whole degrees.
        if (!is_dragging_dial) {
            if (auto* stick = dynamic_cast<Node2D*>(find_child("RotateStick"))) {
                stick->set_rotation(static_cast<float>(angle * DEG));
            }
        }
    }
    if (!primary) {
        _set_readouts({});
        return;
    }
    // Imports have no reference, so their readouts are the node's own values.
    const std::optional<Transform2D> ref =
        is_import_mode() ? std::nullopt : _reference(primary->name());
    float vskew = 0.0f;
    if (is_import_mode()) {
        const auto it = _import_vskew.find(primary);
        if (it != _import_vskew.end()) vskew = it->second;
    } else if (const Json* item = _item(primary->name())) {
        vskew = real_of(*item, "skew_v");
    }
    Vector2 pos = primary->position();
    // The sign is dropped, so a flipped piece still shows a positive size.
    double sx = std::abs(primary->scale().x), sy = std::abs(primary->scale().y);
    // Adding vskew gives back what a SkewV step took from skew: a lean of 4 degrees sheared by 3
    // is stored as 1 and 3 and still reads 4.
    double skew_h = primary->skew() + vskew;
    if (ref) {
        pos = pos - ref->origin;
        const Vector2 rs = ref->scale();
        // The readout is a ratio, so 1.5 over a reference of 1.2 shows 1.25. A zero reference
        // divides by 1 instead.
        sx /= std::abs(rs.x) > 0 ? std::abs(rs.x) : 1.0;
        sy /= std::abs(rs.y) > 0 ? std::abs(rs.y) : 1.0;
        skew_h = primary->skew() - ref->skew() + vskew;
    }
    _set_readouts({{"scale_x", adjust::format_scale(sx)},
                   {"scale_x2", adjust::format_scale(sx)},
                   {"scale_y", adjust::format_scale(sy)},
                   {"skew_h", adjust::format_degrees(skew_h / DEG)},
                   {"skew_v", adjust::format_degrees(vskew / DEG)},
                   {"pos", adjust::format_position(pos)}});
}

// ---- notice ----

void AdjustmentMenu::_show_notice(const std::string& text) {
    auto* label = dynamic_cast<Label*>(find_child("LimitNotice"));
    if (!label) return;
    label->set_text(text);
    // Starts fully transparent, and on_process fades it in. A new notice restarts the clock, so it
    // gets its whole display time even if another was showing.
    label->set_modulate(Color{1, 1, 1, 0});
    label->set_shown(true);
    _notice_t = 0;
}

void AdjustmentMenu::_clear_notice() {
    // A negative time means no notice is running and lets on_process return at once.
    _notice_t = -1;
    if (auto* label = dynamic_cast<Label*>(find_child("LimitNotice"))) label->set_shown(false);
}

std::string AdjustmentMenu::notice_text() const {
    auto* label = dynamic_cast<Label*>(find_child("LimitNotice"));
    // The label keeps its old text when hidden, so visibility decides whether there is a notice.
    return label && label->visible() ? label->text() : std::string{};
}

void AdjustmentMenu::on_process(double delta) {
    if (_notice_t < 0) return;
    auto* label = dynamic_cast<Label*>(find_child("LimitNotice"));
    if (!label) {
        _notice_t = -1;
        return;
    }
    _notice_t += delta;
    const double t = _notice_t;
    float a = 1.0f;
    if (t < NOTICE_FADE_IN) {
        a = static_cast<float>(t / NOTICE_FADE_IN);
    } else if (t > NOTICE_FADE_IN + NOTICE_HOLD) {
        // Falls from 1 to 0 over NOTICE_FADE_OUT, counted from the end of the hold, and goes below
        // 0 after that.
        a = 1.0f - static_cast<float>((t - NOTICE_FADE_IN - NOTICE_HOLD) / NOTICE_FADE_OUT);
    }
    // Opacity is also 0 at the very start, so the time test is needed to tell a notice that has
    // run out from one just beginning.
    if (a <= 0.0f && t > NOTICE_FADE_IN) {
        _clear_notice();
        return;
    }
    label->set_modulate(Color{1, 1, 1, std::clamp(a, 0.0f, 1.0f)});
}

// ---- angle box and strength ----

void AdjustmentMenu::_on_angle_submitted(const std::string& text) {
    // Text that is no number changes nothing, and the refresh below puts the real angle back in
    // the box.
    if (const auto angle = adjust::typed_angle(text)) {
        _apply_modification(AdjustKind::RotAbsolute, {static_cast<float>(*angle), 0});
    }
    if (auto* box = dynamic_cast<Control*>(get_node("AngleBox/AngleValue"))) box->release_focus();
    CharacterRig* fig = _figure();
    // In import mode the uid is empty, and passing null lets the display fall back to the first
    // target.
    _refresh_display(fig && !current_uid.empty()
                         ? dynamic_cast<Node2D*>(fig->find_child(current_uid))
                         : nullptr);
}

void AdjustmentMenu::_on_strength_step(int delta) {
    if (!_locked_open()) {
        strength_value =
            std::clamp(strength_value + delta, adjust::STRENGTH_MIN, adjust::STRENGTH_MAX);
    }
    // Rewritten for a locked piece too, which replaces any other text in the field with the fixed
    // strength.
    if (LineEdit* f = _strength_field()) f->set_text(std::to_string(strength_value));
}

void AdjustmentMenu::_on_strength_changed(const std::string& text) {
    LineEdit* f = _strength_field();
    const auto digits = adjust::digits_only(text, f ? static_cast<int>(f->caret()) : 0);
    if (f && digits.removed > 0) {
        // The text is replaced before the caret is set, because the caret position was worked out
        // for the shortened text.
        f->set_text(digits.text);
        f->set_caret(static_cast<std::size_t>(digits.caret));
    }
    // An empty field leaves the strength alone, so the old number can be deleted before a new one
    // is typed.
    if (digits.text.empty()) return;
    if (_locked_open()) {
        strength_value = adjust::LOCKED_STRENGTH;
        if (f) f->set_text(std::to_string(strength_value));
        return;
    }
    // The typed digits stay visible while the value is clamped: "5000" gives 999 at once, and the
    // field catches up on submit or when it loses focus.
    strength_value = adjust::strength_from_digits(digits.text).value_or(strength_value);
}

void AdjustmentMenu::_on_strength_submitted(const std::string& text) {
    // Unlike typing, a submit is parsed as a number: "2.5" gives 3, and other text keeps the
    // current strength.
    strength_value = _locked_open() ? adjust::LOCKED_STRENGTH
                                    : adjust::strength_from_submit(text, strength_value);
    if (LineEdit* f = _strength_field()) {
        f->set_text(std::to_string(strength_value));
        f->release_focus();
    }
}

// ---- drag mode and dial ----

void AdjustmentMenu::_on_drag_toggle_pressed() {
    auto* toggle = dynamic_cast<BaseButton*>(find_child("Drag Toggle"));
    _drag_toggle_on = toggle ? toggle->is_pressed() : !_drag_toggle_on;
    // Switching the mode off in mid-drag commits what has been dragged so far.
    if (!_drag_toggle_on) _end_item_drag(true);
}

void AdjustmentMenu::_end_item_drag(bool commit, bool save) {
    // Commits only while a drag is running, so the many callers that end a drag as a precaution do
    // not trigger extra saves. The test has to come before the flag is cleared.
    if (commit && is_dragging_item) _save_current_state(save);
    is_dragging_item = false;
    // Dropping the pending snapshot means a press without motion leaves no undo entry.
    _pending_history = false;
}

void AdjustmentMenu::_before_controls(InputEvent& ev) {
    auto* toggle = dynamic_cast<BaseButton*>(find_child("Drag Toggle"));
    const bool drag_on = toggle && toggle->is_pressed();
    if (!is_visible_in_tree() || !is_active() || !drag_on) {
        // Losing visibility, activity or the toggle in mid-drag ends the drag here and keeps its
        // result.
        if (is_dragging_item) _end_item_drag(true);
        return;
    }
    if (ev.is_primary_press() && !is_dragging_item) {
        if (UiInput* router = UiInput::of(tree())) {
            // Letting these presses through keeps the panel usable in drag mode, including the
            // toggle that turns it off.
            if (is_range_or_field(router->hit(ev.position).kind)) return;
        }
        if (_animating(_targets())) {
            _show_notice(std::string(adjust::ANIM_LOCK_TEXT));
            return;
        }
        is_dragging_item = true;
        // Only record mode takes undo snapshots; import changes are left to the callback.
        _pending_history = !is_import_mode();
        ev.handled = true;
        return;
    }
    if (!is_dragging_item) return;
    if (ev.type == InputType::PointerUp && ev.button == PointerButton::Left) {
        _end_item_drag(true);
        ev.handled = true;
    } else if (ev.type == InputType::PointerMove) {
        _drag_motion(ev.relative);
        ev.handled = true;
    } else if (ev.type == InputType::PointerCancel) {
        // A cancelled pointer keeps the movement just as a release does, but the event stays
        // unhandled for others.
        _end_item_drag(true);
    }
}

void AdjustmentMenu::_drag_motion(Vector2 relative) {
    // Taken once, before the first node moves, so the snapshot holds the starting placement and
    // the whole drag is a single undo step.
    if (_pending_history) {
        _pending_history = false;
        _snapshot();
    }
    const std::vector<Node2D*> nodes = _targets();
    CharacterRig* fig = is_import_mode() ? nullptr : _figure();
    for (Node2D* n : nodes) {
        // Locked pieces linked to the dragged one stay where they are, without a notice.
        if (!is_import_mode() && adjust::is_locked_uid(n->name())) continue;
        const Transform2D before = n->transform();
        // The pointer's movement is a displacement, so only the linear part of the parent
        // transform is undone. Under a parent scaled by 2, a motion of 10 moves the node by 5 in
        // its own units.
        const Vector2 d = n->parent_global_transform().linear().inverse().apply(relative);
        n->set_position(n->position() + d);
        const Json* item = fig ? _item(n->name()) : nullptr;
        if (item && CharacterRig::is_body_root(*item)) {
            std::vector<Node2D*> follow;
            for (Node2D* f : StudioPose::body_follow_nodes(fig)) {
                // Followers that are targets move by their own pass through this loop, so they
                // must not follow the body as well.
                if (std::find(nodes.begin(), nodes.end(), f) == nodes.end()) follow.push_back(f);
            }
            StudioPose::follow_body(follow, before, n->transform());
        }
    }
    // Only the display is updated per motion; the record is written when the drag ends.
    _refresh_display();
}

void AdjustmentMenu::_dial_input(InputEvent& ev) {
    if (!is_active()) return;
    auto* dial = dynamic_cast<Control*>(find_child("Rotatecircle"));
    if (!dial) return;
    if (ev.is_primary_press()) {
        ev.handled = true;
        if (_animating(_targets())) {
            _show_notice(std::string(adjust::ANIM_LOCK_TEXT));
            return;
        }
        is_dragging_dial = true;
        // As with item drags, the snapshot waits for real motion, so a mere click on the dial adds
        // no undo entry.
        _pending_history = !is_import_mode();
    } else if (ev.type == InputType::PointerUp && ev.button == PointerButton::Left) {
        ev.handled = true;
        is_dragging_dial = false;
        _pending_history = false;
        // The motion steps ran with saving off, so the release writes their combined result.
        _save_current_state();
    } else if (ev.type == InputType::PointerMove && is_dragging_dial) {
        ev.handled = true;
        if (_pending_history) {
            _pending_history = false;
            _snapshot();
        }
        const Vector2 centre = dial->local_to_screen(dial->size() * 0.5f);
        // Only the direction from the centre counts, not the distance: a pointer level with the
        // centre on its right gives 90.
        const double angle = adjust::dial_angle(ev.position - centre);
        if (auto* stick = dynamic_cast<Node2D*>(find_child("RotateStick"))) {
            stick->set_rotation(static_cast<float>(angle * DEG));
        }
        // The dial sets the first target's angle and the rest turn along: with the first at 30 and
        // the dial at 90, the turn is 60. Passing false avoids a snapshot and a save on every
        // motion.
        _apply_modification(AdjustKind::RotAbsolute, {static_cast<float>(angle), 0}, false);
    }
}

}  // namespace pt
