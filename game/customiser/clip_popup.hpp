#pragma once

// The pick-a-pair popup of clipping: two columns, the sources and the targets, of which the
// player picks one each and presses Clip; and its one-column form listing the pairs that stand,
// where a press on a row removes that pair. The customiser and the image import both use it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

class BaseButton;
class Label;
class ScreenContext;
class ScrollArea;

class ClipPopup : public Control {
    PT_NODE_COPY(ClipPopup)
public:
    static constexpr const char* CLIP_PATH = "scene/clippopup";
    static constexpr const char* UNCLIP_PATH = "scene/unclippopup";
    static constexpr const char* ARROW = "\u2192";
    static constexpr float SCROLL_BAR_LANE = 34;
    static constexpr float DRAG_DEAD_ZONE = 24;
    static constexpr Color ROW_SELECTED_TINT{0.8f, 0.84f, 1.0f, 1.0f};
    static constexpr const char* NOTHING_TO_PICK = "Nothing here to pick";
    static constexpr const char* NOTHING_CLIPPED = "Nothing is clipped yet";

    struct Entry {
        std::string id;
        std::string label;
        TextureRef icon;
        std::string note;
    };
    struct Pair {
        std::string id;
        std::string from;
        std::string to;
        TextureRef from_icon;
    };
    using ApplyFn = std::function<void(const std::string& source, const std::string& target)>;

    explicit ClipPopup(std::string name = "ClipPopup");
    // The popup's scene: the dim, the panel with its title, summary, arrow, buttons, two
    // columns and the hidden row template.
    static std::unique_ptr<Node> build(ScreenContext& context);
    static std::unique_ptr<ClipPopup> create(std::string name = "ClipPopup");

    void open_clip(const std::string& heading, const std::vector<Entry>& sources,
                   const std::vector<Entry>& targets, ApplyFn on_apply,
                   std::function<void()> on_unclip = {});
    void open_unclip(const std::string& heading, const std::vector<Pair>& pairs,
                     std::function<void(const std::string&)> on_remove);
    void close();
    bool is_open() const { return visible(); }
    Signal<> closed;

    void _on_apply_pressed();
    void _on_extra_pressed();
    void _on_remove_pressed(const std::string& id);
    void _on_row_picked(int side, const std::string& id);
    void _refresh_picks();

    std::array<std::string, 2> _pick;
    // What the popup shows, for tests and the unclip list.
    std::string summary() const;
    std::vector<Control*> rows(int column) const;

protected:
    void on_enter_tree() override;

private:
    struct Column {
        Control* frame = nullptr;
        Label* head = nullptr;
        ScrollArea* scroll = nullptr;
        Control* list = nullptr;
        Control* empty = nullptr;
        float frame_width = 0;
        float scroll_width = 0;
    };
    void _record_columns();
    void _clear_lists();
    void _show_column(Column& col, float frame_width, float scroll_width);
    Control* _make_row(Column& col, const std::string& id, const TextureRef& icon,
                       const std::string& label, const std::string& note, bool with_remove,
                       float width);
    void _mark_row(Control& row, bool picked);
    void _say_empty(Column& col, const std::string& text, float width);
    void _show();
    void _set_text(std::string_view path, const std::string& text);

    std::vector<Column> _cols;
    ApplyFn _on_apply;
    std::function<void()> _on_extra;
    std::function<void(const std::string&)> _on_remove;
    UiInputListener _cancel{&UiInput::unhandled};
    bool _wired = false;
};

}  // namespace pt
