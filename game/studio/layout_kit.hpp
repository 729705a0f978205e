#pragma once

// The makers the studio's own layouts share: a control set at a rectangle, a button with its
// caption size, and a centred label that lets presses through.

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace pt::layout_kit {

template <class T>
T* placed(T* control, float x, float y, float w, float h) {
    control->set_bounds(x, y, w, h);
    return control;
}

inline Button* button(Control* parent, const std::string& name, const std::string& text, RectF at,
                      int size = 28) {
    auto* b = placed(parent->make<Button>(name, text), at.position.x, at.position.y, at.size.x,
                     at.size.y);
    b->set_font_size(size);
    return b;
}

inline Label* label(Control* parent, const std::string& name, const std::string& text, RectF at,
                    int size = 26) {
    auto* l =
        placed(parent->make<Label>(name, text), at.position.x, at.position.y, at.size.x, at.size.y);
    l->set_font_size(size);
    l->halign = HAlign::Center;
    l->valign = VAlign::Center;
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

}  // namespace pt::layout_kit
