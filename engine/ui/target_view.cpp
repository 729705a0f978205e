/*
 * Finds the first render target among the children, matches its size to the control during layout
 * if stretching is on, and draws its texture over the control's rectangle.
 */
#include "engine/ui/target_view.hpp"

#include <cmath>

#include "engine/ui/picture.hpp"

namespace pt {

RenderTarget* TargetView::target() const {
    for (const auto& c : children()) {
        if (auto* t = dynamic_cast<RenderTarget*>(c.get())) return t;
    }
    return nullptr;
}

void TargetView::_layout_children() {
    Control::_layout_children();
    if (!stretch) return;
    RenderTarget* t = target();
    // Rounded to whole pixels and held at 1 or more, so an empty control still asks for a valid
    // target.
    const int w = std::max(1, static_cast<int>(std::lround(size().x)));
    const int h = std::max(1, static_cast<int>(std::lround(size().y)));
    // Only a real size change resizes the target and requests a new picture.
    if (t && (t->width() != w || t->height() != h)) {
        t->set_size(w, h);
        t->request_update();
    }
}

void TargetView::_draw(Painter& p, const Transform2D& xf, const Color& modulate) {
    RenderTarget* t = target();
    if (!t || !t->texture()) return;
    draw_picture(p, xf, local_rect(), t->texture(), StretchMode::Scale, modulate);
}

}  // namespace pt
