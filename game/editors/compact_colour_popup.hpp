#pragma once

#include "engine/core/color.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/palette_store.hpp"
#include "game/shell/menu_popups.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pt {

class ColourPicker;
class GridContainer;
class Label;
class LineEdit;
class ScreenFit;
class ScreenStill;

// The small draggable colour chooser outside the customiser: picker, hex field, preview,
// eyedropper and a paged grid of the player's saved colours. It is opened with a key and a
// colour and reports each colour chosen with that key; the owner applies it. Of the palette
// file it reads and writes only "saved_colours", and it reads the file again for every use,
// so colours the customiser saves show up here at once.
class CompactColourPopup : public Control, public KeyedColourPopup {
    PT_NODE_COPY(CompactColourPopup)
public:
    static constexpr Vector2 SWATCH{44.0f, 44.0f};
    static constexpr std::string_view DEFAULT_SLOT_TEX = "Textures/mainui/whitebox.png";

    explicit CompactColourPopup(std::string name = {});
    ~CompactColourPopup() override;

    // The standard layout; `slot_texture` for the saved cells (none: plain white cells).
    static std::unique_ptr<CompactColourPopup> create(std::string name,
                                                      TextureRef slot_texture = {});

    // Where the palette file lives (the per-user folder's custom_palettes.save).
    void set_palette_file(std::filesystem::path file) { _file = std::move(file); }
    // The eyedropper's screen and the visible screen's size and margins; without them the
    // eyedropper reads nothing and the popup is kept inside the design area.
    void set_screen_still(ScreenStill* still) { _still = still; }
    void set_screen_fit(const ScreenFit* fit) { _fit = fit; }

    TextureRef slot_tex;
    int saved_cols() const { return _cols; }
    int saved_rows() const { return _rows; }
    int saved_pages() const { return _pages; }
    void set_saved_cols(int cols);
    void set_saved_rows(int rows);
    void set_saved_pages(int pages);
    int saved_per_page() const { return _cols * _rows; }
    int saved_total() const { return saved_per_page() * _pages; }
    int saved_page() const { return _page; }

    std::string target_key;
    Color current_colour = Color::white();
    bool picking() const { return _picking; }
    bool dragging() const { return _dragging; }

    void open(const std::string& key, const Color& colour) override;
    Signal<Color, std::string>& colour_changed_signal() override { return colour_changed; }
    Signal<>& closed_signal() override { return closed; }
    void close();
    // The union of the visible sized controls below the popup, `Dim` left out.
    RectF visual_rect() const;

    Signal<Color, std::string> colour_changed;
    Signal<> closed;

protected:
    CompactColourPopup(const CompactColourPopup& other);
    void on_ready() override;

private:
    void _choose(const Color& colour, bool show_in_picker);
    void _show_hex();
    void _show_preview();
    void _apply_hex(const std::string& text);
    void _save_colour();
    void _repaint_grid();
    void _press_cell(int index);
    void _turn_page(int step);
    void _arm_eyedropper();
    void _pick_at(Vector2 screen_point);
    void _before_controls(InputEvent& event);
    bool _starts_drag(Vector2 screen_point) const;
    void _drag_by(Vector2 delta);
    void _set_cursor(bool cross);
    Node* _find(std::string_view name) const;
    Vector2 _screen_size() const;
    Vector2 _pad() const;

    std::filesystem::path _file;
    ScreenStill* _still = nullptr;
    const ScreenFit* _fit = nullptr;
    ColourPicker* _picker = nullptr;
    LineEdit* _hex = nullptr;
    GridContainer* _grid = nullptr;
    Label* _page_label = nullptr;
    Control* _preview = nullptr;
    int _cols = 5;
    int _rows = 7;
    int _pages = 6;
    int _page = 0;
    bool _picking = false;
    bool _dragging = false;
    bool _ready = false;
    UiInputListener _input{&UiInput::before_controls};
};

}  // namespace pt
