#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/picture.hpp"

namespace pt {

// What buttons share: a press starts on the primary button or a touch going down; it fires
// `pressed` when released over the button (or at once, in press mode). A press taken away
// (a scroll drag, focus lost) fires nothing. Toggle buttons flip and report `toggled`.
class BaseButton : public Control {
    PT_NODE_COPY(BaseButton)
public:
    explicit BaseButton(std::string name = {});

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    bool toggle_mode = false;
    bool action_on_press = false;
    // A touch target: presses this far outside the drawn rectangle still count.
    Vector2 hit_margin{};

    bool is_pressed() const { return _pressed_state; }  // toggled on
    // Sets the toggle state; emits `toggled` unless silent.
    void set_pressed(bool on, bool silent = false);
    bool is_held() const { return _held; }
    void set_disabled(bool d) override;
    UiKind kind() const override { return UiKind::Button; }
    bool has_point(Vector2 local) const override;

    enum class State { Normal, Hover, Pressed, Disabled };
    State draw_state() const;

protected:
    bool _input(InputEvent& ev) override;
    void _fire();

private:
    bool _held = false;
    bool _pressed_state = false;
};

// A button with a flat box per state, text and an optional icon to its left.
class Button : public BaseButton {
    PT_NODE_COPY(Button)
public:
    explicit Button(std::string name = {}, std::string text = {});

    std::string text;
    TextureRef icon;
    float icon_gap = 10;
    HAlign text_align = HAlign::Center;
    int outline = 0;
    std::optional<Color> outline_colour;
    std::string box_prefix = "button";  // reads "<prefix>.normal", ".hover", ".pressed"...

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
    TextStyle _text_style() const;

private:
    struct Measured {
        std::string text;
        const Font* font = nullptr;
        int size = 0;
        Vector2 result;
    };
    mutable Measured _measured;
};

// A button drawn with a picture per state (the normal one when a state has none).
class PictureButton : public BaseButton {
    PT_NODE_COPY(PictureButton)
public:
    explicit PictureButton(std::string name = {}, TextureRef normal = {});
    TextureRef normal, hover, pressed_tex, disabled_tex;
    StretchMode stretch = StretchMode::KeepAspectCentered;
    // Tints while held or disabled, for art that has only one picture.
    Color held_tint{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabled_tint{0.6f, 0.6f, 0.6f, 0.7f};

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A box with a tick and a caption; custom pictures replace the drawn box when given.
class CheckBox : public BaseButton {
    PT_NODE_COPY(CheckBox)
public:
    explicit CheckBox(std::string name = {}, std::string text = {});
    std::string text;
    TextureRef checked_icon, unchecked_icon, unchecked_disabled_icon;

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

}  // namespace pt
