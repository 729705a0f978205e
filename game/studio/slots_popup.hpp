#pragma once

#include "engine/core/node_ref.hpp"
#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"
#include "game/shell/button_wiring.hpp"
#include "game/studio/slot_manager_model.hpp"

#include <map>
#include <optional>
#include <vector>

namespace pt {

class BaseButton;
class GameServices;

// What the slot manager tells the screen that holds it after swapping records.
class SlotSwapHost {
public:
    virtual ~SlotSwapHost() = default;
    virtual void on_slots_swapped(const std::vector<int>& slot_ids) = 0;
    virtual void _refresh_bar() = 0;
};

// The slot manager: the cast bar's fourteen slots as two rows of seven, every further slot in
// a paged grid of eighteen, a larger preview of the slot tapped last, and a select mode whose
// marked slots swap pair by pair.
class SlotsPopup : public Control {
    PT_NODE_COPY(SlotsPopup)
public:
    static constexpr Color SELECT_TINT{0.72f, 0.62f, 0.95f, 1.0f};
    static constexpr Color TAB_DIM{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr int PREVIEW_SIZE = 512;
    static constexpr float PREVIEW_SCALE = 0.5f;

    explicit SlotsPopup(GameServices* services);

    SlotManagerModel& model() { return _model; }
    const SlotManagerModel& model() const { return _model; }
    void open();
    void close();
    void _select_row(int r);
    void _prev_page();
    void _next_page();
    void _toggle_select_mode();
    // The pairs that did swap.
    std::vector<std::pair<int, int>> _do_swap();
    void _on_slot_pressed(Control* cell);
    void refresh();
    void _update_preview(int slot);

    // How many previews were rendered (not taken from the cache).
    int preview_renders() const { return _renders; }
    bool has_cached_preview(int slot) const { return _preview_cache.count(slot) > 0; }

protected:
    void on_ready() override;
    void on_process(double delta) override;

private:
    struct Cached {
        int rev = 0;
        TextureRef tex;
    };
    Task _render_preview(int slot, int rev, int token, Json record);
    void _build_cells();
    void _fill(Control* grid, const std::vector<int>& slots);
    void _show_preview(const TextureRef& tex);
    Json _record_of(int slot);
    Control* _panel_child(std::string_view name) const;

    GameServices* _services;
    ButtonWiring _wiring;
    SlotManagerModel _model;
    Json _default_data = Json::object();
    int _preview_token = 0;
    int _renders = 0;
    std::map<int, Cached> _preview_cache;
    bool _built = false;
};

}  // namespace pt
