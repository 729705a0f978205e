#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/task.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/credits_model.hpp"

namespace pt {

class Font;
class VBox;

// A small filled four-pointed star of one colour that ignores the pointer.
class SparkIcon : public Control {
    PT_NODE_COPY(SparkIcon)
public:
    SparkIcon(std::string name = {}, float px = 12, Color colour = credits::NAVY);
    Color colour;

protected:
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A centred name in the column that pops with a burst of stars when pressed.
class CreditName : public Label {
    PT_NODE_COPY(CreditName)
public:
    CreditName(std::string name = {}, std::string text = {})
        : Label(std::move(name), std::move(text)) {}
    Signal<CreditName*> popped;
    // Takes no width of its own and is drawn narrower when wider than its cell (names that
    // share a row or fill the column); off, it is as wide as its text (between stars).
    bool fit_width = true;

protected:
    bool _input(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// The credits: one column of headings and names scrolling up for ever inside a window on the
// background art; a tapped name pops with a sound and a burst of stars; the back button returns
// to the main menu. The column is built in code when the screen is ready; the scene gives the
// background (BGFill, BG), the window (ScrollWindow), its fades and the back button.
class CreditsScreen : public Control {
    PT_NODE_COPY(CreditsScreen)
public:
    static constexpr const char* POP_KEY = "pop";
    static constexpr const char* STUDIO_LOGO = "Graphics/studiologo.png";
    static constexpr const char* STUDIO_NAME = "STUDIO VELKORA";

    // What the screen needs of the shell, filled in by its builder (tests fill in fakes).
    struct Hooks {
        std::function<Vector2()> visible_size;
        std::function<Vector2()> pad;
        std::function<void(const std::string&)> play_music;
        std::function<void(const std::string&)> play_sfx;
        std::function<void()> leave;  // to the main menu through the transition, waiting
        std::function<void()> lift_curtain;
        std::shared_ptr<Font> font;  // the credits font; none: the theme's
        TextureRef logo;             // none: the studio's name in text
        // The names and notices, read when the screen sets itself up.
        std::function<CreditsContent()> load_content;
    };

    explicit CreditsScreen(Hooks hooks);
    // The whole scene: the screen with its background, window, fades and back button.
    static std::unique_ptr<CreditsScreen> build(Hooks hooks, TextureRef background);

    VBox* column() const { return _column; }
    Control* window() const { return _window; }
    bool leaving() const { return _leaving; }
    // Fits the background, the window and its fades to the visible area.
    void fit();
    // The frame's scrolling and edge effect (the per-frame callback).
    void advance(double delta);
    void pop(CreditName* name);

protected:
    CreditsScreen(const CreditsScreen&) = default;
    void on_ready() override;
    void on_process(double delta) override;
    void on_late_process(double delta) override;

private:
    Task _set_up();
    void _build_column();
    CreditName* _name(Control& parent, const std::string& text, int size, Color colour);
    void _chip(const std::string& text);
    void _gap(float height);
    void _divider();
    void _director_row(const std::string& name);
    void _name_rows(const std::vector<std::string>& names);
    void _paragraph(const std::string& text);
    void _burst(Vector2 at);
    void _on_back();

    Hooks _hooks;
    CreditsContent _content;
    VBox* _column = nullptr;
    Control* _window = nullptr;
    bool _leaving = false;
    bool _fit_at_frame_end = false;
    Vector2 _fitted_visible{}, _fitted_pad{};
};

}  // namespace pt
