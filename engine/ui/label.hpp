#pragma once

#include "engine/ui/control.hpp"

namespace pt {

// Text in a rectangle: alignment, outline, word wrap, line spacing (negative draws lines
// closer), a cap on the visible lines that ends the last one in an ellipsis, a font size that
// shrinks to fit the width.
class Label : public Control {
    PT_NODE_COPY(Label)
public:
    explicit Label(std::string name = {}, std::string text = {});

    const std::string& text() const { return _text; }
    void set_text(std::string t) { _text = std::move(t); }

    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool autowrap = false;
    int max_lines = 0;  // 0: every line
    float line_spacing = 0;
    int outline = 0;
    std::optional<Color> text_colour;     // else the theme's "label.text"
    std::optional<Color> outline_colour;  // else the theme's "label.outline"
    bool clip_text = false;
    // A single line wider than the label is drawn at the largest smaller font size that fits
    // (never below MIN_FIT_SIZE), instead of running past its edge.
    bool shrink_to_fit = false;
    static constexpr int MIN_FIT_SIZE = 10;

    TextStyle text_style() const;
    // The text as it is drawn at the present size.
    const TextLayout& laid_out() const;
    int line_count() const { return int(laid_out().lines.size()); }
    // How many lines a text would take at this label's width and style.
    int line_count_for(std::string_view text) const;
    UiKind kind() const override { return UiKind::Label; }

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;

private:
    std::string _text;
    mutable TextLayout _cache;
    mutable std::string _cache_key;
};

}  // namespace pt
