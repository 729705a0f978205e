#pragma once

#include "engine/core/color.hpp"
#include "engine/core/one_shot_timer.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/colour_edit_model.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/editors/palette_store.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pt {

class BaseButton;
class ColourPalette;
class ColourPicker;
class GachaAsset;
class GameManager;
class GridContainer;
class Label;
class LineEdit;
class PictureButton;
class ScreenContext;
class ScreenFit;
class ScreenStill;
class SignalBus;
class Tween;

// The customiser's colour editor, the node "ColourMenu": a strip of channel swatches, the
// picker tab (picker, hex field, preview, eyedropper, saved and recent colours), the palettes
// tab (generated and player palettes, the pattern page) and the saved tab (the player's
// palettes). It recolours the art-piece record it is opened on in place and announces each
// colour; the piece card and the customiser turn that into the item record and its save.
class ColourMenu : public Control, public AssetColourEditor, public ColourEditorFeed {
    PT_NODE_COPY(ColourMenu)
public:
    static constexpr Color SWATCH_IDLE{0.62f, 0.62f, 0.62f, 1.0f};
    static constexpr Color SWATCH_ACTIVE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float PULSE_LOW = 0.74f;
    static constexpr double PULSE_SECS = 0.85;
    static constexpr int BAR_Z = 61;
    static constexpr int POPUP_Z = 100;
    static constexpr Color SAVED_SEL_OUTLINE{0x4e / 255.0f, 0x47 / 255.0f, 0x83 / 255.0f, 1.0f};
    static constexpr Color SELECT_OFF_TINT{0.62f, 0.62f, 0.68f, 0.75f};
    static constexpr const char* PALETTE_SLOT_TEX = "Textures/mainui/colourmenu/clpalslot.png";

    explicit ColourMenu(std::string name = "ColourMenu");
    ~ColourMenu() override;

    // The standard layout; with a context the pattern art and the palette-slot picture load.
    static std::unique_ptr<ColourMenu> create(const ScreenContext* ctx = nullptr);

    // What the editor works with; without a manager no skin guard or pattern applies.
    void set_services(GameManager* game, SignalBus* bus, std::filesystem::path palette_file,
                      OneShotTimerFactory timers);
    // The eyedropper's screen and the design area's place on it; without a still it picks
    // nothing.
    void set_screen(ScreenStill* still, const ScreenFit* fit) {
        _still = still;
        _fit = fit;
    }

    void open_for_asset(GachaAsset& asset, const std::string& box_id) override;
    void refresh_button_previews();
    // Drops the pending delayed save of a pattern colour (already in the record), for a
    // screen that leaves and writes the slot itself.
    void stop_pattern_timer();

    GachaAsset* target_asset() const { return _model.target_asset(); }
    const std::string& active_box_id() const { return _model.active_box_id(); }
    const std::string& current_layer() const override { return _model.current_layer(); }
    ColourEditModel& model() { return _model; }
    PaletteStore* palettes() { return _store.get(); }
    const Color& preview_colour() const { return _preview_colour; }
    int current_tab() const { return _tab; }

    int colour_layer_page = 0;
    // Palettes tab.
    std::string active_palette_mode = "Red";
    int current_page = 0;
    std::vector<ColourCell> generated_palette_colors;
    int selected_palette_grid_index = -1;
    int selected_palette_grid_page = -1;
    Color custom_base_color = Color::white();
    // Picker tab's saved grid: its page (from 0) and selected saved cell.
    int saved_page = 0;
    int selected_palette_index = -1;
    // Saved tab.
    std::vector<ColourCell> new_palette_data;
    std::string active_editing_palette;
    std::vector<int> selected_saved_indices;
    std::vector<int> selected_top_indices;
    bool is_select_mode = false;
    int bottom_current_page = 0;
    int top_current_page = 0;
    int slot_list_scroll_index = 0;
    std::string slot_to_delete;
    // Eyedropper.
    bool is_eyedropping = false;
    Image _eyedrop_snapshot;
    Vector2 _loupe_last_pos{-9999.0f, -9999.0f};

    Signal<GachaAsset&> colour_updated;

    Signal<GachaAsset&>& colour_updates() override { return colour_updated; }

    // Strip and picker tab.
    void _on_colour_layer_prev();
    void _on_colour_layer_next();
    void _switch_channel(const std::string& channel);
    void _show_tab(int tab);
    void _on_copy_all_pressed();
    void _on_backbutton_pressed();
    void _on_hex_submitted(const std::string& text);
    void _on_recent_slot_pressed(int cell);
    void _on_saved_colour_slot_pressed(int cell);
    void _on_prevpage_pressed();
    void _on_nextpage_pressed();
    void _on_save_to_palette_pressed();
    void _on_delete_col_palette_pressed();
    void _on_yes_button_pressed();
    void _on_no_button_pressed();
    // Palettes tab and patterns.
    void _on_generated_color_pressed(int cell);
    void _on_palprevpage_pressed();
    void _on_palnextpage_pressed();
    void _on_palette_type_selected(const std::string& palette_id);
    void _on_pal_hex_submitted(const std::string& text);
    void _on_pattern_pressed(int cell);
    void _on_pattern_box_pressed();
    // Saved tab.
    void _on_bottom_grid_slot_pressed(int cell);
    void _on_top_grid_slot_pressed(int cell);
    void _on_savprevpage_pressed();
    void _on_savnextpage_pressed();
    void _on_newprevpage_pressed();
    void _on_newnextpage_pressed();
    void _on_select_mode_toggled(bool on);
    void _on_move_button_pressed();
    void _on_clear_new_palette_pressed();
    void _on_clear_confirm_yes_pressed();
    void _on_clear_confirm_no_pressed();
    void _on_save_new_palette_pressed();
    void _on_confirm_save_pressed();
    void _on_naming_back_pressed();
    void _on_update_palette_pressed();
    void _on_slot_up_arrow_pressed();
    void _on_slot_down_arrow_pressed();
    void _on_custom_slot_pressed(const std::string& name);
    void _on_delete_slot_request(const std::string& name);
    void _on_delete_slot_yes_pressed();
    void _on_delete_slot_no_pressed();
    // Eyedropper.
    void _on_colourdrop_toggled(bool on);

protected:
    ColourMenu(const ColourMenu& other);
    void on_ready() override;
    void on_exit_tree() override;
    void on_process(double delta) override;

private:
    ColourEditModel::Hooks _hooks();
    void _wire();
    void _show_page(int page);
    void _focus_look();
    void _sync_to_channel();
    void _show_colour(const Color& colour);
    // A cell's colour through the usual path: snapshot, picker, apply, hex.
    void _apply_cell_colour(const Color& colour);
    void _push_recent(const Color& colour);
    void _build_cells(const char* grid_name, const char* prefix, int count,
                      std::function<void(int)> on_press);
    void _paint_cell(Control* cell, const ColourCell& colour) const;
    void _repaint_recent();
    void _repaint_saved();
    // Palettes tab.
    void _fill_palette_grid();
    int _palette_page_count() const;
    void _show_pattern_page();
    void _outline_palette_cells();
    void _ensure_pattern_box();
    // Saved tab.
    void _repaint_saved_tab();
    void _repaint_bottom();
    void _repaint_top();
    void _rebuild_slot_list();
    void _refresh_chooser();
    void _show_popup(const char* path, bool on);
    // Eyedropper.
    void _update_loupe(Vector2 design_point);
    void _eyedrop_input(InputEvent& event);
    void _pick(Vector2 design_point);
    void _set_cross(bool on);
    Vector2 _pointer_design() const;
    void _save_pattern_now();

    GameManager* _game = nullptr;
    SignalBus* _bus = nullptr;
    std::filesystem::path _file;
    OneShotTimerFactory _timers;
    ScreenStill* _still = nullptr;
    const ScreenFit* _fit = nullptr;
    std::unique_ptr<PaletteStore> _store;
    std::unique_ptr<OneShotTimer> _pattern_save_timer;
    ColourEditModel _model;
    ColourPicker* _picker = nullptr;
    LineEdit* _hex = nullptr;
    Control* _preview = nullptr;
    Label* _page_label = nullptr;
    Control* _pattern_box = nullptr;
    Control* _none_glyph = nullptr;
    std::shared_ptr<Tween> _pulse;
    Color _preview_colour = Color::white();
    int _tab = 0;
    bool _ready = false;
    bool _arming = false;
    Vector2 _pointer_screen{};
    // Pictures: the pattern page's art and none glyph, the palette list's slot.
    std::vector<TextureRef> _pattern_tex;
    TextureRef _none_tex;
    TextureRef _slot_tex;
    UiInputListener _press_end{&UiInput::before_controls};
    UiInputListener _eyedrop{&UiInput::before_controls};
};

}  // namespace pt
