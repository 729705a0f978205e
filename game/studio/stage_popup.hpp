#pragma once

#include "engine/core/node_ref.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "game/shell/button_wiring.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/studio/stage_model.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pt {

class Button;
class CollectionFile;
class GameServices;
class Label;
class Picture;
class ScreenContext;
class ScreenRegistry;
class StageOwner;

// The panel that dresses a stage: built-in and imported backgrounds, an imported foreground,
// built-in and imported props, the background's scale, offset, tint and layer colours, a reset,
// the import of the player's pictures and the saved scenes. One class serves the studio
// ("StagePopup") and the main menu ("BgPopup", Background and Import tabs only); each keeps
// its own configuration file. The owner is the screen that holds it; every call into it is
// checked first, and a missing node turns off only its own feature.
class StagePopup : public Control, public OpensOnBackground, public StageColours {
public:
    static constexpr const char* PATH = "scene/stagepopup";
    static constexpr const char* MENU_PATH = "scene/bgpopup";
    static constexpr const char* CONFIG_FILE = "stage_config.json";
    static constexpr const char* SCENES_FILE = "saved_scenes.json";
    static constexpr const char* SCENES_DIR = "saved_scenes";
    static constexpr const char* FG_LAYER = "StageFgL1";
    static constexpr Vector2 BG_CANVAS{1920, 1080};
    static constexpr Color TAB_DIM{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Color BOX_OFF{0.5f, 0.5f, 0.55f, 0.6f};
    static constexpr const char* EMPTY_STAGE = "data/Backgrounds/stagebgempty.png";
    static constexpr const char* SAVE_CARD = "Textures/mainui/uimenus/studio/stage/savestage.png";
    static constexpr const char* SAVE_CARD_WIDE =
        "Textures/mainui/uimenus/studio/stage/savestage2.png";
    // The longest side of a prop's cell picture.
    static constexpr float PROP_CARD_EDGE = 170;
    static constexpr float PROP_CARD_GROW = 0.06f;

    explicit StagePopup(GameServices* services = nullptr);
    ~StagePopup() override;

    static std::unique_ptr<Node> build(ScreenContext& ctx);
    static std::unique_ptr<Node> build_menu(ScreenContext& ctx);
    static std::vector<std::string> pictures();

    // ---- settings, fixed by the layout ------------------------------------------------------
    std::string config_path = CONFIG_FILE;
    std::vector<std::string> bg_layer_nodes{"MenuBackground", "StageBgL1", "StageBgL2"};
    bool show_fg_props = true;

    StageModel model;

    void open() override;
    void close();
    void refresh();
    void set_stage_tint(const Color& colour) override;
    void set_layer_colour(int index, const Color& colour) override;
    void apply_saved_stage(const Json& cfg);
    bool scene_assets_missing(const Json& data);
    bool is_started() const { return _started; }

    // ---- tabs, cells, buttons ---------------------------------------------------------------
    void switch_tab(StageModel::Tab tab);
    void turn_page(int dir);
    void press_cell(int i);
    void press_cell_cross(int i);
    void step_scale(Vector2 delta);
    void move_background(Vector2 delta);
    void step_tint(float delta);
    void ask_reset();
    void confirm_yes();
    void confirm_no();

    // ---- stage configuration ----------------------------------------------------------------
    bool _save_config();
    void _load_config();
    Json _stage_state_for_save() const { return model.stage_state(); }
    std::filesystem::path config_file() const;

    // ---- imports ----------------------------------------------------------------------------
    std::string _import_target = "bg";
    bool has_pending_picture() const { return _pending_picture.has_value(); }
    void open_import_picker();
    void choose_import_kind(const std::string& key);
    void choose_file();
    void on_file_chosen(const std::string& path);
    // True when the picture was stored and listed.
    bool accept_import();
    void cancel_import();
    void use_picture(const std::string& id);
    void ask_delete_picture(const std::string& id);
    void open_picture_card(const std::string& id);

    // ---- saved scenes -----------------------------------------------------------------------
    // The list file, read as the popup starts and written whole after every change; true when
    // it was written.
    void _read_scenes();
    bool _write_scenes();
    void save_new_scene();
    void update_scene(const std::string& id);
    void ask_delete_scene(const std::string& id);
    void use_scene(const std::string& id);
    void open_scene_card(const std::string& id);
    bool is_capturing() const { return _capturing; }
    // The local clock the scene times come from; tests fix it.
    std::function<std::int64_t()> now;

    // ---- pictures ---------------------------------------------------------------------------
    TextureRef _load_picture(const std::string& path);
    void _drop_picture(const std::string& path);
    void clear_picture_cache();
    std::size_t cached_pictures() const { return _cache.size(); }

protected:
    void on_ready() override;
    void on_exit_tree() override;

private:
    Task _start();
    void _wire();
    void _make_saved_tab_button();
    void _build_grid();
    void _fit_cells();
    void _lay_import_button();
    void _fill_cell(Control& cell, const StageModel::Cell& c);
    void _show_layers(Control& cell, const StageEntry& e);
    TextureRef _cell_picture(const StageEntry& e, std::size_t layer);
    RectI _prop_card_rect(const StageEntry& e);
    void _repaint_tabs();
    void _repaint_colour_boxes();
    void _record_default_layers();
    void _apply_background();
    void _apply_transform();
    void _retint();
    Control* _foreground_layer(bool make);
    void _apply_foreground();
    void _do_reset();
    void _show_confirm(bool shown);
    void _scan_imports();
    void _scan_props();
    void _delete_picture(const std::string& id);
    void _delete_scene(const std::string& id);
    void _ensure_picker();
    void _fit_picker();
    void _repaint_picker();
    Task _capture_thumbnail(std::string id, bool update);
    void _finish_scene(const std::string& id, bool update, Image screen);
    void _load_scene_now(const std::string& id);
    void _close_overlay();
    Control* _make_overlay(const char* name, bool closes_on_press);
    void _fit_card(Control& card);

    Node* _owner() const;
    StageOwner* _stage_owner() const;
    Node* _owner_node(const std::string& name) const;
    Control* _panel_node(const std::string& name) const;
    Control* _panel() const;
    void _connect(const std::string& name, std::function<void()> action);
    std::filesystem::path _user_root() const;

    struct DefaultLayer {
        TextureRef picture;
        bool visible = true;
        Color colour = Color::white();
    };

    GameServices* _services = nullptr;
    ButtonWiring _wiring;
    bool _started = false;
    bool _capturing = false;
    StageModel::Shape _grid_shape{};
    RectF _grid_rect{};
    Vector2 _cell_size{};
    std::map<std::string, std::optional<DefaultLayer>> _defaults;
    std::map<std::string, TextureRef> _cache;
    std::map<std::string, RectI> _card_rects;
    std::optional<Image> _pending_picture;
    NodeRef<Control> _picker;
    NodeRef<Control> _card;
    NodeRef<Control> _overlay;
    std::uint64_t _low_memory_id = 0;
    std::unique_ptr<CollectionFile> _config, _scenes_file;
};

void register_stage_popup(ScreenRegistry& registry);

}  // namespace pt
