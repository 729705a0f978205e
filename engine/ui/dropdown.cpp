/*
 * Keeps one choice out of a list of texts in step with the header text and the row marks. Choices
 * pass through _apply, whether they come from set_items, select, select_text or a pressed row, and
 * only the pressed row asks for item_selected. Opening places the panel and starts a listener that
 * closes it on a press elsewhere; closing stops that listener. Rows are addressed by their
 * position among the live children of the list.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

// ---- DropRow -------------------------------------------------------------------------------

DropRow::DropRow(std::string name, std::string t) : Button(std::move(name), std::move(t)) {
    box_prefix = "drop.row";
    text_align = HAlign::Left;
    set_focus_mode(FocusMode::None);
}

void DropRow::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    // The highlight goes down before the button's own drawing, so the text stays on top of it.
    if (highlighted) tinted(box("drop.row_hilite"), m).draw(p, xf, local_rect());
    Button::_draw(p, xf, m);
    if (!bullet) return;
    const Color ink = colour("button.text") * m;
    const Vector2 centre{size_value("drop.row_inset", 12) + 10, size().y * 0.5f};
    p.draw_arc(xf, centre, 9, 0, 6.2831853f, ink, 3);
    if (chosen) p.draw_circle(xf, centre, 4.5f, ink);
}

// ---- DropDown ------------------------------------------------------------------------------

DropDown::DropDown(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
    _build();
}

// Takes only the data. The node pointers keep their null defaults instead of pointing into the
// source widget, and on_ready looks up this object's own children.
DropDown::DropDown(const DropDown& o) : Control(o) {
    row_factory = o.row_factory;
    _items = o._items;
    _selected = o._selected;
}

// The listener's callback captures this, so it must not outlive the object.
DropDown::~DropDown() {
    _watch_outside(false);
}

void DropDown::_build() {
    _header = make<Button>("Header");
    _header->box_prefix = "drop.header";
    _header->set_colour("button.text", Theme::current().colour("drop.text"));
    _header->pressed.connect([this] { toggle(); });
    _header_label = _header->make<Label>("HeaderLabel");
    _header_label->set_preset(LayoutPreset::FullRect);
    _header_label->set_offsets(20, 0, -64, 0);
    _header_label->valign = VAlign::Center;
    _header_label->max_lines = 1;
    _header_label->clip_text = true;
    _header_label->text_colour = Theme::current().colour("drop.text");
    auto* chip = _header->make<Control>("Chip");
    chip->set_mouse_filter(MouseFilter::Ignore);
    chip->set_preset(LayoutPreset::RightWide);
    chip->set_offsets(-60, 4, -8, -4);
    _arrow = chip->make<Control>("Arrow");
    _arrow->set_mouse_filter(MouseFilter::Ignore);
    _arrow->set_preset(LayoutPreset::FullRect);
    _arrow->custom_draw = [this](Painter& p, const Transform2D& xf, const Control& area) {
        const Vector2 s = area.size();
        const float span = std::min(s.x, s.y) / 2, half = span * 0.32f;
        // d flips the chevron: closed, it points down; open, up. In a 40 by 40 area span is 20 and
        // half 6.4, so a closed one runs (10, 13.6), (20, 26.4), (30, 13.6).
        const float d = is_open() ? -1.0f : 1.0f;
        const Vector2 c = s * 0.5f;
        const Vector2 pts[3] = {c + Vector2{-span / 2, -half * d}, c + Vector2{0, half * d},
                                c + Vector2{span / 2, -half * d}};
        p.draw_polyline(xf, pts, area.colour("drop.chevron"), 6);
    };

    _panel = make<PanelContainer>("ListPanel", "drop.list");
    _panel->set_z_index(100);
    _panel->hide();
    _scroll = _panel->make<ScrollArea>("Scroll");
    _list = _scroll->make<VBox>("ItemList");
    _list->separation = Theme::current().size("drop.row_separation", 8);
}

void DropDown::on_ready() {
    // A copy finds its parts again by name.
    if (!_header) _header = dynamic_cast<Button*>(get_node("Header"));
    if (!_header_label) _header_label = dynamic_cast<Label*>(get_node("Header/HeaderLabel"));
    if (!_arrow) _arrow = dynamic_cast<Control*>(get_node("Header/Chip/Arrow"));
    // _build fills _panel in the ordinary constructor, so null here means a copy. Its rows are
    // made anew because the row handlers capture the widget; _scroll and _list must be found
    // first, as set_items fills _list.
    if (!_panel) {
        _panel = dynamic_cast<PanelContainer*>(get_node("ListPanel"));
        if (_header) _header->pressed.connect(this, [this] { toggle(); });
        if (_panel) _scroll = dynamic_cast<ScrollArea*>(_panel->get_node("Scroll"));
        if (_scroll) _list = dynamic_cast<VBox*>(_scroll->find_child("ItemList"));
        if (_panel) _panel->hide();
        set_items(std::vector<std::string>(_items), true);
    }
}

void DropDown::on_exit_tree() {
    close();
}

std::vector<Control*> DropDown::rows() const {
    std::vector<Control*> out;
    if (!_list) return out;
    for (const auto& ch : _list->children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        // Replaced rows can still be children while they wait for deletion; skipping them keeps
        // the new rows counted from 0.
        if (c && !c->is_queued_for_deletion()) out.push_back(c);
    }
    return out;
}

void DropDown::set_items(const std::vector<std::string>& items, bool keep_selection) {
    _items = items;
    if (_list) {
        for (Control* r : rows()) r->queue_free();
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::unique_ptr<Control> row =
                row_factory ? row_factory() : std::make_unique<DropRow>();
            if (!row) continue;
            row->set_name("Row" + std::to_string(i));
            if (auto* lab = dynamic_cast<Label*>(row->find_child("Label"))) {
                lab->set_text(items[i]);
            } else if (auto* b = dynamic_cast<Button*>(row.get())) {
                b->text = items[i];
            }
            if (auto* dr = dynamic_cast<DropRow*>(row.get())) {
                dr->set_colour("button.text", colour("drop.text"));
                dr->set_font_size(int(size_value("drop.font_size", 26)));
            }
            if (auto* div = dynamic_cast<Node2D*>(row->find_child("Divider")))
                div->set_visible(i + 1 < items.size());
            const int index = int(i);
            if (auto* b = dynamic_cast<BaseButton*>(row.get())) {
                b->pressed.connect(this, [this, index] {
                    // item_selected goes out from _apply before close, so its listeners run while
                    // the list is still open.
                    _apply(index, true);
                    close();
                });
            }
            row->mouse_entered.connect(this, [this, index] { _set_highlight(index); });
            row->mouse_exited.connect(this, [this] {
                _set_highlight(_selected);
                // Moving from row to row stays inside the list.
                UiInput* ui = UiInput::of(tree());
                Control* now = ui ? ui->hovered() : nullptr;
                if (!_panel || !now || (now != _panel && !_panel->is_ancestor_of(now)))
                    pointer_left.emit();
            });
            row->set_mouse_filter(row->mouse_filter() == MouseFilter::Ignore ? MouseFilter::Ignore
                                                                             : MouseFilter::Pass);
            _list->add(std::move(row));
        }
    }
    // With 3 items a kept choice of 4 becomes 2, while a kept -1 stays -1 even though there are
    // rows. It is applied after the rows are added, because _apply marks them.
    int choice = keep_selection ? _selected : 0;
    if (choice >= int(items.size())) choice = int(items.size()) - 1;
    if (items.empty()) choice = -1;
    _apply(choice, false);
}

std::string DropDown::get_selected_text() const {
    return _selected >= 0 && _selected < int(_items.size()) ? _items[std::size_t(_selected)]
                                                            : std::string();
}

void DropDown::select_text(const std::string& text) {
    auto it = std::find(_items.begin(), _items.end(), text);
    if (it != _items.end()) _apply(int(it - _items.begin()), false);
}

void DropDown::select(int index) {
    if (index < 0 || index >= int(_items.size())) return;
    _apply(index, false);
}

// Plain DropRows made later by set_items start without bullets, so this has to be called again
// after a refill.
void DropDown::set_bullets(bool on) {
    for (Control* r : rows()) {
        if (auto* dr = dynamic_cast<DropRow*>(r)) dr->bullet = on;
    }
    _apply(_selected, false);
}

// Does no range check: an index outside the texts, such as -1, gives an empty header text.
// Listeners are called last, when the index, header and marks have all been updated.
void DropDown::_apply(int index, bool emit) {
    _selected = index;
    const auto rs = rows();
    for (std::size_t i = 0; i < rs.size(); ++i)
        if (auto* dr = dynamic_cast<DropRow*>(rs[i])) dr->chosen = int(i) == index;
    const std::string text = get_selected_text();
    if (_header_label) {
        _header_label->set_text(text);
    } else if (_header) {
        _header->text = text;
    }
    _set_highlight(index);
    if (emit && index >= 0) item_selected.emit(index, text);
}

void DropDown::_set_highlight(int index) {
    _highlight = index;
    const auto rs = rows();
    for (std::size_t i = 0; i < rs.size(); ++i)
        if (auto* dr = dynamic_cast<DropRow*>(rs[i])) dr->highlighted = int(i) == index;
}

bool DropDown::is_open() const {
    return _panel && _panel->visible();
}

// The panel is shown before about_to_open, so is_open() is already true for its listeners.
// Placement follows the signal so that changes they make to the rows count in the list's height,
// and scrolling to the chosen row waits until the panel is placed.
void DropDown::open() {
    if (!_panel || is_open()) return;
    _panel->show();
    if (Node* p = parent()) p->move_child(this, int(p->child_count()) - 1);
    _set_highlight(_selected);
    about_to_open.emit();
    _place_list();
    const auto rs = rows();
    if (_scroll && _selected >= 0 && _selected < int(rs.size()))
        _scroll->ensure_visible(*rs[std::size_t(_selected)]);
    _watch_outside(true);
}

void DropDown::close() {
    _watch_outside(false);
    if (_panel) _panel->hide();
}

void DropDown::toggle() {
    if (!_panel) return;
    if (is_open()) {
        close();
    } else {
        open();
    }
}

void DropDown::_watch_outside(bool on) {
    if (!on) {
        _outside.stop();
        return;
    }
    // The header counts as inside: closing on a header press here would let the header's own
    // handler find the list closed and open it again. The panel is tested separately because it
    // lies outside the widget's own rectangle.
    _outside.listen(*this, [this](InputEvent& ev) {
        if (ev.type != InputType::PointerDown || !is_open()) return;
        const bool inside = has_point(screen_to_local(ev.position)) ||
                            (_panel && _panel->has_point(_panel->screen_to_local(ev.position)));
        if (!inside) close();  // the press goes on to whatever lies beneath
    });
}

// The list is left out, so opening it does not change the room the widget asks for.
Vector2 DropDown::_content_min_size() const {
    return _header ? _header->combined_min_size() : Vector2{};
}

void DropDown::_place_list() {
    if (!_panel || !_list) return;
    const float list_h = _list->combined_min_size().y + _panel->box("drop.list").margin_size().y;
    float h = std::min(list_h, size_value("drop.max_height", 560));
    // Open upward when the list does not fit below the header but fits better above it.
    const float top = global_rect().position.y, bottom = global_rect().end().y;
    // Canvas distances are divided by the vertical scale to get local units; the lower bound
    // avoids dividing by zero.
    const float k = std::max(global_transform().scale().y, 0.0001f);
    const float below = (canvas_size_of(*this).y - bottom) / k - 6;
    const float above = top / k - 6;
    // At scale 1 on a canvas 1080 high, a header from y = 850 to 900 has 174 below and 844 above,
    // so a list 400 high opens upward at y = -406. If neither side is enough, the larger wins and
    // the height is cut. Downward, the cut never goes under 60, even past the canvas edge.
    if (h <= below || below >= above) {
        fit_child_in_rect(*_panel,
                          RectF(0, size().y + 6, size().x, std::min(h, std::max(below, 60.0f))));
    } else {
        h = std::min(h, above);
        fit_child_in_rect(*_panel, RectF(0, -h - 6, size().x, h));
    }
}

void DropDown::_layout_children() {
    if (_header) fit_child_in_rect(*_header, local_rect());
    if (is_open()) _place_list();
}

}  // namespace pt
