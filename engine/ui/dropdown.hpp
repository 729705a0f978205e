#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

// A row of a drop-down list: a flat button that shows the highlight look while marked.
class DropRow : public Button {
    PT_NODE_COPY(DropRow)
public:
    explicit DropRow(std::string name = {}, std::string text = {});
    bool highlighted = false;
    // A radio bullet at the row's start, filled while the row is the chosen one.
    bool bullet = false;
    bool chosen = false;

protected:
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A header that shows the chosen text and a chevron, over a list of rows that opens under it.
// Only a tap on a row reports a choice; filling the list and choosing from the program are
// silent. A press anywhere outside the widget and its list closes the list and still reaches
// whatever lies beneath. Nodes, by name: `Header` (button), `Header/HeaderLabel`,
// `Header/Chip/Arrow` (the chevron), `ListPanel` (hidden at start) holding a scroll area with
// the row column `ItemList`.
class DropDown : public Control {
    PT_NODE_COPY(DropDown)
public:
    explicit DropDown(std::string name = {});
    ~DropDown() override;

    // Makes the row for one text; none: a DropRow. A row that is not a button cannot be
    // chosen by tapping. Its child `Label` (if any) gets the text; its child `Divider` shows
    // on every row but the last.
    std::function<std::unique_ptr<Control>()> row_factory;

    // Replaces the rows; chooses the old choice (keep_selection) or row 0, the last row when
    // past the end, -1 without rows. Emits nothing.
    void set_items(const std::vector<std::string>& items, bool keep_selection = false);
    const std::vector<std::string>& items() const { return _items; }
    int selected() const { return _selected; }
    std::string get_selected_text() const;
    // Chooses the first row with exactly this text, silently; unknown text changes nothing.
    void select_text(const std::string& text);
    // An index outside the rows changes nothing.
    void select(int index);
    bool is_open() const;
    void open();
    void close();
    void toggle();
    int highlighted() const { return _highlight; }
    // Marks one row as the one under the pointer (-1: none).
    void set_highlight(int index) { _set_highlight(index); }
    // Radio bullets on every row present now (and filled on the chosen one).
    void set_bullets(bool on);

    Signal<int, std::string> item_selected;
    // The list is about to show (its rows are in place); the pointer left the list.
    Signal<> about_to_open;
    Signal<> pointer_left;

    Button* header() const { return _header; }
    Label* header_label() const { return _header_label; }
    PanelContainer* list_panel() const { return _panel; }
    ScrollArea* list_scroll() const { return _scroll; }
    VBox* item_list() const { return _list; }
    std::vector<Control*> rows() const;

protected:
    DropDown(const DropDown& o);
    void on_ready() override;
    void on_exit_tree() override;
    void _layout_children() override;
    Vector2 _content_min_size() const override;

private:
    void _build();
    void _apply(int index, bool emit);
    void _set_highlight(int index);
    void _place_list();
    void _watch_outside(bool on);
    Button* _header = nullptr;
    Label* _header_label = nullptr;
    Control* _arrow = nullptr;
    PanelContainer* _panel = nullptr;
    ScrollArea* _scroll = nullptr;
    VBox* _list = nullptr;
    std::vector<std::string> _items;
    int _selected = -1;
    int _highlight = -1;
    UiInputListener _outside{&UiInput::before_controls};
};

}  // namespace pt
