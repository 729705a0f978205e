// Picking and dragging on the stage, popup drags, and the stage's drawing order.
#include "engine/core/scene_tree.hpp"
#include "engine/ui/control.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/stage_layers.hpp"
#include "game/studio/stage_pick.hpp"
#include "game/studio/studio_screen.hpp"

#include <algorithm>

namespace pt {

// ---- picking ----------------------------------------------------------------------------------

void StudioScreen::_on_unhandled(InputEvent& event) {
    // While view mode is on, a press or a wheel turn leaves it and is marked handled, so the same
    // tap can't also pick a figure. Other events are ignored here and stay unhandled.
    if (_viewing) {
        if (event.type == InputType::PointerDown || event.type == InputType::Wheel) {
            event.handled = true;
            _exit_view();
        }
        return;
    }
    if (!event.is_primary_press()) return;
    const Vector2 p = _services.screen_fit().to_design(event.position);
    // The text is tested before the figures and props, so a press on text that overlaps a figure
    // drags the text.
    if (_text_drag_enabled && _text_node_hit(p)) {
        _dragging_text = true;
        event.handled = true;
        return;
    }
    if (CharacterRig* figure = _char_at(p)) {
        _select(int(figure->key_or<std::int64_t>("slot_id", -1)));
        _open_char_popup(figure);
        // The offset from the pointer to the figure's origin is kept, so the figure doesn't jump
        // under the finger. A figure at (300, 500) pressed at (320, 460) gives (-20, 40); with the
        // pointer at (420, 460) it lands on (400, 500).
        _drag = figure;
        _drag_grab = figure->position() - p;
        // A locked figure is still selected and gets its popup. With _dragging false, the motions
        // that follow leave it where it is.
        _dragging = !figure->key_or<bool>("locked", false);
        _refresh_bar();
        event.handled = true;
        return;
    }
    // Props are reached only when no figure was hit. Unlike a figure, a pressed prop doesn't go
    // through _select.
    if (Node2D* prop = _prop_at(p)) {
        _drag = prop;
        _drag_grab = prop->position() - p;
        _dragging = !prop->key_or<bool>("locked", false);
        _open_prop_popup(prop);
        event.handled = true;
    }
}

CharacterRig* StudioScreen::_char_at(Vector2 pos) const {
    // The two lists run in parallel: the index that pick returns for a figure also finds its node.
    // A slot whose figure is gone must therefore be skipped in both, or later indices would point
    // at the wrong node.
    std::vector<StagePick::Figure> figures;
    std::vector<CharacterRig*> nodes;
    for (const auto& [slot, ref] : spawned) {
        CharacterRig* f = ref.get();
        if (!f) continue;
        figures.push_back({f->position(), f->scale().x});
        nodes.push_back(f);
    }
    const int hit = StagePick::pick(figures, pos);
    return hit < 0 ? nullptr : nodes[std::size_t(hit)];
}

// The visible screen in design coordinates. The design origin sits inside the screen by the fit's
// padding, so with a pad of (0, 40) the rectangle starts at (0, -40).
RectF StudioScreen::_stage_visible_rect() const {
    const ScreenFit& fit = _services.screen_fit();
    return RectF(Vector2{} - fit.pad, fit.screen_size());
}

Vector2 StudioScreen::_clamp_stage_point(Vector2 p) const {
    return StagePick::clamp_stage_point(p, _stage_visible_rect());
}

// ---- dragging ---------------------------------------------------------------------------------

void StudioScreen::_on_before_controls(InputEvent& event) {
    const bool release =
        event.type == InputType::PointerUp || event.type == InputType::PointerCancel;
    if (release) {
        // The popup and text flags are cleared on release before anything can return. _dragging is
        // left alone, because the end of this method still needs it to finish a stage drag.
        _popup_dragging = _pose_popup_dragging = _chat_popup_dragging = false;
        _text_popup_dragging = _wardrobe_popup_dragging = _prop_popup_dragging = false;
        _dragging_text = false;
    }
    // The router has already dropped the motions the platform made up from another pointer,
    // so each physical motion moves things once.
    const bool motion = event.type == InputType::PointerMove;
    if (motion && _dragging_text) {
        ChatRecord::drag(_text_state, event.relative);
        _apply_text_transform(_text_node.get());
        _update_text_adj_display();
        event.handled = true;
        return;
    }
    if (motion) {
        const std::pair<bool*, const char*> popups[] = {
            {&_pose_popup_dragging, "PosePopup"},         {&_popup_dragging, "CharPopup"},
            {&_chat_popup_dragging, "ChatPopup"},         {&_text_popup_dragging, "TextPopup"},
            {&_wardrobe_popup_dragging, "WardrobePopup"}, {&_prop_popup_dragging, "PropPopup"}};
        // One motion moves at most one popup: the first in the table whose flag is raised and
        // whose control exists.
        for (auto [flag, name] : popups) {
            if (!*flag) continue;
            Control* popup = _ui_child(name);
            if (!popup) continue;
            // The size is read first and added back to the new corner, so the popup moves without
            // being resized. A 300 by 200 popup at (10, 20) moved by (5, -5) gets the offsets 15,
            // 15, 315, 215, unless the clamp holds it back.
            const Vector2 size = popup->size();
            const Vector2 to = _clamp_in_screen(
                *popup, Vector2{popup->offset(0), popup->offset(1)} + event.relative);
            popup->set_offsets(to.x, to.y, to.x + size.x, to.y + size.y);
            popup->layout();
            // The flag's address tells which popup this is; only a drag of CharPopup is remembered
            // as moved.
            if (flag == &_popup_dragging) _char_popup_moved = true;
            event.handled = true;
            return;
        }
    }
    Node2D* held = _drag.get();
    // The held node can be freed in mid-drag. The release must then still reach _end_stage_drag,
    // or the interface hidden by the drag would stay hidden.
    if (!_dragging || !held) {
        if (release) _end_stage_drag();
        return;
    }
    if (motion) {
        // The interface is hidden on the first motion and not on the press, so a plain tap keeps
        // the popup it has just opened in view.
        if (!_dragging_ui_hidden) {
            if (Control* ui = _ui()) {
                ui->set_shown(false);
                _dragging_ui_hidden = true;
            }
        }
        const Vector2 p = _services.screen_fit().to_design(event.position);
        // The clamp is applied to the node's origin after the grab offset is added, not to the
        // pointer, so it is the origin that stays within bounds.
        held->set_position(_clamp_stage_point(p + _drag_grab));
        _restack_if_order_changed();
        event.handled = true;
    } else if (release) {
        _end_stage_drag();
    }
}

// Safe to call when nothing is being dragged. After a press on a locked node both flags are false,
// so this returns early and _drag keeps its node.
void StudioScreen::_end_stage_drag() {
    if (!_dragging && !_dragging_ui_hidden) return;
    _dragging = false;
    _drag.reset();
    if (_dragging_ui_hidden) {
        if (Control* ui = _ui()) ui->set_shown(true);
        _dragging_ui_hidden = false;
    }
}

// ---- layering ---------------------------------------------------------------------------------

std::int64_t StudioScreen::instance_of(Node& node) {
    // The number is stored on the node at first request and stays with it. Comparing numbers
    // instead of pointers matters because a new node may get the address of a freed one.
    if (const auto* n = node.key_as<std::int64_t>(INSTANCE_KEY)) return *n;
    const std::int64_t id = ++_next_instance;
    node.set_key(INSTANCE_KEY, id);
    return id;
}

// Figures and props in the order of their y position. Bubble group members are left to the overlay
// pass in _restack, and nodes waiting for deletion take no place.
std::vector<Node2D*> StudioScreen::_stage_entities() const {
    std::vector<Node2D*> list;
    std::vector<float> heights;
    if (Node2D* stage = _stage()) {
        for (const auto& child : stage->children()) {
            Node2D* n = child->as_node2d();
            if (!n || child->is_queued_for_deletion() || child->is_in_group(BUBBLE_GROUP)) continue;
            list.push_back(n);
            heights.push_back(n->position().y);
        }
    }
    std::vector<Node2D*> ordered;
    // height_order returns indices into heights, which match those of list because both are filled
    // in the same step.
    for (int i : StageLayers::height_order(heights)) ordered.push_back(list[std::size_t(i)]);
    return ordered;
}

void StudioScreen::_restack() {
    Node2D* stage = _stage();
    if (!stage) {
        // Without a stage one retry is put on a zero-length timer. The flag keeps further calls
        // from queuing more, and the retry gives up if there is still no stage, so it can't loop.
        if (!_restack_queued && tree()) {
            _restack_queued = true;
            tree()->create_timer(
                0,
                [this] {
                    _restack_queued = false;
                    if (_stage()) _restack();
                },
                this);
        }
        return;
    }
    ++_restack_count;
    const std::vector<Node2D*> entities = _stage_entities();
    // This records the order that is about to be applied. _restack_if_order_changed compares
    // against it during a drag.
    _stack_order.clear();
    for (Node2D* e : entities) _stack_order.push_back(instance_of(*e));
    std::vector<Node2D*> overlays;
    // The caption's place among the overlays, or -1 when there is none, so that the plan can treat
    // it apart.
    int caption = -1;
    for (const auto& child : stage->children()) {
        Node2D* n = child->as_node2d();
        if (!n || child->is_queued_for_deletion() || !child->is_in_group(BUBBLE_GROUP)) continue;
        if (child->name() == CAPTION) caption = int(overlays.size());
        overlays.push_back(n);
    }
    Node* fg_node = ButtonWiring::direct_child(*this, FOREGROUND);
    Node2D* fg = fg_node ? fg_node->as_node2d() : nullptr;
    const StageLayers::Plan plan =
        StageLayers::plan(int(entities.size()), fg != nullptr, int(overlays.size()), caption);
    for (std::size_t i = 0; i < entities.size(); ++i) {
        Node2D* e = entities[i];
        // A rig gets a band of z values, because its items are layered within it by restamp_z. Any
        // other entity gets a single value.
        if (auto* figure = dynamic_cast<CharacterRig*>(e)) {
            figure->z_band_base = plan.entities[i];
            figure->z_band_span = StageLayers::Z_BAND;
            const Json* data = StudioPose::pose_data_of(figure);
            // items is a reference, so the fallback for a figure without pose data must outlive
            // the expression that picks it.
            static const Json NO_ITEMS = Json::array();
            const Json& items = data ? get_array(*data, "items") : NO_ITEMS;
            figure->restamp_z(items);
            figure->invalidate_eyes();
        } else {
            e->set_z_index(plan.entities[i]);
            // The planned values are absolute. The foreground is a child of the screen and not of
            // the stage, so values relative to a parent wouldn't compare.
            e->set_z_as_relative(false);
        }
    }
    if (fg && plan.foreground) {
        fg->set_z_index(*plan.foreground);
        fg->set_z_as_relative(false);
    }
    for (std::size_t j = 0; j < overlays.size(); ++j) {
        overlays[j]->set_z_index(plan.overlays[j]);
        overlays[j]->set_z_as_relative(false);
    }
}

// Restacks from a zero-length timer instead of inside the caller; without a tree nothing is
// queued.
void StudioScreen::_restack_deferred() {
    if (!tree()) return;
    tree()->create_timer(
        0, [this] { _restack(); }, this);
}

// Runs on each drag motion, so the full restack is kept for a real change. With a recorded order
// of 3, 5, dragging 3 past 5 gives 5, 3 and restacks; moving it without passing 5 doesn't. An
// added or removed entity changes the size and counts too.
void StudioScreen::_restack_if_order_changed() {
    const std::vector<Node2D*> entities = _stage_entities();
    bool same = entities.size() == _stack_order.size();
    for (std::size_t i = 0; same && i < entities.size(); ++i)
        same = instance_of(*entities[i]) == _stack_order[i];
    if (!same) _restack();
}

}  // namespace pt
