#pragma once

#include "engine/ui/control.hpp"

namespace pt {

class Clipboard;

// A single-line text field: placeholder, clear button, maximum length in characters (code
// points, so "é" and an emoji count one each), caret, and a normal, focus and read-only look.
// `text_changed` fires for each edit the player makes, `text_submitted` on Enter, and
// `focus_exited` when it loses the focus.
class LineEdit : public Control {
    PT_NODE_COPY(LineEdit)
public:
    explicit LineEdit(std::string name = {}, std::string text = {});

    const std::string& text() const { return _text; }
    // Sets the text (cut to the maximum length) without firing `text_changed`.
    void set_text(std::string t);
    std::string placeholder;
    int max_length = 0;  // 0: no limit
    bool editable = true;
    bool clear_button = false;
    HAlign align = HAlign::Left;
    std::string box_prefix = "field";  // "<prefix>.normal", ".focus", ".readonly"

    std::size_t caret() const { return _caret; }  // in code points
    void set_caret(std::size_t c);
    // Inserts at the caret as typing would (cut to the room left), firing `text_changed`.
    void insert_text(std::string_view t);
    void clear();
    UiKind kind() const override { return UiKind::LineEdit; }

    Clipboard* clipboard = nullptr;  // for Ctrl+C / Ctrl+V; none: no clipboard keys

    Signal<std::string> text_changed;
    Signal<std::string> text_submitted;

    TextStyle text_style() const;
    RectF clear_button_rect() const;

protected:
    bool _input(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
    void _on_focus_changed(bool focused) override;

private:
    bool _key(const InputEvent& ev);
    void _edit(std::string t, std::size_t caret);
    std::size_t _caret_at(float local_x) const;
    std::string _text;
    std::size_t _caret = 0;
    float _scroll_x = 0;
    bool _clear_held = false;
};

// A multi-line text field: wraps at word boundaries and scrolls instead of growing.
class TextEdit : public Control {
    PT_NODE_COPY(TextEdit)
public:
    explicit TextEdit(std::string name = {});

    const std::string& text() const { return _text; }
    void set_text(std::string t);
    std::string placeholder;
    bool editable = true;
    bool wrap = true;
    std::string box_prefix = "field";

    std::size_t caret() const { return _caret; }  // code point index in the whole text
    void set_caret(std::size_t c);
    void insert_text(std::string_view t);
    // Line and column of the caret in the text's own lines (split at line breaks).
    std::pair<std::size_t, std::size_t> caret_line_column() const;
    UiKind kind() const override { return UiKind::TextEdit; }
    Clipboard* clipboard = nullptr;

    Signal<std::string> text_changed;
    TextStyle text_style() const;
    TextLayout layout() const;

protected:
    bool _input(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;

private:
    void _edit(std::string t, std::size_t caret);
    std::size_t _index_at(Vector2 local) const;
    void _keep_caret_visible(const TextLayout& L);
    std::string _text;
    std::size_t _caret = 0;
    float _scroll_y = 0;
};

}  // namespace pt
