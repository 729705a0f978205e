#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"
#include "game/editors/layer_order.hpp"
#include "game/editors/layer_thumbs.hpp"
#include "game/editors/node_wiring.hpp"

namespace pt {

class CharacterRig;
class GameManager;
class GridContainer;
class LayerCard;
class LineEdit;
class Node2D;
class ScreenContext;
class ScreenRegistry;
class ScrollArea;
class VBox;

// The layer menu: the worn items of one character in draw order, front first, as a grid of
// cards; the player selects cards and moves them in front of or behind the others. A move
// writes `custom_z` into the records, pins the moved items, redraws the figure and saves (or,
// for a subject handed in by a pose editor, calls that editor back instead).
class LayerMenuUI : public Control {
    PT_NODE_COPY(LayerMenuUI)
public:
    static constexpr const char* PATH = "scene/layer_menu";
    static constexpr const char* COMPACT_TOP_TEX = "Textures/mainui/uimenus/adjustmenu/totop.png";
    static constexpr const char* COMPACT_BOTTOM_TEX =
        "Textures/mainui/uimenus/adjustmenu/tobottom.png";
    static constexpr float SEARCH_ROW_H = 52;
    static constexpr Color SEARCH_FILL{0.208f, 0.224f, 0.435f};
    static constexpr Color SEARCH_FILL_ROW{0.263f, 0.282f, 0.518f};
    static constexpr Color SEARCH_FOCUS{0.96f, 0.56f, 0.24f};
    static constexpr Color MODE_OFF{0.6f, 0.6f, 0.6f};
    static constexpr Vector2 FULL_SIZE{1460, 820};

    explicit LayerMenuUI(GameManager* game = nullptr, std::string name = "LayerMenuUI");
    // The menu with its controls: the full layout, or the compact one of a pose editor's popup
    // (which holds a `LayerBack`).
    static std::unique_ptr<LayerMenuUI> create(GameManager* game, ScreenContext* ctx = nullptr,
                                               bool compact = false);

    // ---- state ----
    std::string select_mode = "multi";
    std::vector<std::string> _only_types;
    std::vector<std::string> _movable_types;
    NodeRef<CharacterRig> _subject_rig;
    Json* _subject_data = nullptr;
    bool _subject_mode = false;
    std::function<void()> _on_applied;
    GridContainer* list_container() const;

    // ---- operations ----
    void open_menu(const std::vector<std::string>& only_types = {},
                   const std::vector<std::string>& movable_types = {});
    void open_menu_for(CharacterRig* rig, Json& data, std::function<void()> on_applied,
                       const std::vector<std::string>& only_types = {},
                       const std::vector<std::string>& movable_types = {});
    void refresh_open();
    void close_menu();

    void _move_selected(int direction);
    void _move_to_top();
    void _move_to_bottom();
    void _set_select_mode(const std::string& mode);
    void _on_item_clicked(LayerCard* card);

    // ---- the subject ----
    CharacterRig* subject_figure() const;
    Json* subject_record() const;
    bool subject_lost() const;
    bool group_mode() const { return !_only_types.empty(); }

    // The cards in list order (those not being removed).
    std::vector<LayerCard*> cards() const;
    LayerCard* card_for(const std::string& uid) const;
    std::vector<std::string> card_order() const;
    LineEdit* search_field() const;
    Control* search_results() const;
    ScrollArea* scroll_area() const;
    // Presses the suggestion at `index` of the panel, as a tap would.
    void _pick_suggestion(const std::string& uid);

    // ---- thumbnails ----
    Task _populate_thumbs();
    PendingResult<TextureRef> _render_slot_thumb(CharacterRig* rig, const std::string& uid,
                                                 const std::vector<std::string>& extra_uids = {});
    PendingResult<Image> _thumb_pass_render(Node2D* src, float render_scale, Vector2 local_centre,
                                            const std::vector<Node2D*>& extras = {});
    static RectI _solid_rect(const Image& img) { return LayerThumbs::solid_rect(img); }
    static std::unique_ptr<Node2D> _thumb_clone(const Node2D& src);
    // Where the pictures are kept; the run-wide cache unless a test gives its own.
    LayerThumbCache* thumb_cache = nullptr;
    std::uint64_t _thumb_pass = 0;
    // Shots taken (first and second), for tests and benchmarks.
    std::uint64_t shots_taken = 0;
    bool thumbs_running() const { return _thumbs_running; }

    // The numbering every step uses, on the subject's figure.
    LayerNumbers numbers() const;

protected:
    void on_enter_tree() override;

private:
    void _bind();
    void _adopt_grid();
    void _layout_compact_row();
    void _build_search();
    void _paint_mode_buttons();
    void _set_columns();
    void _apply_order(const std::vector<std::string>& order);
    void _apply_group_step(int dir, bool to_end);
    void _reflect_clamped_order();
    void _persist();
    void _snapshot();
    std::vector<LayerCard*> _selected_cards() const;
    std::set<std::string> _selected_uids() const;
    void _on_search_changed(const std::string& text);
    void _on_search_submitted();
    void _clear_suggestions();
    Task _render_slot_task(NodeRef<CharacterRig> rig, std::string uid,
                           std::vector<std::string> extra_uids, PendingResult<TextureRef> out);

    GameManager* _game;
    NodeWiring _wiring;
    bool _bound = false;
    bool _thumbs_running = false;
    bool _compact = false;
    std::optional<Vector2> _card_size;
    std::vector<std::string> _suggestions;  // unique ids, in panel order
};

void register_layer_menu_screens(ScreenRegistry& registry);

}  // namespace pt
