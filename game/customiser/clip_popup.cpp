/*
 * Builds one node tree that serves two modes: choosing a source and a target, or listing pairs to
 * remove. Entering the tree wires the buttons once and measures the columns, so that has to happen
 * before the popup is opened. Each opening then swaps the handlers, refills the lists from a
 * hidden row template and shows the popup. A pressed row brings back its id, which goes into _pick
 * in the first mode and straight to the remove handler in the second. The popup clips nothing
 * itself: results leave through the caller's handlers, which close() drops.
 */
#include "game/customiser/clip_popup.hpp"

#include <climits>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

namespace {

// A control's rectangle as the scene sets it (top-left anchors), before any layout.
RectF bounds_of(const Control& c) {
    // Offsets 0 to 3 are left, top, right and bottom, so the size is a difference: offsets 10, 60,
    // 510, 510 give a 500 by 450 box at (10, 60). This holds only while the anchors stay top-left.
    return {c.offset(0), c.offset(1), c.offset(2) - c.offset(0), c.offset(3) - c.offset(1)};
}

void set_width(Control& c, float w) {
    // Moves the right edge only; the left edge stays, so a column grows to the right.
    c.set_offset(2, c.offset(0) + w);
}

void show_node(Node* n, bool on) {
    // The cast gives null for a null node as well as for one that is no Control, so callers can
    // pass a get_node result unchecked.
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

Label* caption(Node* parent, const std::string& name, const std::string& text, RectF r, int size,
               HAlign align = HAlign::Left) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(r);
    l->set_font_size(size);
    l->halign = align;
    l->valign = VAlign::Center;
    // Captions lie on top of buttons and rows; ignoring the mouse lets the press reach the control
    // beneath.
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

// With x at 40 and 680 the two columns cover 40 to 560 and 680 to 1200 of the 1240 wide panel,
// which leaves 120 between them for the arrow. The node names used here are the paths that
// _record_columns looks up.
void build_column(Control* panel, int index, float x) {
    auto* col = panel->make<Panel>("Column" + std::to_string(index));
    col->set_bounds(x, 100, 520, 520);
    caption(col, "Head", index == 0 ? "ASSET" : "CLIPS TO", {0, 0, 520, 50}, 28, HAlign::Center);
    auto* scroll = col->make<ScrollArea>("Scroll");
    scroll->set_bounds(10, 60, 500, 450);
    auto* list = scroll->make<VBox>("List");
    list->separation = 8;
    auto* empty = col->make<Panel>("Empty");
    empty->set_bounds(10, 60, 500, 120);
    empty->hide();
    caption(empty, "Text", "", {0, 0, 500, 120}, 26, HAlign::Center);
}

}  // namespace

ClipPopup::ClipPopup(std::string name) : Control(std::move(name)) {
    set_preset(LayoutPreset::FullRect);
}

std::unique_ptr<ClipPopup> ClipPopup::create(std::string name) {
    auto popup = std::make_unique<ClipPopup>(std::move(name));
    auto* dim = popup->make<ColorRect>("Dim", Color{0.0f, 0.0f, 0.1f, 0.45f});
    dim->set_preset(LayoutPreset::FullRect);
    auto* panel = popup->make<Panel>("Panel");
    panel->set_bounds(340, 120, 1240, 840);
    caption(panel, "Title", "CLIPPING", {40, 20, 1160, 60}, 40, HAlign::Center);
    build_column(panel, 0, 40);
    caption(panel, "Arrow", ARROW, {560, 330, 120, 80}, 60, HAlign::Center);
    build_column(panel, 1, 680);
    auto* summary = panel->make<Control>("Summary");
    summary->set_bounds(40, 640, 1160, 60);
    summary->set_mouse_filter(MouseFilter::Ignore);
    caption(summary, "SummaryText", "", {0, 0, 1160, 60}, 28, HAlign::Center);
    for (auto [name, text, x] :
         {std::tuple{"ClipBtn", "CLIP", 40.0f}, std::tuple{"UnclipBtn", "UNCLIP", 470.0f},
          std::tuple{"CancelBtn", "CANCEL", 900.0f}}) {
        auto* b = panel->make<Button>(name, text);
        b->set_bounds(x, 730, 300, 80);
        b->set_font_size(30);
    }

    // The template hangs under the popup, outside the lists, so clearing a list leaves it alone.
    // Its measurements matter: _make_row takes the row height and the right-hand margins of its
    // children from them.
    auto* row = popup->make<Button>("RowTemplate", "");
    row->set_bounds(0, 0, 470, 96);
    row->hide();
    auto* icon = row->make<Picture>("Icon");
    icon->set_bounds(10, 8, 80, 80);
    icon->set_mouse_filter(MouseFilter::Ignore);
    caption(row, "Name", "", {100, 0, 360, 96}, 26);
    auto* note = caption(row, "Note", "", {100, 54, 360, 38}, 18);
    note->text_colour = Color{0.55f, 0.25f, 0.25f, 1.0f};
    auto* remove = row->make<Button>("Remove", "X");
    remove->set_bounds(400, 23, 50, 50);
    return popup;
}

std::unique_ptr<Node> ClipPopup::build(ScreenContext&) {
    return create();
}

// Runs at each entry into the tree. The popup is hidden every time, but the wiring below happens
// once, as a second round would connect each button twice and make one press act twice.
void ClipPopup::on_enter_tree() {
    Control::on_enter_tree();
    hide();
    if (_wired) return;
    _wired = true;
    _record_columns();
    // A path with no button behind it is skipped, so a tree that lacks one of the buttons still
    // works with the rest.
    auto hook = [this](std::string_view path, std::function<void()> fn) {
        if (auto* b = dynamic_cast<BaseButton*>(get_node(path)))
            b->pressed.connect(this, std::move(fn));
    };
    hook("Panel/ClipBtn", [this] { _on_apply_pressed(); });
    hook("Panel/CancelBtn", [this] { close(); });
    hook("Panel/UnclipBtn", [this] { _on_extra_pressed(); });
    show_node(get_node("RowTemplate"), false);
    _cancel.listen(*this, [this](InputEvent& ev) {
        // Cancel is taken only while the popup is open and nobody has handled it yet. Marking it
        // handled tells other listeners that check the flag to leave the same press alone.
        if (!ev.is_action(Action::Cancel) || ev.handled || !is_open()) return;
        ev.handled = true;
        close();
    });
}

// Caches the parts and design widths of both columns. The widths have to be read before
// open_unclip stretches the first column, because open_clip restores the two-column layout from
// these numbers.
void ClipPopup::_record_columns() {
    _cols.clear();
    for (int i = 0; i < 2; ++i) {
        auto* frame = dynamic_cast<Control*>(get_node("Panel/Column" + std::to_string(i)));
        // Stops at the first missing frame, so the index in _cols always equals the column number
        // and _cols may hold fewer than two entries.
        if (!frame) break;
        Column col;
        col.frame = frame;
        col.head = dynamic_cast<Label*>(frame->get_node("Head"));
        col.scroll = dynamic_cast<ScrollArea*>(frame->get_node("Scroll"));
        col.list = dynamic_cast<Control*>(frame->get_node("Scroll/List"));
        col.empty = dynamic_cast<Control*>(frame->get_node("Empty"));
        col.frame_width = bounds_of(*frame).size.x;
        // Without a scroll area the frame's own width stands in, which keeps the row width
        // calculations usable.
        col.scroll_width = col.scroll ? bounds_of(*col.scroll).size.x : col.frame_width;
        if (col.scroll) col.scroll->drag_dead_zone = DRAG_DEAD_ZONE;
        _cols.push_back(col);
    }
}

// Serves labels and buttons alike, and does nothing when the path leads to neither.
void ClipPopup::_set_text(std::string_view path, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(get_node(path)))
        l->set_text(text);
    else if (auto* b = dynamic_cast<Button*>(get_node(path)))
        b->text = text;
}

void ClipPopup::_clear_lists() {
    for (Column& col : _cols) {
        // The notice is hidden even if the column has no list; the opening that follows shows it
        // again when there are no entries.
        show_node(col.empty, false);
        if (!col.list) continue;
        // Freed at the end of the frame: the press being handled may be one of these rows.
        while (col.list->child_count()) col.list->child(0)->queue_free();
    }
}

// Sets the frame and the parts inside it together, since their offsets are fixed and would not
// follow a wider frame by themselves.
void ClipPopup::_show_column(Column& col, float frame_width, float scroll_width) {
    show_node(col.frame, true);
    set_width(*col.frame, frame_width);
    if (col.head) set_width(*col.head, frame_width);
    if (col.scroll) set_width(*col.scroll, scroll_width);
    if (col.empty) {
        set_width(*col.empty, scroll_width);
        if (auto* text = dynamic_cast<Control*>(col.empty->get_node("Text")))
            set_width(*text, scroll_width);
    }
}

void ClipPopup::open_clip(const std::string& heading, const std::vector<Entry>& sources,
                          const std::vector<Entry>& targets, ApplyFn on_apply,
                          std::function<void()> on_unclip) {
    // All three handlers are set on every opening, with the other mode's cleared, so no press can
    // reach a handler left from an earlier use.
    _on_apply = std::move(on_apply);
    _on_extra = std::move(on_unclip);
    _on_remove = nullptr;
    _pick = {"", ""};
    _set_text("Panel/Title", heading);
    show_node(get_node("Panel/Arrow"), true);
    show_node(get_node("Panel/ClipBtn"), true);
    // Without an on_unclip handler the button is hidden rather than left dead.
    show_node(get_node("Panel/UnclipBtn"), bool(_on_extra));
    _set_text("Panel/CancelBtn", "CANCEL");
    _clear_lists();
    for (int side = 0; side < int(_cols.size()); ++side) {
        Column& col = _cols[std::size_t(side)];
        _show_column(col, col.frame_width, col.scroll_width);
        // Rows stop short of the scroll area's edge to leave a lane for the bar: 500 - 34 gives
        // rows 466 wide.
        const float width = col.scroll_width - SCROLL_BAR_LANE;
        const auto& entries = side == 0 ? sources : targets;
        if (entries.empty()) _say_empty(col, NOTHING_TO_PICK, width);
        for (const Entry& e : entries) {
            Control* row = _make_row(col, e.id, e.icon, e.label, e.note, false, width);
            if (auto* b = dynamic_cast<BaseButton*>(row)) {
                // The id is copied into the handler because the entry belongs to the caller's
                // vector, which may be gone by the time the row is pressed.
                const std::string id = e.id;
                b->pressed.connect(this, [this, side, id] { _on_row_picked(side, id); });
            }
        }
    }
    // Has to follow the row building: it writes the opening prompt and disables the Clip button
    // while nothing is picked.
    _refresh_picks();
    _show();
}

void ClipPopup::open_unclip(const std::string& heading, const std::vector<Pair>& pairs,
                            std::function<void(const std::string&)> on_remove) {
    _on_remove = std::move(on_remove);
    _on_apply = nullptr;
    _on_extra = nullptr;
    _pick = {"", ""};
    _set_text("Panel/Title", heading);
    for (const char* path : {"Panel/Arrow", "Panel/ClipBtn", "Panel/UnclipBtn"})
        show_node(get_node(path), false);
    _set_text("Panel/CancelBtn", "DONE");
    _clear_lists();
    if (_cols.empty()) return;
    Column& col = _cols[0];
    float frame_width = col.frame_width, scroll_width = col.scroll_width;
    if (_cols.size() > 1) {
        show_node(_cols[1].frame, false);
        auto* panel = dynamic_cast<Control*>(get_node("Panel"));
        const float panel_width = panel ? bounds_of(*panel).size.x : frame_width;
        // The single column takes the whole panel with its left margin repeated on the right: 1240
        // - 2 * 40 = 1160. The scroll area keeps its 20 of inset, so it becomes 1140 wide and the
        // rows 1106.
        frame_width = panel_width - 2 * bounds_of(*col.frame).position.x;
        scroll_width = frame_width - (col.frame_width - col.scroll_width);
    }
    _show_column(col, frame_width, scroll_width);
    if (col.head)
        col.head->set_text(pairs.empty() ? "CLIPPED ASSETS" : "CLIPPED ASSETS  -  TAP TO UNCLIP");
    const float width = scroll_width - SCROLL_BAR_LANE;
    if (pairs.empty()) _say_empty(col, NOTHING_CLIPPED, width);
    for (const Pair& p : pairs) {
        const std::string label = p.from + "   " + ARROW + "   " + p.to;
        Control* row = _make_row(col, p.id, p.from_icon, label, "", true, width);
        // The whole row and its X button do the same thing, each holding its own copy of the id.
        const std::string id = p.id;
        if (auto* b = dynamic_cast<BaseButton*>(row))
            b->pressed.connect(this, [this, id] { _on_remove_pressed(id); });
        if (auto* remove = dynamic_cast<BaseButton*>(row->get_node("Remove")))
            remove->pressed.connect(this, [this, id] { _on_remove_pressed(id); });
    }
    _set_text("Panel/Summary/SummaryText", pairs.empty()
                                               ? std::string("Nothing to remove")
                                               : std::to_string(pairs.size()) + " clipped");
    _show();
}

// Handlers are dropped before the signal goes out, so a listener that opens the popup again keeps
// the handlers it has just set.
void ClipPopup::close() {
    hide();
    _on_apply = nullptr;
    _on_extra = nullptr;
    _on_remove = nullptr;
    closed.emit();
}

void ClipPopup::_show() {
    // Moves the popup behind its last sibling in child order, so that siblings added since the
    // previous opening do not cover it.
    if (parent()) parent()->move_child(this, INT_MAX);
    set_shown(true);
}

void ClipPopup::_on_apply_pressed() {
    // Repeats the condition that disables the Clip button, because this method is public and can
    // be called without a press. An incomplete pick, or an asset paired with itself, leaves the
    // popup open.
    if (_pick[0].empty() || _pick[1].empty() || _pick[0] == _pick[1]) return;
    // Handler and ids are copied first: the handler may close or reopen the popup, which would
    // replace the members while they are in use.
    const ApplyFn apply = _on_apply;
    const std::array<std::string, 2> pick = _pick;
    if (apply) apply(pick[0], pick[1]);
    close();
}

void ClipPopup::_on_extra_pressed() {
    // Runs a copy, since the handler may call open_unclip, which clears _on_extra during the call.
    // The popup is not closed here.
    if (auto extra = _on_extra) extra();
}

void ClipPopup::_on_remove_pressed(const std::string& id) {
    if (id.empty()) return;
    // The popup stays open and its list is not rebuilt here; a handler that wants the remaining
    // pairs shown calls open_unclip again.
    if (auto remove = _on_remove) remove(id);
}

void ClipPopup::_on_row_picked(int side, const std::string& id) {
    if (side < 0 || side > 1) return;
    // A new pick replaces the earlier one on that side, and pressing the picked row again keeps it
    // picked.
    _pick[std::size_t(side)] = id;
    _refresh_picks();
}

std::vector<Control*> ClipPopup::rows(int column) const {
    std::vector<Control*> out;
    if (column < 0 || std::size_t(column) >= _cols.size() || !_cols[std::size_t(column)].list)
        return out;
    // Only children with an "id" key count as rows, which leaves out the disabled notice that
    // _say_empty may put in the list.
    for (const auto& c : _cols[std::size_t(column)].list->children())
        if (auto* row = dynamic_cast<Control*>(c.get()); row && row->has_key("id"))
            out.push_back(row);
    return out;
}

void ClipPopup::_refresh_picks() {
    std::array<std::string, 2> labels;
    for (int side = 0; side < 2; ++side) {
        const std::string& pick = _pick[std::size_t(side)];
        // The id serves as the text until a row with that id supplies its visible name.
        labels[std::size_t(side)] = pick;
        for (Control* row : rows(side)) {
            // An empty pick matches nothing, so a row with an empty id is never shown as picked.
            const bool picked = !pick.empty() && row->key_or("id", std::string()) == pick;
            _mark_row(*row, picked);
            if (!picked) continue;
            if (auto* name = dynamic_cast<Label*>(row->get_node("Name")))
                labels[std::size_t(side)] = name->text();
        }
    }
    const std::string arrow = ARROW;
    std::string text;
    const bool src = !_pick[0].empty(), tgt = !_pick[1].empty();
    if (!src && !tgt)
        text = "Pick an asset, then what it clips to";
    else if (!src)
        text = "Pick the asset to clip  " + arrow + "  " + labels[1];
    else if (!tgt)
        text = labels[0] + "  " + arrow + "  pick what it clips to";
    else
        text = labels[0] + "   " + arrow + "   " + labels[1];
    _set_text("Panel/Summary/SummaryText", text);
    if (auto* clip = dynamic_cast<BaseButton*>(get_node("Panel/ClipBtn")))
        clip->set_disabled(!(src && tgt && _pick[0] != _pick[1]));
}

std::string ClipPopup::summary() const {
    auto* l = dynamic_cast<Label*>(get_node("Panel/Summary/SummaryText"));
    return l ? l->text() : "";
}

Control* ClipPopup::_make_row(Column& col, const std::string& id, const TextureRef& icon,
                              const std::string& label, const std::string& note, bool with_remove,
                              float width) {
    auto* tmpl = dynamic_cast<Control*>(get_node("RowTemplate"));
    // Callers get null when the template or the list is missing.
    if (!tmpl || !col.list) return nullptr;
    // Margins are measured on the template, then applied to the requested width, so one template
    // fits both modes.
    const RectF t = bounds_of(*tmpl);
    auto* row = static_cast<Control*>(col.list->add_child(tmpl->duplicate()));
    row->set_name("Row" + std::to_string(col.list->child_count()));
    row->set_shown(true);
    row->set_min_size({width, t.size.y});
    row->h_flags.expand = false;
    row->set_key("id", id);
    if (auto* pic = dynamic_cast<Picture*>(row->get_node("Icon"))) {
        pic->texture = icon;
        // A row without an icon hides the picture, but the text keeps its place, so names line up
        // down the list.
        pic->set_shown(bool(icon));
    }
    float right_room = 0;
    if (auto* remove = dynamic_cast<Control*>(row->get_node("Remove"))) {
        remove->set_shown(with_remove);
        if (with_remove) {
            const RectF r = bounds_of(*remove);
            // The button keeps its distance from the right edge. The template's 470 - 450 gives a
            // gap of 20, so in a row 1106 wide it spans 1036 to 1086, and 50 + 2 * 20 = 90 is kept
            // free of text.
            const float gap = t.size.x - r.end().x;
            remove->set_offsets(width - gap - r.size.x, r.position.y, width - gap, r.end().y);
            right_room = r.size.x + 2 * gap;
        }
    }
    for (const char* name : {"Name", "Note"}) {
        auto* l = dynamic_cast<Label*>(row->get_node(name));
        if (!l) continue;
        const RectF r = bounds_of(*l);
        const float right_margin = t.size.x - r.end().x;
        // The larger of the two margins wins. The name's own margin is 10, so it ends at 456 in a
        // 466 wide row, but at 1016 in a 1106 wide row with a remove button.
        const float right = width - std::max(right_margin, right_room);
        float top = r.position.y, bottom = r.end().y;
        if (std::string_view(name) == "Name") {
            l->set_text(label);
            // Without a note the name is centred over the full 96; with one it ends at 52.8, just
            // above the note's top at 54.
            bottom = top + (note.empty() ? t.size.y : t.size.y * 0.55f);
        } else {
            l->set_text(note);
            l->set_shown(!note.empty());
        }
        l->set_offsets(r.position.x, top, right, bottom);
    }
    return row;
}

void ClipPopup::_mark_row(Control& row, bool picked) {
    // White restores the normal look, so a row that is no longer picked loses its tint.
    row.set_self_modulate(picked ? ROW_SELECTED_TINT : Color::white());
}

void ClipPopup::_say_empty(Column& col, const std::string& text, float width) {
    if (col.empty) {
        if (auto* l = dynamic_cast<Label*>(col.empty->get_node("Text"))) l->set_text(text);
        col.empty->set_shown(true);
        return;
    }
    // Fallback for a column without a notice panel: a disabled button in the list carries the
    // text. It gets no "id" key, so rows() passes over it.
    if (!col.list) return;
    auto* row = col.list->make<Button>("EmptyRow", text);
    row->set_min_size({width, 96});
    row->set_disabled(true);
}

}  // namespace pt
