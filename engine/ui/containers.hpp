#pragma once

#include "engine/ui/control.hpp"

namespace pt {

// A rectangle drawing one flat box ("panel" unless told otherwise).
class Panel : public Control {
    PT_NODE_COPY(Panel)
public:
    explicit Panel(std::string name = {}, std::string box_name = "panel")
        : Control(std::move(name)), box_name(std::move(box_name)) {}
    std::string box_name;

protected:
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A flat colour rectangle.
class ColorRect : public Control {
    PT_NODE_COPY(ColorRect)
public:
    explicit ColorRect(std::string name = {}, Color c = Color::white())
        : Control(std::move(name)), color(c) {}
    Color color;

protected:
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// Base of controls that place their children themselves. Children that are hidden take no
// room.
class Container : public Control {
    PT_NODE_COPY(Container)
public:
    explicit Container(std::string name = {}) : Control(std::move(name)) {
        set_mouse_filter(MouseFilter::Pass);
    }
    UiKind kind() const override { return UiKind::Container; }

protected:
    std::vector<Control*> _shown_children() const;
};

// A row (horizontal) or a column of children, `separation` apart; expanding children share
// the room left over by their ratio.
class BoxContainer : public Container {
    PT_NODE_COPY(BoxContainer)
public:
    BoxContainer(std::string name = {}, bool vertical = false)
        : Container(std::move(name)), vertical(vertical) {}
    bool vertical;
    float separation = 8;
    SizeFlags::Align alignment = SizeFlags::Align::Begin;  // of the row when nothing expands

protected:
    Vector2 _content_min_size() const override;
    void _layout_children() override;
};

class HBox : public BoxContainer {
    PT_NODE_COPY(HBox)
public:
    explicit HBox(std::string name = {}) : BoxContainer(std::move(name), false) {}
};

class VBox : public BoxContainer {
    PT_NODE_COPY(VBox)
public:
    explicit VBox(std::string name = {}) : BoxContainer(std::move(name), true) {}
};

// Insets every child by four margins.
class MarginContainer : public Container {
    PT_NODE_COPY(MarginContainer)
public:
    explicit MarginContainer(std::string name = {}) : Container(std::move(name)) {}
    float margin[4] = {0, 0, 0, 0};  // left, top, right, bottom
    void set_margins(float l, float t, float r, float b) {
        margin[0] = l;
        margin[1] = t;
        margin[2] = r;
        margin[3] = b;
    }

protected:
    Vector2 _content_min_size() const override;
    void _layout_children() override;
};

// Children in rows of `columns` cells; each column is as wide as its widest child, each row
// as high as its highest. Expanding columns or rows share the room left over.
class GridContainer : public Container {
    PT_NODE_COPY(GridContainer)
public:
    explicit GridContainer(std::string name = {}, int columns = 1)
        : Container(std::move(name)), columns(columns) {}
    int columns;
    float h_separation = 8;
    float v_separation = 8;
    UiKind kind() const override { return UiKind::Grid; }

protected:
    Vector2 _content_min_size() const override;
    void _layout_children() override;
};

// A flat box behind children that fill its content rectangle (the box's inner margins).
class PanelContainer : public Container {
    PT_NODE_COPY(PanelContainer)
public:
    explicit PanelContainer(std::string name = {}, std::string box_name = "panel")
        : Container(std::move(name)), box_name(std::move(box_name)) {
        set_mouse_filter(MouseFilter::Stop);
    }
    std::string box_name;

protected:
    Vector2 _content_min_size() const override;
    void _layout_children() override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// Children centred at their least size.
class CenterContainer : public Container {
    PT_NODE_COPY(CenterContainer)
public:
    explicit CenterContainer(std::string name = {}) : Container(std::move(name)) {}

protected:
    Vector2 _content_min_size() const override;
    void _layout_children() override;
};

// A control that draws with a callback: arcs, dials, graphs.
class CustomDraw : public Control {
    PT_NODE_COPY(CustomDraw)
public:
    explicit CustomDraw(std::string name = {},
                        std::function<void(Painter&, const Transform2D&, const Control&)> fn = {})
        : Control(std::move(name)) {
        custom_draw = std::move(fn);
        set_mouse_filter(MouseFilter::Pass);
    }
};

}  // namespace pt
