#pragma once

#include "engine/render/render_target.hpp"
#include "engine/ui/control.hpp"

namespace pt {

// A control that shows the picture of the off-screen render target it holds as a child. With
// `stretch` on, the target is kept at the control's own size; otherwise the target keeps its
// size and is drawn scaled into the control's rectangle. The target's texture is premultiplied,
// as every texture is on the GPU, so transparent edges blend cleanly.
class TargetView : public Control {
    PT_NODE_COPY(TargetView)
public:
    explicit TargetView(std::string name = {}) : Control(std::move(name)) {}

    bool stretch = false;

    // The first render target child; null without one.
    RenderTarget* target() const;

protected:
    void _layout_children() override;
    void _draw(Painter& p, const Transform2D& xf, const Color& modulate) override;
};

}  // namespace pt
