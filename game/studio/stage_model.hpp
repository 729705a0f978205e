#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"
#include "game/studio/saved_scenes.hpp"
#include "game/studio/stage_entry.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// Everything the stage popup decides without its nodes: the tabs and their pages, what each
// cell shows, the applied background and foreground with their scale, offset and tint, the
// three-layer background's colours, the player's stage pictures and saved scenes, the one
// pending confirmation, and the stage configuration read and written from all of it.
class StageModel {
public:
    enum class Tab { Background, Foreground, Props, Import, Saved };
    static constexpr int SLOTS_PER_PAGE = 6;
    static constexpr int PROPS_COLS = 7;
    static constexpr int PROPS_SLOTS = 14;
    static constexpr int WIDE_COLS = 6;
    static constexpr int WIDE_SLOTS = 12;
    static constexpr int PAGE_COUNT = 5;
    static constexpr int SAVED_PAGES = 15;
    static constexpr float MOVE_STEP = 5.0f;
    static constexpr float SCALE_STEP = 0.05f;
    static constexpr float SCALE_MIN = 0.2f;
    static constexpr float SCALE_MAX = 4.0f;
    static constexpr float TINT_STEP = 0.1f;

    struct Shape {
        int columns = 1;
        int cells = SLOTS_PER_PAGE;
        bool square = false;
        bool operator==(const Shape&) const = default;
    };
    struct Cell {
        enum class Kind { Blank, Empty, Entry };
        Kind kind = Kind::Empty;
        const StageEntry* entry = nullptr;
        int number = 0;  // from 1; 0 shows no number
    };
    // What a yes on the shared confirmation carries out. Each question replaces the last.
    struct Pending {
        enum class Kind { None, SceneDelete, Reset, PictureDelete };
        Kind kind = Kind::None;
        std::string id;
    };

    StageModel();

    // ---- layout-given settings -------------------------------------------------------------
    // Whether the layout has a Props tab node (visible or not): it decides the wide and square
    // grids. The base column count is the layout's grid's.
    bool has_props_tab = true;
    int base_columns = 3;

    // ---- lists -----------------------------------------------------------------------------
    std::vector<StageEntry> backgrounds;  // this popup's own copy of the built-in ones
    std::vector<StageEntry> props;        // built-in props
    std::vector<StageEntry> imported_bgs, imported_fgs, imported_props;
    SavedScenes scenes;
    // Per picture path, the name given on its card.
    std::map<std::string, std::string> names;

    // ---- tabs and pages --------------------------------------------------------------------
    Tab tab = Tab::Background;
    int page = 0;
    Shape shape(Tab t) const;
    int pages(Tab t) const;
    // Entries on one page: on the Import tab one cell holds the import button.
    int per_page(Tab t) const;
    std::vector<const StageEntry*> entries(Tab t) const;
    Cell cell(int i) const;
    void switch_tab(Tab t);
    void turn_page(int dir);
    // Shows the Import tab's page that holds the picture.
    void show_import(std::string_view id);
    // The saved tab's entries follow the scene list; call after changing it.
    void refresh_saved();

    // ---- the stage -------------------------------------------------------------------------
    std::string applied;  // background id, "" for none
    std::string fg;       // foreground id, "" for none
    Vector2 scale{1, 1};
    Vector2 offset{};
    Color tint = Color::white();
    float tint_amount = 0;

    StageEntry* find_background(std::string_view id);
    const StageEntry* find_foreground(std::string_view id) const;
    StageEntry* applied_background() { return find_background(applied); }
    const StageEntry* applied_foreground() const { return find_foreground(fg); }
    std::vector<StageEntry>* imported_list(std::string_view type);

    void step_scale(Vector2 delta);
    void move(Vector2 delta);
    void set_tint(const Color& colour);
    void step_tint(float delta);
    Color wash() const;
    // False unless the three-layer background is applied.
    bool set_layer_colour(int index, const Color& colour);
    // Colour of layer node i under the applied background (white for none), tint wash
    // included.
    Color node_colour(std::size_t i) const;
    // A toggled foreground: the entry, or none when it is the applied one already.
    void toggle_foreground(const std::string& id);
    // Reset: nothing applied, no tint, no scale or offset, the built-in colours white again.
    void reset();

    // ---- confirmation ----------------------------------------------------------------------
    Pending pending;
    void ask(Pending::Kind kind, std::string id = {});
    // The pending action, now cleared.
    Pending take();

    // ---- stage configuration ---------------------------------------------------------------
    Json config() const;
    Json stage_state() const;
    void read_config(const Json& config);
    // A saved scene's stage: every value from the record (defaults where missing), "bg2" for
    // a background that is missing or empty.
    void apply_saved_stage(const Json& stage);
    // Whether a scene names a background, foreground or per-user prop picture that is gone;
    // `user_file_exists` is asked about per-user prop pictures.
    bool scene_assets_missing(const Json& data,
                              const std::function<bool(const std::string&)>& user_file_exists);

private:
    void _read_common(const Json& config);
    std::vector<StageEntry> _saved_entries;
};

const char* tab_name(StageModel::Tab t);

}  // namespace pt
