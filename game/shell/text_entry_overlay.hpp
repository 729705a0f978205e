#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

class BaseButton;
class Clipboard;
class Control;
class Font;
class Label;
class ScreenKeyboard;
class TextEdit;

// Every editable text field of the game is typed into here: when a single-line or multi-line
// field (a number spinner's own field too) gains the focus, a dimmed backdrop and a roomy panel
// open over the screen with a copy of its text. Save writes the text back and fires the
// field's `text_changed` (and, for a single-line field, `text_submitted`) as if typed; every
// other way of closing leaves the field untouched. Screens steer it only with two keys on a
// field: `teo_title` (the title) and `_teo_ignore` (type in place).
//
// It watches every node that enters the tree for the whole run, so it lives beside the screens
// under the tree's root, on draw layer 120.
class TextEntryOverlay : public CanvasLayer {
public:
    static constexpr const char* SCENE_PATH = "scene/textentry";
    static constexpr int LAYER = 120;
    static constexpr double OPEN_GRACE_MS = 350;
    static constexpr bool EVERY_PLATFORM = true;
    static constexpr const char* TITLE_KEY = "teo_title";
    static constexpr const char* IGNORE_KEY = "_teo_ignore";
    static constexpr const char* HOOKED_KEY = "_teo_hooked";
    static constexpr const char* PRESS_KEY = "_teo_press";
    static constexpr const char* AUTHORED_KEY = "_teo_authored";
    static constexpr double REFIT_AGAIN[2] = {0.25, 0.7};

    struct Services {
        Clipboard* clipboard = nullptr;
        ScreenKeyboard* keyboard = nullptr;  // none: no on-screen keyboard to show or hide
        std::function<void()> refit;         // the screen fitting's refit
        std::function<Node*()> current_screen;
        // The authored layout, or none (the built-in one is used then).
        std::function<std::unique_ptr<Node>()> load_authored;
        std::shared_ptr<Font> font;  // the built-in layout's; none: the theme's
        bool is_phone = false;       // only read when EVERY_PLATFORM is off
    };

    explicit TextEntryOverlay(Services services);
    ~TextEntryOverlay() override;

    // Opens on a field (as its focus gain does); the overlay calls it itself.
    void open_for(Control* field);
    bool is_open() const;
    Control* target() const;
    bool authored() const { return _authored; }

    Control* panel() const { return _panel; }
    Control* dim() const { return _dim; }
    Label* title_label() const { return _title; }
    TextEdit* edit() const { return _edit; }
    Label* hint_label() const { return _hint; }
    Control* close_button() const { return _close; }
    Control* erase_button() const { return _erase; }
    Control* save_button() const { return _save; }
    Control* paste_button() const { return _paste; }

    void save();
    void erase();
    void paste();
    void close();

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_process(double delta) override;

private:
    bool _adopt(std::unique_ptr<Node> scene);
    void _build_builtin();
    void _add_paste_button(Control& panel);
    void _wire_button(Control* control, void (TextEntryOverlay::*action)());
    void _examine(Node* node);
    void _examine_tree(Node* node);
    void _on_focus(Control* field);
    Task _after_open(std::uint64_t serial);
    void _show_keyboard_again();
    double _now_ms() const;

    Services _services;
    bool _authored = false;
    Control* _panel = nullptr;
    Control* _dim = nullptr;
    Label* _title = nullptr;
    TextEdit* _edit = nullptr;
    Label* _hint = nullptr;
    Control* _close = nullptr;
    Control* _erase = nullptr;
    Control* _save = nullptr;
    Control* _paste = nullptr;
    bool _shown = false;
    Control* _target = nullptr;
    std::weak_ptr<const void> _target_life;
    Node* _screen_at_open = nullptr;
    std::weak_ptr<const void> _screen_life;
    double _opened_ms = 0;
    std::uint64_t _open_serial = 0;
    ConnectionId _entered = 0;
    UiInputListener _cancel{&UiInput::unhandled};
};

}  // namespace pt
